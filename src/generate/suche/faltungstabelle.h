#pragma once
// The folding table of the site search, made at build time by tools/faltung_erzeugen from
// the Unicode character database. See faltung.h for what folding means.

#include <cstdint>
#include <span>

namespace verskontor::faltungstabelle {

// A character whose folded form differs from itself: Ersatz[anfang … anfang + laenge) is
// that form; laenge 0 removes the character (a mark).
struct Eintrag {
    char32_t zeichen;
    std::uint16_t anfang;
    std::uint8_t laenge;
};

// Inclusive range of code points.
struct Bereich {
    char32_t von;
    char32_t bis;
};

extern const std::span<const Eintrag> Eintraege; // sorted by zeichen
extern const std::span<const char32_t> Ersatz;
// Letters, marks and numbers (categories L, M, N), sorted and disjoint: what words are
// made of.
extern const std::span<const Bereich> Wortzeichen;

} // namespace verskontor::faltungstabelle
