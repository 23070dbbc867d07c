#include "importziel.h"

#include "datendatei.h"

namespace verskontor::import {

Importziel ImportzielBestimmen(const Ordner& ordner, const std::vector<Katalogeintrag>& katalog,
                               std::string_view kuerzel) {
    Importziel ziel;
    // Compared as the catalogue compares: as the folder names the Kürzel give.
    for (const auto& eintrag : katalog) {
        if (KopftextUtf8(eintrag, eintrag.Kuerzel) != kuerzel) continue;
        // The user's own file comes first: it is the one the list shows.
        if (!ziel.vorhanden || eintrag.Dateiordner == ordner.EigeneBibelnPfad)
            ziel.vorhanden = eintrag;
    }
    if (ziel.vorhanden && ziel.vorhanden->Dateiordner == ordner.EigeneBibelnPfad)
        ziel.datei = ziel.vorhanden->Datei();
    else
        ziel.datei = ordner.EigeneBibelnPfad / DateinameFuerKuerzel(kuerzel);
    std::error_code fehler;
    ziel.dateiVorhanden = std::filesystem::exists(ziel.datei, fehler);
    return ziel;
}

} // namespace verskontor::import
