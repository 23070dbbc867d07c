#pragma once
// Publishing a created site: uploads what changed since the last run to the target, deletes
// what a run uploaded earlier and the site no longer has, and keeps the list of what the
// target holds from us. The window and the command line both run this.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bestand.h"
#include "gegenstelle.h"

namespace verskontor::veroeff {

struct Auftrag {
    fs::path site;                         // the created site's folder
    std::vector<std::string> zuletzt;      // pages that link the others: uploaded last
    fs::path lokalerBestand;               // the local copy of the target's list; empty: none
    int verbindungen = 4;                  // connections at once
    int versuche = 3;                      // tries per file when the connection is lost
    std::chrono::milliseconds pause{1000}; // before the second try; doubled for each further one
};

struct Stand {
    std::size_t dateienFertig = 0, dateienGesamt = 0;
    std::uint64_t bytesFertig = 0, bytesGesamt = 0;
};
using Fortschrittsmelder = std::function<void(const Stand&)>;

struct Bericht {
    std::size_t uebertragen = 0, geloescht = 0, unveraendert = 0;
    std::vector<std::string> fehlend; // still to upload or delete when the run ended early
    std::optional<Uebertragungsfehler> fehler;
    bool Ok() const { return !fehler; }
};

// "N Dateien übertragen, M gelöscht, K unverändert".
std::string Berichtszeile(const Bericht& bericht);

// Where the local copies of the targets' lists and the accepted certificates are kept:
// below the user's Vellmor/Verskontor folder.
fs::path Ablageordner(const fs::path& vellmorVerskontor);

// The run. Called on any thread; `melden` is called from the transfer threads, one call at a
// time. Cancelled through the `abbruch` the gegenstelle was made with.
Bericht Veroeffentlichen(Gegenstelle& gegenstelle, const Auftrag& auftrag,
                         const Fortschrittsmelder& melden, const std::atomic<bool>& abbruch);

} // namespace verskontor::veroeff
