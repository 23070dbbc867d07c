#pragma once
// Reading Zefania XML (one file, a whole Bible or a part of one), through expat:
// XMLBIBLE > BIBLEBOOK bnumber > CHAPTER cnumber > VERS vnumber, CAPTION as a heading;
// STYLE, gr, SUP, BR and DIV keep their words; NOTE and REMARK (and cross-references,
// chapter prologues, media) are left out. Books numbered beyond 66 (the deuterocanon) are
// left out and named in the report. INFORMATION proposes the data file's name and
// information.

#include <optional>
#include <string_view>

#include "ergebnis.h"
#include "quelle.h"
#include "xml.h"

namespace verskontor::import {

// A Fehler names the file and the line ("Datei bibel.xml, Zeile 7: …").
std::optional<Fehler> ZefaniaLesen(std::string_view inhalt, std::string_view datei,
                                   Quellenbauer& bauer, const Lesefortschritt& fortschritt = {});

} // namespace verskontor::import
