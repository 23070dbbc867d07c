#include "cp1252.h"

#include <array>
#include <cstdint>

#include "utf8.h"

namespace verskontor {

namespace {

// Code points of the bytes 0x80-0x9F. The five bytes cp1252 leaves undefined keep their own
// value, so that every byte survives a trip through UTF-8 and back.
constexpr std::array<char32_t, 32> ObereSteuerzeichen = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

char32_t Codepunkt(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return ObereSteuerzeichen[byte - 0x80u];
    return byte;
}

// The cp1252 byte of a code point, or -1 when cp1252 has none.
int Cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < ObereSteuerzeichen.size(); ++i)
        if (ObereSteuerzeichen[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

} // namespace

std::string Cp1252ZuUtf8(std::string_view cp1252) {
    std::string utf8;
    utf8.reserve(cp1252.size() + cp1252.size() / 8);
    for (char zeichen : cp1252) Utf8Anhaengen(utf8, Codepunkt(static_cast<unsigned char>(zeichen)));
    return utf8;
}

Cp1252Umwandlung Utf8ZuCp1252(std::string_view utf8) {
    Cp1252Umwandlung ergebnis;
    ergebnis.text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // A broken sequence is replaced once, as far as its bytes were valid so far.
        const Utf8Zeichen zeichen = Utf8Lesen(utf8, i);
        i += zeichen.laenge;
        if (!zeichen.gueltig) {
            ergebnis.text.push_back('?');
            ++ergebnis.ungueltig;
            continue;
        }
        int byte = Cp1252Byte(zeichen.wert);
        if (byte < 0) {
            ergebnis.text.push_back('?');
            ++ergebnis.nichtDarstellbar;
        } else {
            ergebnis.text.push_back(static_cast<char>(byte));
        }
    }
    return ergebnis;
}

char Cp1252Gross(char zeichen) {
    auto c = static_cast<unsigned char>(zeichen);
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char>(c - 0x20);
    switch (c) {
    case 0x9A:
        return '\x8A'; // š
    case 0x9C:
        return '\x8C'; // œ
    case 0x9E:
        return '\x8E'; // ž
    case 0xFF:
        return '\x9F'; // ÿ
    default:
        return zeichen; // ß, µ and all others have no upper case of one byte
    }
}

std::string Cp1252Gross(std::string_view cp1252) {
    std::string gross(cp1252);
    for (char& zeichen : gross) zeichen = Cp1252Gross(zeichen);
    return gross;
}

} // namespace verskontor
