#include "utf8.h"

#include <cstdint>

namespace verskontor {

namespace {

char32_t Gross(char32_t c) {
    // ASCII and Latin-1: the lower-case letters lie 0x20 above their capitals.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178; // ÿ
    // Latin Extended-A: capital and small letter side by side, the capital first; the
    // pairs start on an even code point below U+0138 and from U+014A to U+0177, on an odd
    // one in between and from U+0179.
    if (c == 0x131) return U'I'; // dotless i
    if (c == 0x17F) return U'S'; // long s
    if ((c >= 0x100 && c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177))
        return c % 2 == 1 ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 0 ? c - 1 : c;
    // Greek: α-ω and ϊ ϋ 0x20 above their capitals, final sigma to Σ, accented vowels.
    if (c == 0x3C2) return 0x3A3;
    if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB)) return c - 0x20;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c >= 0x3CD && c <= 0x3CE) return c - 0x3F;
    // Cyrillic: а-я 0x20 above А-Я, ѐ-џ 0x50 above Ѐ-Џ.
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

// Calls f(zeichen, bytes) for each character of the text, malformed ones included.
template <typename F> void Durchgehen(std::string_view text, F&& f) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Zeichen z = Utf8Lesen(text, i);
        f(z, text.substr(i, z.laenge));
        i += z.laenge;
    }
}

} // namespace

Utf8Zeichen Utf8Lesen(std::string_view text, std::size_t pos) {
    auto byteAn = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char erstes = byteAn(pos);
    if (erstes < 0x80) return {erstes, 1, true};

    // Length and the allowed range of the second byte, which rules out overlong forms,
    // surrogates and values above U+10FFFF.
    std::size_t laenge = 0;
    unsigned char unten = 0x80, oben = 0xBF;
    char32_t wert = 0;
    if (erstes >= 0xC2 && erstes <= 0xDF) {
        laenge = 2;
        wert = erstes & 0x1Fu;
    } else if (erstes >= 0xE0 && erstes <= 0xEF) {
        laenge = 3;
        wert = erstes & 0x0Fu;
        if (erstes == 0xE0) unten = 0xA0;
        if (erstes == 0xED) oben = 0x9F;
    } else if (erstes >= 0xF0 && erstes <= 0xF4) {
        laenge = 4;
        wert = erstes & 0x07u;
        if (erstes == 0xF0) unten = 0x90;
        if (erstes == 0xF4) oben = 0x8F;
    }
    if (laenge == 0) return {};

    std::size_t gelesen = 1;
    while (gelesen < laenge) {
        if (pos + gelesen >= text.size()) return {0xFFFD, gelesen, false};
        const unsigned char folge = byteAn(pos + gelesen);
        const unsigned char min = gelesen == 1 ? unten : static_cast<unsigned char>(0x80);
        const unsigned char max = gelesen == 1 ? oben : static_cast<unsigned char>(0xBF);
        if (folge < min || folge > max) return {0xFFFD, gelesen, false};
        wert = (wert << 6) | (folge & 0x3Fu);
        ++gelesen;
    }
    return {wert, laenge, true};
}

void Utf8Anhaengen(std::string& ziel, char32_t zeichen) {
    auto b = [&ziel](std::uint32_t wert) { ziel.push_back(static_cast<char>(wert)); };
    const auto u = static_cast<std::uint32_t>(zeichen);
    if (u < 0x80) {
        b(u);
    } else if (u < 0x800) {
        b(0xC0 | (u >> 6));
        b(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        b(0xE0 | (u >> 12));
        b(0x80 | ((u >> 6) & 0x3F));
        b(0x80 | (u & 0x3F));
    } else {
        b(0xF0 | (u >> 18));
        b(0x80 | ((u >> 12) & 0x3F));
        b(0x80 | ((u >> 6) & 0x3F));
        b(0x80 | (u & 0x3F));
    }
}

std::string Utf8Gross(std::string_view utf8) {
    std::string gross;
    gross.reserve(utf8.size());
    Durchgehen(utf8, [&gross](const Utf8Zeichen& z, std::string_view bytes) {
        if (z.gueltig)
            Utf8Anhaengen(gross, Gross(z.wert));
        else
            gross.append(bytes); // a broken sequence stays exactly as broken as it was
    });
    return gross;
}

std::string NumerischeZeichenreferenzen(std::string_view utf8) {
    std::string ergebnis;
    ergebnis.reserve(utf8.size() + utf8.size() / 2);
    Durchgehen(utf8, [&ergebnis](const Utf8Zeichen& z, std::string_view bytes) {
        if (z.gueltig && z.wert < 0x80) {
            ergebnis.append(bytes);
            return;
        }
        ergebnis.append("&#").append(std::to_string(static_cast<std::uint32_t>(z.wert)));
        ergebnis.push_back(';');
    });
    return ergebnis;
}

std::string Utf8Bereinigt(std::string_view utf8) {
    std::string ergebnis;
    ergebnis.reserve(utf8.size());
    Durchgehen(utf8, [&ergebnis](const Utf8Zeichen& z, std::string_view bytes) {
        if (z.gueltig)
            ergebnis.append(bytes);
        else
            Utf8Anhaengen(ergebnis, z.wert);
    });
    return ergebnis;
}

} // namespace verskontor
