/*
 * Maps between the tool's book numbers 1–66 and the book codes of USFM and OSIS through two
 * parallel tables in canon order, so table index i belongs to book i + 1. Both lookups scan their
 * table linearly and return 0 when nothing matches. The reverse lookup indexes the OSIS table
 * directly after a range check.
 */
#include "buecher.h"

#include <array>
#include <cstddef>

#include "kanon.h"
#include "text.h"

namespace verskontor::import {

namespace {

// Both in canon order: index + 1 is the book number.
constexpr std::array<std::string_view, kanon::AnzahlBuecher> UsfmKennungen = {
    "GEN", "EXO", "LEV", "NUM", "DEU", "JOS", "JDG", "RUT", "1SA", "2SA", "1KI",
    "2KI", "1CH", "2CH", "EZR", "NEH", "EST", "JOB", "PSA", "PRO", "ECC", "SNG",
    "ISA", "JER", "LAM", "EZK", "DAN", "HOS", "JOL", "AMO", "OBA", "JON", "MIC",
    "NAM", "HAB", "ZEP", "HAG", "ZEC", "MAL", "MAT", "MRK", "LUK", "JHN", "ACT",
    "ROM", "1CO", "2CO", "GAL", "EPH", "PHP", "COL", "1TH", "2TH", "1TI", "2TI",
    "TIT", "PHM", "HEB", "JAS", "1PE", "2PE", "1JN", "2JN", "3JN", "JUD", "REV"};

constexpr std::array<std::string_view, kanon::AnzahlBuecher> OsisNamen = {
    "Gen",   "Exod", "Lev",  "Num",  "Deut", "Josh", "Judg",  "Ruth",   "1Sam",   "2Sam",  "1Kgs",
    "2Kgs",  "1Chr", "2Chr", "Ezra", "Neh",  "Esth", "Job",   "Ps",     "Prov",   "Eccl",  "Song",
    "Isa",   "Jer",  "Lam",  "Ezek", "Dan",  "Hos",  "Joel",  "Amos",   "Obad",   "Jonah", "Mic",
    "Nah",   "Hab",  "Zeph", "Hag",  "Zech", "Mal",  "Matt",  "Mark",   "Luke",   "John",  "Acts",
    "Rom",   "1Cor", "2Cor", "Gal",  "Eph",  "Phil", "Col",   "1Thess", "2Thess", "1Tim",  "2Tim",
    "Titus", "Phlm", "Heb",  "Jas",  "1Pet", "2Pet", "1John", "2John",  "3John",  "Jude",  "Rev"};

} // namespace

// Linear search over the 66 codes, with letter case ignored: "1sa" matches "1SA" at index 8, which
// gives book 9. An empty or unknown code returns 0.
int BuchAusUsfmKennung(std::string_view kennung) {
    for (std::size_t i = 0; i < UsfmKennungen.size(); ++i) {
        if (GleichOhneGrossschreibung(UsfmKennungen[i], kennung)) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Case-sensitive, unlike the USFM lookup: "gen" returns 0, and only "Gen" gives 1.
int BuchAusOsisName(std::string_view name) {
    for (std::size_t i = 0; i < OsisNamen.size(); ++i) {
        if (OsisNamen[i] == name) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string_view OsisName(int buch) {
    // Numbers out of range, including the 0 the lookups return, give an empty view.
    if (buch < 1 || buch > kanon::AnzahlBuecher) return {};
    return OsisNamen[static_cast<std::size_t>(buch - 1)];
}

} // namespace verskontor::import
