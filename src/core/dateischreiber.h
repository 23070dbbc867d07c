#pragma once
// Files written on a thread of their own while the caller makes the next ones: the pages of
// a site are built on one core and written on another.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "nebenlauf.h"

namespace verskontor::dateien {

namespace fs = std::filesystem;

// Writes each file as Schreiben does (an old page written over in place, whatever else is in
// the way deleted first; a file that cannot be written whole is not left behind). Writing
// the files of a folder relative to the folder opened once saved nothing measurable against
// their whole paths (erstellung_bench: 0.98; verskontor-cli erstellen, 61 pairs twice: 0.98
// and 1.00) and is not done.
class Dateischreiber {
public:
    // plaetze: files given but not yet written, at most.
    explicit Dateischreiber(std::size_t plaetze = 16);
    Dateischreiber(const Dateischreiber&) = delete;
    Dateischreiber& operator=(const Dateischreiber&) = delete;
    // Writes what was given, then ends.
    ~Dateischreiber();

    // Gives a file to the writing thread; when every place is taken the caller writes it
    // itself instead of waiting, so that writing is shared between two cores. So the order
    // in which files reach the disk is not that in which they were given: each file given
    // between two calls of Abwarten needs a name of its own.
    void Schreiben(fs::path datei, std::string bytes);

    // Waits until every file given so far is written. The files that could not be written,
    // in the order they were given, since the last call.
    std::vector<fs::path> Abwarten();

    // An empty string with the room of a file written before, for the next file's bytes:
    // a run of pages then uses the same few blocks of memory over and over, instead of
    // taking new ones from the system for every page. Without it verskontor-cli erstellen of
    // the KJV took 0.99, 1.07, 1.07 and 1.11 times as long (four series of 61 pairs).
    std::string Puffer();

private:
    struct Auftrag {
        fs::path datei;
        std::string bytes;
        std::uint64_t nummer = 0; // in the order given
    };
    // What one thread that writes keeps from file to file.
    struct Schreibstelle {
        bool vorhanden = false;
        std::vector<std::pair<std::uint64_t, fs::path>> nichtGeschrieben;
    };
    void Ausfuehren(Auftrag& auftrag, Schreibstelle& stelle);

    std::uint64_t naechste_ = 0; // the number of the next file given
    // The writing thread's, and the caller's (both read by Abwarten once it has waited).
    Schreibstelle faden_, selbst_;
    // Given back by the writing thread, taken by the caller.
    std::mutex pufferSperre_;
    std::vector<std::string> puffer_;
    // Last, so that its thread has ended before the members above go.
    Nebenlauf<Auftrag> lauf_;
};

} // namespace verskontor::dateien
