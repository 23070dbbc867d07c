// The site options: how the store's file is read, the scrollbar rules for today's browsers,
// and the pages with the option "mobil", compared whole against fixtures.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../core/testordner.h"
#include "dateien.h"
#include "einstellung.h"
#include "kapitelseite.h"
#include "markus1.h"
#include "mobilkopf.h"
#include "uebersicht.h"
#include "voreinstellungen.h"
#include "websitezusaetze.h"

namespace fs = std::filesystem;
using namespace verskontor;
using namespace std::string_literals;

namespace {

// Reads a fixture from the VERSKONTOR_FIXTURES tree. If it cannot be read, the test gets a
// non-fatal failure naming the file, and an empty string comes back, so the comparison that
// follows also fails instead of aborting the test.
std::string Fixture(const char* ordner, const char* name) {
    auto inhalt = dateien::Lesen(fs::path(VERSKONTOR_FIXTURES) / ordner / name);
    EXPECT_TRUE(inhalt) << name;
    return inhalt.value_or("");
}

Einstellung Standard() {
    Einstellung e;
    AufStandardSetzen(e);
    return e;
}

// A preset with all but two scrollbar colours set: base SkyBlue, white arrows, the four
// 3D lines Black, SteelBlue, White, SteelBlue.
Einstellung Scrollbarvorgabe() {
    // The loop takes each preset by value, so clearing the name changes only the returned copy and
    // leaves the preset list untouched.
    for (auto e : Voreinstellungen()) {
        if (e.Bezeichnung.ends_with("z.B.: Scrollbar Blau 3D tief")) {
            e.Bezeichnung.clear();
            return e;
        }
    }
    // If no preset name ends with that text, the failure is recorded and the defaults are used, so
    // the remaining checks still run.
    ADD_FAILURE() << "Voreinstellung fehlt";
    return Standard();
}

// Only `mobil` is set; every other option keeps its default value.
constexpr Websitezusaetze Mobil{.mobil = true};

using test::Markus1Text;

Bibeltextdaten Bibel() {
    Bibeltextdaten bibel;
    bibel.Kuerzel = "kw";
    // The name holds characters that HTML treats specially, plus the Latin-1 byte for ü, so the
    // fixture pages show how the builders emit them.
    bibel.Uebersetzungsname = "Das klare Wort & <Trost> f\xFCr alle";
    bibel.Umfang = 1;
    bibel.Info1 = "Titel";
    bibel.Info2 = "Zweite";
    bibel.Info3 = "Dritte";
    bibel.Info4 = "Vierte";
    return bibel;
}

std::string Kapitel(const Einstellung& e, const Websitezusaetze& z) {
    // On failure the reason is printed and an empty page is returned, so callers compare against
    // an empty string rather than reading an error value.
    auto seite = KapitelseiteBauen(41, 1, Markus1Text, Bibel(), e, z);
    EXPECT_TRUE(seite.Ok()) << seite.Grund();
    return seite.Ok() ? seite.Wert() : std::string();
}

std::string Uebersicht(const Einstellung& e, const Websitezusaetze& z) {
    // The overview is built from a template fixture, not generated from scratch like the chapter
    // page.
    return UebersichtBauen(Fixture("site", "uebersicht_vorlage.dat"), Bibel(), e, z);
}

} // namespace

TEST(Websitezusaetze, SpeicherdateiLesen) {
    struct Fall {
        const char* name;
        std::string ini;
        bool mobil;
    };
    // Only the exact key `Mobil` in the exact group `[Websitezusaetze]` counts, and only the value
    // true. That value may be quoted, surrounded by spaces or followed by CR LF. Lines starting
    // with ';', a cut-off value, empty input and binary junk all leave the option off, and when a
    // key repeats, its last value wins.
    const Fall faelle[] = {
        {"wie das Fenster sie schreibt",
         "[Data]\nDataPath=/opt/verskontor/\n\n[Websitezusaetze]\nMobil=true\n", true},
        {"ausgeschaltet", "[Websitezusaetze]\nMobil=false\n", false},
        {"Zeilenenden CR LF, Leerraum, Anfuehrungszeichen",
         "[Websitezusaetze]\r\n  Mobil = \"true\" \r\n", true},
        {"andere Gruppe", "[Data]\nMobil=true\n", false},
        {"Gruppe nur als Teil eines Namens", "[Websitezusaetze2]\nMobil=true\n", false},
        {"Schluessel mit anderer Schreibung", "[Websitezusaetze]\nmobil=true\n", false},
        {"unbekannter Wert", "[Websitezusaetze]\nMobil=ja\n", false},
        {"Kommentar", "[Websitezusaetze]\n;Mobil=true\n", false},
        {"spaeterer Wert gilt", "[Websitezusaetze]\nMobil=true\nMobil=false\n", false},
        {"abgeschnitten", "[Websitezusaetze]\nMobil=tr", false},
        {"leer", "", false},
        {"kein INI-Text", "\0\xFF[Websitezusaetze\n=\n\x01Mobil=true"s, false},
    };
    for (const auto& f : faelle) EXPECT_EQ(WebsitezusaetzeLesen(f.ini).mobil, f.mobil) << f.name;
    // Each option by its own key.
    EXPECT_EQ(WebsitezusaetzeLesen("[Websitezusaetze]\nSuche=true\n"),
              (Websitezusaetze{.mobil = false, .suche = true}));
    // Both keys in one group are read independently, so setting one does not reset the other.
    EXPECT_EQ(WebsitezusaetzeLesen("[Websitezusaetze]\nMobil=true\nSuche=true\n"),
              (Websitezusaetze{.mobil = true, .suche = true}));

    test::TestOrdner ordner;
    // A missing file yields the default options and is not treated as an error.
    EXPECT_EQ(WebsitezusaetzeLaden(ordner / "fehlt.conf"), Websitezusaetze{});
    // The window's own file also contains a `[Data]` group; only the `[Websitezusaetze]` group is
    // read from it.
    EXPECT_EQ(WebsitezusaetzeLaden(ordner.Datei("Verskontor.conf", faelle[0].ini)), Mobil);
}

// Which field colours which part, and what stands in for a field left at "[Std]".
TEST(Websitezusaetze, ScrollbarRegeln) {
    struct Fall {
        const char* name;
        // Each entry is a pointer to an int16 colour field of Einstellung and the index written
        // into it; all other fields stay at their defaults.
        std::vector<std::pair<std::int16_t Einstellung::*, std::int16_t>> felder;
        std::string farben; // thumb and track, as scrollbar-color gives them
        std::string flaeche;
        std::string pfeil;
    };
    using E = Einstellung;
    // The expected tracks match a rule of moving each thumb channel three quarters of the way to
    // white: 8B→E2, 00→BF, and for the default thumb C0→EF. For a very light thumb, each channel
    // is instead cut to three quarters of its value: FF→BF. The arrows are white on the dark
    // thumbs and black on the light ones.
    const Fall faelle[] = {
        {"Grundfarbe allein: Bahn aufgehellt, weisse Pfeile auf dunkler Flaeche",
         {{&E::SbGrundfarbe, 11}},
         "#8B0000 #E2BFBF",
         "{background-color:#8B0000}",
         "%23FFFFFF"},
        {"Face vor Grundfarbe, eigene Bahn",
         {{&E::SbGrundfarbe, 11}, {&E::SbFace, 95}, {&E::SbHintergrund, 18}},
         "#0000FF #FFFF00",
         "{background-color:#0000FF}",
         "%23FFFFFF"},
        {"Bahn allein: Daumen Silber, schwarze Pfeile",
         {{&E::SbHintergrund, 95}},
         "#C0C0C0 #0000FF",
         "{background-color:#C0C0C0}",
         "%23000000"},
        {"Pfeilfarbe allein",
         {{&E::SbPfeilfarbe, 12}},
         "#C0C0C0 #EFEFEF",
         "{background-color:#C0C0C0}",
         "%23FF0000"},
        {"sehr heller Daumen: Bahn abgedunkelt",
         {{&E::SbGrundfarbe, 9}},
         "#FFFFFF #BFBFBF",
         "{background-color:#FFFFFF}",
         "%23000000"},
        {"aeussere Linien: 1 oben und links, 4 unten und rechts",
         {{&E::SbGrundfarbe, 11}, {&E::Sb3DLinie1, 9}, {&E::Sb3DLinie4, 1}},
         "#8B0000 #E2BFBF",
         "{background-color:#8B0000;border:1px solid;border-color:#FFFFFF #000000 #000000 "
         "#FFFFFF}",
         "%23FFFFFF"},
        {"eine aeussere Linie: die andere Seite bleibt Flaeche",
         {{&E::SbGrundfarbe, 11}, {&E::Sb3DLinie4, 1}},
         "#8B0000 #E2BFBF",
         "{background-color:#8B0000;border:1px solid;border-color:transparent #000000 #000000 "
         "transparent}",
         "%23FFFFFF"},
        {"innere Linien: 2 oben und links, 3 unten und rechts",
         {{&E::SbGrundfarbe, 11}, {&E::Sb3DLinie2, 12}, {&E::Sb3DLinie3, 10}},
         "#8B0000 #E2BFBF",
         "{background-color:#8B0000;box-shadow:inset 1px 1px #FF0000,inset -1px -1px #800000}",
         "%23FFFFFF"},
        {"eine innere Linie",
         {{&E::SbGrundfarbe, 11}, {&E::Sb3DLinie3, 10}},
         "#8B0000 #E2BFBF",
         "{background-color:#8B0000;box-shadow:inset -1px -1px #800000}",
         "%23FFFFFF"},
    };
    for (const auto& f : faelle) {
        Einstellung e = Standard();
        for (const auto& [feld, wert] : f.felder) e.*feld = wert;
        const std::string regeln = ScrollbarRegeln(e);
        // The rules are written with CR LF line endings, so the search includes them.
        EXPECT_NE(regeln.find("html{scrollbar-color:" + f.farben + "}\r\n"), std::string::npos)
            << f.name << "\n"
            << regeln;
        // The track colour is the second word of `farben`, and the scrollbar corner must use the
        // same colour.
        const std::string bahn = f.farben.substr(f.farben.find(' ') + 1);
        EXPECT_NE(regeln.find("-corner{background-color:" + bahn + "}\r\n"), std::string::npos)
            << f.name;
        // The thumb and the single buttons share one selector, so the fill and the 3D lines appear
        // on both.
        EXPECT_NE(regeln.find("::-webkit-scrollbar-thumb,::-webkit-scrollbar-button:single-button" +
                              f.flaeche + "\r\n"),
                  std::string::npos)
            << f.name << "\n"
            << regeln;
        for (const char* knopf : {"vertical:decrement", "vertical:increment",
                                  "horizontal:decrement", "horizontal:increment"}) {
            const auto regel = regeln.find(std::string(":single-button:") + knopf + "{");
            ASSERT_NE(regel, std::string::npos) << f.name << " " << knopf;
            // Checks the first `fill='` after each button's rule. `%23` is the percent-encoded '#'
            // inside the inline SVG arrow.
            EXPECT_EQ(regeln.substr(regeln.find("fill='", regel) + 6, f.pfeil.size()), f.pfeil)
                << f.name << " " << knopf;
        }
    }

    // "[Std]" everywhere, or only indexes outside the table: no rules at all.
    Einstellung e = Standard();
    EXPECT_EQ(ScrollbarRegeln(e), "");
    // The case covers both ways an index can be outside the table: too large and negative.
    e.SbGrundfarbe = 141;
    e.SbPfeilfarbe = -1;
    EXPECT_EQ(ScrollbarRegeln(e), "");
}

// The option adds one block before "</head>" and changes nothing else of a page.
TEST(Websitezusaetze, MobilFuegtNurDenKopfblockEin) {
    struct Fall {
        const char* name;
        std::string ohne;
        std::string mit;
        std::string block;
        // The closing head tag exactly as each builder writes it. The chapter page, the preview
        // and the overview template differ in indentation, case and line ending.
        std::string kopfende;
    };
    std::vector<Fall> faelle;
    // Each page type is checked with the defaults and with the scrollbar preset, so the head block
    // is verified with and without scrollbar rules.
    for (const auto& e : {Standard(), Scrollbarvorgabe()}) {
        faelle.push_back({"Kapitel", Kapitel(e, {}), Kapitel(e, Mobil),
                          MobilKopf(e, Mobilseite::Kapitel), "</head>\r\n"});
        faelle.push_back({"Vorschau", BeispielseiteBauen(e), BeispielseiteBauen(e, Mobil),
                          MobilKopf(e, Mobilseite::Kapitel), "\t</head>\r\n"});
        faelle.push_back({"Uebersicht", Uebersicht(e, {}), Uebersicht(e, Mobil),
                          MobilKopf(e, Mobilseite::Uebersicht), "</HEAD>\n"});
    }
    for (const auto& f : faelle) {
        // The block has to sit directly before the head's end tag, not just somewhere in the page.
        const auto p = f.mit.find(f.block + f.kopfende);
        ASSERT_NE(p, std::string::npos) << f.name;
        // Removing the block from the mobile page must give back the plain page byte for byte.
        // This shows that the option changes nothing else.
        EXPECT_EQ(std::string(f.mit).erase(p, f.block.size()), f.ohne) << f.name;
        // Without the option, the page contains no viewport text at all.
        EXPECT_EQ(f.ohne.find("viewport"), std::string::npos) << f.name;
    }
}

TEST(Websitezusaetze, GanzeSeitenMitMobil) {
    // Whole pages are compared with stored fixtures, so any difference in output, even whitespace
    // or line endings, fails the test until the fixture is updated.
    const Einstellung standard = Standard();
    const Einstellung scrollbar = Scrollbarvorgabe();
    EXPECT_EQ(Kapitel(standard, Mobil), Fixture("generate", "markus1_mobil.html"));
    EXPECT_EQ(Kapitel(scrollbar, Mobil), Fixture("generate", "markus1_mobil_scrollbar.html"));
    EXPECT_EQ(BeispielseiteBauen(standard, Mobil), Fixture("generate", "vorschau_mobil.html"));
    EXPECT_EQ(BeispielseiteBauen(scrollbar, Mobil),
              Fixture("generate", "vorschau_mobil_scrollbar.html"));
    EXPECT_EQ(Uebersicht(standard, Mobil), Fixture("site", "uebersicht_mobil.html"));
    EXPECT_EQ(Uebersicht(scrollbar, Mobil), Fixture("site", "uebersicht_mobil_scrollbar.html"));
}
