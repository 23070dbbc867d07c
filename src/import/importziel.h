#pragma once
// Where an imported translation goes, and what it takes the place of. Imports go to the
// user's own folder (the program folder need not be writable), under the name the Kürzel
// gives; a translation of the same Kürzel there is replaced in its own file, so that one
// Kürzel keeps one file. The program folder's files are never written: the user's file
// of the same Kürzel hides them from the catalogue.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bibeldatei.h"
#include "ordner.h"

namespace verskontor::import {

struct Importziel {
    std::filesystem::path datei; // the data file to write, in EigeneBibelnPfad
    // The installed translation of the same Kürzel (either folder), which the import
    // replaces or hides.
    std::optional<Katalogeintrag> vorhanden;
    // A file lies at `datei` already, whatever it holds (also one the catalogue passed
    // over): writing replaces it.
    bool dateiVorhanden = false;

    bool ErsetztEtwas() const { return vorhanden.has_value() || dateiVorhanden; }
};

// `kuerzel` (UTF-8) must pass KuerzelPruefen; `katalog` as BibeltextdatenErmitteln(ordner)
// gave it.
Importziel ImportzielBestimmen(const Ordner& ordner, const std::vector<Katalogeintrag>& katalog,
                               std::string_view kuerzel);

// Kürzel are unique without regard to letter case among all installed translations: "WEB"
// beside "web" would make two sites "WEB/" and "web/". The reason (German) why `kuerzel`
// is taken: by a translation of the program folder (never replaced), or by one of the
// user's own whose Kürzel differs in case. Nothing when it is free, or is exactly that of
// one of the user's own translations (replaced after a question).
std::optional<std::string> KuerzelVergeben(const Ordner& ordner,
                                           const std::vector<Katalogeintrag>& katalog,
                                           std::string_view kuerzel);

// `kuerzel`, or where KuerzelVergeben refuses it the first of "kuerzel-2", "kuerzel-3" …
// that is free (shortened to LaengstesKuerzel).
std::string FreiesKuerzel(const Ordner& ordner, const std::vector<Katalogeintrag>& katalog,
                          std::string_view kuerzel);

} // namespace verskontor::import
