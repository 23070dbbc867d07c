// verskontor-cli run as a process: a program folder with the installed files (a copy of
// the staged System/ when the build has one, else a minimal set made here) and a data
// folder, both temporary.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../core/testbibel.h"
#include "../core/testordner.h"
#include "bibeldatei.h"
#include "binaer.h"
#include "dateien.h"
#include "einstelldatei.h"
#include "einstellung.h"
#include "kanon.h"
#include "prozess.h"
#include "testinstallation.h"

namespace fs = std::filesystem;
using namespace verskontor;

namespace {

// Runs the command-line program as a child process against a temporary program folder and data
// folder, then checks its exit status, its standard output and error, and the files it leaves
// behind. Each test's SetUp fills the program folder, either by copying the built Seiten and
// Bilder or by building a minimal set, and writes two valid translations and one broken file into
// Bibeln. Aufrufen puts --programm and --daten in front of every fixture call and hands the
// arguments to Starten, which returns status and both texts in a Lauf. The tests cover listing,
// building a site, stored settings, failures with status 1, usage errors with status 2, and the
// site options read from the user's store.
struct Lauf {
    int status = -1;
    std::string aus;
    std::string fehler;
};

// Standard output and error go to files, so that neither is a terminal.
Lauf Starten(const test::TestOrdner& ordner, const std::vector<std::string>& argumente) {
    // The prefix from EigenerBenutzerspeicher goes before the quoted program path. The
    // Websitezusaetze test relies on the user store it sets up lying under the test folder's
    // config directory. Each argument is quoted on its own, so spaces and non-ASCII bytes reach
    // the program as one argument each.
    std::string befehl =
        test::EigenerBenutzerspeicher(ordner.Pfad()) + test::Gequotet(VERSKONTOR_CLI);
    for (const auto& a : argumente) befehl += " " + test::Gequotet(a);
    const auto aus = ordner / "stdout.txt";
    const auto fehler = ordner / "stderr.txt";
    // With input from /dev/null the program cannot wait for input. Both output files are
    // overwritten on each call, so a Lauf only ever holds the latest run.
    befehl +=
        " </dev/null >" + test::Gequotet(aus.string()) + " 2>" + test::Gequotet(fehler.string());
    Lauf lauf;
    lauf.status = test::Ausfuehren(befehl);
    // A missing output file reads as an empty string, so only the status tells a run that never
    // wrote anything from one that printed nothing.
    lauf.aus = dateien::Lesen(aus).value_or("");
    lauf.fehler = dateien::Lesen(fehler).value_or("");
    return lauf;
}

// Every chapter gets the standard text except chapter number leeresKapitel, which is written
// empty. umfang goes into the header and picks the books: kw with 1 yields 1mos1 and offe22, while
// the second translation with 2 yields matt1 but no 1mos1. Fehlschlaege empties Genesis 5 and
// expects the run to report the file as damaged there.
void BibelSchreiben(const fs::path& bibeln, const std::string& kuerzel,
                    const std::string& listenname, const std::string& dateiname,
                    std::int32_t umfang, int leeresKapitel = 0) {
    auto kopf = test::TestbibelKopf(kuerzel, umfang);
    kopf.Listenname = listenname;
    kopf.Dateiname = dateiname;
    test::TestbibelSchreiben(bibeln, kopf, [leeresKapitel](int n) {
        return n == leeresKapitel ? std::string() : test::TestbibelStandardtext(n);
    });
}

class Cli : public ::testing::Test {
protected:
    // Runs before each test, so every test starts from fresh folders and the same three files in
    // Bibeln.
    void SetUp() override {
        programm_ = ordner_ / "programm";
        daten_ = ordner_ / "daten";
        // The built System folder is copied only when both a picture and an overview template are
        // present there; a partial build falls back to the minimal set.
        const fs::path gebaut = fs::path(VERSKONTOR_PROGRAMMORDNER) / "System";
        fs::create_directories(programm_ / "System" / "Bibeln");
        fs::create_directories(daten_);
        if (fs::exists(gebaut / "Bilder" / "mark140.gif") &&
            fs::exists(gebaut / "Seiten" / "übersichtnt01.dat")) {
            for (const char* teil : {"Seiten", "Bilder"})
                fs::copy(gebaut / teil, programm_ / "System" / teil, fs::copy_options::recursive);
            // The copy must not carry the settings or the preview of runs of the build.
            for (const char* name : {"atntOptions2.dat", "atntOptions.dat", "temp.html"})
                fs::remove(programm_ / "System" / "Seiten" / name);
        } else {
            MinimaleInstallation();
        }
        // The second translation's kuerzel and list name hold single non-ASCII bytes in the
        // header, which liste must print as two-byte UTF-8 sequences.
        BibelSchreiben(Bibeln(), "kw", "Das klare Wort", "BibleForHtmlKW.dat", 1);
        BibelSchreiben(Bibeln(), "nt\xFC", "Gr\xFC\xDF Gott NT", "BibleForHtmlNT.dat", 2);
        // Not a valid data file: left out of every list.
        ASSERT_TRUE(
            dateien::Schreiben(Bibeln() / "BibleForHtmlKaputt.dat", std::string(3000, 'x')));
    }

    // Writes pictures via BilderAnlegen, three frame pages as bare html, a search script, and two
    // overview templates holding the [#Info1#] placeholder and an info anchor. The templates are
    // padded with 40000 spaces. InstallationspruefungZuerst removes mark077.gif, so it only fails
    // for the intended reason if this set includes that picture.
    void MinimaleInstallation() {
        const auto bilder = programm_ / "System" / "Bilder";
        const auto seiten = programm_ / "System" / "Seiten";
        fs::create_directories(bilder);
        fs::create_directories(seiten);
        ASSERT_TRUE(test::BilderAnlegen(bilder));
        for (const char* name : {"frameindex2.html", "oben2.html", "unten2.html"})
            ASSERT_TRUE(dateien::Schreiben(seiten / name, "<html></html>"));
        ASSERT_TRUE(dateien::Schreiben(seiten / "suche.js", "// Suche"));
        const std::string vorlage =
            "<html><head></head><body bgcolor=\"#E0FFFF\">[#Info1#]<a name=\"info\"></a>" +
            std::string(40000, ' ') + "</body></html>";
        for (const char* name : {"übersichtatnt01.dat", "übersichtnt01.dat"})
            ASSERT_TRUE(dateien::Schreiben(seiten / name, vorlage));
    }

    fs::path Bibeln() const { return programm_ / "System" / "Bibeln"; }
    fs::path Seiten() const { return programm_ / "System" / "Seiten"; }
    // Sites land one folder per kuerzel under this fixed path in the data folder; on success the
    // program prints exactly that folder and a newline.
    fs::path Ausgabe() const { return daten_ / "Vellmor" / "Verskontor" / "Internet" / "bibel"; }

    // The vector is taken by value so the two folder options can be inserted in front.
    // FalscherAufruf calls Starten directly because it needs argument lists without them.
    Lauf Aufrufen(std::vector<std::string> argumente) {
        argumente.insert(argumente.begin(),
                         {"--programm", programm_.string(), "--daten", daten_.string()});
        return Starten(ordner_, argumente);
    }

    // Owns the temporary folder; the output files, the program and data folders and the config
    // store used by Websitezusaetze all live inside it.
    test::TestOrdner ordner_;
    fs::path programm_, daten_;
};

} // namespace

// The broken file is absent from the list, and each line holds kuerzel, list name and file name
// separated by tabs.
TEST_F(Cli, ListeZeigtGueltigeUebersetzungenInUtf8) {
    auto lauf = Aufrufen({"liste"});
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "kw\tDas klare Wort\tBibleForHtmlKW.dat\n"
                        "nt\xC3\xBC\tGr\xC3\xBC\xC3\x9F Gott NT\tBibleForHtmlNT.dat\n");
    EXPECT_EQ(lauf.fehler, "");
}

// The number in the arrow picture's name follows the arrow colour: a run with no settings file
// yields xgdown001, while Pfeilfarbe 9 (see EinstellungAusDerDatei) yields xgdown009.
TEST_F(Cli, ErstellenGibtDenOrdnerAus) {
    auto lauf = Aufrufen({"erstellen", "kw"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const auto site = Ausgabe() / "kw";
    EXPECT_EQ(lauf.aus, site.string() + "\n");
    EXPECT_EQ(lauf.fehler, "") << "kein Terminal: kein Fortschritt";
    for (const char* datei : {"1mos1.html", "matt2.html", "offe22.html", "uebersicht.html",
                              "xgdown001.gif", "xmark012ein.gif", "xmark009aus.gif"})
        EXPECT_TRUE(dateien::IstNormaleDatei(site / datei)) << datei;
    // The settings file is only ever read.
    EXPECT_FALSE(fs::exists(Seiten() / "atntOptions2.dat"));
}

// The kuerzel is passed in UTF-8 yet matches the header that stores it as one byte, and the output
// folder is named in UTF-8. The preset's white arrows show up as xgdown009 instead of xgdown001.
TEST_F(Cli, ErstellenMitGespeicherterEinstellungUndUmlautKuerzel) {
    // "z.B.: Schwarz Neon" is a preset with white arrows and the verse mark in Red.
    auto lauf = Aufrufen({"erstellen", "nt\xC3\xBC", "--einstellung", "z.B.: Schwarz Neon"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const auto site = Ausgabe() / "nt\xC3\xBC";
    EXPECT_EQ(lauf.aus, site.string() + "\n");
    EXPECT_TRUE(dateien::IstNormaleDatei(site / "xgdown009.gif"));
    EXPECT_FALSE(fs::exists(site / "xgdown001.gif"));
    EXPECT_TRUE(dateien::IstNormaleDatei(site / "matt1.html"));
    EXPECT_FALSE(fs::exists(site / "1mos1.html"));
}

// The user's own folder beside the program folder: both listed in name order, decoded to
// UTF-8 whatever the file's character set; the user's "kw" stands in for the program's.
TEST_F(Cli, ListeUndErstellenAusBeidenOrdnern) {
    // Both translations go into the user's Bibeln folder under the data folder. The kw file
    // declares the UTF-8 character set through Zusatzangabe, and the Greek one uses the helper's
    // own header.
    const auto eigene = daten_ / "Vellmor" / "Verskontor" / "Bibeln";
    const auto griechisch = test::GriechischeTestbibel();
    test::TestbibelSchreiben(eigene, griechisch.kopf,
                             [&](int n) { return test::SchrifttestText(griechisch, n); });
    auto kw = test::TestbibelKopf("kw");
    kw.Listenname = "Das klare Wort – eigene";
    kw.Dateiname = "BibleForHtmlEigenKW.dat";
    kw.Zusatzangabe = std::string(bibelformat::ZeichensatzUtf8);
    test::TestbibelSchreiben(eigene, kw, [](int) { return std::string("*1 Eigener Text# "); });

    // Only one kw line appears, carrying the user's list name and file name, while the second
    // program translation stays listed.
    auto lauf = Aufrufen({"liste"});
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "kw\tDas klare Wort – eigene\tBibleForHtmlEigenKW.dat\n"
                        "nt\xC3\xBC\tGr\xC3\xBC\xC3\x9F Gott NT\tBibleForHtmlNT.dat\n"
                        "ελ\tἙλληνικά (ελ)\tBibleForHtmlελ.dat\n");

    lauf = Aufrufen({"erstellen", "ελ"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, (Ausgabe() / "ελ").string() + "\n");
    const auto seite = dateien::Lesen(Ausgabe() / "ελ" / "matt2.html").value_or("");
    // The page title shows the kuerzel in capitals and the book name as an HTML entity, and the
    // verse text comes through unchanged.
    EXPECT_NE(seite.find("<title>Bibel ΕΛ Matth&auml;us 2</title>"), std::string::npos);
    EXPECT_NE(seite.find(griechisch.vers1), std::string::npos);

    lauf = Aufrufen({"erstellen", "kw"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_NE(dateien::Lesen(Ausgabe() / "kw" / "1mos1.html").value_or("").find("Eigener Text"),
              std::string::npos);
}

namespace {

// An old settings file ("atntOptions.dat") with one stored record, written field by field.
std::string AlteEinstelldatei(const Einstellung& gespeichert) {
    // Builds the whole file in memory; the caller writes it to atntOptions.dat.
    binaer::Schreiber s;
    // Writes one record in the order the reader expects: name, twenty-one 16-bit values, start
    // page file, two 16-bit values, frameset file. Moving any field shifts every later one.
    auto satz = [&s](const Einstellung& e) {
        s.Text(e.Bezeichnung);
        for (std::int16_t wert :
             {e.Reserviert,        e.SbGrundfarbe,     e.Sb3DLinie1,        e.SbPfeilfarbe,
              e.Sb3DLinie4,        e.SbFace,           e.Sb3DLinie2,        e.Sb3DLinie3,
              e.SbHintergrund,     e.Schriftfamilie,   e.Schriftfarbe,      e.SchriftGross,
              e.Hintergrundfarbe,  e.Versnummernfarbe, e.TitelSchriftfarbe, e.TitelHintergrund1,
              e.TitelHintergrund2, e.Pfeilfarbe,       e.Hyperlinkfarbe,    e.Versmarkierungsfarbe,
              e.StartseiteLink})
            s.I16(wert);
        s.Text(e.StartseiteDatei);
        s.I16(e.StartseiteFenster);
        s.I16(e.FramesetNachladen);
        s.Text(e.FramesetDatei);
    };
    // Placeholder for the total size, patched once every record is written.
    s.I32(0);
    Einstellung standard;
    AufStandardSetzen(standard);
    satz(standard);
    // Two fixed 32-bit values separate the standard record from the stored ones, followed by an
    // empty record before the record under test.
    s.I32(-1);
    s.I32(1);
    satz(Einstellung{});
    satz(gespeichert);
    // Overwrites the leading zero with the final byte count, so it must come after every record.
    s.I32An(0, static_cast<std::int32_t>(s.Groesse()));
    return s.Abgeben();
}

} // namespace

// The settings file is read as the window reads it, and never written.
TEST_F(Cli, EinstellungAusDerDatei) {
    // Standard values with arrow colour 9, so success shows as xgdown009 in the site. The stored
    // name ends in a single byte, while the command line passes its UTF-8 form without
    // StandardPraefix.
    Einstellung weiss;
    AufStandardSetzen(weiss);
    weiss.Pfeilfarbe = 9;
    weiss.Bezeichnung = std::string(StandardPraefix) + "Wei\xDF";

    struct Fall {
        const char* name;
        std::string datei;
        std::string inhalt;
        std::vector<std::string> argumente;
    };
    // The current record carries no name and is used without --einstellung.
    Einstelldateiinhalt neu;
    neu.aktuell = weiss;
    neu.aktuell.Bezeichnung.clear();
    const Fall faelle[] = {
        {"aktueller Satz der Datei",
         "atntOptions2.dat",
         EinstelldateiBauen(neu),
         {"erstellen", "kw"}},
        {"gespeicherter Satz der alten Datei",
         "atntOptions.dat",
         AlteEinstelldatei(weiss),
         {"erstellen", "kw", "--einstellung", "Wei\xC3\x9F"}},
    };
    // Both files are removed before each case so only one format is present. Each case then checks
    // the arrow picture, that the file is unchanged byte for byte, and that reading the old file
    // created no new one.
    for (const auto& fall : faelle) {
        fs::remove(Seiten() / "atntOptions2.dat");
        fs::remove(Seiten() / "atntOptions.dat");
        ASSERT_TRUE(dateien::Schreiben(Seiten() / fall.datei, fall.inhalt));

        auto lauf = Aufrufen(fall.argumente);
        ASSERT_EQ(lauf.status, 0) << fall.name << ": " << lauf.fehler;
        EXPECT_TRUE(dateien::IstNormaleDatei(Ausgabe() / "kw" / "xgdown009.gif")) << fall.name;
        EXPECT_FALSE(fs::exists(Ausgabe() / "kw" / "xgdown001.gif")) << fall.name;
        EXPECT_EQ(dateien::Lesen(Seiten() / fall.datei), fall.inhalt) << fall.name;
        if (fall.datei != "atntOptions2.dat") {
            EXPECT_FALSE(fs::exists(Seiten() / "atntOptions2.dat")) << fall.name;
        }
    }
}

TEST_F(Cli, Fehlschlaege) {
    // The third translation has Genesis 5 empty and its own file name.
    BibelSchreiben(Bibeln(), "kaputt", "Kaputt", "BibleForHtmlZZ.dat", 1,
                   kanon::Kapitelnummer(1, 5));
    struct Fall {
        const char* name;
        std::vector<std::string> argumente;
        std::string fehler;
    };
    // Kuerzel lookup is case-sensitive. The damaged-file message keeps \r\n inside and ends with a
    // single \n.
    const Fall faelle[] = {
        {"unbekanntes Kuerzel (Gross/klein zaehlt)",
         {"erstellen", "KW"},
         "Eine Bibelübersetzung mit dem Kürzel \"KW\" ist nicht installiert!\n"},
        {"unbekannte Einstellung",
         {"erstellen", "kw", "--einstellung", "z.B.: Lila"},
         "Eine gespeicherte Einstellung \"z.B.: Lila\" gibt es nicht!\n"},
        {"beschaedigte Datei",
         {"erstellen", "kaputt"},
         "BibleForHtmlZZ.dat\r\n\r\nDie markierte Bibeltextdatei ist beschädigt!\r\n"
         "Die Vezevaza-Dirir konnte nicht erstellt werden.\n"},
    };
    // Each failure must give status 1, the exact error text and nothing on standard output.
    for (const auto& fall : faelle) {
        auto lauf = Aufrufen(fall.argumente);
        EXPECT_EQ(lauf.status, 1) << fall.name;
        EXPECT_EQ(lauf.fehler, fall.fehler) << fall.name;
        EXPECT_EQ(lauf.aus, "") << fall.name;
    }
    // The damaged run stopped at Genesis 5 and kept what it had written.
    EXPECT_TRUE(dateien::IstNormaleDatei(Ausgabe() / "kaputt" / "1mos4.html"));
    EXPECT_FALSE(fs::exists(Ausgabe() / "kaputt" / "1mos5.html"));
    EXPECT_FALSE(fs::exists(Ausgabe() / "kaputt" / "uebersicht.html"));
}

// The installation check runs before any page is written. The missing picture is reported under a
// path placeholder with backslashes.
TEST_F(Cli, InstallationspruefungZuerst) {
    fs::remove(programm_ / "System" / "Bilder" / "mark077.gif");
    auto lauf = Aufrufen({"erstellen", "kw"});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.fehler, "[Programmpfad]\\System\\Bilder\\mark077.gif\r\n"
                           "Die Datei ist nicht vorhanden!\r\n\r\n"
                           "Sie können das Problem nur durch eine Neuinstallation des "
                           "Programms beheben.\n");
    EXPECT_EQ(lauf.aus, "");
    EXPECT_FALSE(fs::exists(Ausgabe() / "kw" / "matt1.html"));
}

TEST_F(Cli, FalscherAufruf) {
    // Covers a missing command or kuerzel, an option without its value, an extra positional
    // argument, an unknown option, and contradicting or repeated flags, even with another flag
    // between them. It also covers an extra argument to liste, an unknown command and --programm
    // without a value.
    const std::vector<std::vector<std::string>> faelle = {
        {},
        {"erstellen"},
        {"erstellen", "kw", "--einstellung"},
        {"erstellen", "kw", "nt"},
        {"erstellen", "kw", "--unbekannt"},
        {"erstellen", "kw", "--mobil", "--ohne-mobil"},
        {"erstellen", "kw", "--mobil", "--mobil"},
        {"erstellen", "kw", "--suche", "--mobil", "--ohne-suche"},
        {"liste", "mehr"},
        {"loeschen"},
        {"--programm"},
    };
    // Starten runs without the folder options, so getting status 2 rather than 1 shows the
    // arguments are checked before the installation.
    for (const auto& argumente : faelle) {
        auto lauf = Starten(ordner_, argumente);
        std::string text;
        for (const auto& a : argumente) text += a + " ";
        EXPECT_EQ(lauf.status, 2) << text;
        EXPECT_NE(lauf.fehler.find("Aufruf:"), std::string::npos) << text;
        EXPECT_EQ(lauf.aus, "") << text;
    }
}

// The site options: the user's stored choice unless a flag says otherwise for the run. The
// store is only read, and a store that cannot be read means "off".
TEST_F(Cli, Websitezusaetze) {
    // The store lies under the test folder. The text in an holds an unrelated Data section before
    // Websitezusaetze, so the reader must find the section among others.
    const auto speicher = ordner_ / "config" / "Verskontor" / "Verskontor.conf";
    const std::string an = "[Data]\nDataPath=/opt/\n\n[Websitezusaetze]\nMobil=true\n";
    struct Fall {
        const char* name;
        std::optional<std::string> gespeichert;
        std::vector<std::string> argumente;
        bool mobil;
        bool suche = false;
    };
    // Each flag overrides only its own option: --mobil leaves a stored Suche on, and --ohne-suche
    // leaves a stored Mobil on. Flags may also come before the kuerzel.
    const Fall faelle[] = {
        {"nichts gespeichert", std::nullopt, {"erstellen", "kw"}, false},
        {"gespeichert an", an, {"erstellen", "kw"}, true},
        {"gespeichert aus", "[Websitezusaetze]\nMobil=false\n", {"erstellen", "kw"}, false},
        {"unlesbarer Speicher", std::string("\xFF\xFE\x00[", 4), {"erstellen", "kw"}, false},
        {"--ohne-mobil gegen gespeichert an", an, {"erstellen", "kw", "--ohne-mobil"}, false},
        {"--mobil ohne Speicher", std::nullopt, {"erstellen", "kw", "--mobil"}, true},
        {"--mobil vor dem Kuerzel", std::nullopt, {"erstellen", "--mobil", "kw"}, true},
        {"Suche gespeichert an, Mobil per Schalter",
         "[Websitezusaetze]\nSuche=true\n",
         {"erstellen", "kw", "--mobil"},
         true,
         true},
        {"--ohne-suche gegen gespeichert an",
         "[Websitezusaetze]\nSuche=true\nMobil=true\n",
         {"erstellen", "kw", "--ohne-suche"},
         true,
         false},
        {"--suche ohne Speicher", std::nullopt, {"erstellen", "kw", "--suche"}, false, true},
    };
    // The config folder is cleared before each case so no store carries over.
    for (const auto& fall : faelle) {
        fs::remove_all(ordner_ / "config");
        if (fall.gespeichert) {
            fs::create_directories(speicher.parent_path());
            ASSERT_TRUE(dateien::Schreiben(speicher, *fall.gespeichert));
        }
        auto lauf = Aufrufen(fall.argumente);
        ASSERT_EQ(lauf.status, 0) << fall.name << ": " << lauf.fehler;
        // Mobil shows as a viewport meta tag and Suche as a link to suche.html, and both the
        // chapter page and the overview are checked.
        for (const char* seite : {"matt2.html", "uebersicht.html"}) {
            const auto text = dateien::Lesen(Ausgabe() / "kw" / seite).value_or("");
            EXPECT_EQ(text.find("<meta name=\"viewport\"") != std::string::npos, fall.mobil)
                << fall.name << ": " << seite;
            EXPECT_EQ(text.find("\"suche.html\"") != std::string::npos, fall.suche)
                << fall.name << ": " << seite;
        }
        // A store that was present must be unchanged, and when there was none the run must not
        // have created the config folder.
        if (fall.gespeichert)
            EXPECT_EQ(dateien::Lesen(speicher), fall.gespeichert) << fall.name;
        else
            EXPECT_FALSE(fs::exists(ordner_ / "config")) << fall.name;
    }
}
