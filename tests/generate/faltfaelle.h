#pragma once
// Words and how the search folds them: the index writer (C++) and the search page's script
// (the browser) must both give these forms, or a word in the index is never found. Used by
// the folding test of the index writer and by the browser test of the search page.

#include <array>
#include <string_view>

namespace verskontor::test {

struct Faltfall {
    std::string_view wort;     // UTF-8
    std::string_view gefaltet; // UTF-8
};

inline constexpr std::array<Faltfall, 22> Faltfaelle = {{
    // Latin with diacritics, German.
    {"Grüße", "grusse"},
    {"GRÜSSE", "grusse"},
    {"Straße", "strasse"},
    {"ẞ", "ss"},
    {"Ärger", "arger"},
    {"Çà", "ca"},
    {"naïve", "naive"},
    {"Ångström", "angstrom"},
    {"Łódź", "łodz"},     // ł has no decomposition: it stays a letter of its own
    {"\u01C5", "\u01C6"}, // a title-case digraph: its lower case, not split
    {"İstanbul", "istanbul"},
    // Greek: accents, breathings, iota subscript, both sigmas.
    {"Λόγος", "λογοσ"},
    {"ΛΟΓΟΣ", "λογοσ"},
    {"λογος", "λογοσ"},
    {"ἀρχῇ", "αρχη"},
    {"Ἰησοῦ", "ιησου"},
    // Hebrew: points and cantillation removed.
    {"בְּרֵאשִׁית", "בראשית"},
    {"הָאָֽרֶץ׃", "הארץ׃"},
    // Cyrillic.
    {"Слово", "слово"},
    {"Ёлка", "елка"},
    {"Й", "и"},
    // Numbers stay.
    {"316", "316"},
}};

} // namespace verskontor::test
