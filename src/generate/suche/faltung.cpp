#include "faltung.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "achtbytes.h"
#include "faltungstabelle.h"
#include "utf8.h"

namespace verskontor {

namespace {

// Hangul syllables decompose by their algorithm (the database gives only their range): a
// leading consonant, a vowel and maybe a trailing consonant, none of them a mark.
constexpr char32_t HangulAnfang = 0xAC00, HangulEnde = 0xD7A3;

void HangulAnhaengen(std::string& ziel, char32_t silbe) {
    const char32_t index = silbe - HangulAnfang;
    Utf8Anhaengen(ziel, 0x1100 + index / 588);
    Utf8Anhaengen(ziel, 0x1161 + (index % 588) / 28);
    if (index % 28 != 0) Utf8Anhaengen(ziel, 0x11A7 + index % 28);
}

constexpr bool IstAsciiWortzeichen(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

void ZeichenFaltenAnhaengen(std::string& ziel, char32_t zeichen) {
    if (zeichen < 0x80) {
        const char c = static_cast<char>(zeichen);
        ziel.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c);
        return;
    }
    if (zeichen >= HangulAnfang && zeichen <= HangulEnde) {
        HangulAnhaengen(ziel, zeichen);
        return;
    }
    const auto& eintraege = faltungstabelle::Eintraege;
    auto p = std::lower_bound(
        eintraege.begin(), eintraege.end(), zeichen,
        [](const faltungstabelle::Eintrag& e, char32_t z) { return e.zeichen < z; });
    if (p == eintraege.end() || p->zeichen != zeichen) {
        Utf8Anhaengen(ziel, zeichen);
        return;
    }
    for (std::size_t i = 0; i < p->laenge; ++i)
        Utf8Anhaengen(ziel, faltungstabelle::Ersatz[p->anfang + i]);
}

std::string Falten(std::string_view utf8) {
    std::string ergebnis;
    ergebnis.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Zeichen z = Utf8Lesen(utf8, i);
        ZeichenFaltenAnhaengen(ergebnis, z.wert);
        i += z.laenge;
    }
    return ergebnis;
}

bool IstWortzeichen(char32_t zeichen) {
    if (zeichen < 0x80) return IstAsciiWortzeichen(static_cast<unsigned char>(zeichen));
    const auto& bereiche = faltungstabelle::Wortzeichen;
    auto p =
        std::upper_bound(bereiche.begin(), bereiche.end(), zeichen,
                         [](char32_t z, const faltungstabelle::Bereich& b) { return z < b.von; });
    return p != bereiche.begin() && zeichen <= std::prev(p)->bis;
}

bool Wortzerlegung::Naechstes(std::string& wort) {
    wort.clear();
    return NaechstesAnhaengen(wort);
}

bool Wortzerlegung::NaechstesAnhaengen(std::string& ziel) {
    // Most text is ASCII: its letters and digits fold by a table (0 for the other bytes,
    // those from 0x80 on included), a run at a time.
    static constexpr std::array<char, 256> Ascii = [] {
        std::array<char, 256> tabelle{};
        for (int c = 0; c < 128; ++c)
            if (IstAsciiWortzeichen(static_cast<unsigned char>(c)))
                tabelle[static_cast<std::size_t>(c)] =
                    static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        return tabelle;
    }();
    const std::size_t anfang = ziel.size();
    const char* text = text_.data();
    const std::size_t groesse = text_.size();
    while (pos_ < groesse) {
        const auto byte = static_cast<unsigned char>(text[pos_]);
        if (Ascii[byte] != 0) {
            // Folded as they are read, eight at a time while eight can be read, into a buffer
            // that is appended as a whole: saves 3.3 ms of 40.7 ms index time on the KJV
            // (suchindex_bench, 8 alternating rounds; bench/messwerte_naehte.md).
            std::array<char, 64 + 8> puffer; // filled before it is read
            std::size_t n = 0, pos = pos_;
            while (pos + 8 <= groesse) {
                const std::uint64_t x = achtbytes::Lesen(text + pos);
                const std::size_t lauf = achtbytes::AnfangsLauf(achtbytes::Wortbytes(x));
                const std::uint64_t klein = x | (achtbytes::Buchstaben(x) >> 2); // 0x20 each
                std::memcpy(puffer.data() + n, &klein, sizeof klein);
                n += lauf;
                pos += lauf;
                if (lauf < 8) break;
                if (n + 8 > puffer.size()) {
                    ziel.append(puffer.data(), n);
                    n = 0;
                }
            }
            // The last bytes of the text one by one (elsewhere this only finds the word's end).
            for (char gefaltet;
                 pos < groesse && (gefaltet = Ascii[static_cast<unsigned char>(text[pos])]) != 0;
                 ++pos) {
                puffer[n++] = gefaltet;
                if (n == puffer.size()) {
                    ziel.append(puffer.data(), n);
                    n = 0;
                }
            }
            pos_ = pos;
            ziel.append(puffer.data(), n);
            continue;
        }
        if (byte < 0x80) {
            ++pos_;
            if (ziel.size() > anfang) return true;
            continue;
        }
        const Utf8Zeichen z = Utf8Lesen(text_, pos_);
        pos_ += z.laenge;
        if (z.gueltig && IstWortzeichen(z.wert)) {
            ZeichenFaltenAnhaengen(ziel, z.wert);
            continue;
        }
        if (ziel.size() > anfang) return true;
    }
    return ziel.size() > anfang;
}

} // namespace verskontor
