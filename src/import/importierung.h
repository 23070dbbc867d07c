#pragma once
// From a read source to the chapter texts of a data file: versification, the chapter
// markup (headings, verse lines), cp1252, and the report of what was changed on the way.

#include <array>
#include <string>
#include <vector>

#include "ergebnis.h"
#include "kanon.h"
#include "quelle.h"
#include "zeichen.h"

namespace verskontor::import {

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
    Zeichenzaehler zeichen;
};

struct Importergebnis {
    std::array<std::string, kanon::AnzahlKapitel> kapitel; // by Kapitelnummer - 1, cp1252
    Importbericht bericht;
};

// Fails when a chapter of the scope stays without text, naming such chapters.
Ergebnis<Importergebnis> KapitelBauen(const Quelle& quelle, const Importoptionen& optionen);

// The report for the user, German, UTF-8, one item per line.
std::string BerichtText(const Importbericht& bericht);

// "Psalm 13" (UTF-8) for a Kapitelnummer.
std::string KapitelBezeichnung(int kapitelnummer);

} // namespace verskontor::import
