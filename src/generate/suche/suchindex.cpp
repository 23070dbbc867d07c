/*
 * Builds the search index of a site as JavaScript files from the prepared rows of the chapters.
 * KapitelAufnehmen turns each verse row and each non-empty heading row into one numbered entry:
 * its visible text (tags dropped, entities and cp1252 bytes turned into UTF-8) goes, escaped, into
 * the current text part, and its words go to the Woerterbuch under the entry's number. Text parts
 * past their target size are closed and copied into the Vorrat. DateienDurchgehen then hands out,
 * in order, the word parts (words in JavaScript string order, with the other words of each stem),
 * the lengths file, the text parts and last the directory. Once memory ran out, erschoepft_ stops
 * all intake and no file is handed out.
 */
#include "suchindex.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>

#include "achtbytes.h"
#include "buchnamen.h"
#include "cp1252.h"
#include "faltung.h"
#include "kanon.h"
#include "utf8.h"
#include "woerterbuch.h"
#include "wortstamm.h"

namespace verskontor {

namespace {

// The 24 bytes hold the 20 digits of the largest 64-bit number, so to_chars cannot run out of
// room.
std::string Zahl(std::uint64_t zahl) {
    std::array<char, 24> ziffern{};
    auto ende = std::to_chars(ziffern.data(), ziffern.data() + ziffern.size(), zahl).ptr;
    return std::string(ziffern.data(), ende);
}

// The entities a chapter page holds, by name, for decoding: the Latin-1 ones of the
// entity table (code point = byte) and the four the browser reads in any text.
struct Entitaetsname {
    std::string_view name; // without "&" and ";"
    char32_t zeichen;
};

const std::vector<Entitaetsname>& Entitaetsnamen() {
    static const std::vector<Entitaetsname> namen = [] {
        std::vector<Entitaetsname> liste = {
            {"lt", U'<'}, {"gt", U'>'}, {"amp", U'&'}, {"quot", U'"'}};
        for (std::size_t i = 0; i < 96; ++i) {
            const auto ersatz = Entitaetentabelle()[i].Ersatz;
            // Cuts the first and last byte off the table's replacement text ("&" and ";"); the
            // character is the table's single byte read as a code point.
            liste.push_back({ersatz.substr(1, ersatz.size() - 2),
                             static_cast<char32_t>(
                                 static_cast<unsigned char>(Entitaetentabelle()[i].Zeichen[0]))});
        }
        // Sorted by name so that EntitaetLesen can look a name up with lower_bound.
        std::sort(liste.begin(), liste.end(),
                  [](const auto& a, const auto& b) { return a.name < b.name; });
        return liste;
    }();
    return namen;
}

// The entity that starts at text[pos] ("&"), its character and length; nothing for an "&"
// the browser shows as it is.
bool EntitaetLesen(std::string_view text, std::size_t pos, char32_t& zeichen, std::size_t& laenge) {
    // Names longer than this are never looked up; for "&" without a ";" close enough after it, the
    // "&" stays as it is.
    constexpr std::size_t LaengsterName = 8;
    const auto ende = text.find(';', pos + 1);
    if (ende == std::string_view::npos || ende - pos - 1 > LaengsterName) return false;
    const auto name = text.substr(pos + 1, ende - pos - 1);
    const auto& namen = Entitaetsnamen();
    // Example: "&amp;x" at pos 0 finds ";" at 4, looks up "amp" and gives "&" with length 5.
    auto p =
        std::lower_bound(namen.begin(), namen.end(), name,
                         [](const Entitaetsname& e, std::string_view n) { return e.name < n; });
    if (p == namen.end() || p->name != name) return false;
    zeichen = p->zeichen;
    laenge = ende - pos + 1;
    return true;
}

// Sort key of a word in the order JavaScript compares strings: by UTF-16 code units.
std::u16string Utf16(std::string_view utf8) {
    std::u16string ergebnis;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto z = Utf8Lesen(utf8, i);
        i += z.laenge;
        // Characters beyond U+FFFF become a surrogate pair: U+1D400 gives v = 0xD400, so 0xD835
        // then 0xDC00.
        if (z.wert < 0x10000) {
            ergebnis.push_back(static_cast<char16_t>(z.wert));
        } else {
            const char32_t v = z.wert - 0x10000;
            ergebnis.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            ergebnis.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return ergebnis;
}

// Closes the array and the call that every part opens with "Suchindex.…(n,[".
constexpr std::string_view DateiEnde = "]);\n";

} // namespace

using namespace achtbytes;

// Bytes a JavaScript string literal takes as they are: printable ASCII but the quote, the
// backslash and "<". Bytes from 0x80 on are looked at as UTF-8.
constexpr std::array<bool, 256> JsUnveraendert = [] {
    std::array<bool, 256> tabelle{};
    for (int b = 0x20; b < 0x7F; ++b) tabelle[static_cast<std::size_t>(b)] = true;
    tabelle['"'] = tabelle['\\'] = tabelle['<'] = false;
    return tabelle;
}();

void JsZeichenketteAnhaengen(std::string& ergebnis, std::string_view utf8) {
    ergebnis.push_back('"');
    auto unicode = [&ergebnis](char32_t c) {
        constexpr std::string_view Hex = "0123456789abcdef";
        ergebnis.append("\\u");
        for (int schiebe = 12; schiebe >= 0; schiebe -= 4)
            ergebnis.push_back(Hex[(c >> schiebe) & 0xF]);
    };
    std::size_t lauf = 0; // start of the bytes not yet appended
    // Eight bytes at a time, here and in SichtbarAnhaengen: saves 4.4 ms of 40.7 ms index
    // time on the KJV (suchindex_bench, 8 alternating rounds; bench/messwerte_naehte.md).
    for (std::size_t i = 0; i < utf8.size();) {
        // The predicate marks the bytes of an eight-byte word that may need escaping (control
        // bytes, 0x7F and up, quote, backslash, "<"); everything before the returned position
        // needs none.
        i = Ueberspringen(utf8, i, [](std::uint64_t x) {
            return EinesKleiner(x, 0x20) | EinesAbDel(x) | EinesGleich(x, '"') |
                   EinesGleich(x, '\\') | EinesGleich(x, '<');
        });
        if (i == utf8.size()) break;
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // A plain byte is not appended yet: lauf stays where it is, so a whole run is appended in
        // one piece further down.
        if (JsUnveraendert[byte]) {
            ++i;
            continue;
        }
        Utf8Zeichen z{byte, 1, true};
        if (byte >= 0x80) {
            z = Utf8Lesen(utf8, i);
            if (z.gueltig && z.wert != 0x2028 && z.wert != 0x2029) {
                i += z.laenge;
                continue;
            }
        }
        ergebnis.append(utf8.substr(lauf, i - lauf));
        // A malformed sequence becomes U+FFFD, and the bytes Utf8Lesen counted for it are skipped.
        if (!z.gueltig) {
            Utf8Anhaengen(ergebnis, 0xFFFD);
        } else if (byte == '"' || byte == '\\') {
            ergebnis.push_back('\\');
            ergebnis.push_back(static_cast<char>(byte));
        } else {
            unicode(z.wert);
        }
        i += z.laenge;
        lauf = i;
    }
    ergebnis.append(utf8.substr(lauf));
    ergebnis.push_back('"');
}

char Laengenziffer(std::size_t woerter) {
    using suchformat::FolgeZiffern;
    using suchformat::TerminalZiffern;
    // Counts beyond LaengsteLaenge share one digit. Small counts take one terminal digit; larger
    // ones continue into FolgeZiffern, index n minus the number of terminal digits.
    const std::size_t n = std::min<std::size_t>(woerter, suchformat::LaengsteLaenge);
    return n < TerminalZiffern.size() ? TerminalZiffern[n]
                                      : FolgeZiffern[n - TerminalZiffern.size()];
}

bool IstSuchdateiname(std::string_view name) {
    if (name == SuchverzeichnisDateiname || name == SuchskriptDateiname ||
        name == SuchlaengenDateiname)
        return true;
    constexpr std::string_view Endung = ".js";
    // Besides the three fixed names, only "w" or "t", then digits, then ".js" count: "t12.js"
    // does, "w.js" does not.
    if (name.size() <= 1 + Endung.size() || !name.ends_with(Endung)) return false;
    if (name.front() != 'w' && name.front() != 't') return false;
    const auto ziffern = name.substr(1, name.size() - 1 - Endung.size());
    return std::all_of(ziffern.begin(), ziffern.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string JsZeichenkette(std::string_view utf8) {
    std::string ergebnis;
    ergebnis.reserve(utf8.size() + 2);
    JsZeichenketteAnhaengen(ergebnis, utf8);
    return ergebnis;
}

namespace {

void VerslisteAnhaengen(std::string& kodiert, const std::uint32_t* verse, std::size_t anzahl) {
    // The verses must ascend. Each is written as its distance from the one before, less one,
    // starting from -1: {0, 1, 31, 32} is written as 0, 0, 29, 0.
    std::int64_t vorher = -1;
    std::array<char, 14> ziffern{};
    for (std::size_t k = 0; k < anzahl; ++k) {
        // The difference is at least 1: written less one, so that 0 is used.
        const auto wert =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(verse[k]) - vorher - 1);
        vorher = verse[k];
        kodiert.append(ziffern.data(), ZifferKodieren(wert, ziffern.data()));
    }
}

// Bytes SichtbarerText must look at: the start of a tag or an entity, and in a cp1252 text
// the bytes from 0x80 on.
constexpr std::array<bool, 256> SichtbarBesonders(bool cp1252) {
    std::array<bool, 256> tabelle{};
    tabelle['<'] = tabelle['&'] = true;
    if (cp1252)
        for (int b = 0x80; b < 0x100; ++b) tabelle[static_cast<std::size_t>(b)] = true;
    return tabelle;
}

void SichtbarAnhaengen(std::string& text, std::string_view zeilentext, Zeichensatz zeichensatz) {
    static constexpr auto BesondersCp1252 = SichtbarBesonders(true);
    static constexpr auto BesondersUtf8 = SichtbarBesonders(false);
    const auto& besonders = zeichensatz == Zeichensatz::Cp1252 ? BesondersCp1252 : BesondersUtf8;
    std::size_t lauf = 0;
    // In cp1252 every byte from 0x80 on also ends a skipped run; in UTF-8 those bytes pass through
    // as they are.
    const std::uint64_t hoheBesonders = zeichensatz == Zeichensatz::Cp1252 ? Hohe : 0;
    for (std::size_t i = 0; i < zeilentext.size();) {
        i = Ueberspringen(zeilentext, i, [hoheBesonders](std::uint64_t x) {
            return EinesGleich(x, '<') | EinesGleich(x, '&') | (x & hoheBesonders);
        });
        if (i == zeilentext.size()) break;
        const char c = zeilentext[i];
        if (!besonders[static_cast<unsigned char>(c)]) {
            ++i;
            continue;
        }
        std::size_t weiter = 0;
        char32_t zeichen = 0;
        // A "<" that opens neither "<i>" nor "</i>" stays in the text as it is, like an unknown
        // entity or a bare "&".
        if (c == '<') {
            // The only tags a prepared text line holds are the italics marks.
            if (zeilentext.substr(i, 3) == "<i>")
                weiter = 3;
            else if (zeilentext.substr(i, 4) == "</i>")
                weiter = 4;
        } else if (c == '&') {
            if (!EntitaetLesen(zeilentext, i, zeichen, weiter)) weiter = 0;
        } else {
            // cp1252: only 128-159 are left after the entities.
            text.append(zeilentext.substr(lauf, i - lauf));
            // Each such byte is converted on its own; lauf moves past it so that it is not
            // appended twice.
            text.append(Cp1252ZuUtf8(zeilentext.substr(i, 1)));
            lauf = ++i;
            continue;
        }
        if (weiter == 0) {
            ++i;
            continue;
        }
        text.append(zeilentext.substr(lauf, i - lauf));
        // Tags leave nothing. An entity leaves its character: "&amp;" appends "&" and skips five
        // bytes. A decoded "<" is escaped later by JsZeichenketteAnhaengen.
        if (zeichen != 0) Utf8Anhaengen(text, zeichen);
        i += weiter;
        lauf = i;
    }
    text.append(zeilentext.substr(lauf));
}

} // namespace

std::string VerslisteKodieren(const std::vector<std::uint32_t>& verse) {
    std::string kodiert;
    // A guess of the size: one byte per verse and a quarter more for larger gaps.
    kodiert.reserve(verse.size() + verse.size() / 4);
    VerslisteAnhaengen(kodiert, verse.data(), verse.size());
    return kodiert;
}

std::vector<std::uint32_t> VerslisteDekodieren(std::string_view kodiert,
                                               std::vector<std::uint32_t>* haeufigkeiten) {
    std::vector<std::uint32_t> verse;
    // vers starts at -1 to undo the "less one" of the coding.
    std::int64_t vers = -1, wert = 0;
    if (haeufigkeiten) haeufigkeiten->clear();
    for (char c : kodiert) {
        if (const auto marke = suchformat::Haeufigkeitsmarken.find(c);
            marke != std::string_view::npos) {
            // A mark after a verse sets that verse's count to the mark's place plus 2; a verse
            // without a mark counts 1; a mark before any verse is ignored.
            if (haeufigkeiten && !haeufigkeiten->empty())
                haeufigkeiten->back() = static_cast<std::uint32_t>(marke) + 2;
            continue;
        }
        if (const auto folge = suchformat::FolgeZiffern.find(c); folge != std::string_view::npos) {
            // Leading digits build the high part in base 32; the terminal digit adds the last
            // place and ends the number: 0, 0, 29 decode to verses 0, 1, 31.
            wert = wert * 32 + static_cast<std::int64_t>(folge);
            continue;
        }
        vers += wert * 32 + static_cast<std::int64_t>(suchformat::TerminalZiffern.find(c)) + 1;
        verse.push_back(static_cast<std::uint32_t>(vers));
        if (haeufigkeiten) haeufigkeiten->push_back(1);
        wert = 0;
    }
    return verse;
}

// {"4","5","6"} gives "4-6", {"7","9"} gives "7.9", and a single number comes back as it is, even
// when it is not a number.
std::string VersnummernText(const std::vector<std::string>& nummern) {
    if (nummern.empty()) return {};
    if (nummern.size() == 1) return nummern.front();
    auto wert = [](const std::string& n) -> long {
        // More than six digits, or anything but digits, breaks the run, so the numbers are joined
        // with "." instead.
        if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        return std::stol(n);
    };
    bool folgen = wert(nummern.front()) >= 0;
    for (std::size_t i = 1; i < nummern.size() && folgen; ++i)
        folgen = wert(nummern[i - 1]) >= 0 && wert(nummern[i]) == wert(nummern[i - 1]) + 1;
    if (folgen) return nummern.front() + "-" + nummern.back();
    std::string text;
    for (const auto& n : nummern) text += (text.empty() ? "" : ".") + n;
    return text;
}

std::string SichtbarerText(std::string_view zeilentext, Zeichensatz zeichensatz) {
    std::string text;
    text.reserve(zeilentext.size() + 8);
    SichtbarAnhaengen(text, zeilentext, zeichensatz);
    return text;
}

Suchindex::Suchindex(Zeichensatz zeichensatz, std::string_view sprache)
    : zeichensatz_(zeichensatz), sprache_(sprache) {
    // The index runs on a thread of its own: running out of memory must not end the
    // program there, it makes the index one that has no files.
    try {
        // Any bad_alloc while setting up leaves the index exhausted instead of ending the program.
        vorrat_ = std::make_unique<Vorrat>();
        woerter_ = std::make_unique<Woerterbuch>(*vorrat_);
        // One buffer for every part: a part ends once it reaches the target, a verse later.
        textteil_.reserve(suchformat::TextteilZielgroesse + 4096);
    } catch (const std::bad_alloc&) {
        erschoepft_ = true;
    }
}

Suchindex::~Suchindex() = default;

void Suchindex::KapitelAufnehmen(int buch, int kapitel, const std::vector<Zeilenansicht>& zeilen) {
    if (erschoepft_) return;
    try {
        VerseAufnehmen(buch, kapitel, zeilen);
    } catch (const std::bad_alloc&) {
        // Whatever the chapter left half done is never read.
        erschoepft_ = true;
    }
}

// Each row taken in (verse or heading) gets the next running number from versanzahl_; those
// numbers are what word lists, lengths, books and parts refer to.
void Suchindex::VerseAufnehmen(int buch, int kapitel, const std::vector<Zeilenansicht>& zeilen) {
    const std::string kapiteltext = Zahl(static_cast<std::uint64_t>(kapitel));
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        const Zeilenansicht& zeile = zeilen[z];
        const bool ueberschrift = zeile.typ == Zeilentyp::Ueberschrift;
        if (zeile.typ != Zeilentyp::Verstext && !ueberschrift) continue;
        if (ueberschrift && Getrimmt(zeile.ueberschrift).empty()) continue;
        // A new book entry starts whenever the book differs from the last one, so the rows of a
        // book must come in one after the other; it records the book's first row number.
        if (buecher_.empty() || buecher_.back().first != buch) {
            buecher_.push_back({buch, versanzahl_});
            kapitelAnfaenge_.emplace_back();
        }
        // Chapters without a page begin where the next one does.
        auto& anfaenge = kapitelAnfaenge_.back();
        while (static_cast<int>(anfaenge.size()) < kapitel) anfaenge.push_back(versanzahl_);

        // A new text part records the number of its first row, which the directory lists under
        // "texte".
        if (textteil_.empty()) {
            textteilAnfaenge_.push_back(versanzahl_);
            textteil_.append("Suchindex.texte(").append(Zahl(textteile_.size())).append(",[\n");
        } else {
            textteil_ += ",\n";
        }
        nummern_.clear();
        auto nummerNehmen = [&](std::string_view n) {
            nummern_.push_back(zeichensatz_ == Zeichensatz::Utf8 ? std::string(n)
                                                                 : Cp1252ZuUtf8(n));
        };
        std::string bezeichnung;
        // A heading's label stays empty; only the anchor in nummern_ is set.
        if (ueberschrift) {
            // A heading leads to the verse after it: no numbers of its own, the anchor of
            // the next verse row of its chapter (none when no verse follows).
            for (std::size_t n = z + 1; n < zeilen.size() && nummern_.empty(); ++n)
                if (zeilen[n].typ == Zeilentyp::Verstext)
                    VersnummernDurchgehen(zeilen[n].versfeld, [&](std::string_view v) {
                        if (nummern_.empty()) nummerNehmen(v);
                    });
        } else {
            VersnummernDurchgehen(zeile.versfeld, nummerNehmen);
            bezeichnung = VersnummernText(nummern_);
        }
        sichtbar_.clear();
        SichtbarAnhaengen(sichtbar_, ueberschrift ? Getrimmt(zeile.ueberschrift) : zeile.text,
                          zeichensatz_);

        textteil_.append("[").append(kapiteltext).append(",");
        JsZeichenketteAnhaengen(textteil_, bezeichnung);
        textteil_.push_back(',');
        JsZeichenketteAnhaengen(textteil_, sichtbar_);
        // A fourth field, the anchor, appears only when it differs from the label: verses "4","5"
        // give label "4-5" and anchor "4"; a lone "4" gives only the label.
        if (!nummern_.empty() && nummern_.front() != bezeichnung) {
            textteil_.push_back(',');
            JsZeichenketteAnhaengen(textteil_, nummern_.front());
        }
        textteil_.push_back(']');

        // The row's word count becomes one digit of the lengths file, in row order.
        const std::size_t woerter = woerter_->VersAufnehmen(sichtbar_, versanzahl_);
        laengen_.push_back(Laengenziffer(woerter));
        ++versanzahl_;

        // The part is closed only after the row that reached the target, so a part may go beyond
        // it by one row.
        if (textteil_.size() >= suchformat::TextteilZielgroesse) TextteilBeenden();
    }
}

// The bytes are copied into the Vorrat and textteile_ keeps a view of them; clear keeps the
// buffer's capacity for the next part.
void Suchindex::TextteilBeenden() {
    textteil_ += DateiEnde;
    char* kopie = vorrat_->Nehmen(textteil_.size());
    std::memcpy(kopie, textteil_.data(), textteil_.size());
    textteile_.emplace_back(kopie, textteil_.size());
    textteil_.clear();
}

void Suchindex::DateienDurchgehen(
    const std::function<void(std::string_view name, std::string_view inhalt, bool bleibt)>& ausgabe)
    const {
    // An exhausted index hands out no file at all.
    if (erschoepft_) return;
    // Word parts, in the order of the words: the order of JavaScript's strings, UTF-16
    // code units, which is the order of the UTF-8 bytes unless a word holds a character
    // beyond U+FFFF.
    using Wort = Woerterbuch::Wort;
    std::vector<const Wort*> reihenfolge = woerter_->Alle();
    // UTF-16 order differs from byte order only when a word holds a character beyond U+FFFF: its
    // surrogates (0xD800…) sort below U+E000…U+FFFF, which they follow in UTF-8.
    if (woerter_->ausserhalbBmp) {
        std::vector<std::pair<std::u16string, const Wort*>> schluessel;
        schluessel.reserve(reihenfolge.size());
        for (const Wort* w : reihenfolge) schluessel.emplace_back(Utf16(w->Ansicht()), w);
        std::sort(schluessel.begin(), schluessel.end());
        for (std::size_t i = 0; i < schluessel.size(); ++i) reihenfolge[i] = schluessel[i].second;
    } else {
        std::sort(reihenfolge.begin(), reihenfolge.end(),
                  [](const Wort* a, const Wort* b) { return a->Ansicht() < b->Ansicht(); });
    }

    // Words of one stem: for each word the others of its stem. The stems are sorted with
    // their words' places, so that the words of a stem follow each other. Each word names
    // all others, which grows as the square of a stem's words; a stemmer takes off only
    // endings of its language, so a stem has no more words than the language has forms.
    std::vector<std::string> andere(reihenfolge.size());
    // Without a stemmer for the language no word gets any others.
    if (Wortstaemme staemme(sprache_); staemme.Vorhanden()) {
        std::vector<std::pair<std::string, std::uint32_t>> nachStamm;
        nachStamm.reserve(reihenfolge.size());
        for (std::size_t i = 0; i < reihenfolge.size(); ++i)
            nachStamm.emplace_back(staemme.Stamm(reihenfolge[i]->Ansicht()),
                                   static_cast<std::uint32_t>(i));
        std::sort(nachStamm.begin(), nachStamm.end());
        // Runs of one stem are found in the sorted pairs; only runs of two or more words fill
        // andere. For "loved" and "loves" of one stem, each gets the other.
        for (std::size_t von = 0, bis = 0; von < nachStamm.size(); von = bis) {
            while (bis < nachStamm.size() && nachStamm[bis].first == nachStamm[von].first) ++bis;
            for (std::size_t i = von; bis - von > 1 && i < bis; ++i)
                for (std::size_t k = von; k < bis; ++k)
                    if (k != i)
                        andere[nachStamm[i].second]
                            .append(andere[nachStamm[i].second].empty() ? "" : " ")
                            .append(reihenfolge[nachStamm[k].second]->Ansicht());
        }
    }

    std::vector<std::string> ersteWoerter;
    std::string teil, gruppenteil;
    teil.reserve(suchformat::WortteilZielgroesse + 4096);
    // A part's group pairs come after its words as a second array; the file is named after the
    // part's place, and ersteWoerter holds each part's first word for the directory.
    auto teilBeenden = [&] {
        if (!gruppenteil.empty()) teil.append("],[\n").append(gruppenteil);
        teil += DateiEnde;
        ausgabe("w" + Zahl(ersteWoerter.size() - 1) + ".js", teil, false);
        teil.clear();
        gruppenteil.clear();
    };
    for (std::size_t i = 0; i < reihenfolge.size(); ++i) {
        const Wort* wort = reihenfolge[i];
        if (teil.empty()) {
            ersteWoerter.push_back(JsZeichenkette(wort->Ansicht()));
            teil.append("Suchindex.woerter(").append(Zahl(ersteWoerter.size() - 1)).append(",[\n");
        } else {
            teil += ",\n";
        }
        JsZeichenketteAnhaengen(teil, wort->Ansicht());
        teil.append(",\"");
        woerter_->ListeAnhaengen(teil, *wort);
        teil.push_back('"');
        if (!andere[i].empty()) {
            if (!gruppenteil.empty()) gruppenteil += ",\n";
            JsZeichenketteAnhaengen(gruppenteil, wort->Ansicht());
            gruppenteil.push_back(',');
            JsZeichenketteAnhaengen(gruppenteil, andere[i]);
        }
        // Groups count toward the target too, since they go into the same file.
        if (teil.size() + gruppenteil.size() >= suchformat::WortteilZielgroesse) teilBeenden();
    }
    if (!teil.empty()) teilBeenden();

    // One escaped string with one digit per row, in order of the rows' numbers.
    std::string laengen = "Suchindex.laengen(";
    JsZeichenketteAnhaengen(laengen, laengen_);
    laengen += ");\n";
    ausgabe(SuchlaengenDateiname, laengen, false);

    // Text parts.
    for (std::size_t i = 0; i < textteile_.size(); ++i)
        ausgabe("t" + Zahl(i) + ".js", textteile_[i], true);
    // The open last part gets its ending on a copy; only the closed parts, whose bytes lie in the
    // Vorrat, are passed with bleibt set.
    if (!textteil_.empty())
        ausgabe("t" + Zahl(textteile_.size()) + ".js", textteil_ + std::string(DateiEnde), false);

    // The directory.
    std::string verzeichnis =
        "Suchindex.verzeichnis({\n\"verse\":" + Zahl(versanzahl_) + ",\n\"buecher\":[";
    for (std::size_t i = 0; i < buecher_.size(); ++i) {
        const auto [buch, anfang] = buecher_[i];
        // Per book: its number, its name, its file abbreviation, its first row, and its chapters'
        // first rows counted from that one.
        verzeichnis += (i == 0 ? "\n[" : ",\n[") + Zahl(static_cast<std::uint64_t>(buch)) + "," +
                       JsZeichenkette(Cp1252ZuUtf8(kanon::BuchName(buch))) + "," +
                       JsZeichenkette(kanon::DateiKuerzel(buch)) + "," + Zahl(anfang) + ",[";
        const auto& anfaenge = kapitelAnfaenge_[i];
        for (std::size_t k = 0; k < anfaenge.size(); ++k)
            verzeichnis += (k == 0 ? "" : ",") + Zahl(anfaenge[k] - anfang);
        verzeichnis += "]]";
    }
    verzeichnis += "],\n\"namen\":{";
    bool erster = true;
    // The names a search may use for books in this language, each mapped to a book number.
    for (const auto& [schluessel, buch] : Buchnamen(sprache_)) {
        verzeichnis += erster ? "" : ",";
        erster = false;
        JsZeichenketteAnhaengen(verzeichnis, schluessel);
        verzeichnis += ":" + Zahl(static_cast<std::uint64_t>(buch));
    }
    verzeichnis += "},\n\"woerter\":[";
    for (std::size_t i = 0; i < ersteWoerter.size(); ++i)
        verzeichnis += (i == 0 ? "" : ",") + ersteWoerter[i];
    verzeichnis += "],\n\"texte\":[";
    for (std::size_t i = 0; i < textteilAnfaenge_.size(); ++i)
        verzeichnis += (i == 0 ? "" : ",") + Zahl(textteilAnfaenge_[i]);
    verzeichnis += "]\n});\n";
    ausgabe(SuchverzeichnisDateiname, verzeichnis, false);
}

std::vector<Suchdatei> Suchindex::Dateien() const {
    std::vector<Suchdatei> dateien;
    // Copies each file's name and bytes, so the result does not depend on the index's buffers.
    DateienDurchgehen([&dateien](std::string_view name, std::string_view inhalt, bool) {
        dateien.push_back({std::string(name), std::string(inhalt)});
    });
    return dateien;
}

} // namespace verskontor
