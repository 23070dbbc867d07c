#pragma once
// The book codes of the two source formats, matched to the tool's book numbers 1-66.

#include <string_view>

namespace verskontor::import {

// USFM book code ("GEN", "1SA", "REV"; compared without regard to ASCII letter case):
// the book number, 0 for any book outside the 66 (deuterocanon, front matter, glossary).
int BuchAusUsfmKennung(std::string_view kennung);

// OSIS book name ("Gen", "1Sam", "Rev"; exact): the book number or 0.
int BuchAusOsisName(std::string_view name);

// The OSIS name of a book 1-66, as the verse map names its books.
std::string_view OsisName(int buch);

} // namespace verskontor::import
