#pragma once
// Files written on a thread of their own while the caller makes the next ones: the pages of
// a site are built on one core and written on another.

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nebenlauf.h"

namespace verskontor::dateien {

namespace fs = std::filesystem;

// Writes each file as Schreiben does (an old page written over in place, whatever else is in
// the way deleted first; a file that cannot be written whole is not left behind), in the
// order given. Files of one folder in a
// row are written relative to that folder, opened once, so that each costs only its own
// open, write and close.
class Dateischreiber {
public:
    // plaetze: files given but not yet written, at most.
    explicit Dateischreiber(std::size_t plaetze = 16);
    Dateischreiber(const Dateischreiber&) = delete;
    Dateischreiber& operator=(const Dateischreiber&) = delete;
    // Writes what was given, then ends.
    ~Dateischreiber();

    void Schreiben(fs::path datei, std::string bytes);

    // The same for bytes the caller keeps where they are until Abwarten has returned: they
    // are written from there, without a copy.
    void SchreibenOhneKopie(fs::path datei, std::string_view bytes);

    // An empty string with the room of a file written before, for the next file's bytes:
    // a run of pages then uses the same few blocks of memory over and over, instead of
    // taking new ones from the system for every page.
    std::string Puffer();

    // Waits until every file given so far is written. The files that could not be written,
    // in the order they were given, since the last call.
    std::vector<fs::path> Abwarten();

private:
    struct Auftrag {
        fs::path datei;
        std::string bytes;
        std::optional<std::string_view> geliehen; // written instead of `bytes`
    };
    void Ausfuehren(Auftrag& auftrag);

    // Used by the writing thread only (and read by Abwarten once it has waited).
    int ordner_ = -1;
    fs::path ordnerPfad_;
    bool vorhanden_ = false;
    std::vector<fs::path> nichtGeschrieben_;
    // Given back by the writing thread, taken by the caller.
    std::mutex pufferSperre_;
    std::vector<std::string> puffer_;
    // Last, so that its thread has ended before the members above go.
    Nebenlauf<Auftrag> lauf_;
};

} // namespace verskontor::dateien
