#pragma once
// The index of the site search: script files in the folder "suche/" of a site, which the
// search page loads with <script> elements (a page opened from file:// may not fetch
// files, but it may run scripts beside it). All files are UTF-8 (the page loads them with
// charset="utf-8", whatever its own code page) and each is one call of a function of the
// page's script, so that the page knows which part has arrived:
//
//   index.js   Suchindex.verzeichnis({...}): the number of verses; per book its number,
//              name, page-name prefix, first verse and the first verse of each of its
//              chapters (counted from the book's first; a chapter without a page begins
//              where the next one does); the book names a reader may type (buchnamen.h),
//              key and book number; the first word of every word part; the first verse of
//              every text part.
//   wN.js      Suchindex.woerter(N, [wort, verse, wort, verse, …]): folded words in
//              ascending order (UTF-16 code units, as JavaScript compares strings), each
//              with the verses it occurs in (and how often, for ranking); and when the
//              text's language has a stemmer (wortstamm.h), as a third argument
//              [wort, "andere woerter", …]: for each word of the part that shares its stem
//              with others, those others, separated by blanks. A part holds a run of
//              neighbouring words, so a word, or every word with a given prefix, lies in one part
//              or a few adjacent ones; a part ends once it reaches WortteilZielgroesse (a single
//              very common word may make a part of its own).
//   tN.js      Suchindex.texte(N, [[kapitel, nummern, text, anker?], …]): the verses of
//              one run of the canon, for showing results; loaded only for the results shown.
//   laengen.js Suchindex.laengen("…"): the number of words of each verse, one digit a
//              verse (Laengenziffer), for ranking by relevance.
//
// A verse is a verse row of a chapter page: its numbers as the page shows them ("16", a
// range "4-6", joined verses "2-3", numbers that do not follow each other "7.9"), its anchor
// (the first number; given only when it differs from the numbers' text) and its text as the
// browser shows it (no italics marks, entities decoded). A heading of the text is searched
// like a verse: it has no numbers ("") and the anchor of the verse row after it in its
// chapter (none when there is none). Text rows without a number are not searched. Verses
// (headings among them) are counted from 0 in the order they were taken.
//
// Runs keep the index they made for later runs of the same texts (suchablage.h): a change
// of these files that the fingerprint there does not see (the layout alone) must raise
// suchformat::Stand, or indexes of the old form are taken.
//
// Verse lists are delta-encoded: each verse minus the one before it (the first minus -1),
// written as digits of 5 bits, the last digit of a number from TerminalZiffern, the ones
// before it from FolgeZiffern; a word that stands in a verse more than once has after it
// the mark of how often: Haeufigkeitsmarken[0] twice, [1] three times, [2] four times or
// more (ranking gains little from counting further).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bibeldatei.h"
#include "textaufbereitung.h"
#include "vorrat.h"

namespace verskontor {

inline constexpr std::string_view SuchseiteDateiname = "suche.html";
inline constexpr std::string_view SuchordnerName = "suche";
inline constexpr std::string_view SuchskriptDateiname = "suche.js";
inline constexpr std::string_view SuchverzeichnisDateiname = "index.js";
inline constexpr std::string_view SuchlaengenDateiname = "laengen.js";

// Whether a name in the folder "suche/" is one that the index or the page's script has:
// SuchverzeichnisDateiname, SuchskriptDateiname, SuchlaengenDateiname, "wN.js" or "tN.js"
// (N in decimal digits).
// A run deletes no other file there.
bool IstSuchdateiname(std::string_view name);

namespace suchformat {
// The form of the files below; raised with every change of their layout.
inline constexpr std::uint32_t Stand = 5;
inline constexpr std::string_view TerminalZiffern = "0123456789abcdefghijklmnopqrstuv";
inline constexpr std::string_view FolgeZiffern = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!$()*+";
inline constexpr std::string_view Haeufigkeitsmarken = "~^_";
// Verses of more words count as this many for ranking.
inline constexpr std::size_t LaengsteLaenge = 63;
// Bytes of a word part before the next one begins: a query reads one part or a few.
inline constexpr std::size_t WortteilZielgroesse = 48 * 1024;
// Bytes of a text part: a result page reads the parts its verses lie in.
inline constexpr std::size_t TextteilZielgroesse = 16 * 1024;
} // namespace suchformat

// A text as a JavaScript string literal, quotes included: safe inside a script file and
// inside a script element of a page (no "<" at all, so no "</script>" or "<!--"; no line
// terminator, U+2028 and U+2029 included). The text is UTF-8; malformed bytes become U+FFFD.
std::string JsZeichenkette(std::string_view utf8);
void JsZeichenketteAnhaengen(std::string& ziel, std::string_view utf8);

// A verse list encoded as described above; verse numbers strictly ascending.
std::string VerslisteKodieren(const std::vector<std::uint32_t>& verse);
// And read back, as the search page's script reads it; with `haeufigkeiten`, how often the
// word stands in each of them.
std::vector<std::uint32_t> VerslisteDekodieren(std::string_view kodiert,
                                               std::vector<std::uint32_t>* haeufigkeiten = nullptr);

// The digit of a verse's number of words in SuchlaengenDateiname: TerminalZiffern then
// FolgeZiffern, from 0 to LaengsteLaenge (and any more).
char Laengenziffer(std::size_t woerter);

// Verse numbers as a result names them: "16", "4-6", "7.9".
std::string VersnummernText(const std::vector<std::string>& nummern);

// The text of a prepared chapter line as the browser shows it, UTF-8: "<i>" and "</i>"
// dropped, the entities of the page (the Latin-1 ones, "&lt;", "&gt;", "&amp;", "&quot;")
// decoded, a cp1252 text converted.
std::string SichtbarerText(std::string_view zeilentext, Zeichensatz zeichensatz);

struct Suchdatei {
    std::string name; // within the folder "suche/"
    std::string inhalt;
};

// The same, with name and bytes lying elsewhere.
struct Suchteil {
    std::string_view name;
    std::string_view inhalt;
};

struct Woerterbuch;

// Built chapter by chapter while the pages are made, written at the end of the run.
class Suchindex {
public:
    // sprache: the text's language tag (Bibeltextdaten::Sprache), or empty.
    explicit Suchindex(Zeichensatz zeichensatz, std::string_view sprache = {});
    Suchindex(const Suchindex&) = delete;
    Suchindex& operator=(const Suchindex&) = delete;
    ~Suchindex();

    // The lines of one chapter as its page shows them. Chapters come in canon order; a
    // chapter whose page was not made is simply not given.
    void KapitelAufnehmen(int buch, int kapitel, const std::vector<Zeilenansicht>& zeilen);

    // The memory the index needs was not to be had (address space or memory); from then on
    // it takes no chapter, and it has no files to give.
    bool Erschoepft() const { return erschoepft_; }

    std::uint32_t Versanzahl() const { return versanzahl_; }

    // Every file of the index (not the script), each given to `ausgabe` once made: the
    // parts, then the directory; none of an index that ran out of memory. `bleibt`: the bytes stay
    // where they are as long as the index does (the finished text parts); otherwise only until
    // `ausgabe` returns.
    void DateienDurchgehen(const std::function<void(std::string_view name, std::string_view inhalt,
                                                    bool bleibt)>& ausgabe) const;

    // The same files as a list.
    std::vector<Suchdatei> Dateien() const;

private:
    void VerseAufnehmen(int buch, int kapitel, const std::vector<Zeilenansicht>& zeilen);
    void TextteilBeenden();

    Zeichensatz zeichensatz_;
    std::string sprache_;
    bool erschoepft_ = false;
    std::uint32_t versanzahl_ = 0;
    std::vector<std::pair<int, std::uint32_t>> buecher_;      // book, first verse
    std::vector<std::vector<std::uint32_t>> kapitelAnfaenge_; // per book, first verse of each
    std::unique_ptr<Vorrat> vorrat_; // the finished text parts and the words' verse lists
    std::unique_ptr<Woerterbuch> woerter_;
    std::vector<std::string_view> textteile_;     // each part's whole file text, in vorrat_
    std::vector<std::uint32_t> textteilAnfaenge_; // first verse of each part
    std::string textteil_;                        // the part being filled
    std::string sichtbar_;                        // reused: a verse's visible text
    std::string laengen_;                         // each verse's Laengenziffer
    std::vector<std::string> nummern_;            // reused: a verse row's numbers
};

} // namespace verskontor
