#pragma once
// The word table of the search index (suchindex.h): every folded word of the text and the
// verses it stands in, each list kept encoded as the index files write it. Defined here in
// full, so that the index's loop over a verse's words is compiled with it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "achtbytes.h"
#include "faltung.h"
#include "suchindex.h"
#include "vorrat.h"

namespace verskontor {

// A verse list's number (a difference less one) as digits of 5 bits, the last one from
// TerminalZiffern, the ones before it from FolgeZiffern; returns how many were written.
inline std::size_t ZifferKodieren(std::uint64_t wert, char* ziel) {
    using suchformat::FolgeZiffern;
    using suchformat::TerminalZiffern;
    if (wert < 32) {
        ziel[0] = TerminalZiffern[wert];
        return 1;
    }
    std::array<char, 14> ziffern{};
    std::size_t n = 0;
    ziffern[n++] = TerminalZiffern[wert & 31];
    for (wert >>= 5; wert > 0; wert >>= 5) ziffern[n++] = FolgeZiffern[wert & 31];
    for (std::size_t k = 0; k < n; ++k) ziel[k] = ziffern[n - 1 - k];
    return n;
}

// The words met so far and where they occur, in an open-addressing table: some 800 000
// words of a whole Bible pass through it while the pages are made. A slot is eight bytes
// and names a word's record (its counts, then its letters) by its place; records lie one
// after the other, apart from the lists, so that a word found again costs a look at its
// slot and at a few bytes of its record. A verse list grows as it will be written, encoded,
// in a chain of pieces that double in size (each followed by the place of the next), so
// that taking a verse writes a byte or two and making the files only copies them. Nothing
// is moved as they grow. Against the well-kept maps with each list in a std::string, taking
// the KJV's verses and copying out every list: 34.3 to 35.3 ms here, 37.6 to 40.6 ms with
// absl::flat_hash_map, 47.0 to 50.3 ms with std::unordered_map (woerterbuch_bench, smallest
// of 9 alternating rounds, four runs; the lists byte for byte the same).
struct Woerterbuch {
    // Followed by its letters.
    struct Wort {
        std::uint32_t laenge;
        std::uint32_t letzter;      // the verse last taken + 1; 0 before the first
        std::uint32_t listenlaenge; // bytes of the encoded verse list
        std::uint32_t stufe;        // of the piece being filled
        std::uint32_t liste;        // the first piece, in `listen`
        std::uint32_t schreiben;    // where the next byte of the list goes
        std::uint32_t stueckende;   // end of the piece being filled
        const char* Text() const { return reinterpret_cast<const char*>(this + 1); }
        std::string_view Ansicht() const { return {Text(), laenge}; }
    };
    // A slot: the upper half of the word's hash, so that most slots of other words are
    // passed without looking at their letters, and its record's place / 4 + 1 (0: free).
    struct Platz {
        std::uint32_t marke = 0;
        std::uint32_t wort = 0;
    };
    static constexpr std::size_t ErstesStueck = 8, GroesstesStueck = 4096;
    static std::size_t Stueckgroesse(std::uint32_t stufe) {
        return std::min(ErstesStueck << std::min<std::uint32_t>(stufe, 16), GroesstesStueck);
    }

    Vorrat woerter; // the records and the table
    Vorrat& listen; // the pieces of the lists (beside the text parts: memory comes in 2 MiB)
    std::size_t platzanzahl = std::size_t{1} << 13;
    Platz* plaetze = LeereTabelle(woerter, platzanzahl);
    std::size_t anzahl = 0;
    bool ausserhalbBmp = false; // some word holds a character beyond U+FFFF

    explicit Woerterbuch(Vorrat& fuerListen) : listen(fuerListen) {}

    static Platz* LeereTabelle(Vorrat& vorrat, std::size_t anzahl) {
        Platz* tabelle = vorrat.Feld<Platz>(anzahl);
        std::uninitialized_fill_n(tabelle, anzahl, Platz{});
        return tabelle;
    }

    Wort& WortAn(std::uint32_t platzwert) const {
        return *reinterpret_cast<Wort*>(woerter.Stelle((platzwert - 1) * 4));
    }

    // Words are compared and hashed eight bytes at a time: the letters of a word in a
    // record, and those of the verse's words, are followed by at least Nachlauf readable
    // bytes, so that the last eight may be read whole and the bytes beyond masked off.
    static constexpr std::size_t Nachlauf = 8;
    static std::uint64_t Maskiert(const char* p, std::size_t n) { // n < 8
        return n == 0 ? 0 : achtbytes::Lesen(p) & (~std::uint64_t{0} >> (64 - 8 * n));
    }

    static std::uint64_t Streuwert(const char* p, std::size_t n) {
        std::uint64_t h = n * 0x9E3779B97F4A7C15u;
        for (; n >= 8; n -= 8, p += 8) {
            h = (h ^ achtbytes::Lesen(p)) * 0xFF51AFD7ED558CCDu;
            h ^= h >> 32;
        }
        h = (h ^ Maskiert(p, n)) * 0xC4CEB9FE1A85EC53u;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDu;
        return h ^ (h >> 29);
    }

    static bool Gleich(const Wort& w, const char* p, std::size_t n) {
        if (w.laenge != n) return false;
        const char* text = w.Text();
        for (; n >= 8; n -= 8, p += 8, text += 8)
            if (achtbytes::Lesen(p) != achtbytes::Lesen(text)) return false;
        return Maskiert(p, n) == Maskiert(text, n);
    }

    // The words of a verse are folded and hashed first, then taken: saves 8.5 ms of 47 ms
    // index time on the KJV against folding and taking one word after the other
    // (suchindex_bench, smallest of 15, four alternating rounds). Asking memory ahead for the
    // slots, records and list ends (__builtin_prefetch) gained nothing measurable and is gone.
    struct Gesucht {
        std::uint32_t anfang, laenge; // in versworte
        std::uint64_t streuwert;
    };
    std::string versworte; // the folded words of a verse, one after the other
    std::vector<Gesucht> gesucht;

    // Returns the number of words of the verse.
    std::size_t VersAufnehmen(std::string_view sichtbar, std::uint32_t vers) {
        versworte.clear();
        gesucht.clear();
        Wortzerlegung zerlegung(sichtbar);
        for (std::size_t anfang = 0; zerlegung.NaechstesAnhaengen(versworte);
             anfang = versworte.size())
            gesucht.push_back({static_cast<std::uint32_t>(anfang),
                               static_cast<std::uint32_t>(versworte.size() - anfang), 0});
        versworte.append(Nachlauf, '\0');
        // Room for every word of the verse before the first is taken.
        while ((anzahl + gesucht.size()) * 2 > platzanzahl) Vergroessern();
        for (Gesucht& g : gesucht) g.streuwert = Streuwert(versworte.data() + g.anfang, g.laenge);
        for (const Gesucht& g : gesucht)
            Aufnehmen(std::string_view(versworte).substr(g.anfang, g.laenge), g.streuwert, vers);
        return gesucht.size();
    }

    void Aufnehmen(std::string_view wort, std::uint64_t h, std::uint32_t vers) {
        const auto marke = static_cast<std::uint32_t>(h >> 32);
        const std::size_t maske = platzanzahl - 1;
        for (std::size_t i = h & maske;; i = (i + 1) & maske) {
            Platz& platz = plaetze[i];
            if (platz.wort == 0) {
                platz = {marke, Neu(wort)};
                VersAnhaengen(WortAn(platz.wort), vers);
                return;
            }
            if (platz.marke != marke) continue;
            Wort& w = WortAn(platz.wort);
            if (Gleich(w, wort.data(), wort.size())) {
                if (w.letzter != vers + 1)
                    VersAnhaengen(w, vers);
                else
                    WiederholungAnhaengen(w);
                return;
            }
        }
    }

    std::uint32_t Neu(std::string_view wort) {
        char* bytes = woerter.Nehmen(sizeof(Wort) + wort.size() + Nachlauf, alignof(Wort));
        const std::uint32_t liste =
            listen.Abstand(listen.Nehmen(ErstesStueck + sizeof(std::uint32_t)));
        const auto ende = static_cast<std::uint32_t>(liste + ErstesStueck);
        new (bytes) Wort{static_cast<std::uint32_t>(wort.size()), 0, 0, 0, liste, liste, ende};
        std::memcpy(bytes + sizeof(Wort), wort.data(), wort.size() + Nachlauf);
        ++anzahl;
        for (char c : wort) ausserhalbBmp |= static_cast<unsigned char>(c) >= 0xF0;
        return woerter.Abstand(bytes) / 4 + 1;
    }

    void VersAnhaengen(Wort& w, std::uint32_t vers) {
        // The difference to the verse before is at least 1: written less one, so that 0 is
        // used (the first verse counts from -1).
        const std::uint32_t wert = vers - w.letzter;
        w.letzter = vers + 1;
        if (wert < 32 && w.schreiben != w.stueckende) { // mostly: one digit, room for it
            *listen.Stelle(w.schreiben++) = suchformat::TerminalZiffern[wert];
            ++w.listenlaenge;
            return;
        }
        std::array<char, 14> ziffern{};
        const std::size_t n = ZifferKodieren(wert, ziffern.data());
        for (std::size_t k = 0; k < n; ++k) {
            if (w.schreiben == w.stueckende) NaechstesStueck(w);
            *listen.Stelle(w.schreiben++) = ziffern[k];
        }
        w.listenlaenge += static_cast<std::uint32_t>(n);
    }

    // The byte written last lies in the piece being filled: a mark there counts one more.
    void WiederholungAnhaengen(Wort& w) {
        using suchformat::Haeufigkeitsmarken;
        char& letztes = *listen.Stelle(w.schreiben - 1);
        if (const auto marke = Haeufigkeitsmarken.find(letztes); marke != std::string_view::npos) {
            if (marke + 1 < Haeufigkeitsmarken.size()) letztes = Haeufigkeitsmarken[marke + 1];
            return;
        }
        if (w.schreiben == w.stueckende) NaechstesStueck(w);
        *listen.Stelle(w.schreiben++) = Haeufigkeitsmarken[0];
        ++w.listenlaenge;
    }

    void NaechstesStueck(Wort& w) {
        const std::size_t groesse = Stueckgroesse(++w.stufe);
        const std::uint32_t stueck = listen.Abstand(listen.Nehmen(groesse + sizeof(std::uint32_t)));
        std::memcpy(listen.Stelle(w.stueckende), &stueck, sizeof stueck);
        w.schreiben = stueck;
        w.stueckende = static_cast<std::uint32_t>(stueck + groesse);
    }

    void ListeAnhaengen(std::string& ziel, const Wort& w) const {
        std::uint32_t stueck = w.liste;
        std::size_t rest = w.listenlaenge;
        for (std::uint32_t stufe = 0; rest > 0; ++stufe) {
            const std::size_t groesse = Stueckgroesse(stufe);
            const std::size_t n = std::min(rest, groesse);
            ziel.append(listen.Stelle(stueck), n);
            rest -= n;
            if (rest > 0) std::memcpy(&stueck, listen.Stelle(stueck) + groesse, sizeof stueck);
        }
    }

    void Vergroessern() {
        const std::size_t neuAnzahl = platzanzahl * 2;
        Platz* neu = LeereTabelle(woerter, neuAnzahl);
        const std::size_t maske = neuAnzahl - 1;
        for (std::size_t k = 0; k < platzanzahl; ++k) {
            const Platz& platz = plaetze[k];
            if (platz.wort == 0) continue;
            const Wort& w = WortAn(platz.wort);
            std::size_t i = Streuwert(w.Text(), w.laenge) & maske;
            while (neu[i].wort != 0) i = (i + 1) & maske;
            neu[i] = platz;
        }
        plaetze = neu;
        platzanzahl = neuAnzahl;
    }

    // Every word, in no particular order.
    std::vector<const Wort*> Alle() const {
        std::vector<const Wort*> alle;
        alle.reserve(anzahl);
        for (std::size_t k = 0; k < platzanzahl; ++k)
            if (plaetze[k].wort != 0) alle.push_back(&WortAn(plaetze[k].wort));
        return alle;
    }
};

} // namespace verskontor
