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
    std::size_t buecher = 0;        // books of the canon the source holds, for the dialog
    std::vector<int> gefundeneBuecher{}; // their numbers, ascending
    std::string sprache{};               // the text's language tag, empty when not known
};

// The language tag of a source's language field ("he", "en-US" from "EN_us"); empty when
// it is none.
std::string SprachkennungAus(std::string_view angabe);

// Books 1-66 of the scope (the New Testament's, or all) that `gefunden` lacks, and the
// German line the dialog shows for both: "Gefunden: 3 Bücher (Markus, …). Fehlend: …".
std::vector<int> FehlendeBuecher(const std::vector<int>& gefunden, bool nurNeuesTestament);
std::string BuecherUebersicht(const std::vector<int>& gefunden, bool nurNeuesTestament);

// The proposal for a source already read; `quellen` as given to QuellenLesen.
Importvorschlag VorschlagAus(const Quelle& quelle, Quellformat format,
                             const std::vector<std::string>& quellen);

// Reads the source and proposes.
Ergebnis<Importvorschlag> Vorschlagen(Quellformat format, const std::vector<std::string>& quellen,
                                      const Lesefortschritt& fortschritt = {});

// "englisch" for "en", "ENG" or "en-US"; the code itself where the tool knows no name.
std::string SpracheAlsWort(std::string_view code);

// The format of the files and folders a user chose, each recognised from its content. Fails
// (German) naming the first that is missing or none of USFM, OSIS and Zefania, or two whose
// formats differ: one import reads one format.
Ergebnis<Quellformat> QuellenErkennen(const std::vector<std::string>& quellen);

// The information text for the header ("|" between lines) from lines as typed, one per line:
// each trimmed, blank ones left out. InfoAlsZeilen is the way back, for editing.
std::string InfoAusZeilen(std::string_view zeilen);
std::string InfoAlsZeilen(std::string_view info);

} // namespace verskontor::import
