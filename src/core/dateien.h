#pragma once
// File-system steps as the tool needs them: whole files read and written byte for byte,
// no exceptions. Each step reports its own outcome; callers decide what a failure means.

#include <cstdint>
#include <filesystem>
#include <optional>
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

// Writes beside the target and renames over it in one step, so a failure midway keeps the
// previous file whole.
bool Ersetzen(const fs::path& datei, std::string_view bytes);

// A normal file: exists, is a regular file, and is not hidden (no leading dot).
bool IstNormaleDatei(const fs::path& datei);

// Size in bytes, or nothing if the file cannot be looked at.
std::optional<std::uintmax_t> Groesse(const fs::path& datei);

// Deletes a file; a missing file is no error. True when the file is gone afterwards.
bool Loeschen(const fs::path& datei);

// Creates one folder; an existing one is no error.
bool OrdnerAnlegen(const fs::path& ordner);

// The order of file names in lists: alphabetical without regard to ASCII letter case, which
// counts only between names that are otherwise equal.
bool NameVor(std::string_view a, std::string_view b);

// Names (not paths) of the regular files in a folder whose names start with `anfang` and
// end with `ende`, compared without regard to ASCII letter case, sorted by NameVor.
std::vector<std::string> DateienPassend(const fs::path& ordner, std::string_view anfang,
                                        std::string_view ende);

} // namespace verskontor::dateien
