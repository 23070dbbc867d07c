#pragma once
// What an import dialog shows before the import runs (beside FormatErkennen): the header a
// source proposes for its data file, from
// its own description (Zefania INFORMATION, the OSIS header's work, the text of USFM's
// \id line, a SWORD module's Abbreviation, Description and About) and from the books it
// holds.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ergebnis.h"
#include "importierung.h"
#include "quelle.h"

namespace verskontor::import {

struct Importvorschlag {
    std::string kuerzel; // UTF-8, passes KuerzelPruefen
    std::string name;
    std::string listenname;
    std::string info;               // "|" separates lines
    bool nurNeuesTestament = false; // the source holds New Testament books only
};

// The proposal for a source already read; `quellen` as given to QuellenLesen.
Importvorschlag VorschlagAus(const Quelle& quelle, Quellformat format,
                             const std::vector<std::string>& quellen);

// Reads the source and proposes.
Ergebnis<Importvorschlag> Vorschlagen(Quellformat format, const std::vector<std::string>& quellen,
                                      const Lesefortschritt& fortschritt = {});

// "englisch" for "en", "ENG" or "en-US"; the code itself where the tool knows no name.
std::string SpracheAlsWort(std::string_view code);

} // namespace verskontor::import
