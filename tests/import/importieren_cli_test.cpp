// "verskontor-cli importieren" as a process: usage errors, unreadable input with file and
// line, and a whole (tiny) Bible that the catalogue then lists.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "bibeldatei.h"
#include "kanon.h"
#include "testordner.h"

namespace verskontor::import::test {
namespace {

namespace fs = std::filesystem;

struct Lauf {
    int status = -1;
    std::string ausgabe, fehler;
};

std::string Gequotet(const std::string& text) {
    std::string ergebnis = "'";
    for (char c : text) {
        if (c == '\'')
            ergebnis += "'\\''";
        else
            ergebnis.push_back(c);
    }
    return ergebnis + "'";
}

Lauf Importieren(const verskontor::test::TestOrdner& ordner,
                 const std::vector<std::string>& argumente) {
    std::string befehl = Gequotet(VERSKONTOR_CLI) + " importieren";
    for (const auto& a : argumente) befehl += " " + Gequotet(a);
    befehl += " >" + Gequotet((ordner / "aus.txt").string()) + " 2>" +
              Gequotet((ordner / "fehler.txt").string());
    Lauf lauf;
    const int rueck = std::system(befehl.c_str());
    lauf.status = WIFEXITED(rueck) ? WEXITSTATUS(rueck) : -1;
    auto lesen = [](const fs::path& datei) {
        std::ifstream ein(datei, std::ios::binary);
        std::stringstream puffer;
        puffer << ein.rdbuf();
        return puffer.str();
    };
    lauf.ausgabe = lesen(ordner / "aus.txt");
    lauf.fehler = lesen(ordner / "fehler.txt");
    return lauf;
}

// A Bible of the canon's shape, one short verse per chapter, as one USFM file per book.
void KleineBibelSchreiben(const verskontor::test::TestOrdner& ordner, int erstesBuch) {
    static const char* kennungen[] = {
        "GEN", "EXO", "LEV", "NUM", "DEU", "JOS", "JDG", "RUT", "1SA", "2SA", "1KI",
        "2KI", "1CH", "2CH", "EZR", "NEH", "EST", "JOB", "PSA", "PRO", "ECC", "SNG",
        "ISA", "JER", "LAM", "EZK", "DAN", "HOS", "JOL", "AMO", "OBA", "JON", "MIC",
        "NAM", "HAB", "ZEP", "HAG", "ZEC", "MAL", "MAT", "MRK", "LUK", "JHN", "ACT",
        "ROM", "1CO", "2CO", "GAL", "EPH", "PHP", "COL", "1TH", "2TH", "1TI", "2TI",
        "TIT", "PHM", "HEB", "JAS", "1PE", "2PE", "1JN", "2JN", "3JN", "JUD", "REV"};
    for (int buch = erstesBuch; buch <= kanon::AnzahlBuecher; ++buch) {
        std::string text = std::string("\\id ") + kennungen[buch - 1] + "\n";
        for (int k = 1; k <= kanon::KapitelAnzahl(buch); ++k)
            text += "\\c " + std::to_string(k) + "\n\\p\n\\v 1 Kapitel " + std::to_string(k) + "\n";
        const std::string name = (buch < 10 ? "0" : "") + std::to_string(buch) + ".usfm";
        ordner.Datei(fs::path("quelle") / name, text);
    }
}

TEST(ImportierenCli, FalscherAufrufGibtZwei) {
    verskontor::test::TestOrdner ordner;
    const struct {
        const char* name;
        std::vector<std::string> argumente;
        const char* meldung;
    } faelle[] = {
        {"OhneFormat", {}, "zuerst das Format"},
        {"OhneQuelle", {"zefania", "--name", "N"}, "Es fehlt die Quelle."},
        {"KuerzelOhneWert", {"usfm", "q", "--kuerzel"}, "Zu --kuerzel fehlt der Wert."},
        {"ZweiModule", {"sword", "a", "b"}, "genau ein Modulname"},
        {"FalscherDateiname",
         {"usfm", "q", "--kuerzel", "x", "--name", "N", "-o", "x.dat"},
         "BibleForHtml*.dat"},
        {"KuerzelMitSchraegstrich",
         {"usfm", "q", "--kuerzel", "a/b", "--name", "N", "-o", "BibleForHtmlX.dat"},
         "Ordnername"},
        {"UnbekannteAngabe", {"osis", "q", "--farbe", "rot"}, "Unbekannte Angabe: --farbe"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto lauf = Importieren(ordner, fall.argumente);
        EXPECT_EQ(lauf.status, 2);
        EXPECT_NE(lauf.fehler.find(fall.meldung), std::string::npos) << lauf.fehler;
        EXPECT_NE(lauf.fehler.find("Aufruf:"), std::string::npos);
    }
}

TEST(ImportierenCli, UnlesbareQuelleGibtEinsMitDateiUndZeile) {
    verskontor::test::TestOrdner ordner;
    const auto ziel = (ordner / "BibleForHtmlX.dat").string();
    const auto lauf =
        Importieren(ordner, {"osis", std::string(VERSKONTOR_FIXTURES) + "/import/kaputt.xml",
                             "--kuerzel", "x", "--name", "X", "-o", ziel});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.fehler,
              "verskontor-cli: Datei kaputt.xml, Zeile 4: fehlerhaftes XML (mismatched tag).\n");
    EXPECT_FALSE(fs::exists(ziel));

    const auto unvollstaendig =
        Importieren(ordner, {"usfm", std::string(VERSKONTOR_FIXTURES) + "/import/englisch",
                             "--kuerzel", "x", "--name", "X", "-o", ziel});
    EXPECT_EQ(unvollstaendig.status, 1);
    EXPECT_NE(unvollstaendig.fehler.find("Kapitel ohne Text (1185): 1.Mose 1,"), std::string::npos)
        << unvollstaendig.fehler;
    EXPECT_FALSE(fs::exists(ziel));
}

TEST(ImportierenCli, GanzeBibelUndNeuesTestament) {
    const struct {
        const char* name;
        int erstesBuch;
        bool nt;
    } faelle[] = {{"GanzeBibel", 1, false}, {"NurNeuesTestament", kanon::ErstesNtBuch, true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        verskontor::test::TestOrdner ordner;
        KleineBibelSchreiben(ordner, fall.erstesBuch);
        fs::create_directories(ordner / "Bibeln");
        std::vector<std::string> argumente = {
            "usfm",         (ordner / "quelle").string(),
            "--kuerzel",    "kb",
            "--name",       "Kleine Bibel",
            "--listenname", "Kleine Bibel (Test)",
            "--info",       "Zeile eins|Zeile <zwei> & drei",
            "-o",           (ordner / "Bibeln" / "BibleForHtmlKlein.dat").string()};
        if (fall.nt) argumente.push_back("--nt");
        const auto lauf = Importieren(ordner, argumente);
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
        EXPECT_NE(lauf.ausgabe.find("Verszählung: wie im Programm"), std::string::npos)
            << lauf.ausgabe;

        const auto katalog = BibeltextdatenErmitteln(ordner / "Bibeln", ordner / "ausgabe");
        ASSERT_EQ(katalog.size(), 1u);
        const auto& kopf = katalog[0];
        EXPECT_EQ(kopf.Kuerzel, "kb");
        EXPECT_EQ(kopf.Uebersetzungsname, "Kleine Bibel");
        EXPECT_EQ(kopf.Listenname, "Kleine Bibel (Test)");
        EXPECT_EQ(kopf.InfoText, "Zeile eins|Zeile <zwei> & drei");
        EXPECT_EQ(kopf.Info1, "Kleine Bibel");
        EXPECT_EQ(kopf.Info2, "Zeile eins");
        EXPECT_EQ(kopf.Info3, "Zeile &lt;zwei&gt; &amp; drei");
        EXPECT_EQ(kopf.NurNeuesTestament(), fall.nt);
        const int erstes = kanon::ErstesKapitel(fall.erstesBuch);
        for (int k = erstes; k <= kanon::AnzahlKapitel; k += 97)
            EXPECT_EQ(hTextErmitteln(ordner / "Bibeln", kopf.Dateiname, k).substr(0, 11),
                      "*1 Kapitel ");
    }
}

} // namespace
} // namespace verskontor::import::test
