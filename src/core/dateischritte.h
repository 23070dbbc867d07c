#pragma once
// The one step of writing a file that dateien::Schreiben and the Dateischreiber share.

#include <string_view>

namespace verskontor::dateien {

// Writes `name` in the folder opened as `ordner` (AT_FDCWD: name is a path) as Schreiben
// does. vorhanden: whether an old file is expected in the way. The guess, kept from one file
// to the next, saves the failing system call of the other order: a new site has no old
// pages, a site made anew has all of them.
bool SchreibenIn(int ordner, const char* name, std::string_view bytes, bool& vorhanden);

} // namespace verskontor::dateien
