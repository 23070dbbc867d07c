#pragma once
// "verskontor-cli quellen" and "verskontor-cli herunterladen": SWORD repositories, their Bible
// text modules, and one of them installed into the user's SWORD folder. They go onto the
// network only for a source on a server that the command names (and "quellen
// --aktualisieren" for the public list).

#include <string>
#include <vector>

namespace verskontor {

// The arguments after "quellen": none (the list, NAME TAB ADRESSE), --aktualisieren,
// --hinzufuegen NAME ADRESSE or --entfernen NAME.
int QuellenBefehl(const std::vector<std::string>& argumente);

// The arguments after "herunterladen": --liste QUELLE, or QUELLE MODUL; each may add
// --zertifikat-annehmen.
int HerunterladenBefehl(const std::vector<std::string>& argumente);

} // namespace verskontor
