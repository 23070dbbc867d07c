#pragma once
// UTF-8 text as data files that declare it hold it (header texts and chapters), and what the
// pages need of it: upper case for titles, numeric character references for a cp1252
// template. Malformed bytes are never made worse: they pass through or become U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace verskontor {

struct Utf8Zeichen {
    char32_t wert = 0xFFFD; // the code point; U+FFFD for a malformed sequence
    std::size_t laenge = 1; // bytes taken, at least one
    bool gueltig = false;
};

// The character that starts at `pos` (below text.size()). Overlong forms, surrogates and
// values above U+10FFFF are malformed; a malformed sequence takes its bytes as far as they
// were valid, so that the next character starts at the first byte that broke it.
Utf8Zeichen Utf8Lesen(std::string_view text, std::size_t pos);

// Appends the UTF-8 bytes of a code point (up to U+10FFFF).
void Utf8Anhaengen(std::string& ziel, char32_t zeichen);

// Upper case as page titles need it, for the letters of the scripts a Kuerzel is likely
// written in: ASCII, Latin-1 and Latin Extended-A, basic Greek (with its accented vowels)
// and basic Cyrillic. Other characters, "ß" and malformed bytes stay as they are.
std::string Utf8Gross(std::string_view utf8);

// Every character outside ASCII as a numeric character reference ("&#949;"), a malformed
// sequence as "&#65533;"; ASCII stays. The result is ASCII, so it reads the same in a page
// of any character set.
std::string NumerischeZeichenreferenzen(std::string_view utf8);

// The text with every malformed sequence replaced by U+FFFD.
std::string Utf8Bereinigt(std::string_view utf8);

} // namespace verskontor
