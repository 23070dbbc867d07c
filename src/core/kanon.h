#pragma once
// The canon of 66 books and 1189 chapters. Books 1-39 are the Old Testament, 40-66 the
// New Testament. A chapter is addressed by its Kapitelnummer, counted through the whole
// canon from 1 (Genesis 1) to 1189 (Revelation 22); data files index their chapters by it.

#include <string>
#include <string_view>

namespace verskontor::kanon {

inline constexpr int AnzahlBuecher = 66;
inline constexpr int AnzahlKapitel = 1189;
inline constexpr int ErstesNtBuch = 40; // Matthäus

// Lookups by book number 1-66 or Kapitelnummer 1-1189; callers keep to these ranges.
std::string_view BuchName(int buch);     // cp1252 bytes, e.g. "1.K\xF6nige"
std::string_view DateiKuerzel(int buch); // "1mos", "rut", "matt" …
int KapitelAnzahl(int buch);
int ErstesKapitel(int buch);
int VersAnzahl(int kapitelnummer);

inline int Kapitelnummer(int buch, int kapitel) {
    return ErstesKapitel(buch) + kapitel - 1;
}

// "matt2.html": the chapter page's file name within a site.
std::string KapitelDateiname(int buch, int kapitel);

} // namespace verskontor::kanon
