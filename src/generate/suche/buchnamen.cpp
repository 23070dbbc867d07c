/*
 * Builds the table of book names for the search page. Each book's program name, converted from
 * cp1252 to UTF-8, and its German abbreviations go into a std::map under their Buchnamenschluessel
 * key; for an English language tag the English list is added afterwards. Assignment with []
 * overwrites, so for a key given twice the later entry's book number stays, and the map's ordering
 * yields sorted keys, each once.
 */
#include "buchnamen.h"

#include <algorithm>
#include <map>

#include "cp1252.h"
#include "faltung.h"
#include "kanon.h"
#include "utf8.h"

namespace verskontor {

namespace {

// Further names of each book, after its name in the program (kanon::BuchName), blank
// separated; each is turned into its key. Indexed by book number − 1.
// clang-format off
constexpr std::string_view DeutscheNamen[kanon::AnzahlBuecher] = {
    "1Mo 1Mos Gen Genesis", "2Mo 2Mos Ex Exodus", "3Mo 3Mos Lev Levitikus",
    "4Mo 4Mos Num Numeri", "5Mo 5Mos Dtn Deuteronomium", "Jos", "Ri Richter",
    "Rt Ruth", "1Sam 1Sm", "2Sam 2Sm", "1Kön 1Kg", "2Kön 2Kg", "1Chr", "2Chr",
    "Esr", "Neh", "Est Esther", "Hi Ijob", "Ps Psalmen Psalter", "Spr Sprichwörter",
    "Pred Koh Kohelet", "Hld Hoheslied", "Jes", "Jer", "Klgl", "Hes Ez Ezechiel",
    "Dan", "Hos", "Joel", "Am", "Obd Ob", "Jon", "Mi", "Nah", "Hab", "Zef Zephanja",
    "Hag", "Sach", "Mal", "Mt Mat Matth", "Mk Mark", "Lk Luk", "Joh", "Apg",
    "Röm", "1Kor", "2Kor", "Gal", "Eph", "Phil", "Kol", "1Thess 1Th", "2Thess 2Th",
    "1Tim", "2Tim", "Tit", "Phlm Phm", "Hebr Heb", "Jak", "1Petr 1Pt", "2Petr 2Pt",
    "1Joh", "2Joh", "3Joh", "Jud", "Offb Apk Offenbarung",
};
// Indexed like DeutscheNamen by book − 1; names of several words are written joined, since a blank
// separates the names of a list.
constexpr std::string_view EnglischeNamen[kanon::AnzahlBuecher] = {
    "Genesis Gen Gn", "Exodus Ex Exod", "Leviticus Lev", "Numbers Num", "Deuteronomy Deut Dt",
    "Joshua Josh", "Judges Judg Jdg", "Ruth", "1Samuel 1Sam", "2Samuel 2Sam",
    "1Kings 1Kgs", "2Kings 2Kgs", "1Chronicles 1Chron 1Chr", "2Chronicles 2Chron 2Chr",
    "Ezra", "Nehemiah Neh", "Esther Esth", "Job", "Psalms Psalm Ps Psa", "Proverbs Prov",
    "Ecclesiastes Eccl Eccles", "SongofSolomon SongofSongs Song", "Isaiah Isa",
    "Jeremiah Jer", "Lamentations Lam", "Ezekiel Ezek", "Daniel Dan", "Hosea Hos",
    "Joel", "Amos", "Obadiah Obad", "Jonah", "Micah Mic", "Nahum Nah", "Habakkuk Hab",
    "Zephaniah Zeph", "Haggai Hag", "Zechariah Zech", "Malachi Mal", "Matthew Matt Mt",
    "Mark Mk", "Luke Lk", "John Jn Jhn", "Acts", "Romans Rom", "1Corinthians 1Cor",
    "2Corinthians 2Cor", "Galatians Gal", "Ephesians Eph", "Philippians Phil",
    "Colossians Col", "1Thessalonians 1Thess", "2Thessalonians 2Thess", "1Timothy 1Tim",
    "2Timothy 2Tim", "Titus", "Philemon Philem", "Hebrews Heb", "James Jas",
    "1Peter 1Pet", "2Peter 2Pet", "1John 1Jn", "2John 2Jn", "3John 3Jn", "Jude",
    "Revelation Rev",
};
// clang-format on

void NamenEintragen(std::map<std::string, int>& namen, std::string_view liste, int buch) {
    // find gives npos after the last blank and min clamps it to the end; bis > von skips the empty
    // pieces of doubled blanks. For "Rt Ruth": von 0, bis 2 gives "Rt"; von 3, bis 7 gives "Ruth";
    // von 8 ends the loop.
    for (std::size_t von = 0; von < liste.size();) {
        auto bis = std::min(liste.find(' ', von), liste.size());
        if (bis > von) namen[Buchnamenschluessel(liste.substr(von, bis - von))] = buch;
        von = bis + 1;
    }
}

} // namespace

std::string Buchnamenschluessel(std::string_view utf8) {
    std::string schluessel;
    // Each word is appended folded with no separator, so "1. Mose" gives "1" then "mose", that is
    // "1mose"; a text without letters or digits gives an empty key.
    Wortzerlegung zerlegung(utf8);
    while (zerlegung.NaechstesAnhaengen(schluessel)) {
    }
    return schluessel;
}

std::vector<std::pair<std::string, int>> Buchnamen(std::string_view sprache) {
    std::map<std::string, int> namen;
    for (int buch = 1; buch <= kanon::AnzahlBuecher; ++buch) {
        // The program's name goes in first and the abbreviations after it, so an abbreviation that
        // matches an earlier book's key moves that key to the later book.
        namen[Buchnamenschluessel(Cp1252ZuUtf8(kanon::BuchName(buch)))] = buch;
        NamenEintragen(namen, DeutscheNamen[buch - 1], buch);
    }
    // The first two letters are compared without case through | 0x20, then the tag must end or go
    // on with a hyphen: "en" and "EN-GB" pass, "eng" does not.
    const bool englisch = sprache.size() >= 2 && (sprache[0] | 0x20) == 'e' &&
                          (sprache[1] | 0x20) == 'n' && (sprache.size() == 2 || sprache[2] == '-');
    // The English pass runs after every German name, so a key shared by both keeps the English
    // entry's book.
    if (englisch)
        for (int buch = 1; buch <= kanon::AnzahlBuecher; ++buch)
            NamenEintragen(namen, EnglischeNamen[buch - 1], buch);
    return {namen.begin(), namen.end()};
}

} // namespace verskontor
