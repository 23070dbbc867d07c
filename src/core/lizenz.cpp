/*
 * Decides by plain substring search: the rights text is reduced to small ASCII letters and single
 * blanks, then any word of Unfrei refuses it before any word of Frei can accept it.
 */
#include "lizenz.h"

#include <algorithm>
#include <array>
#include <string>

namespace verskontor {

namespace {

// ASCII letters small, runs of blanks, "-" and "_" as one blank: "CC-BY-SA" is "cc by sa".
std::string Vereinheitlicht(std::string_view text) {
    std::string ergebnis;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '-' || c == '_' || c == '\t' || c == '\r' || c == '\n' || c == '|') c = ' ';
        if (c == ' ' && (ergebnis.empty() || ergebnis.back() == ' ')) continue;
        ergebnis.push_back(c);
    }
    // The blanks added at both ends let " nc " match at the edges too: "CC-BY-NC" gives " cc by nc
    // ".
    return " " + ergebnis + " ";
}

constexpr std::array<std::string_view, 14> Frei = {
    "public domain",  "gemeinfrei",       "cc0",          "cc by ",
    "cc by sa",       "creative commons attribution", "creative commons namensnennung",
    "dominio público", "dominio publico", "domaine public", "publiek domein",
    "unlicense",      "copyright free",   "not copyrighted"};
constexpr std::array<std::string_view, 7> Unfrei = {
    " nc ", " nd ", "noncommercial", "non commercial", "noderiv", "nicht kommerziell",
    "keine bearbeitung"};

} // namespace

bool LizenzFreiZuVeroeffentlichen(std::string_view rechteUtf8) {
    const auto text = Vereinheitlicht(rechteUtf8);
    auto enthaelt = [&text](std::string_view wort) { return text.find(wort) != std::string::npos; };
    // Checked first because a text such as " cc by nc " also holds the free "cc by ".
    if (std::any_of(Unfrei.begin(), Unfrei.end(), enthaelt)) return false;
    return std::any_of(Frei.begin(), Frei.end(), enthaelt);
}

} // namespace verskontor
