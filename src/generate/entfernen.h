#pragma once
// Removing an imported translation: its data file in the user's folder, the search index
// kept for it, and, when asked for, the site created from it. Translations of the program
// folder are never removed. The window's "Entfernen" and "verskontor-cli entfernen" share it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bibeldatei.h"
#include "ergebnis.h"
#include "ordner.h"

namespace verskontor {

// Why the translation cannot be removed (German, UTF-8), or nothing: one of the program
// folder's is part of the installation.
std::optional<std::string> NichtEntfernbar(const Ordner& ordner, const Katalogeintrag& bibel);

// Removes the translation whose Kürzel (UTF-8) is exactly `kuerzel`. Fails, removing nothing,
// for a Kürzel the catalogue does not hold or one of the program folder; fails naming the
// file when the data file cannot be removed. With `mitWebsite` its site folder goes too.
std::optional<Fehler> UebersetzungEntfernen(const Ordner& ordner,
                                            const std::vector<Katalogeintrag>& katalog,
                                            std::string_view kuerzel, bool mitWebsite);

} // namespace verskontor
