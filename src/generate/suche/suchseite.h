#pragma once
// The search page "suche.html" of a site with the site option "Suchseite", and what the
// overview page gets with it. The page looks like a chapter page of the same settings
// (colours, font, size, navigation row, footer) and is written in the chapter pages'
// character set; its script (installed as SuchskriptDateiname, copied into the folder
// "suche/") searches the index there (suchindex.h). Everything it shows comes from the
// address "suche.html?q=…&b=…&s=…": the words, the part of the Bible ("at", "nt" or a book
// number) and the page of results, so a result list can be linked.

#include <deque>
#include <filesystem>
#include <optional>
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

// Why the run may not write its search files: the folder "suche/" of the site is a
// symbolic link, and writing or deleting through it would touch a folder outside the site
// (German, naming the link). Nothing when it is a folder of its own or not there yet.
std::optional<std::string> SuchordnerPruefen(const fs::path& bibelordner);

// For a run without the search page: deletes what an earlier run with it wrote, the page
// "suche.html" and in "suche/" the files whose names the index and its script have
// (IstSuchdateiname), and the folder once it is empty. Any other file stays; a link
// "suche" is left as it is, and so is all it leads to.
void SuchdateienEntfernen(const fs::path& bibelordner);

struct Suchdateienergebnis {
    std::vector<fs::path> nichtGeschrieben;
};

// The index files of a run as they were given to the writer (which writes copies of its
// own), for keeping them: views of `eigene` and of the index they were made from.
struct Suchteile {
    std::vector<Suchteil> teile;
    std::deque<std::string> eigene; // the names, and the bytes the index gave for a moment
};

// Hands the index files to the writer of the run, for the folder "suche/" of bibelordner
// (made here), each as soon as it is made, without waiting for them: the run goes on with
// its other files meanwhile (and writes some itself when the writer is behind). None of
// them may have been given before. `gegeben` receives them, empty before.
void SuchteileGeben(const fs::path& bibelordner, const Suchindex& index,
                    dateien::Dateischreiber& schreiber, Suchteile& gegeben);

// The same for index files made before (kept from an earlier run).
void SuchteileGeben(const fs::path& bibelordner, const std::vector<Suchteil>& teile,
                    dateien::Dateischreiber& schreiber);

// After SuchteileGeben: waits for the index files, deletes the index files an earlier run
// left in "suche/" that this one did not write again (`teile`; only names of the index,
// IstSuchdateiname), and writes the script and
// the search page. skriptQuelle: the installed script. Every file that could not be written
// since the writer was last waited for.
Suchdateienergebnis SuchseiteUndSkriptSchreiben(const fs::path& bibelordner,
                                                const fs::path& skriptQuelle,
                                                const std::vector<Suchteil>& teile,
                                                const Bibeltextdaten& bibel, const Einstellung& e,
                                                const Websitezusaetze& zusaetze,
                                                dateien::Dateischreiber& schreiber);

} // namespace verskontor
