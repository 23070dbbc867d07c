#pragma once
// The site creation run: every chapter page of a translation, the images, the frameset
// reload script and the overview page. The GUI's "Erstellen" and the command line both
// call ErstellungAusfuehren; neither re-implements a step.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bibeldatei.h"
#include "einstellung.h"
#include "ordner.h"

namespace verskontor {

namespace fs = std::filesystem;

struct UebersprungenesKapitel {
    int buch = 0;
    int kapitel = 0;
    std::string grund; // German, UTF-8
};

struct Erstellungsergebnis {
    enum class Ausgang {
        Erstellt,           // every step ran (skipped chapters are listed below)
        DateiBeschaedigt,   // a chapter read empty: the loop stopped there
    };
    Ausgang ausgang = Ausgang::Erstellt;
    int geschriebeneKapitel = 0;
    std::vector<UebersprungenesKapitel> uebersprungen; // markup errors: old page stays
    std::vector<fs::path> nichtGeschrieben;            // files that could not be written
};

// Called after each chapter with its running count (1, 2, …).
using Fortschritt = std::function<void(int kapitelzaehler)>;

Erstellungsergebnis ErstellungAusfuehren(const Ordner& ordner, const Bibeltextdaten& bibel,
                                         const Einstellung& e, const Fortschritt& fortschritt);

} // namespace verskontor
