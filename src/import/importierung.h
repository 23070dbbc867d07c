#pragma once
// From a read source to the chapter texts of a data file: versification, the chapter
// markup (headings, verse lines), the character set (cp1252 where the whole text fits,
// UTF-8 otherwise), and the report of what was changed on the way.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ergebnis.h"
#include "kanon.h"
#include "quelle.h"
#include "xml.h"
#include "zeichen.h"

namespace verskontor::import {

enum class Quellformat { Usfm, Osis, Zefania, Sword };

// "USFM", "OSIS", "Zefania", "SWORD".
std::string_view FormatName(Quellformat format);

// The format of a file (from its first bytes) or of a folder (from its files, in name
// order); nothing when it is none of USFM, OSIS and Zefania.
std::optional<Quellformat> FormatErkennen(const std::filesystem::path& pfad);
std::optional<Quellformat> DateiformatErkennen(const std::filesystem::path& datei);

// Reads every source into one Quelle: a file, or a folder's files in name order (USFM:
// *.usfm, *.sfm; OSIS and Zefania: *.xml, *.osis; in a folder without such names, the files
// whose content is of the format); for SWORD the one source is the name of an installed
// module. Fails with the first file that cannot be read, naming it (and the line,
// for input it cannot understand), or with MeldungAbgebrochen when `fortschritt` says so.
Ergebnis<Quelle> QuellenLesen(Quellformat format, const std::vector<std::string>& quellen,
                              const Lesefortschritt& fortschritt = {});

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
    // Kapitelnummern of the scope the source has no text for: stored as missing.
    std::vector<int> fehlendeKapitel;
    std::map<std::string, int> ausgelasseneTexte; // no verse: by kind (ArtEinleitung …)
    std::vector<std::string> buecherOhneVerse;    // books of the source that hold no verse
    bool englischeZaehlung = false; // some chapters were moved onto the tool's numbering
    int verschobeneVerse = 0;
    std::optional<Modulzaehlung> modul; // SWORD: the module's versification
    int psalmtitelAlsVers = 0;
    int psalmtitelAlsUeberschrift = 0;
    std::vector<Kapitelabweichung> abweichungen;
    // Verse numbers of the canon that the source has no verse for: each is given to the
    // verse before it (or, at a chapter's start, after it) as a range, so that every verse
    // link of a chapter page finds its verse.
    int verslueckenGefuellt = 0;
    Zeichenzaehler zeichen;
    // The texts hold characters cp1252 has no byte for (counted by code point): the data
    // file is written in UTF-8.
    bool utf8 = false;
    std::map<char32_t, std::size_t> ausserhalbCp1252;
};

struct Importergebnis {
    // By Kapitelnummer - 1: cp1252, or UTF-8 when bericht.utf8.
    std::array<std::string, kanon::AnzahlKapitel> kapitel;
    Importbericht bericht;
    std::vector<int> leereKapitel; // Kapitelnummern of the scope without any text
};

// The chapter texts of whatever the source holds.
Importergebnis KapitelUebertragen(const Quelle& quelle, const Importoptionen& optionen);

// KapitelUebertragen for a data file: fails when no chapter of the scope has text. Chapters
// without text are the ones a partial text does not contain (leereKapitel).
Ergebnis<Importergebnis> KapitelBauen(const Quelle& quelle, const Importoptionen& optionen);

// Chapters by book (UTF-8): "Matthäus (ganz); Markus 3, 5-7"; a whole testament as
// "das ganze Neue Testament".
std::string KapitellisteNachBuechern(const std::vector<int>& kapitelnummern);

// The report for the user, German, UTF-8, one item per line.
std::string BerichtText(const Importbericht& bericht);

// "Psalm 13" (UTF-8) for a Kapitelnummer.
std::string KapitelBezeichnung(int kapitelnummer);

} // namespace verskontor::import
