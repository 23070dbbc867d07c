#pragma once
// File-system steps as the tool needs them: whole files read and written byte for byte,
// no exceptions. Each step reports its own outcome; callers decide what a failure means.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace verskontor::dateien {

namespace fs = std::filesystem;

// The whole file, or nothing if it cannot be opened or read.
std::optional<std::string> Lesen(const fs::path& datei);

// Writes the bytes in one piece as the file's whole content: open, write, close. An old file
// of this user with no other name is written over in place (cut first when it was longer);
// whatever else stands in the way (a read-only or foreign file, a file with a second name, a
// link, an empty folder) is deleted and the file made new. True when every byte reached the
// file; otherwise no part of the new bytes is left behind.
bool Schreiben(const fs::path& datei, std::string_view bytes);

// How a write ended: nothing to say when every byte is in place, otherwise why not.
struct Schreibausgang {
    std::string grund; // German, UTF-8, as Fehlertext gives it; empty: written
    explicit operator bool() const { return grund.empty(); }
};

// Writes beside the target and renames over it in one step, so a failure midway keeps the
// previous file whole. The file beside it has a name of this call's own (process and call),
// so that two writers of one target at once each put their own bytes in place, whole: the
// target then holds the bytes of the one that renamed last.
Schreibausgang Ersetzen(const fs::path& datei, std::string_view bytes);
// The same for bytes in pieces, written one after the other, so that a large file made of
// many parts needs no copy of itself in memory.
Schreibausgang Ersetzen(const fs::path& datei, std::span<const std::string_view> stuecke);

// A name beside `datei` that no other process and no other call of this one uses: the
// file's name, the process id, a number counted per call, and ".neu~".
fs::path EigenerNebenname(const fs::path& datei);

// Why a step of the file system failed, for the user (German): the system's error number
// in words.
std::string Fehlertext(int fehlernummer);

// A normal file: exists, is a regular file, and is not hidden (no leading dot).
bool IstNormaleDatei(const fs::path& datei);

// Size in bytes, or nothing if the file cannot be looked at.
std::optional<std::uintmax_t> Groesse(const fs::path& datei);

// Deletes a file; a missing file is no error. True when the file is gone afterwards.
bool Loeschen(const fs::path& datei);

// Creates one folder; an existing one is no error.
bool OrdnerAnlegen(const fs::path& ordner);

// A lock of a folder held for as long as the object lives, by every run that writes into
// it: on the folder itself, so that nothing is added to it. Besetzt() when another run (of
// any process) holds it. Where the file system has no such locks, nobody holds it.
class Ordnersperre {
public:
    explicit Ordnersperre(const fs::path& ordner);
    Ordnersperre(const Ordnersperre&) = delete;
    Ordnersperre& operator=(const Ordnersperre&) = delete;
    ~Ordnersperre();

    bool Besetzt() const { return besetzt_; }

private:
    int ordner_ = -1;
    bool besetzt_ = false;
};

// The order of file names in lists: alphabetical without regard to ASCII letter case, which
// counts only between names that are otherwise equal.
bool NameVor(std::string_view a, std::string_view b);

// Names (not paths) of the regular files in a folder whose names start with `anfang` and
// end with `ende`, compared without regard to ASCII letter case, sorted by NameVor.
std::vector<std::string> DateienPassend(const fs::path& ordner, std::string_view anfang,
                                        std::string_view ende);

} // namespace verskontor::dateien
