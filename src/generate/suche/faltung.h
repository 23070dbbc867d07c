#pragma once
// Folding for the site search: a text and a query match when their folded words match.
// Folding is what the search page's script does in the browser with
// text.normalize('NFD'), every mark (\p{M}) removed, toLowerCase(), "ß" as "ss" and "ς"
// as "σ": so "Grüße" and "GRUSSE" both fold to "grusse", "Λόγος" to "λογοσ", and Hebrew
// loses its points and cantillation. Both sides must fold alike, or a word the index holds
// is never found: the table comes from the Unicode character database (faltungstabelle.h),
// and a browser test compares the two.
//
// A word is a run of letters, marks and numbers (categories L, M, N) in the unfolded text;
// everything else separates words. Text is UTF-8; a malformed byte separates words too.

#include <string>
#include <string_view>

namespace verskontor {

// Appends the folded form of one character (UTF-8; nothing for a mark).
void ZeichenFaltenAnhaengen(std::string& ziel, char32_t zeichen);

// The whole text folded, separators included.
std::string Falten(std::string_view utf8);

// A letter, mark or number.
bool IstWortzeichen(char32_t zeichen);

// The words of a text one after the other, folded. A word whose folded form is empty (only
// marks) is passed over.
class Wortzerlegung {
public:
    explicit Wortzerlegung(std::string_view utf8) : text_(utf8) {}

    // The next word into `wort` (replacing its content); false at the end of the text.
    bool Naechstes(std::string& wort);

    // The next word appended to `ziel`; false (and `ziel` as it was) at the end of the text.
    bool NaechstesAnhaengen(std::string& ziel);

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace verskontor
