/*
 * Builds the site search's JavaScript index files while the chapter pages are made.
 * KapitelAufnehmen takes each verse-text line, decodes its visible text to UTF-8, appends it to
 * the open text part and feeds its words to the word table, numbering verses across the whole run
 * from 0. Once every chapter has been taken, DateienDurchgehen writes three kinds of file: word
 * parts ordered as JavaScript orders strings, each word with its encoded verse list; then the text
 * parts; then the directory naming the books, each word part's first word and each text part's
 * first verse.
 */
#include "suchindex.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <numeric>

#include "cp1252.h"
#include "faltung.h"
#include "kanon.h"
#include "utf8.h"

namespace verskontor {

namespace {

// Decimal digits of a number; 24 characters hold any 64-bit value, which has at most 20 digits.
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

// Built once, on the first call. Each table entry's name is its replacement with the first and
// last byte cut off (the "&" and ";"). The list is sorted by name so that EntitaetLesen can search
// it by halving.
const std::vector<Entitaetsname>& Entitaetsnamen() {
    static const std::vector<Entitaetsname> namen = [] {
        std::vector<Entitaetsname> liste = {
            {"lt", U'<'}, {"gt", U'>'}, {"amp", U'&'}, {"quot", U'"'}};
        for (std::size_t i = 0; i < 96; ++i) {
            const auto ersatz = Entitaetentabelle()[i].Ersatz;
            liste.push_back({ersatz.substr(1, ersatz.size() - 2),
                             static_cast<char32_t>(
                                 static_cast<unsigned char>(Entitaetentabelle()[i].Zeichen[0]))});
        }
        std::sort(liste.begin(), liste.end(),
                  [](const auto& a, const auto& b) { return a.name < b.name; });
        return liste;
    }();
    return namen;
}

// The entity that starts at text[pos] ("&"), its character and length; nothing for an "&"
// the browser shows as it is.
bool EntitaetLesen(std::string_view text, std::size_t pos, char32_t& zeichen, std::size_t& laenge) {
    // A name longer than this, or an "&" with no ";" after it, is left as text. For "&amp;" at
    // pos: ende = pos + 4, name "amp", laenge 5.
    constexpr std::size_t LaengsterName = 8;
    const auto ende = text.find(';', pos + 1);
    if (ende == std::string_view::npos || ende - pos - 1 > LaengsterName) return false;
    const auto name = text.substr(pos + 1, ende - pos - 1);
    const auto& namen = Entitaetsnamen();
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

// Closes the "Suchindex.…(n,[" call that each part opens.
constexpr std::string_view DateiEnde = "]);\n";

} // namespace

// The words met so far and where they occur, in an open-addressing table: some 800 000
// words of a whole Bible pass through it while the pages are made. A word found again in
// the same verse costs one look at its slot; the occurrences are kept in verse order as one
// list of word numbers and sorted into each word's verse list only when the files are made.
struct Suchindex::Woerterbuch {
    // A slot: the word's number + 1 (0: free) and the upper half of its hash, so that most
    // slots of other words are passed without looking at their letters. Eight bytes, so
    // that the table of a whole Bible's words stays in the cache.
    struct Platz {
        std::uint32_t marke = 0;
        std::uint32_t wort = 0;
    };
    // A power of two, so that hash & (size - 1) picks a slot.
    std::vector<Platz> plaetze = std::vector<Platz>(1 << 14);
    std::string woerter;                      // all words one after the other
    // Starts with 0, so Anzahl() is size - 1 and word i is found without a separate length.
    std::vector<std::uint32_t> wortanfang{0}; // word i: [wortanfang[i], wortanfang[i + 1])
    // The hash's lower half only, which is all the table's mask uses. Growing then needs neither
    // the letters nor a new hash.
    std::vector<std::uint32_t> streuwerte;    // of each word, for growing the table
    // A word met again in the same verse adds no occurrence, so each verse stands at most once in
    // a word's list.
    std::vector<std::uint32_t> letzterVers;   // verse + 1 each word was last taken for
    std::vector<std::uint32_t> vorkommen;     // word numbers, verse by verse
    std::vector<std::uint32_t> versanfang;    // where each verse's occurrences begin

    std::size_t Anzahl() const { return wortanfang.size() - 1; }
    std::string_view Wort(std::size_t i) const {
        return std::string_view(woerter).substr(wortanfang[i], wortanfang[i + 1] - wortanfang[i]);
    }

    // Words are short: a byte at a time, then mixed so that every bit counts.
    static std::uint64_t Streuwert(std::string_view wort) {
        std::uint64_t h = wort.size();
        for (char c : wort) h = (h << 5) + h + static_cast<unsigned char>(c);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDu;
        return h ^ (h >> 29);
    }

    static bool Gleich(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    // Must come before a verse's Aufnehmen calls, once for every verse number. Verslisten takes
    // the position of an entry in versanfang as the verse number.
    void VersBeginnen() { versanfang.push_back(static_cast<std::uint32_t>(vorkommen.size())); }

    void Aufnehmen(std::string_view wort, std::uint32_t vers) {
        // Growing before probing keeps at most half the slots used. The probe loop therefore
        // always reaches a free slot and ends.
        if ((Anzahl() + 1) * 2 > plaetze.size()) Vergroessern();
        const std::uint64_t h = Streuwert(wort);
        const auto marke = static_cast<std::uint32_t>(h >> 32);
        const std::size_t maske = plaetze.size() - 1;
        for (std::size_t i = h & maske;; i = (i + 1) & maske) {
            Platz& platz = plaetze[i];
            // A new word gets the next number. After the push_back, Anzahl() is its index + 1,
            // which is the value the slot stores.
            if (platz.wort == 0) {
                woerter.append(wort);
                wortanfang.push_back(static_cast<std::uint32_t>(woerter.size()));
                streuwerte.push_back(static_cast<std::uint32_t>(h));
                letzterVers.push_back(vers + 1);
                platz = {marke, static_cast<std::uint32_t>(Anzahl())};
                vorkommen.push_back(platz.wort - 1);
                return;
            }
            // The marks are compared first, so the letters are read only when the upper hash
            // halves agree.
            if (platz.marke == marke && Gleich(Wort(platz.wort - 1), wort)) {
                std::uint32_t& letzter = letzterVers[platz.wort - 1];
                if (letzter != vers + 1) {
                    letzter = vers + 1;
                    vorkommen.push_back(platz.wort - 1);
                }
                return;
            }
        }
    }

    // Doubles the table and puts each slot back by its stored hash, with linear probing. Word
    // numbers, and with them every other vector, stay as they are.
    void Vergroessern() {
        std::vector<Platz> neu(plaetze.size() * 2);
        const std::size_t maske = neu.size() - 1;
        for (const Platz& platz : plaetze) {
            if (platz.wort == 0) continue;
            std::size_t i = streuwerte[platz.wort - 1] & maske;
            while (neu[i].wort != 0) i = (i + 1) & maske;
            neu[i] = platz;
        }
        plaetze = std::move(neu);
    }

    // The verses of every word, ascending: word i's in [anfang[i], anfang[i + 1]).
    void Verslisten(std::vector<std::uint32_t>& verse, std::vector<std::uint32_t>& anfang) const {
        anfang.assign(Anzahl() + 1, 0);
        for (std::uint32_t w : vorkommen) ++anfang[w + 1];
        for (std::size_t i = 1; i < anfang.size(); ++i) anfang[i] += anfang[i - 1];
        std::vector<std::uint32_t> stelle(anfang.begin(), anfang.end() - 1);
        verse.assign(vorkommen.size(), 0);
        for (std::size_t v = 0; v < versanfang.size(); ++v) {
            const std::size_t bis =
                v + 1 < versanfang.size() ? versanfang[v + 1] : vorkommen.size();
            for (std::size_t k = versanfang[v]; k < bis; ++k)
                verse[stelle[vorkommen[k]]++] = static_cast<std::uint32_t>(v);
        }
    }
};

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
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (JsUnveraendert[byte]) {
            ++i;
            continue;
        }
        // An ASCII byte: one byte long, valid; a byte from 0x80 on is read as UTF-8 below.
        Utf8Zeichen z{byte, 1, true};
        if (byte >= 0x80) {
            z = Utf8Lesen(utf8, i);
            if (z.gueltig && z.wert != 0x2028 && z.wert != 0x2029) {
                i += z.laenge;
                continue;
            }
        }
        // The unchanged run before the byte that needs escaping.
        ergebnis.append(utf8.substr(lauf, i - lauf));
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

std::string JsZeichenkette(std::string_view utf8) {
    std::string ergebnis;
    ergebnis.reserve(utf8.size() + 2);
    JsZeichenketteAnhaengen(ergebnis, utf8);
    return ergebnis;
}

namespace {

// Each difference less one, in base 32, the most significant digit first. Leading digits come from
// FolgeZiffern and the last from TerminalZiffern, so a reader knows where a number ends. Verses
// [0,5,100] give values 0, 4 and 94 = 2·32 + 30, the last written as FolgeZiffern[2]
// TerminalZiffern[30].
void VerslisteAnhaengen(std::string& kodiert, const std::uint32_t* verse, std::size_t anzahl) {
    using suchformat::FolgeZiffern;
    using suchformat::TerminalZiffern;
    // Starts at -1 so that verse 0 gives value 0.
    std::int64_t vorher = -1;
    for (std::size_t k = 0; k < anzahl; ++k) {
        // The difference is at least 1: written less one, so that 0 is used.
        auto wert = static_cast<std::uint64_t>(static_cast<std::int64_t>(verse[k]) - vorher - 1);
        vorher = verse[k];
        if (wert < 32) {
            kodiert.push_back(TerminalZiffern[wert]);
            continue;
        }
        std::array<char, 14> ziffern{};
        std::size_t n = 0;
        ziffern[n++] = TerminalZiffern[wert & 31];
        for (wert >>= 5; wert > 0; wert >>= 5) ziffern[n++] = FolgeZiffern[wert & 31];
        while (n > 0) kodiert.push_back(ziffern[--n]);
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

// Drops <i> and </i>, decodes the known entities and converts cp1252 bytes to UTF-8. Any other "<"
// or "&" is kept as a character. In UTF-8 text, bytes from 0x80 on pass through untouched.
void SichtbarAnhaengen(std::string& text, std::string_view zeilentext, Zeichensatz zeichensatz) {
    static constexpr auto BesondersCp1252 = SichtbarBesonders(true);
    static constexpr auto BesondersUtf8 = SichtbarBesonders(false);
    const auto& besonders = zeichensatz == Zeichensatz::Cp1252 ? BesondersCp1252 : BesondersUtf8;
    std::size_t lauf = 0;
    for (std::size_t i = 0; i < zeilentext.size();) {
        const char c = zeilentext[i];
        if (!besonders[static_cast<unsigned char>(c)]) {
            ++i;
            continue;
        }
        std::size_t weiter = 0;
        char32_t zeichen = 0;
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
            // Converted one byte at a time; the run before it is flushed first.
            text.append(Cp1252ZuUtf8(zeilentext.substr(i, 1)));
            lauf = ++i;
            continue;
        }
        if (weiter == 0) {
            ++i;
            continue;
        }
        text.append(zeilentext.substr(lauf, i - lauf));
        // A tag leaves zeichen at 0 and so is dropped with nothing in its place.
        if (zeichen != 0) Utf8Anhaengen(text, zeichen);
        i += weiter;
        lauf = i;
    }
    text.append(zeilentext.substr(lauf));
}

} // namespace

std::string VerslisteKodieren(const std::vector<std::uint32_t>& verse) {
    std::string kodiert;
    kodiert.reserve(verse.size() + verse.size() / 4);
    VerslisteAnhaengen(kodiert, verse.data(), verse.size());
    return kodiert;
}

// Folge digits build up the leading part of a number, and a terminal digit closes it. The value +
// 1 is then added to the verse before. The encoding of [0,5,100] reads back as -1+0+1 = 0, 0+4+1 =
// 5, 5+94+1 = 100.
std::vector<std::uint32_t> VerslisteDekodieren(std::string_view kodiert) {
    std::vector<std::uint32_t> verse;
    std::int64_t vers = -1, wert = 0;
    for (char c : kodiert) {
        if (const auto folge = suchformat::FolgeZiffern.find(c); folge != std::string_view::npos) {
            wert = wert * 32 + static_cast<std::int64_t>(folge);
            continue;
        }
        vers += wert * 32 + static_cast<std::int64_t>(suchformat::TerminalZiffern.find(c)) + 1;
        verse.push_back(static_cast<std::uint32_t>(vers));
        wert = 0;
    }
    return verse;
}

// A verse label from its numbers. ["3","4","5"] gives "3-5"; ["3","5"] gives "3.5"; ["3a","4"]
// gives "3a.4", since a number that is not all digits breaks the run. Six digits at most keep
// std::stol in range.
std::string VersnummernText(const std::vector<std::string>& nummern) {
    if (nummern.empty()) return {};
    if (nummern.size() == 1) return nummern.front();
    auto wert = [](const std::string& n) -> long {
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

Suchindex::Suchindex(Zeichensatz zeichensatz)
    : zeichensatz_(zeichensatz), woerter_(std::make_unique<Woerterbuch>()) {}

Suchindex::~Suchindex() = default;

// Only verse-text lines are taken. Each becomes the entry [chapter, label, text], with a fourth
// element, the first number, only when the label differs from it, as with "3-5".
void Suchindex::KapitelAufnehmen(int buch, int kapitel, const std::vector<Zeilenansicht>& zeilen) {
    const std::string kapiteltext = Zahl(static_cast<std::uint64_t>(kapitel));
    for (const Zeilenansicht& zeile : zeilen) {
        if (zeile.typ != Zeilentyp::Verstext) continue;
        // The directory's book list: each book with the verse number it starts at. A book appears
        // again if its lines come back after another book's.
        if (buecher_.empty() || buecher_.back().first != buch)
            buecher_.push_back({buch, versanzahl_});

        // A text part is opened at its first verse, whose number is kept for the directory.
        if (textteil_.empty()) {
            textteilAnfaenge_.push_back(versanzahl_);
            textteil_.reserve(suchformat::TextteilZielgroesse + 4096);
            textteil_ = "Suchindex.texte(" + Zahl(textteile_.size()) + ",[\n";
        } else {
            textteil_ += ",\n";
        }
        nummern_.clear();
        // Verse numbers of a cp1252 text are converted so that the label is UTF-8 like the rest of
        // the file.
        VersnummernDurchgehen(zeile.versfeld, [&](std::string_view n) {
            nummern_.push_back(zeichensatz_ == Zeichensatz::Utf8 ? std::string(n)
                                                                 : Cp1252ZuUtf8(n));
        });
        const std::string bezeichnung = VersnummernText(nummern_);
        sichtbar_.clear();
        SichtbarAnhaengen(sichtbar_, zeile.text, zeichensatz_);

        textteil_.append("[").append(kapiteltext).append(",");
        JsZeichenketteAnhaengen(textteil_, bezeichnung);
        textteil_.push_back(',');
        JsZeichenketteAnhaengen(textteil_, sichtbar_);
        if (!nummern_.empty() && nummern_.front() != bezeichnung) {
            textteil_.push_back(',');
            JsZeichenketteAnhaengen(textteil_, nummern_.front());
        }
        textteil_.push_back(']');

        // The verse's occurrences begin here, before its words are taken, so that versanzahl_ and
        // the versanfang position agree.
        woerter_->VersBeginnen();
        Wortzerlegung woerter(sichtbar_);
        while (woerter.Naechstes(wort_)) woerter_->Aufnehmen(wort_, versanzahl_);
        ++versanzahl_;

        // The part closes after the verse that reaches the target size, so a part may exceed it by
        // one verse.
        if (textteil_.size() >= suchformat::TextteilZielgroesse) TextteilBeenden();
    }
}

void Suchindex::TextteilBeenden() {
    textteil_ += DateiEnde;
    // The string is cleared after the move so that the next verse sees it as empty and opens a new
    // part.
    textteile_.push_back(std::move(textteil_));
    textteil_.clear();
}

// Changes nothing: the open text part is handed out with DateiEnde added to a copy, so that
// further chapters can still be taken and a later call gives every file again.
void Suchindex::DateienDurchgehen(
    const std::function<void(std::string_view name, std::string_view inhalt)>& ausgabe) const {
    // Word parts, in the order of the words.
    const auto& w = *woerter_;
    std::vector<std::uint32_t> verse, versvon;
    w.Verslisten(verse, versvon);
    std::vector<std::u16string> schluessel;
    schluessel.reserve(w.Anzahl());
    // Keys are made once, not in each comparison.
    for (std::size_t i = 0; i < w.Anzahl(); ++i) schluessel.push_back(Utf16(w.Wort(i)));
    std::vector<std::size_t> reihenfolge(w.Anzahl());
    std::iota(reihenfolge.begin(), reihenfolge.end(), std::size_t{0});
    std::sort(reihenfolge.begin(), reihenfolge.end(),
              [&](std::size_t a, std::size_t b) { return schluessel[a] < schluessel[b]; });

    std::vector<std::string> ersteWoerter;
    std::string teil;
    // Named by the number of the part, which is the index of its first word in ersteWoerter.
    auto teilBeenden = [&] {
        teil += DateiEnde;
        ausgabe("w" + Zahl(ersteWoerter.size() - 1) + ".js", teil);
        teil.clear();
    };
    // Each entry is ["word","verse list"]; a part closes once it reaches WortteilZielgroesse.
    for (std::size_t index : reihenfolge) {
        if (teil.empty()) {
            // The first word of each part, already as a JavaScript literal, for the directory's
            // "woerter" list.
            ersteWoerter.push_back(JsZeichenkette(w.Wort(index)));
            teil.reserve(suchformat::WortteilZielgroesse + 4096);
            teil = "Suchindex.woerter(" + Zahl(ersteWoerter.size() - 1) + ",[\n";
        } else {
            teil += ",\n";
        }
        JsZeichenketteAnhaengen(teil, w.Wort(index));
        teil.append(",\"");
        VerslisteAnhaengen(teil, verse.data() + versvon[index],
                           versvon[index + 1] - versvon[index]);
        teil.push_back('"');
        if (teil.size() >= suchformat::WortteilZielgroesse) teilBeenden();
    }
    if (!teil.empty()) teilBeenden();

    // Text parts.
    for (std::size_t i = 0; i < textteile_.size(); ++i)
        ausgabe("t" + Zahl(i) + ".js", textteile_[i]);
    // The part still open, given without being closed.
    if (!textteil_.empty())
        ausgabe("t" + Zahl(textteile_.size()) + ".js", textteil_ + std::string(DateiEnde));

    // The directory.
    std::string verzeichnis =
        "Suchindex.verzeichnis({\n\"verse\":" + Zahl(versanzahl_) + ",\n\"buecher\":[";
    for (std::size_t i = 0; i < buecher_.size(); ++i) {
        const auto [buch, anfang] = buecher_[i];
        verzeichnis += (i == 0 ? "\n[" : ",\n[") + Zahl(static_cast<std::uint64_t>(buch)) + "," +
                       JsZeichenkette(Cp1252ZuUtf8(kanon::BuchName(buch))) + "," +
                       JsZeichenkette(kanon::DateiKuerzel(buch)) + "," + Zahl(anfang) + "]";
    }
    verzeichnis += "],\n\"woerter\":[";
    for (std::size_t i = 0; i < ersteWoerter.size(); ++i)
        verzeichnis += (i == 0 ? "" : ",") + ersteWoerter[i];
    verzeichnis += "],\n\"texte\":[";
    for (std::size_t i = 0; i < textteilAnfaenge_.size(); ++i)
        verzeichnis += (i == 0 ? "" : ",") + Zahl(textteilAnfaenge_[i]);
    verzeichnis += "]\n});\n";
    ausgabe(SuchverzeichnisDateiname, verzeichnis);
}

// The same files as DateienDurchgehen gives, each name and content copied into its own strings.
std::vector<Suchdatei> Suchindex::Dateien() const {
    std::vector<Suchdatei> dateien;
    DateienDurchgehen([&dateien](std::string_view name, std::string_view inhalt) {
        dateien.push_back({std::string(name), std::string(inhalt)});
    });
    return dateien;
}

} // namespace verskontor
