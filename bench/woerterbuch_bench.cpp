// The word table of the search index against the well-kept hash maps: the same verses of a
// data file (their visible text, made beforehand) are taken by
//   - the index's own table (woerterbuch.h: open addressing, records and lists in a Vorrat),
//   - absl::flat_hash_map<std::string, …> with each verse list in a std::string,
//   - std::unordered_map<std::string, …> the same way,
// each building the same encoded verse lists (checked: every word, every list, byte for byte),
// then copying every list out as the index files do. Rounds alternate the three; the
// processor time of each is printed, its smallest and its median.
//
//   woerterbuch_bench <data file> [rounds]

#include <absl/container/flat_hash_map.h>
#include <absl/strings/string_view.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bibeldatei.h"
#include "faltung.h"
#include "kanon.h"
#include "kapitelvorrat.h"
#include "messung.h"
#include "suchindex.h"
#include "textaufbereitung.h"
#include "vorrat.h"
#include "woerterbuch.h"

using namespace verskontor;

namespace {

using Listen = std::map<std::string, std::string, std::less<>>;

// The index's own table.
Listen MitEigenerTabelle(const std::vector<std::string>& verse, std::size_t& bytes) {
    Vorrat listen;
    Woerterbuch tabelle(listen);
    for (std::size_t v = 0; v < verse.size(); ++v)
        tabelle.VersAufnehmen(verse[v], static_cast<std::uint32_t>(v));
    Listen ergebnis;
    std::string liste;
    bytes = 0;
    for (const auto* wort : tabelle.Alle()) {
        liste.clear();
        tabelle.ListeAnhaengen(liste, *wort);
        bytes += liste.size();
        ergebnis.emplace(wort->Ansicht(), liste);
    }
    return ergebnis;
}

// A word's list in a standard string, grown as the table above grows its pieces.
struct Eintrag {
    std::uint32_t letzter = 0; // the verse last taken + 1
    std::string liste;
};

void VersAnhaengen(Eintrag& e, std::uint32_t vers) {
    using suchformat::Haeufigkeitsmarken;
    if (e.letzter == vers + 1) {
        const auto marke = Haeufigkeitsmarken.find(e.liste.back());
        if (marke == std::string_view::npos)
            e.liste.push_back(Haeufigkeitsmarken[0]);
        else if (marke + 1 < Haeufigkeitsmarken.size())
            e.liste.back() = Haeufigkeitsmarken[marke + 1];
        return;
    }
    char ziffern[14];
    const std::size_t n = ZifferKodieren(vers - e.letzter, ziffern);
    e.liste.append(ziffern, n);
    e.letzter = vers + 1;
}

template <typename Tabelle>
Listen MitStandardtabelle(const std::vector<std::string>& verse, std::size_t& bytes) {
    Tabelle tabelle;
    std::string wort;
    for (std::size_t v = 0; v < verse.size(); ++v) {
        Wortzerlegung zerlegung(verse[v]);
        while (zerlegung.Naechstes(wort)) {
            auto stelle = tabelle.find(typename Tabelle::key_arg_type(wort.data(), wort.size()));
            if (stelle == tabelle.end()) stelle = tabelle.emplace(wort, Eintrag{}).first;
            VersAnhaengen(stelle->second, static_cast<std::uint32_t>(v));
        }
    }
    Listen ergebnis;
    std::string liste;
    bytes = 0;
    for (const auto& [text, eintrag] : tabelle) {
        liste.assign(eintrag.liste);
        bytes += liste.size();
        ergebnis.emplace(text, liste);
    }
    return ergebnis;
}

struct Durchsichtig {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// Looked up by a view of the folded word, without a string made for it (absl has a view type
// of its own where it was built for C++14, as Debian's is).
struct AbslTabelle : absl::flat_hash_map<std::string, Eintrag> {
    using key_arg_type = absl::string_view;
};
struct StdTabelle : std::unordered_map<std::string, Eintrag, Durchsichtig, std::equal_to<>> {
    using key_arg_type = std::string_view;
};


} // namespace

int main(int argc, char** argv) {
    const auto erkannt =
        messung::DatendateiAusAufruf(argc, argv, "woerterbuch_bench <Datendatei> [Runden]");
    if (!erkannt) return 2;
    const Katalogeintrag& bibel = *erkannt;
    // The verses as the index takes them: the visible text of every verse row.
    std::vector<std::string> verse;
    for (const auto& k : messung::AlleKapitelAufbereiten(bibel))
        for (const auto& zeile : k.aufbereitet.zeilen)
            if (zeile.typ == Zeilentyp::Verstext)
                verse.push_back(SichtbarerText(zeile.text, bibel.Textzeichensatz()));
    const int runden = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;

    struct Art {
        const char* name;
        std::function<Listen(const std::vector<std::string>&, std::size_t&)> lauf;
        std::vector<double> zeiten;
        Listen listen;
        std::size_t bytes = 0;
    };
    Art arten[] = {{"eigene Tabelle (Vorrat)", MitEigenerTabelle, {}, {}, 0},
                   {"absl::flat_hash_map", MitStandardtabelle<AbslTabelle>, {}, {}, 0},
                   {"std::unordered_map", MitStandardtabelle<StdTabelle>, {}, {}, 0}};
    constexpr std::size_t Anzahl = std::size(arten);
    for (int runde = 0; runde < runden; ++runde) {
        for (std::size_t k = 0; k < Anzahl; ++k) {
            Art& art = arten[(k + static_cast<std::size_t>(runde)) % Anzahl];
            const double vorher = messung::FadenRechenzeitMs();
            Listen listen = art.lauf(verse, art.bytes);
            art.zeiten.push_back(messung::FadenRechenzeitMs() - vorher);
            if (runde == 0) art.listen = std::move(listen);
        }
    }
    std::printf("%zu Verse, %zu Woerter, Listen %zu B; %d Runden abwechselnd, Rechenzeit:\n",
                verse.size(), arten[0].listen.size(), arten[0].bytes, runden);
    bool gleich = true;
    for (const Art& art : arten) {
        gleich &= art.listen == arten[0].listen;
        std::printf("  %-26s kleinste %6.1f ms, Median %6.1f ms%s\n", art.name,
                    *std::min_element(art.zeiten.begin(), art.zeiten.end()), messung::Median(art.zeiten),
                    art.listen == arten[0].listen ? "" : "  (ANDERE LISTEN)");
    }
    std::printf("Listen aller drei %s\n", gleich ? "Byte fuer Byte gleich" : "VERSCHIEDEN");
    return gleich ? 0 : 1;
}
