#pragma once
// From a read source to the chapter texts of a data file: versification, the chapter
// markup (headings, verse lines), cp1252, and the report of what was changed on the way.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "ergebnis.h"
#include "kanon.h"
#include "quelle.h"
#include "zeichen.h"

namespace verskontor::import {

enum class Quellformat { Usfm, Osis };

// Reads every source into one Quelle: a file, or a folder's files (USFM: *.usfm, *.sfm;
// OSIS: *.xml, *.osis) in name order. Fails with the first file that cannot be read, naming
// it (and the line, for input it cannot understand).
Ergebnis<Quelle> QuellenLesen(Quellformat format,
                              const std::vector<std::filesystem::path>& quellen);

struct Importoptionen {
    bool nurNeuesTestament = false; // books 40-66 only; Old Testament books are left out
};

struct Kapitelabweichung {
    int kapitelnummer = 0;
    int verse = 0; // verse numbers the chapter holds
    int kanon = 0; // VersAnzahl of the chapter
    bool operator==(const Kapitelabweichung&) const = default;
};

struct Importbericht {
    int buecher = 0;
    int kapitel = 0;
    int verse = 0; // verse lines written
    std::vector<std::string> ausgelasseneBuecher;
    std::vector<std::string> ausgelasseneKapitel; // chapters the canon does not have
    bool englischeZaehlung = false;
    int verschobeneVerse = 0;
    int psalmtitelAlsVers = 0;
    int psalmtitelAlsUeberschrift = 0;
    std::vector<Kapitelabweichung> abweichungen;
    // Verse numbers of the canon that the source has no verse for: each is given to the
    // verse before it (or, at a chapter's start, after it) as a range, so that every verse
    // link of a chapter page finds its verse.
    int verslueckenGefuellt = 0;
    Zeichenzaehler zeichen;
};

struct Importergebnis {
    std::array<std::string, kanon::AnzahlKapitel> kapitel; // by Kapitelnummer - 1, cp1252
    Importbericht bericht;
    std::vector<int> leereKapitel; // Kapitelnummern of the scope without any text
};

// The chapter texts of whatever the source holds.
Importergebnis KapitelUebertragen(const Quelle& quelle, const Importoptionen& optionen);

// KapitelUebertragen for a data file: fails when a chapter of the scope stays without text
// (the tool would stop creating a site there), naming such chapters.
Ergebnis<Importergebnis> KapitelBauen(const Quelle& quelle, const Importoptionen& optionen);

// The report for the user, German, UTF-8, one item per line.
std::string BerichtText(const Importbericht& bericht);

// "Psalm 13" (UTF-8) for a Kapitelnummer.
std::string KapitelBezeichnung(int kapitelnummer);

} // namespace verskontor::import
