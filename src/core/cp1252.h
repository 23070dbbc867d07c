#pragma once
// Windows-1252 is the code page of every data file, template, settings file and page this
// tool reads or writes. Inside the Qt-free layers such text is a std::string of cp1252
// bytes; these functions are the only bridge to UTF-8 (GUI, command line, importer).

#include <cstddef>
#include <string>
#include <string_view>

namespace verskontor {

// Every byte maps to one code point; the five bytes cp1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the code points of the same value.
std::string Cp1252ZuUtf8(std::string_view cp1252);

struct Cp1252Umwandlung {
    std::string text;                 // cp1252 bytes
    std::size_t nichtDarstellbar = 0; // code points without a cp1252 byte (replaced by '?')
    std::size_t ungueltig = 0;        // malformed UTF-8 sequences (replaced by '?')
};

// Inverse of Cp1252ZuUtf8 for every code point that cp1252 can hold.
Cp1252Umwandlung Utf8ZuCp1252(std::string_view utf8);

// Upper case as page titles and history names need it: a-z, the accented letters
// 0xE0-0xFE except 0xF7, and š/œ/ž/ÿ (0x9A, 0x9C, 0x9E, 0xFF). "ß" stays.
char Cp1252Gross(char zeichen);
std::string Cp1252Gross(std::string_view cp1252);

} // namespace verskontor
