// Odd names end to end: translations whose Kuerzel and Listenname hold umlauts, blanks,
// quotes, "&" or signs of the cp1252 range 128-159; settings names with umlauts; program
// and output folders with blanks and umlauts. The data file and the settings file hold
// cp1252 bytes; folder names and everything the command line prints are UTF-8.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../core/testbibel.h"
#include "../core/testordner.h"
#include "bibeldatei.h"
#include "cp1252.h"
#include "dateien.h"
#include "einstellung.h"
#include "einstellungladen.h"
#include "einstellungsliste.h"
#include "erstellung.h"
#include "haertung.h"
#include "ordner.h"

namespace fs = std::filesystem;
using namespace verskontor;

namespace {

struct Namensfall {
    const char* name;
    std::string kuerzel;    // cp1252
    std::string listenname; // cp1252
    std::string dateiname;  // cp1252; the file system holds it as UTF-8
    std::string kuerzelUtf8;
    std::string titelteil; // "Bibel " + Kuerzel in upper case, as the page title holds it
};

// Sorted by Dateiname, as the catalogue lists them: a name with an umlaut after the plain
// letters.
const std::vector<Namensfall>& Namensfaelle() {
    static const std::vector<Namensfall> faelle = {
        {"Und-Zeichen und spitze Klammern", "a&b", "Alt & Neu <Test>", "BibleForHtmlA.dat", "a&b",
         "Bibel A&B "},
        {"Blanks", "neue welt", "  Neue Welt (2024)  ", "BibleForHtmlB.dat", "neue welt",
         "Bibel NEUE WELT "},
        {"Anfuehrungszeichen", "\"gut\" o'k", "Die \"gute\" Nachricht", "BibleForHtmlC.dat",
         "\"gut\" o'k", "Bibel \"GUT\" O'K "},
        {"Umlaute",
         "\xFC"
         "bers\xE4",
         "\xDC"
         "bersetzung f\xFCr K\xF6ln (\xDF)",
         "BibleForHtmlD.dat", "übersä", "Bibel &Uuml;BERS&Auml; "},
        {"Zeichen 128 bis 159", "\x84x\x93\x80", "\x84Z\x93itate\x94 f\xFCr 5 \x80",
         "BibleForHtmlE.dat", "„x“€", "Bibel \x84X\x93\x80 "},
        {"Umlaut im Dateinamen", "\xE4", "\xC4hren", "BibleForHtml\xC4hre.dat", "ä",
         "Bibel &Auml; "},
    };
    return faelle;
}

Bibeltextdaten NamensKopf(const Namensfall& fall) {
    auto kopf = test::TestbibelKopf(fall.kuerzel, 2);
    kopf.Listenname = fall.listenname;
    kopf.Dateiname = fall.dateiname;
    kopf.Uebersetzungsname = fall.listenname;
    return kopf;
}

// Program and data folders whose paths hold blanks, umlauts, "&" and a quote.
struct Namenswerkstatt {
    test::TestOrdner tmp;
    fs::path programm = tmp / "Programme mit Blank" / "Verskontor Ä";
    fs::path daten = tmp / "Eigene Dateien" / "Ärger & Öl 'x'";
    Ordner ordner;

    Namenswerkstatt() {
        fs::create_directories(programm);
        fs::create_directories(daten);
        ordner = OrdnerEinrichten(programm, daten);
        if (!test::KleineInstallation(ordner)) ADD_FAILURE() << "Installation nicht angelegt";
        for (const auto& fall : Namensfaelle())
            test::TestbibelSchreiben(ordner.BibelnPfad, NamensKopf(fall),
                                     test::TestbibelStandardtext);
    }
    test::Prozesslauf Cli(std::vector<std::string> argumente) const {
        argumente.insert(argumente.begin(),
                         {"--programm", programm.string(), "--daten", daten.string()});
        return test::CliStarten(tmp.Pfad(), argumente);
    }
};

} // namespace

TEST(Namen, UebersetzungenMitUngewoehnlichenNamenDurchKatalogUndErstellung) {
    Namenswerkstatt w;
    auto katalog = BibeltextdatenErmitteln(w.ordner.BibelnPfad, w.ordner.Ausgabepfad);
    ASSERT_EQ(katalog.size(), Namensfaelle().size());
    for (std::size_t i = 0; i < katalog.size(); ++i) {
        const auto& fall = Namensfaelle()[i];
        const auto& bibel = katalog[i];
        EXPECT_EQ(bibel, NamensKopf(fall)) << fall.name;
        // The catalogue made the output folder under the UTF-8 form of the Kuerzel.
        const auto site = w.ordner.Ausgabepfad / fs::path(fall.kuerzelUtf8);
        EXPECT_EQ(Bibelordner(w.ordner, bibel), site) << fall.name;
        EXPECT_TRUE(fs::is_directory(site)) << fall.name;

        auto ergebnis = ErstellungAusfuehren(w.ordner, bibel, {}, {});
        EXPECT_TRUE(ergebnis.Vollstaendig()) << fall.name;
        const auto seite = dateien::Lesen(site / "matt1.html").value_or("");
        EXPECT_NE(seite.find("<title>" + fall.titelteil + "Matth&auml;us 1</title>"),
                  std::string::npos)
            << fall.name;
        EXPECT_TRUE(dateien::IstNormaleDatei(site / "uebersicht.html")) << fall.name;
    }
}

TEST(Namen, KommandozeileListetUndErstelltInUtf8) {
    Namenswerkstatt w;
    auto liste = w.Cli({"liste"});
    EXPECT_EQ(liste.status, 0) << liste.fehler;
    std::string erwartet;
    for (const auto& fall : Namensfaelle())
        erwartet += fall.kuerzelUtf8 + "\t" + Cp1252ZuUtf8(fall.listenname) + "\t" +
                    Cp1252ZuUtf8(fall.dateiname) + "\n";
    EXPECT_EQ(liste.aus, erwartet);

    for (const auto& fall : Namensfaelle()) {
        auto lauf = w.Cli({"erstellen", fall.kuerzelUtf8});
        EXPECT_EQ(lauf.status, 0) << fall.name << ": " << lauf.fehler;
        const auto site = w.ordner.Ausgabepfad / fs::path(fall.kuerzelUtf8);
        EXPECT_EQ(lauf.aus, site.string() + "\n") << fall.name;
        EXPECT_TRUE(dateien::IstNormaleDatei(site / "offe22.html")) << fall.name;
    }
}

TEST(Namen, EinstellungsnamenMitUmlautenUeberDateiUndKommandozeile) {
    Namenswerkstatt w;
    const std::string namen[] = {
        "Gr\xFCn & \"Blau\" f\xFCr K\xF6ln",
        "\xC4rger mit \xD6l",
        "Stra\xDF"
        "e \x84zitiert\x93",
    };
    auto liste = Einstellungsliste::MitVoreinstellungen();
    std::int16_t farbe = 20;
    for (const auto& name : namen) {
        liste.Aktuell().Hintergrundfarbe = ++farbe;
        ASSERT_TRUE(liste.SpeichernUnter(name));
    }
    ASSERT_TRUE(EinstellungSpeichern(w.ordner.SeitenPfad, liste));

    auto geladen = EinstellungLaden(w.ordner.SeitenPfad, false);
    ASSERT_EQ(geladen.herkunft, Ladeergebnis::Herkunft::Datei);
    EXPECT_EQ(geladen.liste.SichtbareNamen(), liste.SichtbareNamen());
    EXPECT_EQ(geladen.liste.Einstellungen(), liste.Einstellungen());
    // Umlauts sort beside their base letters: "Ärger" among the A's, before "Grün".
    const auto sichtbar = geladen.liste.SichtbareNamen();
    auto stelle = [&sichtbar](const std::string& name) {
        return std::find(sichtbar.begin(), sichtbar.end(), name) - sichtbar.begin();
    };
    EXPECT_LT(stelle(namen[1]), stelle(namen[0]));
    EXPECT_LT(stelle(namen[0]), stelle(namen[2]));

    // The command line finds each record by its UTF-8 name and creates with it.
    farbe = 20;
    for (const auto& name : namen) {
        auto lauf = w.Cli({"erstellen", "a&b", "--einstellung", Cp1252ZuUtf8(name)});
        EXPECT_EQ(lauf.status, 0) << Cp1252ZuUtf8(name) << ": " << lauf.fehler;
        char bild[32];
        std::snprintf(bild, std::size(bild), "xmark%03daus.gif", ++farbe);
        EXPECT_TRUE(dateien::IstNormaleDatei(w.ordner.Ausgabepfad / "a&b" / bild))
            << Cp1252ZuUtf8(name);
    }
    // It read the settings file and did not write it.
    EXPECT_EQ(EinstellungLaden(w.ordner.SeitenPfad, false).liste.Einstellungen(),
              liste.Einstellungen());
}
