#pragma once
// Reading OSIS XML (one file, any number of books), through expat. Verses may be
// containers (<verse osisID="Gen.1.1">…</verse>) or milestones (sID … eID); chapters and
// books are taken from the verses' osisID.

#include <optional>
#include <string_view>

#include "ergebnis.h"
#include "quelle.h"

namespace verskontor::import {

// A Fehler names the file and the line of malformed XML ("Datei kjv.xml, Zeile 7: …").
std::optional<Fehler> OsisLesen(std::string_view inhalt, std::string_view datei,
                                Quellenbauer& bauer);

} // namespace verskontor::import
