// Where the window puts an import, and what it would replace: the question "ersetzen?" is
// asked exactly when something is there.

#include <gtest/gtest.h>

#include "importziel.h"
#include "testbibel.h"
#include "testordner.h"

namespace verskontor::import {
namespace {

namespace fs = std::filesystem;

TEST(Importziel, EigenerOrdnerUndWasErsetztWird) {
    verskontor::test::TestOrdner wurzel;
    const auto ordner = OrdnerBerechnen(wurzel / "programm", wurzel / "daten");
    const auto& eigene = ordner.EigeneBibelnPfad;
    verskontor::test::TestbibelSchreiben(ordner.BibelnPfad, verskontor::test::TestbibelKopf("web"),
                                         verskontor::test::TestbibelStandardtext);
    // The user's own "lut", in a file named otherwise than its Kürzel would name it.
    auto lut = verskontor::test::TestbibelKopf("lut");
    lut.Dateiname = "BibleForHtmlLuther.dat";
    verskontor::test::TestbibelSchreiben(eigene, lut, verskontor::test::TestbibelStandardtext);
    // A file at the name "neu" gives, which the catalogue passes over.
    fs::create_directories(eigene);
    wurzel.Datei(eigene / "BibleForHtmlkaputt.dat", "keine Bibel");
    const auto katalog = BibeltextdatenErmitteln(ordner);
    ASSERT_EQ(katalog.size(), 2u);

    const struct {
        const char* kuerzel;
        fs::path datei;
        const char* vorhanden; // its file, or empty
        bool dateiVorhanden;
    } faelle[] = {
        {"neu", eigene / "BibleForHtmlneu.dat", "", false},
        // The program folder is never written: the user's file of that Kürzel hides it.
        {"web", eigene / "BibleForHtmlweb.dat", "BibleForHtmlweb.dat", false},
        // The user's own is replaced in its file: one Kürzel keeps one file.
        {"lut", eigene / "BibleForHtmlLuther.dat", "BibleForHtmlLuther.dat", true},
        {"kaputt", eigene / "BibleForHtmlkaputt.dat", "", true},
        // Compared as folder names: case counts.
        {"WEB", eigene / "BibleForHtmlWEB.dat", "", false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.kuerzel);
        const auto ziel = ImportzielBestimmen(ordner, katalog, fall.kuerzel);
        EXPECT_EQ(ziel.datei, fall.datei);
        EXPECT_EQ(ziel.vorhanden ? ziel.vorhanden->Dateiname : std::string(), fall.vorhanden);
        EXPECT_EQ(ziel.dateiVorhanden, fall.dateiVorhanden);
        EXPECT_EQ(ziel.ErsetztEtwas(), *fall.vorhanden || fall.dateiVorhanden);
    }
}

// Kürzel unique without regard to case among both folders: a program-folder translation is
// never replaced, one's own only under exactly its Kürzel; the proposal steps aside.
TEST(Importziel, KuerzelEindeutigOhneGrossschreibung) {
    verskontor::test::TestOrdner wurzel;
    const auto ordner = OrdnerBerechnen(wurzel / "programm", wurzel / "daten");
    verskontor::test::TestbibelSchreiben(ordner.BibelnPfad, verskontor::test::TestbibelKopf("web"),
                                         verskontor::test::TestbibelStandardtext);
    verskontor::test::TestbibelSchreiben(ordner.EigeneBibelnPfad,
                                         verskontor::test::TestbibelKopf("lut"),
                                         verskontor::test::TestbibelStandardtext);
    verskontor::test::TestbibelSchreiben(ordner.EigeneBibelnPfad,
                                         verskontor::test::TestbibelKopf("web-2"),
                                         verskontor::test::TestbibelStandardtext);
    const auto katalog = BibeltextdatenErmitteln(ordner);
    ASSERT_EQ(katalog.size(), 3u);
    const struct {
        const char* kuerzel;
        std::string grund; // empty: free, or one's own to replace
        const char* frei;
    } faelle[] = {
        {"neu", "", "neu"},
        {"lut", "", "lut"}, // one's own: replaced after a question
        {"web", "Das Kürzel „web“ ist vergeben: „web“ (Testbibel (web)) gehört zu den mitgelieferten Übersetzungen und wird nicht ersetzt.",
         "web-3"},
        {"WEB", "Das Kürzel „WEB“ ist vergeben: „web“ (Testbibel (web)) gehört zu den mitgelieferten Übersetzungen und wird nicht ersetzt.",
         "WEB-3"},
        {"LUT", "Das Kürzel „LUT“ ist vergeben: „lut“ (Testbibel (lut)) unterscheidet sich nur in Groß- und Kleinschreibung.",
         "LUT-2"},
        {"Sechzehn-Zeichen", "", "Sechzehn-Zeichen"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.kuerzel);
        const auto grund = KuerzelVergeben(ordner, katalog, fall.kuerzel);
        EXPECT_EQ(grund.value_or(""), fall.grund);
        EXPECT_EQ(FreiesKuerzel(ordner, katalog, fall.kuerzel), fall.frei);
    }
}

} // namespace
} // namespace verskontor::import
