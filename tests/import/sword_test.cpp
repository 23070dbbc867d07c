// SWORD modules through libsword, with Debian's modules: each becomes a data file that the
// catalogue lists, whose 1189 chapters hold text and whose site shows John 3:16; the list of
// installed modules marks a locked one.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "bibeldatei.h"
#include "dateien.h"
#include "einstellung.h"
#include "erstellung.h"
#include "importauftrag.h"
#include "ordner.h"
#include "sword.h"
#include "swordtest.h"
#include "testordner.h"
#include "textaufbereitung.h"

namespace verskontor::import::test {
namespace {

namespace fs = std::filesystem;

struct Modul {
    const char* name;
    const char* kuerzel;       // proposed from Abbreviation
    const char* versifikation; // as libsword names it
    const char* johannes3_16;  // words of the verse on the page
    const char* offenbarung22_21; // the verse line as the module's plain text gives it
};

constexpr Modul Module[] = {
    {"engKJV2006eb", "KJV", "KJV",
     "For God so loved the world, that he gave his only begotten Son",
     "*21 The grace of our Lord Jesus Christ {be} with you all. Amen.# "},
    {"engWEB2015eb", "WEB", "NRSVA", "For God so loved the world, that he gave his only born Son",
     "*21 The grace of the Lord Jesus Christ be with all the saints. Amen.# "},
    {"spaRV1909eb", "RV1909", "KJV", "Porque de tal manera",
     "*21 La gracia de nuestro Se\xF1or Jesucristo sea con todos vosotros. Am\xE9n.# "},
};

TEST(Sword, DebianModuleWerdenWebsites) {
    const fs::path programm = VERSKONTOR_PROGRAMMORDNER;
    verskontor::test::TestOrdner daten;
    const auto ordner = OrdnerEinrichten(programm, daten.Pfad());
    Einstellung einstellung;
    AufStandardSetzen(einstellung);
    for (const auto& modul : Module) {
        SCOPED_TRACE(modul.name);
        if (!DebianModulDa(modul.name)) GTEST_SKIP() << modul.name << " ist nicht installiert";

        Importauftrag auftrag;
        auftrag.format = Quellformat::Sword;
        auftrag.quellen = {modul.name};
        const auto import = Importieren(auftrag);
        ASSERT_TRUE(import) << import.Grund();
        const auto& angaben = import.Wert().angaben;
        EXPECT_EQ(angaben.kuerzel, modul.kuerzel);
        // The module's own description, its licence once, and where the text comes from.
        EXPECT_NE(angaben.info.find("|Public Domain|Aus dem SWORD-Modul " +
                                    std::string(modul.name) + " (Version "),
                  std::string::npos)
            << angaben.info;
        EXPECT_FALSE(angaben.nurNeuesTestament);
        const auto& bericht = import.Wert().bericht;
        ASSERT_TRUE(bericht.modul);
        EXPECT_EQ(bericht.modul->versifikation, modul.versifikation);
        EXPECT_TRUE(bericht.englischeZaehlung); // Joel 3 chapters: moved onto Joel 4
        EXPECT_EQ(bericht.kapitel, kanon::AnzahlKapitel);
        // The WEB's glossary follows Revelation 22:21 in the module.
        if (std::string_view(modul.name) == "engWEB2015eb") {
            EXPECT_EQ(bericht.ausgelasseneTexte.count("Glossar"), 1u);
        }
        EXPECT_FALSE(DatendateiAblegen(ordner.EigeneBibelnPfad / angaben.dateiname,
                                       import.Wert().datei.bytes));
    }

    // The catalogue of both folders: the program folder's translation and the three.
    const auto katalog = BibeltextdatenErmitteln(ordner);
    for (const auto& modul : Module) {
        SCOPED_TRACE(modul.name);
        const auto eintrag = std::find_if(katalog.begin(), katalog.end(), [&](const auto& b) {
            return b.Kuerzel == modul.kuerzel;
        });
        ASSERT_NE(eintrag, katalog.end());
        EXPECT_EQ(eintrag->Dateiordner, ordner.EigeneBibelnPfad);
        // Only verse text in a verse: the longest verse of these Bibles has some 90 words,
        // the glossary the WEB keeps behind Revelation 17 KB.
        std::size_t laengster = 0;
        std::string letzte;
        for (int k = 1; k <= kanon::AnzahlKapitel; ++k) {
            const auto text = hTextErmitteln(*eintrag, k);
            ASSERT_FALSE(text.empty()) << KapitelBezeichnung(k);
            ASSERT_TRUE(KapitelzeilenErmitteln(text)) << KapitelBezeichnung(k);
            for (std::size_t anfang = 0; anfang < text.size();) {
                auto ende = text.find("\r\n", anfang);
                if (ende == std::string::npos) ende = text.size();
                letzte = text.substr(anfang, ende - anfang);
                laengster = std::max(laengster, letzte.size());
                EXPECT_LE(letzte.size(), 2000u) << KapitelBezeichnung(k);
                anfang = ende + 2;
            }
        }
        EXPECT_EQ(letzte, modul.offenbarung22_21);
        std::printf("%s: längste Zeile %zu Zeichen\n", modul.name, laengster);
        const auto ergebnis = ErstellungAusfuehren(ordner, *eintrag, einstellung, {});
        EXPECT_TRUE(ergebnis.Vollstaendig());
        const auto seite =
            dateien::Lesen(Bibelordner(ordner, *eintrag) / kanon::KapitelDateiname(43, 3));
        ASSERT_TRUE(seite);
        EXPECT_NE(seite->find(modul.johannes3_16), std::string::npos);
    }
}

// A module written for the test, OSIS-marked as Debian's are: a book introduction in the
// first verse's entry, a glossary and a colophon after the end of the book in its last
// verse. None of them reaches a verse; the report counts them.
TEST(Sword, EinleitungGlossarKolophonErreichenKeinenVers) {
    verskontor::test::TestOrdner ordner;
    const auto daten = ordner / "modules" / "texts" / "rawtext" / "ohneverse";
    std::filesystem::create_directories(daten);
    std::filesystem::create_directories(ordner / "mods.d");
    auto gequotet = [](const std::string& text) {
        std::string q = "'";
        for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    const std::string befehl =
        gequotet(VERSKONTOR_SWORDSCHREIBER) + " " + gequotet(daten.string()) + " 'Jude 1:1' " +
        gequotet("<div type=\"introduction\" sID=\"i1\"/>EINLEITUNGSWORT<div type=\"introduction\" "
                 "eID=\"i1\"/>Jude, a servant.") +
        " 'Jude 1:2' 'Mercy to you.' 'Jude 1:3' " +
        gequotet("Beloved. <chapter eID=\"Jude.1\"/><div eID=\"b1\" osisID=\"Jude\" "
                 "type=\"book\"/><div sID=\"g1\" type=\"glossary\"/><title type=\"main\">"
                 "Glossar</title><p>GLOSSARWORT</p><div eID=\"g1\" type=\"glossary\"/>"
                 "<div type=\"colophon\">KOLOPHONWORT</div>");
    ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl;
    std::ofstream(ordner / "mods.d" / "ohneverse.conf")
        << "[OhneVerse]\nDataPath=./modules/texts/rawtext/ohneverse/\nModDrv=RawText\n"
           "SourceType=OSIS\nEncoding=UTF-8\nLang=en\nDescription=Ohne Verse (Test)\n";
    ASSERT_EQ(::setenv("SWORD_PATH", ordner.Pfad().c_str(), 1), 0);
    Importauftrag auftrag;
    auftrag.format = Quellformat::Sword;
    auftrag.quellen = {"OhneVerse"};
    const auto import = Importieren(auftrag);
    ::unsetenv("SWORD_PATH");
    ASSERT_TRUE(import) << import.Grund();
    EXPECT_EQ(KapiteltextAusDaten(import.Wert().datei.bytes, kanon::Kapitelnummer(65, 1)),
              "*1 Jude, a servant.# \r\n*2 Mercy to you.# \r\n*3 Beloved.# ");
    EXPECT_EQ(import.Wert().bericht.ausgelasseneTexte,
              (std::map<std::string, int>{{"Einleitung", 1}, {"Glossar", 1}, {"Kolophon", 1}}));
    EXPECT_EQ(import.Wert().datei.kopf.Sprache(), "en");
}

TEST(Sword, ModullisteUndGesperrtesModul) {
    verskontor::test::TestOrdner ordner;
    SwordBibliothekAnlegen(ordner.Pfad());
    ASSERT_EQ(::setenv("SWORD_PATH", ordner.Pfad().c_str(), 1), 0);
    const auto module = SwordBibelmodule();
    Importauftrag auftrag;
    auftrag.format = Quellformat::Sword;
    auftrag.quellen = {"Gesperrt"};
    const auto import = Importieren(auftrag);
    ::unsetenv("SWORD_PATH");

    // Bible texts only, by name: the commentary is not one.
    std::vector<std::string> namen;
    for (const auto& m : module) namen.push_back(m.name);
    EXPECT_EQ(namen, (std::vector<std::string>{"Gesperrt", "Leer"}));
    ASSERT_FALSE(module.empty());
    EXPECT_TRUE(module[0].verschluesselt);
    EXPECT_EQ(module[0].sprache, "de");
    EXPECT_EQ(module[0].versifikation, "KJV");
    EXPECT_EQ(module[0].beschreibung, "Gesperrt (Test)");
    ASSERT_FALSE(import);
    EXPECT_EQ(import.Grund(), "Das SWORD-Modul „Gesperrt“ ist verschlüsselt; ohne Schlüssel kann "
                              "es nicht übernommen werden.");

    const auto installiert = SwordBibelmodule();
    std::vector<std::string> debian;
    for (const auto& m : installiert)
        if (DebianModulDa(m.name)) debian.push_back(m.name + " " + m.versifikation);
    for (const auto& m : Module) {
        if (!DebianModulDa(m.name)) continue;
        EXPECT_NE(
            std::find(debian.begin(), debian.end(), std::string(m.name) + " " + m.versifikation),
            debian.end());
    }
}

// While a module is read, the rest of the process keeps its standard error: every line
// another thread writes there arrives, through C's stdio as well as straight to the file
// descriptor. The library's own complaints about the damaged module do not.
TEST(Sword, AusgabeDesProzessesBleibtWaehrendDesLesens) {
    verskontor::test::TestOrdner ordner;
    SwordBibliothekAnlegen(ordner / "sword");
    ASSERT_EQ(::setenv("SWORD_PATH", (ordner / "sword").c_str(), 1), 0);
    const auto datei = ordner / "stderr.txt";
    std::fflush(stderr);
    const int vorher = ::dup(STDERR_FILENO);
    const int umgeleitet = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(umgeleitet, 0);
    ::dup2(umgeleitet, STDERR_FILENO);
    ::close(umgeleitet);

    std::atomic<bool> fertig = false;
    int zeilen = 0;
    std::optional<Fehler> fehler;
    {
        std::jthread anderer([&] {
            for (; !fertig || zeilen < 20; ++zeilen) {
                if (zeilen % 2 == 0) {
                    std::fprintf(stderr, "Zeile %d\n", zeilen);
                } else {
                    const auto text = "Zeile " + std::to_string(zeilen) + "\n";
                    [[maybe_unused]] auto n = ::write(STDERR_FILENO, text.data(), text.size());
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        Quelle quelle;
        fehler = SwordLesen("Leer", quelle);
        fertig = true;
    }
    std::fflush(stderr);
    ::dup2(vorher, STDERR_FILENO);
    ::close(vorher);
    ::unsetenv("SWORD_PATH");

    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->grund, "Das SWORD-Modul „Leer“ enthält keinen Bibeltext.");
    std::string erwartet;
    for (int i = 0; i < zeilen; ++i) erwartet += "Zeile " + std::to_string(i) + "\n";
    EXPECT_EQ(dateien::Lesen(datei).value_or(""), erwartet);
}

} // namespace
} // namespace verskontor::import::test
