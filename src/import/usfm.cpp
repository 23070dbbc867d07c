/*
 * Reads one USFM book file into a Quellenbauer. UsfmLesen strips a byte-order mark, rejects text
 * that is not valid UTF-8, finds the first "\id" that begins a line and hands the text from there
 * to a UsfmLeser. The reader walks the text once, switching between markers (Marke, then Oeffnen
 * or Schliessen) and runs of text (Textlauf). It keeps the kind of the open paragraph, a stack of
 * open character styles, whether a note or milestone is open, and the kinds of left-out text
 * already counted for the book. Text reaches the builder only while none of these drops it, and
 * errors name the file and line.
 */
#include "usfm.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "buecher.h"
#include "text.h"

namespace verskontor::import {

namespace {

// What the open paragraph does with its text: Verwerfen drops it, and the other two pass it to the
// builder; Ueberschrift is set after the builder is told a heading begins.
enum class Absatz { Koerper, Ueberschrift, Verwerfen };
// Kursiv and Gross switch the builder's formatting on at the opening marker and off when the style
// closes. Verwerfen drops all text while the style is anywhere on the stack. Normal passes text
// through unchanged.
enum class Zeichenart { Normal, Kursiv, Gross, Verwerfen };

// One open character marker; its name is matched against closing markers, so "\w" is closed by
// "\w*".
struct Zeichenstil {
    std::string name;
    Zeichenart art = Zeichenart::Normal;
    bool attribute = false; // behind "|": attributes up to the closing marker
};

// Linear search over a short list of literals.
bool Enthaelt(std::initializer_list<std::string_view> liste, std::string_view name) {
    return std::find(liste.begin(), liste.end(), name) != liste.end();
}

// The marker without its trailing level digits: "q2" -> "q", "toc1" -> "toc".
std::string_view Grundform(std::string_view name) {
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
    return name;
}

// Notes whose whole content up to their own closing marker is dropped, markers inside included.
bool IstNotiz(std::string_view n) {
    return Enthaelt({"f", "fe", "ef", "x", "ex"}, n);
}

// nullopt means the name is not a character marker, so Oeffnen goes on to treat it as a paragraph
// marker. Only the last list is compared by base form, so "liv1" is Normal while "it1" is not
// Kursiv.
std::optional<Zeichenart> Zeichenmarke(std::string_view n) {
    if (Enthaelt({"add", "it", "bdit", "em"}, n)) return Zeichenart::Kursiv;
    if (n == "nd") return Zeichenart::Gross;
    if (Enthaelt({"fig", "va", "vp", "ca", "rq", "cat", "pro"}, n)) return Zeichenart::Verwerfen;
    if (Enthaelt({"w",   "wj",  "k",  "qs",  "qac", "bk",   "pn",  "png", "addpn", "tl",  "dc",
                  "sls", "ord", "sc", "bd",  "no",  "sup",  "wg",  "wh",  "wa",    "rb",  "jmp",
                  "ior", "iqt", "xt", "lik", "liv", "litl", "sig", "qt",  "ndx",   "efm", "fv"},
                 Grundform(n)))
        return Zeichenart::Normal;
    return std::nullopt;
}

// Compared by base form, so "s1", "s2" and "ms1" are headings too; "d" is handled apart in
// Oeffnen.
bool IstUeberschrift(std::string_view g) {
    return Enthaelt({"s", "ms", "qa", "sp"}, g);
}

// Compared by base form ("toc2" -> "toc", "mt1" -> "mt"); the text of these paragraphs never
// reaches the builder.
bool IstVerworfenerAbsatz(std::string_view g) {
    return Enthaelt({"id",  "ide", "h",    "toc", "toca", "rem",    "sts", "usfm", "restore", "mt",
                     "mte", "imt", "imte", "is",  "ip",   "ipi",    "im",  "imi",  "ipq",     "imq",
                     "ipr", "iq",  "ib",   "ili", "iot",  "io",     "iex", "ie",   "cl",      "cd",
                     "cp",  "mr",  "sr",   "r",   "lit",  "periph", "esb", "esbe"},
                    g);
}

// The kind of text a dropped paragraph marker holds when it is one that never is a verse
// (an introduction, the title of the whole book), counted once a book.
std::optional<std::string_view> AbsatzOhneVerse(std::string_view g) {
    // "ip", "is" and "imt" give ArtEinleitung; "id" and "ide" do not, and neither does a lone "i".
    if (g.size() > 1 && g.front() == 'i' && g != "id" && g != "ide") return ArtEinleitung;
    if (g == "mt" || g == "mte") return ArtBuchtitel;
    return std::nullopt;
}

// The peripheral books: their whole content is of one kind, none of it a verse.
std::optional<std::string_view> BuchOhneVerse(std::string_view kennung) {
    // Case-blind, so "glo" matches like "GLO".
    auto ist = [kennung](std::string_view k) { return GleichOhneGrossschreibung(kennung, k); };
    if (ist("GLO")) return ArtGlossar;
    if (ist("FRT")) return ArtVorspann;
    if (ist("INT")) return ArtEinleitung;
    if (ist("BAK") || ist("OTH") || ist("CNC") || ist("TDX")) return ArtAnhang;
    return std::nullopt;
}

// Words of a line that speaks of the text's rights.
constexpr std::string_view RechteWoerter[] = {"copyright", "©",       "licen",    "lizenz",
                                              "public domain", "gemeinfrei", "creative commons",
                                              "cc by",    "cc0",     "rights"};

// Holds a view of the text from the first "\id" on, which must outlive the reader; pos_ is the
// read position and zeile_ the line for messages, advanced only as newlines are consumed.
class UsfmLeser {
public:
    UsfmLeser(std::string_view text, std::string_view datei, std::size_t ersteZeile,
              Quellenbauer& bauer)
        : text_(text), datei_(datei), zeile_(ersteZeile), bauer_(bauer) {}

    // Each step consumes at least one character, so the loop ends. A backslash not followed by a
    // marker character or "*" is read as text. The first error returns at once, without
    // Abschliessen.
    std::optional<Fehler> Lesen() {
        while (pos_ < text_.size()) {
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size() &&
                IstMarkenzeichen(text_[pos_ + 1])) {
                if (auto fehler = Marke()) return fehler;
            } else if (text_[pos_] == '\\' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                // The end of a milestone's attributes ("\qt-s |who="Paul"\*").
                pos_ += 2;
                // Clears the flag set by a "-s" or "-e" marker, so milestone attributes are
                // dropped up to here.
                meilenstein_ = false;
            } else {
                Textlauf();
            }
        }
        bauer_.Abschliessen();
        return std::nullopt;
    }

private:
    // Only the first character after the backslash is checked here; Marke also takes digits and
    // '-' after it.
    static bool IstMarkenzeichen(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+';
    }

    // For example "Datei GEN.usfm, Zeile 12: …", with the line the read position has reached.
    Fehler ZeilenFehler(const std::string& grund) const {
        return Fehler{"Datei " + std::string(datei_) + ", Zeile " + std::to_string(zeile_) + ": " +
                      grund};
    }

    // Text up to the next marker.
    void Textlauf() {
        // Searching from pos_ + 1 lets a backslash at pos_ that starts no marker be taken as text.
        auto ende = text_.find('\\', pos_ + 1);
        if (ende == std::string_view::npos) ende = text_.size();
        auto lauf = text_.substr(pos_, ende - pos_);
        // Lines are counted before any drop, so later line numbers stay right.
        zeile_ += static_cast<std::size_t>(std::count(lauf.begin(), lauf.end(), '\n'));
        pos_ = ende;
        if (meilenstein_ || notiz_ || absatz_ == Absatz::Verwerfen) return;
        if (!stile_.empty()) {
            for (const auto& stil : stile_) {
                if (stil.art == Zeichenart::Verwerfen) return;
            }
            auto& oben = stile_.back();
            // Once a "|" has appeared in the innermost style, its later runs are attributes too:
            // "\w grace|strong="H2580"\w*" passes only "grace".
            if (oben.attribute) return;
            if (auto strich = lauf.find('|'); strich != std::string_view::npos) {
                oben.attribute = true;
                lauf = lauf.substr(0, strich);
            }
        }
        bauer_.Text(lauf);
    }

    // A remark or front-matter line about the text's rights ("\rem Copyright © 2020 …") goes
    // into the information, once.
    void RechteUebernehmen() {
        // The line ends at CR, LF or the next marker. Lowercasing covers ASCII only; "©" is
        // matched as bytes. An identical line already in the list is not added again.
        auto ende = text_.find_first_of("\r\n\\", pos_);
        if (ende == std::string_view::npos) ende = text_.size();
        auto zeile = EinzeiligGetrimmt(text_.substr(pos_, ende - pos_));
        std::string klein = zeile;
        for (auto& c : klein)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const bool rechte = std::any_of(
            std::begin(RechteWoerter), std::end(RechteWoerter),
            [&klein](std::string_view wort) { return klein.find(wort) != std::string::npos; });
        auto& info = bauer_.Angaben().info;
        if (rechte && std::find(info.begin(), info.end(), zeile) == info.end())
            info.push_back(std::move(zeile));
    }

    // The rest of an \id line describes the text ("GEN World English Bible (WEB)"): the first
    // such line of a book of the canon proposes the name, and a short word in brackets at
    // its end the Kürzel.
    void IdTextUebernehmen() {
        // pos_ is not moved: the same text is read again by Textlauf and dropped there, since the
        // \id paragraph is Verwerfen.
        auto ende = text_.find_first_of("\r\n\\", pos_);
        if (ende == std::string_view::npos) ende = text_.size();
        auto name = EinzeiligGetrimmt(text_.substr(pos_, ende - pos_));
        auto& angaben = bauer_.Angaben();
        // The first book whose \id carries text sets the name; later books leave it.
        if (name.empty() || !angaben.name.empty()) return;
        const auto auf = name.rfind('(');
        // For "World English Bible (WEB)": auf is 20, kuerzel is "WEB" and the name becomes "World
        // English Bible". A bracket with a blank or more than 12 bytes stays in the name, and auf
        // > 0 keeps a line that is only "(…)" whole.
        if (name.back() == ')' && auf != std::string::npos && auf > 0) {
            const auto kuerzel = std::string_view(name).substr(auf + 1, name.size() - auf - 2);
            if (!kuerzel.empty() && kuerzel.size() <= 12 &&
                kuerzel.find(' ') == std::string_view::npos) {
                angaben.kuerzel = kuerzel;
                name = EinzeiligGetrimmt(std::string_view(name).substr(0, auf));
            }
        }
        angaben.name = std::move(name);
    }

    // The word after a marker (book code, chapter or verse number); the blank behind it
    // belongs to the marker.
    std::string_view Wort() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        // Leading blanks are skipped; the word stops at white space or a backslash, so "\c\n"
        // yields an empty word.
        auto anfang = pos_;
        while (pos_ < text_.size() && text_[pos_] != ' ' && text_[pos_] != '\t' &&
               text_[pos_] != '\r' && text_[pos_] != '\n' && text_[pos_] != '\\')
            ++pos_;
        auto wort = text_.substr(anfang, pos_ - anfang);
        if (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        return wort;
    }

    // from_chars also reads a minus sign, so the check on wert < 0 is needed; overflow and text
    // without digits give nullopt. On success rest is what follows the digits ("3a" -> 3, rest
    // "a"); on failure rest is left unchanged.
    static std::optional<int> Zahl(std::string_view text, std::string_view& rest) {
        int wert = 0;
        auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
        if (fehler != std::errc() || wert < 0 || wert > 32767) return std::nullopt;
        rest = text.substr(static_cast<std::size_t>(ende - text.data()));
        return wert;
    }

    void StileSchliessen() {
        while (!stile_.empty()) StilSchliessen();
    }

    // Turns the builder's formatting off before popping, so KursivAn/KursivAus and
    // GrossAn/GrossAus stay paired; the stack must not be empty.
    void StilSchliessen() {
        if (stile_.back().art == Zeichenart::Kursiv) bauer_.KursivAus();
        if (stile_.back().art == Zeichenart::Gross) bauer_.GrossAus();
        stile_.pop_back();
    }

    std::optional<Fehler> Marke() {
        ++pos_; // the backslash
        auto anfang = pos_;
        while (pos_ < text_.size() &&
               (IstMarkenzeichen(text_[pos_]) || (text_[pos_] >= '0' && text_[pos_] <= '9') ||
                text_[pos_] == '-'))
            ++pos_;
        // For "\qt-s |who=…" the name is "qt-s"; for "\+it*" it is "+it", with the '+' removed
        // below.
        std::string_view name = text_.substr(anfang, pos_ - anfang);
        bool schliessend = pos_ < text_.size() && text_[pos_] == '*';
        if (schliessend) {
            ++pos_;
        } else if (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                           text_[pos_] == '\r' || text_[pos_] == '\n')) {
            // One white-space character belongs to the marker.
            if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
            // A lone CR is consumed without counting a line.
            if (text_[pos_] == '\n') ++zeile_;
            ++pos_;
            // A line break after the marker still separates words.
            if (text_[pos_ - 1] == '\n') bauer_.Trennen();
        }
        if (!name.empty() && name.front() == '+') name.remove_prefix(1);
        if (name.size() > 2 && (name.ends_with("-s") || name.ends_with("-e"))) {
            // Both ends of a milestone set the flag; only a later "\*" clears it, and the text
            // between is dropped.
            meilenstein_ = true;
            return std::nullopt;
        }
        if (schliessend) {
            Schliessen(name);
            return std::nullopt;
        }
        return Oeffnen(name);
    }

    // Inside a note only the note's own closing marker counts; Wortgrenze then keeps the words on
    // either side from running together.
    void Schliessen(std::string_view name) {
        if (notiz_) {
            if (name == notizName_) {
                notiz_ = false;
                bauer_.Wortgrenze();
            }
            return;
        }
        // Searches the stack from the top and closes the match and everything above it: with [it,
        // w] open, "\it*" closes w, then it. A closing marker with no open match is ignored.
        for (auto i = stile_.size(); i > 0; --i) {
            if (stile_[i - 1].name == name) {
                while (stile_.size() >= i) StilSchliessen();
                return;
            }
        }
    }

    // A new paragraph ends any note, every character style and a heading before the kind changes.
    void AbsatzWechsel(Absatz neu) {
        notiz_ = false;
        StileSchliessen();
        bauer_.UeberschriftBeenden();
        absatz_ = neu;
        bauer_.Trennen();
    }

    std::optional<Fehler> Oeffnen(std::string_view name) {
        const auto grund = Grundform(name);
        if (name == "id") {
            AbsatzWechsel(Absatz::Verwerfen);
            auto kennung = Wort();
            // A book number of 0 skips the \id text and, if BuchOhneVerse knows the code, reports
            // the whole book as left out. BuchBeginnen fails only on a repeated book.
            const int buch = BuchAusUsfmKennung(kennung);
            if (!bauer_.BuchBeginnen(buch, kennung, datei_))
                return ZeilenFehler("Das Buch " + std::string(kennung) +
                                    " kommt ein zweites Mal vor.");
            // Front matter and glossary describe themselves, not the translation.
            if (buch != 0) IdTextUebernehmen();
            // Left-out kinds are counted once per book, so the set starts empty at each \id.
            gezaehlt_.clear();
            vorspann_ = GleichOhneGrossschreibung(kennung, "FRT");
            if (auto art = buch == 0 ? BuchOhneVerse(kennung) : std::nullopt)
                bauer_.Auslassen(*art);
            return std::nullopt;
        }
        if (name == "c") {
            AbsatzWechsel(Absatz::Koerper);
            auto wort = Wort();
            std::string_view rest;
            auto nummer = Zahl(wort, rest);
            // "", "0", "-1", "12a" and "40000" are all rejected.
            if (!nummer || *nummer == 0 || !rest.empty())
                return ZeilenFehler("ungültige Kapitelnummer \"" + std::string(wort) + "\".");
            if (auto fehler = bauer_.KapitelBeginnen(*nummer)) return ZeilenFehler(*fehler);
            return std::nullopt;
        }
        if (name == "v") {
            // A verse ends a note and a heading but leaves character styles and a body paragraph
            // open.
            notiz_ = false;
            if (absatz_ != Absatz::Koerper) {
                bauer_.UeberschriftBeenden();
                absatz_ = Absatz::Koerper;
            }
            auto wort = Wort();
            std::string_view rest;
            auto von = Zahl(wort, rest);
            int bis = von.value_or(0);
            // "3a" (a part of verse 3) counts as verse 3; "3-5" is a range.
            const bool teil = !rest.empty() && rest.front() >= 'a' && rest.front() <= 'z';
            while (!rest.empty() && rest.front() >= 'a' && rest.front() <= 'z')
                rest.remove_prefix(1);
            if (von && !rest.empty() && rest.front() == '-') {
                auto zweite = Zahl(rest.substr(1), rest);
                if (!zweite)
                    von.reset();
                else
                    bis = *zweite;
                while (!rest.empty() && rest.front() >= 'a' && rest.front() <= 'z')
                    rest.remove_prefix(1);
            }
            if (!von || !rest.empty())
                return ZeilenFehler("ungültige Versnummer \"" + std::string(wort) + "\".");
            // A verse inside a book but before its first \c is refused.
            if (bauer_.InBuch() && !bauer_.InKapitel())
                return ZeilenFehler("Vers " + std::string(wort) + " steht vor dem ersten Kapitel.");
            if (auto fehler = bauer_.VersBeginnen(*von, bis, teil)) return ZeilenFehler(*fehler);
            return std::nullopt;
        }
        if (notiz_) return std::nullopt; // markers inside a note: all of it is dropped
        if (IstNotiz(name)) {
            notiz_ = true;
            notizName_ = std::string(name);
            return std::nullopt;
        }
        // Character markers nest on the stack and leave the paragraph kind as it is.
        if (auto art = Zeichenmarke(name)) {
            stile_.push_back(Zeichenstil{std::string(name), *art, false});
            if (*art == Zeichenart::Kursiv) bauer_.KursivAn();
            if (*art == Zeichenart::Gross) bauer_.GrossAn();
            return std::nullopt;
        }
        if (name == "d") {
            AbsatzWechsel(Absatz::Ueberschrift);
            // Only the exact name "d" opens a heading with true; the other heading markers pass
            // false.
            bauer_.UeberschriftBeginnen(true);
            return std::nullopt;
        }
        if (IstUeberschrift(grund)) {
            AbsatzWechsel(Absatz::Ueberschrift);
            bauer_.UeberschriftBeginnen(false);
            return std::nullopt;
        }
        if (IstVerworfenerAbsatz(grund)) {
            AbsatzWechsel(Absatz::Verwerfen);
            if (name == "rem") RechteUebernehmen();
            auto art = bauer_.InBuch() ? AbsatzOhneVerse(grund) : std::nullopt;
            // Reported only inside a book, and each kind once per book through the set's insert.
            if (art && gezaehlt_.insert(*art).second)
                bauer_.Auslassen(*art);
            return std::nullopt;
        }
        // Paragraphs, poetry lines, list items, table cells and markers unknown here: the
        // text runs on, separated by a blank.
        AbsatzWechsel(Absatz::Koerper);
        // In the front matter every such paragraph line is checked for rights words, like a \rem.
        if (vorspann_) RechteUebernehmen();
        return std::nullopt;
    }

    std::string_view text_;
    std::string_view datei_;
    std::size_t zeile_;
    Quellenbauer& bauer_;
    std::size_t pos_ = 0;
    // Text before the first paragraph marker is dropped.
    Absatz absatz_ = Absatz::Verwerfen;
    std::vector<Zeichenstil> stile_;
    bool notiz_ = false;
    std::string notizName_;
    bool meilenstein_ = false;
    std::set<std::string_view> gezaehlt_; // kinds of text left out of the open book
    bool vorspann_ = false;               // in the front matter (FRT)
};

} // namespace

std::optional<Fehler> UsfmLesen(std::string_view inhalt, std::string_view datei,
                                Quellenbauer& bauer) {
    // Removes the three-byte UTF-8 byte-order mark, which holds no newline, so line numbers are
    // unaffected.
    if (inhalt.starts_with("\xEF\xBB\xBF")) inhalt.remove_prefix(3);
    // A result of 0 means every line is valid UTF-8.
    if (auto zeile = ErsteUngueltigeUtf8Zeile(inhalt); zeile != 0) {
        return Fehler{"Datei " + std::string(datei) + ", Zeile " + std::to_string(zeile) +
                      ": kein gültiger UTF-8-Text."};
    }
    // The book starts at the first "\id" that begins a line.
    std::size_t anfang = std::string_view::npos;
    // A match counts only if just blanks, tabs or CR stand before it on its line and a blank or
    // tab follows: "  \id GEN" counts; "text \id GEN", "\ide" and an "\id" at the end of the file
    // do not.
    for (std::size_t p = inhalt.find("\\id"); p != std::string_view::npos;
         p = inhalt.find("\\id", p + 1)) {
        // Searching backwards from p - 1 finds the newline that ends the previous line, if there
        // is one.
        auto zeilenanfang = inhalt.rfind('\n', p == 0 ? 0 : p - 1);
        auto davor = p == 0
                         ? std::string_view{}
                         : inhalt.substr(
                               zeilenanfang == std::string_view::npos ? 0 : zeilenanfang + 1,
                               p - (zeilenanfang == std::string_view::npos ? 0 : zeilenanfang + 1));
        bool zeilenbeginn = p == 0 || davor.find_first_not_of(" \t\r") == std::string_view::npos;
        bool ganzeMarke = p + 3 < inhalt.size() && (inhalt[p + 3] == ' ' || inhalt[p + 3] == '\t');
        if (zeilenbeginn && ganzeMarke) {
            anfang = p;
            break;
        }
    }
    if (anfang == std::string_view::npos) {
        return Fehler{"Datei " + std::string(datei) +
                      ", Zeile 1: keine \\id-Zeile gefunden; ist das eine USFM-Datei?"};
    }
    // Newlines before the \id are counted so messages give line numbers of the whole file.
    const auto ersteZeile =
        1 + static_cast<std::size_t>(std::count(
                inhalt.begin(), inhalt.begin() + static_cast<std::ptrdiff_t>(anfang), '\n'));
    UsfmLeser leser(inhalt.substr(anfang), datei, ersteZeile, bauer);
    return leser.Lesen();
}

} // namespace verskontor::import
