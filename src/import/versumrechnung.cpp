/*
 * Moves verses from the English counting onto the tool's numbering and guesses which counting a
 * source uses. AusText parses the map's text line by line into the private map. Englisch parses
 * the built-in data once and keeps it, and Ziel answers lookups against it. ZaehlungErkennen does
 * not use the map: it searches the read Quelle for verses that only one of the two countings has.
 */
#include "versumrechnung.h"

#include <charconv>
#include <string>

#include "buecher.h"
#include "text.h"

namespace verskontor::import {

// This text is read only by Englisch, through AusText.
extern const std::string_view VersumrechnungDaten; // versumrechnung.txt, built in

namespace {

// Reads a decimal number from the front of `text` and moves `text` past its digits. It fails,
// leaving `text` as it was, on no digits, on overflow or on a value below 1, so every chapter and
// verse number is positive.
bool ZahlLesen(std::string_view& text, int& wert) {
    auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || wert < 1) return false;
    text.remove_prefix(static_cast<std::size_t>(ende - text.data()));
    return true;
}

// "K:V" or "K:V-W".
bool StelleLesen(std::string_view text, int& kapitel, int& von, int& bis) {
    if (!ZahlLesen(text, kapitel) || text.empty() || text.front() != ':') return false;
    text.remove_prefix(1);
    if (!ZahlLesen(text, von)) return false;
    bis = von;
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
        if (!ZahlLesen(text, bis) || bis < von) return false;
    }
    // Anything left after the last number, such as a third field or a stray letter, makes the
    // place invalid.
    return text.empty();
}

// Searches every book, chapter and entry in turn. A verse entry counts when the verse lies in its
// von..bis range, so an entry that joins 3:20-21 also holds 3:21.
bool Enthaelt(const Quelle& quelle, int buch, int kapitel, int vers) {
    for (const auto& b : quelle.buecher) {
        if (b.buch != buch) continue;
        for (const auto& k : b.kapitel) {
            if (k.nummer != kapitel) continue;
            for (const auto& e : k.eintraege) {
                if (e.art == Eintragsart::Vers && e.von <= vers && vers <= e.bis) return true;
            }
        }
    }
    return false;
}

} // namespace

Ergebnis<Versumrechnung> Versumrechnung::AusText(std::string_view text) {
    Versumrechnung umrechnung;
    // Blank and comment lines are counted too, so a message points at the right line of the file.
    std::size_t zeilennummer = 0;
    while (!text.empty()) {
        ++zeilennummer;
        auto ende = text.find('\n');
        auto zeile = Getrimmt(text.substr(0, ende));
        text = ende == std::string_view::npos ? std::string_view{} : text.substr(ende + 1);
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        if (zeile.empty() || zeile.front() == '#') continue;
        auto fehler = [&] {
            return Fehler{"Versumrechnung, Zeile " + std::to_string(zeilennummer) +
                          ": unverständlich: " + std::string(zeile)};
        };
        // The fields are split at the first two blanks: book name, source place, target place. A
        // doubled blank leaves an empty field, which fails to parse.
        auto l1 = zeile.find(' ');
        auto l2 = l1 == std::string_view::npos ? l1 : zeile.find(' ', l1 + 1);
        if (l2 == std::string_view::npos) return fehler();
        const int buch = BuchAusOsisName(zeile.substr(0, l1));
        int qk = 0, qv = 0, qw = 0, zk = 0, zx = 0, zy = 0;
        if (buch == 0 || !StelleLesen(zeile.substr(l1 + 1, l2 - l1 - 1), qk, qv, qw) ||
            !StelleLesen(zeile.substr(l2 + 1), zk, zx, zy) || (qw != qv && zy != zx))
            return fehler();
        // Each verse of a source range gets one target, shifted by its offset: source 3:1-3 with
        // target 4:5 gives 3:1→4:5, 3:2→4:6 and 3:3→4:7. A single source verse keeps the target's
        // whole range. A later line for the same verse replaces the earlier one.
        for (int v = qv; v <= qw; ++v) {
            const int ziel = zx + (v - qv);
            umrechnung.karte_[{buch, qk, v}] = Versziel{zk, ziel, qw == qv ? zy : ziel};
        }
    }
    return umrechnung;
}

const Versumrechnung& Versumrechnung::Englisch() {
    // The built-in data is checked by the tests; a fault there leaves an empty map.
    static const Versumrechnung karte = [] {
        auto gelesen = AusText(VersumrechnungDaten);
        return gelesen ? gelesen.Wert() : Versumrechnung{};
    }();
    return karte;
}

// The match must be exact on book, chapter and verse; there is no range lookup.
std::optional<Versziel> Versumrechnung::Ziel(int buch, int kapitel, int vers) const {
    auto treffer = karte_.find({buch, kapitel, vers});
    if (treffer == karte_.end()) return std::nullopt;
    return treffer->second;
}

Zaehlung ZaehlungErkennen(const Quelle& quelle) {
    struct Kennstelle {
        int buch, kapitel, vers;
        Zaehlung zaehlung;
    };
    // Each place exists in one counting only, except Psalm 3:8, which is asked after 3:9.
    constexpr Kennstelle Kennstellen[] = {
        {29, 4, 1, Zaehlung::Deutsch},  {29, 3, 21, Zaehlung::Englisch},
        {39, 3, 19, Zaehlung::Deutsch}, {39, 4, 1, Zaehlung::Englisch},
        {1, 32, 33, Zaehlung::Deutsch}, {1, 31, 55, Zaehlung::Englisch},
        {19, 3, 9, Zaehlung::Deutsch},  {19, 3, 8, Zaehlung::Englisch},
    };
    // Order decides: the first place the source holds settles the counting, and later pairs are
    // not looked at.
    for (const auto& stelle : Kennstellen) {
        if (Enthaelt(quelle, stelle.buch, stelle.kapitel, stelle.vers)) return stelle.zaehlung;
    }
    return Zaehlung::Deutsch;
}

} // namespace verskontor::import
