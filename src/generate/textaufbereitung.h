#pragma once
// The chapter-text markup and its HTML encoding. A chapter text (cp1252 or UTF-8, CR LF line
// ends) holds headings (character 6 … character 5), verse lines ("*12 Text# "), plain text lines
// and empty lines, with the inline marks "{…}" (italic), "//" (deleted) and "/" (the verse
// has no text of its own and is joined to the next one). Nothing else reads this markup.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bibeldatei.h"
#include "ergebnis.h"
#include "text.h"

namespace verskontor {

struct Entitaet {
    std::string_view Zeichen; // one cp1252 byte, or "<" / ">"
    std::string_view Ersatz;  // "&nbsp;" … "&yuml;", "&lt;", "&gt;"
};

// Index 0-95: the Latin-1 characters 160-255 and their HTML 4.01 entities in code order;
// 96 and 97: "<" and ">". "&", quotes and the cp1252 characters 128-159 have no entry.
inline constexpr std::size_t AnzahlEntitaeten = 98;
const std::array<Entitaet, AnzahlEntitaeten>& Entitaetentabelle();

// Every character 160-255 replaced by its entity; "<", ">", "&" and quotes stay. Used for
// every name-table or header text placed in a page.
std::string EntitaetenErsetzen(std::string_view text);

// "<" and ">" as "&lt;" and "&gt;", and with `anfuehrung` the double quote as "&quot;": a
// text from outside (a data file's header) can then neither open an element nor end an
// attribute. Every other byte stays, so a UTF-8 text keeps its letters.
std::string MarkupzeichenErsetzen(std::string_view text, bool anfuehrung);

// EntitaetenErsetzen and MarkupzeichenErsetzen in one pass, for a cp1252 text from outside.
std::string EntitaetenUndMarkupzeichenErsetzen(std::string_view text, bool anfuehrung);

// The markup pipeline: angle brackets escaped, "//" deleted, "/" verses joined to the next
// verse, verse ranges "3-5" expanded to "3<BR>4<BR>5", braces to <i></i>, entities. The
// result still has CR LF line ends. Fails on markup that cannot be prepared (a "/" without
// a verse marker before or after it or inside a verse-number field, a "*" without a blank
// after it, a range bound beyond 32767, ranges adding up to more than 65536 numbers).
// A UTF-8 text gets no entities: its letters stay as they are for a page that declares
// UTF-8 (the Latin-1 entities would replace the bytes of its sequences). The markup
// characters are ASCII and never occur inside a sequence, so every other step is the same.
Ergebnis<std::string> TextAufbereiten(std::string_view textKap,
                                      Zeichensatz zeichensatz = Zeichensatz::Cp1252);

enum class Zeilentyp { Ueberschrift, Leer, Text, Verstext };

struct Textzeile {
    Zeilentyp typ = Zeilentyp::Leer;
    std::string ueberschrift;             // Ueberschrift: the heading, trimmed
    std::vector<std::string> versnummern; // Verstext: the numbers, each trimmed; may be empty
    std::string text;                     // Text and Verstext: up to the first "#", untrimmed

    bool operator==(const Textzeile&) const = default;
};

// Splits a prepared text at CR LF (an empty text gives no lines, a final CR LF a last empty
// line), trims each line of blanks and classifies it. Fails on a heading without its closing
// character 5 after the character 6, and on a verse line without a blank.
Ergebnis<std::vector<Textzeile>> ZeilenAufteilen(std::string_view aufbereitet);

// A line as ZeilenAufteilen classifies it, held as pieces of the prepared text, so a page can
// be built without a copy of every line. Valid only while that text lives.
struct Zeilenansicht {
    Zeilentyp typ = Zeilentyp::Leer;
    std::string_view ueberschrift; // Ueberschrift: the heading, trimmed
    std::string_view versfeld;     // Verstext: the numbers, separated by "<BR>", untrimmed
    std::string_view text;         // Text and Verstext: up to the first "#", untrimmed
};

// ZeilenAufteilen without the copies; the same lines and the same errors.
Ergebnis<std::vector<Zeilenansicht>> ZeilenansichtenAufteilen(std::string_view aufbereitet);

// Calls f with each number of a verse field, trimmed, in order; an empty field has none.
template <typename F> void VersnummernDurchgehen(std::string_view versfeld, F&& f) {
    if (versfeld.empty()) return;
    constexpr std::string_view Trenner = "<BR>";
    std::size_t von = 0;
    while (true) {
        auto bis = versfeld.find(Trenner, von);
        f(Getrimmt(versfeld.substr(von, bis - von)));
        if (bis == std::string_view::npos) break;
        von = bis + Trenner.size();
    }
}

// A chapter text prepared once for everything made from it (its page, the search index):
// the prepared text and its lines, which point into it. The text lives on the heap, so
// that the whole can be moved without the lines losing it.
struct AufbereitetesKapitel {
    std::unique_ptr<const std::string> text;
    std::vector<Zeilenansicht> zeilen;
};

// TextAufbereiten followed by ZeilenansichtenAufteilen, with their errors.
Ergebnis<AufbereitetesKapitel> KapitelAufbereiten(std::string_view textKap,
                                                  Zeichensatz zeichensatz = Zeichensatz::Cp1252);

// TextAufbereiten followed by ZeilenAufteilen: the rows of a chapter page.
Ergebnis<std::vector<Textzeile>>
KapitelzeilenErmitteln(std::string_view textKap, Zeichensatz zeichensatz = Zeichensatz::Cp1252);

} // namespace verskontor
