// The search index alone, as the creation run's index thread does it, in a process of its
// own: every chapter of a data file prepared beforehand, then taken one after the other
// and all index files made and handed on (and dropped) one at a time. Prints the time, the
// processor time, the fresh memory pages this cost (on a virtual machine each costs more than the
// work on it) and the peak memory. Run it a few times: each run is one measurement.
//
//   suchindex_bench <data file> [runs]

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bibeldatei.h"
#include "kanon.h"
#include "kapitelvorrat.h"
#include "messung.h"
#include "suchindex.h"
#include "textaufbereitung.h"

using namespace verskontor;

namespace {

long FrischeSeiten() {
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    return nutzung.ru_minflt;
}

double SpitzeMb() {
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    return static_cast<double>(nutzung.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    const auto erkannt =
        messung::DatendateiAusAufruf(argc, argv, "suchindex_bench <Datendatei> [Laeufe]");
    if (!erkannt) return 2;
    const Katalogeintrag& bibel = *erkannt;
    const auto kapitel = messung::AlleKapitelAufbereiten(bibel);
    const double spitzeVorher = SpitzeMb();

    // The first run is the one a creation run makes; further ones (a second argument) show
    // the processor time with fewer disturbances, by their minimum.
    const int laeufe = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    double kleinste = 0;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        const long seitenVorher = FrischeSeiten();
        const double rechenzeitVorher = messung::FadenRechenzeitMs();
        const auto anfang = std::chrono::steady_clock::now();
        std::size_t bytes = 0, dateien = 0;
        double rechenzeitAufnehmen = 0;
        long seitenAufnehmen = 0;
        {
            Suchindex index(bibel.Textzeichensatz(), bibel.Sprache());
            for (const auto& k : kapitel)
                index.KapitelAufnehmen(k.buch, k.kapitel, k.aufbereitet.zeilen);
            rechenzeitAufnehmen = messung::FadenRechenzeitMs() - rechenzeitVorher;
            seitenAufnehmen = FrischeSeiten() - seitenVorher;
            index.DateienDurchgehen([&](std::string_view, std::string_view inhalt, bool) {
                bytes += inhalt.size();
                ++dateien;
            });
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang)
                .count();
        const double rechenzeit = messung::FadenRechenzeitMs() - rechenzeitVorher;
        kleinste = lauf == 0 ? rechenzeit : std::min(kleinste, rechenzeit);
        if (lauf > 0) continue;
        std::printf("aufnehmen: Rechenzeit %.1f ms, %ld frische Seiten; mit Dateien %.1f ms "
                    "(Rechenzeit %.1f ms), %ld frische Seiten; %zu Dateien, %.2f MB; "
                    "Spitzenspeicher %.1f MB (vorher %.1f MB)\n",
                    rechenzeitAufnehmen, seitenAufnehmen, ms, rechenzeit,
                    FrischeSeiten() - seitenVorher, dateien, static_cast<double>(bytes) / 1e6,
                    SpitzeMb(), spitzeVorher);
    }
    if (laeufe > 1) std::printf("Rechenzeit, kleinste aus %d: %.1f ms\n", laeufe, kleinste);
    return 0;
}
