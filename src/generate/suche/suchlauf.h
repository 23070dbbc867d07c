#pragma once
// The search side of a creation run, behind one object: the fingerprint of the texts, the
// index kept from an earlier run, the index built on a thread of its own while the pages are
// made, and writing the search files once the pages are on the disk.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "bibeldatei.h"
#include "dateischreiber.h"
#include "einstellung.h"
#include "nebenlauf.h"
#include "ordner.h"
#include "suchablage.h"
#include "suchindex.h"
#include "textaufbereitung.h"
#include "websitezusaetze.h"

namespace verskontor {

namespace fs = std::filesystem;

struct Suchlaufergebnis {
    std::vector<fs::path> nichtGeschrieben;
    bool indexOhneSpeicher = false;   // nothing of the search was written
    bool dateienOhneSpeicher = false; // its files are not all written
};

class Suchlauf {
public:
    // For the chapters of `quelle` from the first one of `erstesBuch` on: takes the
    // fingerprint of the file as the run finds it and the index kept for it; when none fits,
    // the index is built from the chapters given to KapitelGeben. `fehlend`: the chapters a
    // partial text does not contain.
    Suchlauf(const Ordner& ordner, const Katalogeintrag& bibel, Kapitelquelle& quelle,
             int erstesBuch, const Kapitelmenge& fehlend);
    Suchlauf(const Suchlauf&) = delete;
    Suchlauf& operator=(const Suchlauf&) = delete;
    ~Suchlauf();

    // Each chapter of the pages as prepared for its page, in the order of the pages.
    void KapitelGeben(int buch, int kapitel, AufbereitetesKapitel aufbereitet);

    // After the pages: the index files into "suche/" of bibelordner, the index kept for the
    // next run, the script and the search page. An index that ran out of memory writes
    // nothing: the search files of an earlier run stay as they were.
    Suchlaufergebnis Schreiben(const fs::path& bibelordner, const Einstellung& e,
                               const Websitezusaetze& zusaetze,
                               dateien::Dateischreiber& schreiber);

private:
    struct Indexkapitel {
        int buch = 0;
        int kapitel = 0;
        AufbereitetesKapitel aufbereitet;
    };
    void IndexNeuAufnehmen();

    const Ordner& ordner_;
    const Katalogeintrag& bibel_;
    Kapitelquelle& quelle_;
    const int erstesBuch_;
    const Zeichensatz zeichensatz_;
    const Kapitelmenge fehlend_; // chapters a partial text does not contain
    std::optional<Indexabdruck> abdruck_; // of the file as the run found it
    std::uint64_t stand_ = 0;             // the file's state then
    std::unique_ptr<AbgelegterSuchindex> abgelegt_;
    std::optional<Suchindex> index_;
    // Last, so that its thread has ended before the index it feeds goes.
    std::optional<Nebenlauf<Indexkapitel>> aufnahme_;
};

} // namespace verskontor
