#pragma once
// Source text on its way into a chapter text: white space collapsed, the characters the
// chapter markup gives a meaning to replaced by plain ones, typographic spaces made plain
// blanks, with a count of every character that had to be replaced or dropped. Letters are
// never touched: a text that does not fit cp1252 is written as UTF-8.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace verskontor::import {

// Plain stand-ins for the markup characters of a chapter text, when they stand in the
// source text itself. Characters 5 and 6 (heading brackets) and the other control
// characters are dropped.
struct Markupersatz {
    char zeichen;
    std::string_view ersatz; // UTF-8
};
inline constexpr Markupersatz MarkupErsaetze[] = {
    {'*', "\u00D7"}, // multiplication sign: "*" opens a verse line
    {'#', "Nr."},    // "#" ends the verse text
    {'/', "|"},      // "/" joins a verse to the next one, "//" is deleted
    {'{', "("},      // braces open and close italics
    {'}', ")"},
};

struct Zeichenzaehler {
    std::map<char, std::size_t> markup; // by source character ('*', '#', …, 5, 6)
    std::size_t leerraum = 0;           // typographic spaces made a plain blank
    std::size_t steuerzeichen = 0;      // other control characters, dropped

    void Hinzufuegen(const Zeichenzaehler& andere);
};

// Collects the text of one verse, heading or text line. Source text goes through Anhaengen
// (white space collapsed to one blank, markup characters replaced); italics are opened and
// closed with their own markup. Fertig gives the text without blanks at either end.
class Textsammler {
public:
    explicit Textsammler(Zeichenzaehler& zaehler) : zaehler_(&zaehler) {}

    void Anhaengen(std::string_view utf8);
    // A break between words (line, paragraph, poetry line): one blank at most.
    void Trennen() { leerraum_ = !text_.empty(); }
    // Where something was left out (a note): a blank only if a word stands on either side,
    // so that "born<note/>Son" does not run together and "word<note/>," keeps its comma.
    void Wortgrenze() { wortgrenze_ = !text_.empty(); }
    void KursivAn();
    void KursivAus();
    void Grossbuchstaben(bool an) { gross_ = an; }

    bool Leer() const { return text_.empty(); }
    std::string Fertig();

private:
    Zeichenzaehler* zaehler_;
    std::string text_;
    bool leerraum_ = false;
    bool wortgrenze_ = false;
    bool gross_ = false;
};

// A finished text (UTF-8) as it goes into the data file: typographic spaces (U+2000-U+200A,
// U+202F, U+205F, U+3000, the line and paragraph separators) become a blank, and two blanks
// side by side one. Everything else stays as it is.
std::string LeerraumVereinheitlichen(std::string_view utf8, Zeichenzaehler& zaehler);

// Code points of well-formed UTF-8 that cp1252 has no byte for, counted into `zaehler`.
// True when there is none, i.e. Utf8ZuCp1252 converts the text without loss.
bool PasstInCp1252(std::string_view utf8, std::map<char32_t, std::size_t>& ausserhalb);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values beyond
// U+10FFFF), as Utf8ZuCp1252 judges them.
bool IstGueltigesUtf8(std::string_view bytes);

// 0 when the bytes are well-formed UTF-8, otherwise the 1-based line of the first fault.
std::size_t ErsteUngueltigeUtf8Zeile(std::string_view bytes);

} // namespace verskontor::import
