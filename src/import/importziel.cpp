/*
 * Decides where an imported translation is stored and whether its Kürzel may be used.
 * ImportzielBestimmen finds the catalogue entry with the same Kürzel, preferring one in the user's
 * own folder, and derives the target file. KuerzelVergeben rejects a Kürzel that a shipped
 * translation holds or that differs only in case. FreiesKuerzel uses both to find a usable
 * variant.
 */
#include "importziel.h"

#include "datendatei.h"
#include "text.h"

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
    // Only an entry in the user's own folder keeps its file; a match among the shipped
    // translations gets a new file in the own folder.
    if (ziel.vorhanden && ziel.vorhanden->Dateiordner == ordner.EigeneBibelnPfad)
        ziel.datei = ziel.vorhanden->Datei();
    else
        ziel.datei = ordner.EigeneBibelnPfad / DateinameFuerKuerzel(kuerzel);
    // With the error_code overload, exists does not throw; on failure it returns false.
    std::error_code fehler;
    ziel.dateiVorhanden = std::filesystem::exists(ziel.datei, fehler);
    return ziel;
}

std::optional<std::string> KuerzelVergeben(const Ordner& ordner,
                                           const std::vector<Katalogeintrag>& katalog,
                                           std::string_view kuerzel) {
    for (const auto& eintrag : katalog) {
        const auto vorhanden = KopftextUtf8(eintrag, eintrag.Kuerzel);
        if (!GleichOhneGrossschreibung(vorhanden, kuerzel)) continue;
        const auto name = "„" + vorhanden + "“ (" + KopftextUtf8(eintrag, eintrag.Listenname) + ")";
        if (eintrag.Dateiordner != ordner.EigeneBibelnPfad)
            return "Das Kürzel „" + std::string(kuerzel) + "“ ist vergeben: " + name +
                   " gehört zu den mitgelieferten Übersetzungen und wird nicht ersetzt.";
        // An exact match in the user's own folder yields no message: that file may be replaced.
        if (vorhanden != kuerzel)
            return "Das Kürzel „" + std::string(kuerzel) + "“ ist vergeben: " + name +
                   " unterscheidet sich nur in Groß- und Kleinschreibung.";
    }
    return std::nullopt;
}

std::string FreiesKuerzel(const Ordner& ordner, const std::vector<Katalogeintrag>& katalog,
                          std::string_view kuerzel) {
    if (!KuerzelVergeben(ordner, katalog, kuerzel)) return std::string(kuerzel);
    for (int n = 2;; ++n) {
        const std::string anhang = "-" + std::to_string(n);
        // With a limit of 8, "ABCDEFGH" and n = 2 give "ABCDEF-2".
        const std::string kandidat =
            std::string(kuerzel.substr(0, LaengstesKuerzel - anhang.size())) + anhang;
        // A candidate, unlike the requested Kürzel, must not replace any existing entry or file.
        if (!KuerzelVergeben(ordner, katalog, kandidat) &&
            !ImportzielBestimmen(ordner, katalog, kandidat).ErsetztEtwas())
            return kandidat;
    }
}

} // namespace verskontor::import
