// Whole sites made with the staged templates and images, with every link option on (one site
// also with the site option "mobil", two with the search page): every local href, src and
// form action of every page resolves to a file of the site, and every fragment to an anchor
// of its target page. The user's own start, privacy and frameset pages lie outside the site
// on purpose ("../../index.html" …) and are the only links exempt. With the search page,
// every part the index directory names is there, and every verse of the index leads to its
// chapter page and an anchor that carries the verse mark.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "../core/testbibel.h"
#include "../core/testordner.h"
#include "../generate/jswerte.h"
#include "bibeldatei.h"
#include "dateien.h"
#include "einstellung.h"
#include "erstellung.h"
#include "htmlverweise.h"
#include "importauftrag.h"
#include "vorschlag.h"
#include "kanon.h"
#include "kapitelseite.h"
#include "ordner.h"
#include "suchindex.h"

namespace fs = std::filesystem;
using namespace verskontor;

namespace {

const fs::path Programmordner = VERSKONTOR_PROGRAMMORDNER;

// A chapter in every form the markup knows, so that the anchors of a page are varied:
// headings (also two in a row and one right before a verse), ranges "n-m", an Anschluss
// ("*n /#" joined to the next verse), a text line without number, empty lines, and text
// with umlauts, "&" and angle brackets. Every verse number of the canon gets its anchor.
std::string VielfaeltigerText(int kapitelnummer) {
    const int verse = kanon::VersAnzahl(kapitelnummer);
    std::string text = "\x06"
                       "Anfang " +
                       std::to_string(kapitelnummer) + "\x05 \r\n";
    auto zeile = [&text](const std::string& z) { text += z + "\r\n"; };
    int v = 1;
    while (v <= verse) {
        const auto nr = std::to_string(v);
        if (v % 10 == 1 && v > 1) {
            zeile("\x06\xDC"
                  "berschrift vor " +
                  nr + "\x05 ");
            if (v % 20 == 1)
                zeile("\x06Zweite \xDC"
                      "berschrift\x05 ");
        }
        if (v % 10 == 4 && v + 2 <= verse) {
            zeile("*" + nr + "-" + std::to_string(v + 2) + " Bereich {kursiv} Gr\xFC\xDF & <b># ");
            v += 3;
        } else if (v % 10 == 7 && v + 1 <= verse) {
            zeile("*" + nr + " /# ");
            zeile("*" + std::to_string(v + 1) + " Anschluss an " + nr + "# ");
            v += 2;
        } else {
            zeile("*" + nr + " Vers " + nr + " aa//bb# ");
            ++v;
        }
        if (v == 6) {
            zeile("Zwischentext ohne Nummer# Anmerkung");
            zeile("");
        }
    }
    return text;
}

// Every link option on, every scrollbar colour set.
Einstellung AllesAn(std::int16_t pfeilfarbe, std::int16_t gross) {
    Einstellung e;
    AufStandardSetzen(e);
    e.StartseiteLink = 1;
    e.StartseiteDatei = "../../index.html";
    e.StartseiteFenster = 0;
    e.DatenschutzLink = 1;
    e.DatenschutzDatei = "../../datenschutz.html";
    e.DatenschutzFenster = 3;
    e.FramesetNachladen = 1;
    e.FramesetDatei = "../../rahmen.html";
    for (auto* feld : {&e.SbGrundfarbe, &e.Sb3DLinie1, &e.SbPfeilfarbe, &e.Sb3DLinie4, &e.SbFace,
                       &e.Sb3DLinie2, &e.Sb3DLinie3, &e.SbHintergrund})
        *feld = 11;
    e.Pfeilfarbe = pfeilfarbe;
    e.SchriftGross = gross;
    e.Hintergrundfarbe = 140;
    e.Versmarkierungsfarbe = 12;
    return e;
}

bool IstFremdeAdresse(const std::string& verweis) {
    for (std::string_view schema : {"http:", "https:", "mailto:", "javascript:"})
        if (verweis.starts_with(schema)) return true;
    return false;
}

struct Seitenfehler {
    std::vector<std::string> meldungen;
    void operator()(const std::string& seite, const std::string& was) {
        if (meldungen.size() < 40) meldungen.push_back(seite + ": " + was);
    }
};

// Checks every page of the site; returns the names of the chapter pages the overview
// links to.
std::set<std::string> SitePruefen(const fs::path& site, const Einstellung& e,
                                  Seitenfehler& fehler) {
    std::map<std::string, test::Seitenverweise> seiten;
    for (const auto& name : dateien::DateienPassend(site, "", ".html"))
        seiten[name] = test::VerweiseLesen(dateien::Lesen(site / name).value_or(""));

    const std::set<std::string> eigeneZiele = {e.StartseiteDatei, e.DatenschutzDatei};
    std::set<std::string> vonDerUebersicht;
    for (const auto& [name, seite] : seiten) {
        for (const auto& verweis : seite.verweise) {
            if (IstFremdeAdresse(verweis) || eigeneZiele.contains(verweis)) continue;
            const auto raute = verweis.find('#');
            const std::string datei = verweis.substr(0, raute);
            const std::string fragment =
                raute == std::string::npos ? std::string() : verweis.substr(raute + 1);
            const std::string ziel = datei.empty() ? name : datei;
            // The search page's own folder lies inside the site.
            const bool imSuchordner = datei.starts_with(std::string(SuchordnerName) + "/") &&
                                      datei.find("..") == std::string::npos;
            if ((datei.find('/') != std::string::npos && !imSuchordner) ||
                datei.find('\\') != std::string::npos) {
                fehler(name, "Verweis aus dem Ordner hinaus: " + verweis);
                continue;
            }
            if (!datei.empty() && !dateien::IstNormaleDatei(site / datei)) {
                fehler(name, "Ziel fehlt: " + verweis);
                continue;
            }
            if (name == "uebersicht.html" && datei != name && datei.ends_with(".html") &&
                datei != SuchseiteDateiname)
                vonDerUebersicht.insert(datei);
            if (raute == std::string::npos) continue;
            auto zielseite = seiten.find(ziel);
            if (zielseite == seiten.end()) {
                fehler(name, "Sprungmarke in einer Nicht-Seite: " + verweis);
                continue;
            }
            if (!zielseite->second.anker.contains(fragment)) {
                fehler(name, "Sprungmarke fehlt: " + verweis);
                continue;
            }
            // The verse-mark script of the target swaps the image "vers" + fragment for
            // every fragment that begins with a digit 1-9.
            if (!fragment.empty() && fragment[0] >= '1' && fragment[0] <= '9' &&
                !zielseite->second.bildnamen.contains("vers" + fragment))
                fehler(name, "Versbild fehlt zu: " + verweis);
        }
    }
    return vonDerUebersicht;
}

// The search index of a site: every part its directory names exists and reads as a script
// call, and every verse leads to an existing chapter page and an anchor with a verse image.
// The number of verses checked.
std::size_t SuchindexPruefen(const fs::path& site, Seitenfehler& fehler) {
    const fs::path ordner = site / SuchordnerName;
    auto lesen = [&](const std::string& name, std::string_view funktion) {
        auto argumente = test::JsLeser(dateien::Lesen(ordner / name).value_or("")).Aufruf(funktion);
        if (!argumente || argumente->empty()) {
            fehler(name, "kein lesbarer Aufruf " + std::string(funktion));
            return std::vector<test::JsWert>{};
        }
        return *argumente;
    };
    const auto verzeichnis = lesen("index.js", "Suchindex.verzeichnis");
    if (verzeichnis.empty()) return 0;
    const auto& v = verzeichnis[0].objekt;
    for (std::size_t n = 0; n < v.at("woerter").liste.size(); ++n)
        lesen("w" + std::to_string(n) + ".js", "Suchindex.woerter");
    const auto& buecher = v.at("buecher").liste;
    std::map<std::string, test::Seitenverweise> seiten;
    std::size_t vers = 0;
    for (std::size_t n = 0; n < v.at("texte").liste.size(); ++n) {
        const auto teil = lesen("t" + std::to_string(n) + ".js", "Suchindex.texte");
        if (teil.size() != 2) continue;
        for (const auto& eintrag : teil[1].liste) {
            std::size_t b = 0;
            while (b + 1 < buecher.size() &&
                   buecher[b + 1].liste[3].zahl <= static_cast<double>(vers))
                ++b;
            const auto& e = eintrag.liste;
            const std::string anker = e.size() > 3 ? e[3].text : e[1].text;
            const std::string seite =
                buecher[b].liste[2].text + std::to_string(static_cast<int>(e[0].zahl)) + ".html";
            ++vers;
            if (!seiten.contains(seite)) {
                const auto text = dateien::Lesen(site / seite);
                if (!text) {
                    fehler("suche", "Seite eines Verses fehlt: " + seite);
                    continue;
                }
                seiten[seite] = test::VerweiseLesen(*text);
            }
            // A heading after the last verse of its chapter leads to the page itself.
            if (anker.empty() && e[1].text.empty()) continue;
            if (!seiten[seite].anker.contains(anker) ||
                !seiten[seite].bildnamen.contains("vers" + anker))
                fehler("suche", "Vers ohne Sprungmarke: " + seite + "#" + anker);
        }
    }
    if (static_cast<double>(vers) != v.at("verse").zahl) fehler("index.js", "Versanzahl");
    return vers;
}

// Names of the book anchors "b…" of a page, as numbers.
std::set<int> Buchanker(const fs::path& seite) {
    std::set<int> buecher;
    for (const auto& anker : test::VerweiseLesen(dateien::Lesen(seite).value_or("")).anker)
        if (anker.size() > 1 && anker[0] == 'b' &&
            anker.find_first_not_of("0123456789", 1) == std::string::npos)
            buecher.insert(std::stoi(anker.substr(1)));
    return buecher;
}

struct Sitefall {
    const char* name;
    std::int32_t umfang;
    bool standarduebersetzung; // the installed World English Bible instead of a test file
    std::int16_t pfeilfarbe;
    std::int16_t gross;
    Websitezusaetze zusaetze;
    bool utf8 = false; // the Hebrew test Bible, declared UTF-8
    // A partial text imported from this fixture (below fixtures/import): its missing
    // chapters have pages of their own, and the search has nothing of them.
    const char* teiltext = nullptr;
};

void PrintTo(const Sitefall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Verweise : public ::testing::TestWithParam<Sitefall> {};

} // namespace

TEST_P(Verweise, JederLokaleVerweisTrifftEineDateiUndEineMarke) {
    const auto& fall = GetParam();
    if (!fs::exists(Programmordner / "System" / "Seiten" / "übersichtnt01.dat") ||
        !fs::exists(Programmordner / "System" / "Bilder" / "mark140.gif"))
        GTEST_SKIP() << "Die Installation unter " << Programmordner
                     << " ist nicht bereitgestellt (Ziel daten).";

    test::TestOrdner tmp;
    Ordner ordner = OrdnerBerechnen(Programmordner, tmp / "daten");
    fs::create_directories(ordner.Ausgabepfad);
    Bibeltextdaten bibel;
    if (fall.standarduebersetzung) {
        auto katalog = BibeltextdatenErmitteln(ordner.BibelnPfad, ordner.Ausgabepfad);
        auto web = std::find_if(katalog.begin(), katalog.end(), [](const Bibeltextdaten& b) {
            return b.Dateiname == "BibleForHtmlWEB.dat";
        });
        if (web == katalog.end())
            GTEST_SKIP() << "BibleForHtmlWEB.dat ist nicht installiert (Ziel "
                            "standarduebersetzung, braucht bibledit-data).";
        bibel = *web;
    } else if (fall.teiltext) {
        ordner.BibelnPfad = tmp / "bibeln";
        const std::string quelle = std::string(VERSKONTOR_FIXTURES) + "/import/" + fall.teiltext;
        import::Importauftrag auftrag;
        auftrag.format = import::QuellenErkennen({quelle}).Wert();
        auftrag.quellen = {quelle};
        const auto import = import::Importieren(auftrag);
        ASSERT_TRUE(import) << import.Grund();
        fs::create_directories(ordner.BibelnPfad);
        ASSERT_FALSE(import::DatendateiAblegen(ordner.BibelnPfad / import.Wert().angaben.dateiname,
                                               import.Wert().datei.bytes));
        bibel = import.Wert().datei.kopf;
        ASSERT_EQ(bibel.Umfang, fall.umfang);
    } else if (fall.utf8) {
        ordner.BibelnPfad = tmp / "bibeln";
        const auto hebraeisch = test::HebraeischeTestbibel();
        bibel = hebraeisch.kopf;
        bibel.Umfang = fall.umfang;
        test::TestbibelSchreiben(ordner.BibelnPfad, bibel,
                                 [&](int n) { return test::SchrifttestText(hebraeisch, n); });
    } else {
        ordner.BibelnPfad = tmp / "bibeln";
        bibel = test::TestbibelKopf("kw", fall.umfang);
        test::TestbibelSchreiben(ordner.BibelnPfad, bibel, VielfaeltigerText);
    }
    const auto e = AllesAn(fall.pfeilfarbe, fall.gross);

    const auto ergebnis = ErstellungAusfuehren(ordner, bibel, e, {}, fall.zusaetze);
    ASSERT_TRUE(ergebnis.Vollstaendig());
    EXPECT_TRUE(ergebnis.uebersprungen.empty());
    const auto site = Bibelordner(ordner, bibel);

    Seitenfehler fehler;
    const auto verlinkt = SitePruefen(site, e, fehler);
    EXPECT_TRUE(fehler.meldungen.empty()) << ::testing::PrintToString(fehler.meldungen);

    // Every chapter page of the run is reached from the overview, and the overview has an
    // anchor for exactly the books of the site.
    const int erstesBuch = fall.umfang == 1 ? 1 : kanon::ErstesNtBuch;
    std::set<std::string> kapitelseiten;
    std::set<int> buecher;
    for (int buch = erstesBuch; buch <= kanon::AnzahlBuecher; ++buch) {
        buecher.insert(buch);
        for (int kapitel = 1; kapitel <= kanon::KapitelAnzahl(buch); ++kapitel)
            kapitelseiten.insert(kanon::KapitelDateiname(buch, kapitel));
    }
    EXPECT_EQ(verlinkt, kapitelseiten);
    EXPECT_EQ(Buchanker(site / "uebersicht.html"), buecher);
    EXPECT_EQ(dateien::DateienPassend(site, "", ".html").size(),
              kapitelseiten.size() + (fall.zusaetze.suche ? 2 : 1));
    if (fall.teiltext) {
        // Matthew 1 is in neither partial text.
        const auto seite = dateien::Lesen(site / kanon::KapitelDateiname(40, 1)).value_or("");
        const auto hinweis = bibel.TexteInUtf8()
                                 ? std::string(HinweisFehlendesKapitel)
                                 : "Dieses Kapitel ist in dieser &Uuml;bersetzung nicht enthalten.";
        EXPECT_NE(seite.find(hinweis), std::string::npos) << seite;
        EXPECT_NE(seite.find("Matth"), std::string::npos);
    }
    if (fall.zusaetze.suche) {
        Seitenfehler indexfehler;
        // A partial text has a few verses; every one leads to a page with its verse.
        EXPECT_GT(SuchindexPruefen(site, indexfehler), fall.teiltext ? 0 : kapitelseiten.size());
        EXPECT_TRUE(indexfehler.meldungen.empty())
            << ::testing::PrintToString(indexfehler.meldungen);
    }
    // The script the pages load is there and sends the browser to the user's frameset.
    EXPECT_NE(dateien::Lesen(site / "framesetnachladen.js").value_or("").find(e.FramesetDatei),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Sites, Verweise,
    ::testing::Values(
        Sitefall{"GanzeBibelSchwarz", 1, false, 1, 0, {}},
        Sitefall{"GanzeBibelWeissGross", 1, false, 9, 1, {}},
        Sitefall{"NeuesTestament", 2, false, 9, 0, {}},
        Sitefall{"WorldEnglishBible", 1, true, 1, 1, {}},
        Sitefall{"NeuesTestamentMobil", 2, false, 1, 1, {.mobil = true}},
        Sitefall{"Utf8Hebraeisch", 1, false, 9, 0, {}, true},
        Sitefall{"GanzeBibelMitSuche", 1, false, 9, 0, {.suche = true}},
        Sitefall{"NeuesTestamentMobilMitSuche", 2, false, 1, 1, {.mobil = true, .suche = true}},
        Sitefall{"AltesTestamentHebraeischTeiltext", 1, false, 9, 0, {.suche = true}, false,
                 "teil/obadja_hebraeisch.xml"},
        Sitefall{"DreiBuecherNeuesTestament", 2, false, 1, 1, {.mobil = true, .suche = true},
                 false, "teil/drei_nt"}),
    [](const ::testing::TestParamInfo<Sitefall>& fall) { return std::string(fall.param.name); });
