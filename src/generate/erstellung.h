#pragma once
// The site creation run: every chapter page of a translation, the images, the frameset
// reload script and the overview page. The GUI's "Erstellen" and the command line both
// call ErstellungAusfuehren; neither re-implements a step.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bibeldatei.h"
#include "einstellung.h"
#include "ordner.h"
#include "websitezusaetze.h"

namespace verskontor {

namespace fs = std::filesystem;

struct UebersprungenesKapitel {
    int buch = 0;
    int kapitel = 0;
    std::string grund; // German, UTF-8
};

struct Erstellungsergebnis {
    enum class Ausgang {
        Erstellt,         // every step ran (skipped chapters and failures are listed below)
        DateiBeschaedigt, // a chapter read empty: the loop stopped there
        Verweigert,       // nothing was written, for the reasons in `fehler`
    };
    Ausgang ausgang = Ausgang::Erstellt;
    int geschriebeneKapitel = 0;
    std::vector<UebersprungenesKapitel> uebersprungen; // markup errors: old page stays
    std::vector<fs::path> nichtGeschrieben;            // files that could not be written
    std::vector<std::string> fehler; // German, UTF-8: what else failed, one sentence each

    // A run that ended with files unwritten or a failure left an incomplete site: callers
    // must not report it as plain success.
    bool Vollstaendig() const {
        return ausgang == Ausgang::Erstellt && nichtGeschrieben.empty() && fehler.empty();
    }
};

// The messages of the run, German UTF-8, lines joined by CR LF.
inline constexpr std::string_view MeldungErstellt = "Die Vezevaza-Dirir wurde erstellt!";
// dateiname: the marked record's Dateiname, already converted to UTF-8.
std::string MeldungDateiBeschaedigt(std::string_view dateinameUtf8);
// A run that went through but left files unwritten.
std::string MeldungNichtVollstaendig(std::size_t nichtGeschrieben);
// The same, followed by the names of the first files that could not be written.
std::string MeldungNichtVollstaendig(const std::vector<fs::path>& nichtGeschrieben);
// Of a run that was not complete: its failures, then its files not written (with their
// names when asked for). A run refused says only why.
std::string MeldungNichtVollstaendig(const Erstellungsergebnis& ergebnis, bool mitDateinamen);
// Another run is creating the same site at this moment.
std::string MeldungBesetzt(const fs::path& bibelordner);
// The search index did not fit into the memory the system gave.
inline constexpr std::string_view MeldungSuchindexOhneSpeicher =
    "Für den Suchindex reichte der Arbeitsspeicher nicht: die Suchseite und ihr Index wurden "
    "nicht geschrieben (die einer früheren Erstellung bleiben, wie sie waren).";

// Bibelordner of a translation: Ausgabepfad/Kuerzel (the Kuerzel as UTF-8 name).
fs::path Bibelordner(const Ordner& ordner, const Bibeltextdaten& bibel);

// Called for every chapter as it is counted, with its running count (1, 2, …), before
// its text is read: a whole Bible ends at 1189, a New-Testament site at 260.
using Fortschritt = std::function<void(int kapitelzaehler)>;

// The chapters are read from the catalogue entry's own folder. zusaetze: the site options
// of this run; all off gives the standard pages.
Erstellungsergebnis ErstellungAusfuehren(const Ordner& ordner, const Katalogeintrag& bibel,
                                         const Einstellung& e, const Fortschritt& fortschritt,
                                         const Websitezusaetze& zusaetze = {});

// The same for a record whose file lies in the program folder (BibelnPfad).
Erstellungsergebnis ErstellungAusfuehren(const Ordner& ordner, const Bibeltextdaten& bibel,
                                         const Einstellung& e, const Fortschritt& fortschritt,
                                         const Websitezusaetze& zusaetze = {});

} // namespace verskontor
