#pragma once
// The two overview templates the tool installs in System/Seiten. The page builder fills
// them by replacing fixed markers (colours, font list, sizes, image names, info texts, the
// commented start-page and frameset blocks, the privacy marker), so every piece of the
// page that the settings change is written here in the marker's exact form.

#include <string>

namespace verskontor::vorlagen {

// UTF-8 file names of the templates.
inline constexpr const char* DateinameBibel = "übersichtatnt01.dat"; // Old and New Testament
inline constexpr const char* DateinameNt = "übersichtnt01.dat";      // New Testament only

// The template as cp1252 bytes with CR LF line ends: the book and chapter index of books
// 1–66, or of 40–66 when mitAltemTestament is false.
std::string Uebersichtsvorlage(bool mitAltemTestament);

} // namespace verskontor::vorlagen
