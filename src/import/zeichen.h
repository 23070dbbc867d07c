#pragma once
// Source text on its way into a chapter text: white space collapsed, the characters the
// chapter markup gives a meaning to replaced by plain ones, and everything converted to
// cp1252, with a count of every character that had to be replaced or dropped.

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
    std::map<char, std::size_t> markup;       // by source character ('*', '#', …, 5, 6)
    std::map<char32_t, std::size_t> ersetzt;  // code points outside cp1252, replaced
    std::map<char32_t, std::size_t> entfernt; // code points outside cp1252, dropped
    std::size_t steuerzeichen = 0;            // other control characters, dropped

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
    void KursivAn();
    void KursivAus();
    void Grossbuchstaben(bool an) { gross_ = an; }

    bool Leer() const { return text_.empty(); }
    std::string Fertig();

private:
    Zeichenzaehler* zaehler_;
    std::string text_;
    bool leerraum_ = false;
    bool gross_ = false;
};

// UTF-8 to cp1252. Characters cp1252 lacks become a close equivalent (letters without their
// accent, typographic spaces and dashes, ligatures) or are dropped; both are counted.
// Malformed UTF-8 never reaches here (the readers check their input).
std::string NachCp1252(std::string_view utf8, Zeichenzaehler& zaehler);

// The replacement NachCp1252 uses for a code point outside cp1252 (UTF-8), empty when the
// code point is dropped. For the report.
std::string ErsatzFuer(char32_t zeichen);

// 0 when the bytes are well-formed UTF-8, otherwise the 1-based line of the first fault.
std::size_t ErsteUngueltigeUtf8Zeile(std::string_view bytes);

} // namespace verskontor::import
