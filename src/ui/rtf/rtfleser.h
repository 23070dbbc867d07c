#pragma once
// Reader for RTF as word processors write it: the help and terms texts that come with the
// tool. The result is a document model (paragraphs of formatted runs) for the rich-text
// boxes and the plain text the help search and the link detection count characters in.
//
// Handled: groups; control words with their parameter and delimiting blank; control
// symbols; "\'hh" escapes (Windows-1252); "\uN" with its "\ucN" fallback; \par, \line,
// \tab and the usual typographic symbols; \pard and \plain; bold, italic, underline, font
// size, colour table with \cf, font table with \f; alignment, indents and paragraph spacing;
// hidden text; \bin data. Ignorable destinations ("{\*...}") and known non-text destinations
// (style sheet, info, pictures, headers and footers, footnotes ...) are skipped; unknown
// control words are ignored.
//
// Damaged input is read as far as it makes sense and never takes more than linear time and
// memory: unbalanced braces, truncated escapes and huge numbers are tolerated, and groups
// nested deeper than MaxGruppentiefe are dropped with their content.

#include "ergebnis.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verskontor::rtf {

// Deeper groups than this are dropped whole: no word processor nests this deep, and a
// bounded stack keeps hostile input cheap.
inline constexpr int MaxGruppentiefe = 256;

// Font sizes in half points (the unit of \fs) are kept within this range.
inline constexpr int MinSchriftgroesse = 2;
inline constexpr int MaxSchriftgroesse = 800;
inline constexpr int StandardSchriftgroesse = 24; // 12 pt, RTF's own default

// Indents, spacings and tab stops in twips are kept within +-22 inches.
inline constexpr int MaxTwips = 31680;

// Tab stops beyond this count are dropped: a paragraph format is copied with every group.
inline constexpr std::size_t MaxTabstopps = 64;

struct Farbe {
    std::uint8_t rot = 0;
    std::uint8_t gruen = 0;
    std::uint8_t blau = 0;
    bool operator==(const Farbe&) const = default;
};

enum class Schriftfamilie { Unbekannt, Serifen, Serifenlos, Festbreite, Schreibschrift, Zier };

struct Schrift {
    std::string name; // UTF-8
    Schriftfamilie familie = Schriftfamilie::Unbekannt;
};

struct Zeichenformat {
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    int groesse = StandardSchriftgroesse; // half points
    std::optional<Farbe> farbe;           // none: the box's own text colour
    int schrift = -1;                     // index into Dokument::schriften, -1: none
    bool operator==(const Zeichenformat&) const = default;
};

enum class Ausrichtung { Links, Rechts, Zentriert, Blocksatz };

struct Absatzformat {
    Ausrichtung ausrichtung = Ausrichtung::Links;
    int einzugLinks = 0; // all in twips (1/1440 inch)
    int einzugRechts = 0;
    int einzugErsteZeile = 0; // relative to einzugLinks, may be negative
    int abstandVor = 0;
    int abstandNach = 0;
    std::vector<int> tabstopps; // \tx, in the order written
    bool operator==(const Absatzformat&) const = default;
};

// Text in UTF-8. A line break inside a paragraph (\line) is U+2028, a non-breaking blank
// U+00A0, a tab U+0009; no other control characters occur.
struct Lauf {
    std::string text;
    Zeichenformat format;
};

struct Absatz {
    std::vector<Lauf> laeufe;
    Absatzformat format;
    Zeichenformat marke; // format at the paragraph mark: gives an empty paragraph its height
};

struct Dokument {
    // Never empty: the text after the last \par is a paragraph of its own (empty when the
    // text ends with \par), as in a text box.
    std::vector<Absatz> absaetze;
    std::vector<Schrift> schriften;

    // The paragraphs joined by "\n", each \line as "\n" and a non-breaking blank as " ":
    // exactly what a Qt text box reports as its plain text, so that a character offset in
    // this text is a cursor position in the box.
    std::string klartext;
};

// Reads RTF bytes. Fails only when the bytes do not begin with "{\rtf"; anything after
// that is read as well as it goes.
Ergebnis<Dokument> RtfLesen(std::string_view rtf);

} // namespace verskontor::rtf
