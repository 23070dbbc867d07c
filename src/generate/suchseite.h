#pragma once
// The search page "suche.html" of a site with the site option "Suchseite", and what the
// overview page gets with it. The page looks like a chapter page of the same settings
// (colours, font, size, navigation row, footer) and is written in the chapter pages'
// character set; its script (installed as SuchskriptDateiname, copied into the folder
// "suche/") searches the index there (suchindex.h). Everything it shows comes from the
// address "suche.html?q=…&b=…&s=…": the words, the part of the Bible ("at", "nt" or a book
// number) and the page of results, so a result list can be linked.

#include <filesystem>
#include <string>
#include <vector>

#include "bibeldatei.h"
#include "dateischreiber.h"
#include "einstellung.h"
#include "suchindex.h"
#include "websitezusaetze.h"

namespace verskontor {

namespace fs = std::filesystem;

// The page text (the chapter pages' character set, CR LF, no line end after "</html>").
std::string SuchseiteBauen(const Bibeltextdaten& bibel, const Einstellung& e,
                           const Websitezusaetze& zusaetze);

// The search field of the overview page: a form that leads to the search page, ASCII only
// (the overview is a cp1252 template, whatever the data file's character set).
std::string UebersichtSuchfeld(const Einstellung& e);

// Puts the search field near the top of an overview page: right after its first
// <a name="top"></a>, else right after its <body> tag; a page with neither stays as it is.
void SuchfeldEinfuegen(std::string& uebersicht, const Einstellung& e);

struct Suchdateienergebnis {
    std::vector<fs::path> nichtGeschrieben;
};

// Hands the index files to the writer of the run, for the folder "suche/" of bibelordner
// (made here), without waiting for them: the run goes on with its other files meanwhile.
// The names of the files given.
std::vector<std::string> SuchteileGeben(const fs::path& bibelordner, const Suchindex& index,
                                        dateien::Dateischreiber& schreiber);

// After SuchteileGeben: waits for the index files, deletes the script files an earlier run
// left in "suche/" that this one did not write again (`teile`), and writes the script and
// the search page. skriptQuelle: the installed script. Every file that could not be written
// since the writer was last waited for.
Suchdateienergebnis SuchseiteUndSkriptSchreiben(const fs::path& bibelordner,
                                                const fs::path& skriptQuelle,
                                                const std::vector<std::string>& teile,
                                                const Bibeltextdaten& bibel, const Einstellung& e,
                                                const Websitezusaetze& zusaetze,
                                                dateien::Dateischreiber& schreiber);

} // namespace verskontor
