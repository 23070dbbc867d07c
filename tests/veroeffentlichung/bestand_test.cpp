// The target address, the list of uploaded files and the plan of a run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bestand.h"
#include "ziel.h"

namespace verskontor::veroeff {
namespace {

TEST(Ziel, Adressen) {
    const struct {
        const char* text;
        Art art;
        const char* benutzer;
        const char* host;
        int port;
        const char* pfad;
        const char* fehler; // part of the message, or nullptr
    } faelle[] = {
        {"sftp://anna@example.org/var/www", Art::Sftp, "anna", "example.org", 0, "/var/www/",
         nullptr},
        {"ftps://gemeinde@web.example:2121/html/bibel/", Art::Ftps, "gemeinde", "web.example", 2121,
         "/html/bibel/", nullptr},
        {"ftp://verein@10.0.0.1", Art::Ftp, "verein", "10.0.0.1", 0, "/", nullptr},
        {"sftp://anna:geheim@example.org/x", Art::Sftp, "", "", 0, "", "Passwort gehört nicht"},
        {"sftp://example.org/x", Art::Sftp, "", "", 0, "", "fehlt der Benutzername"},
        {"ftp://anna@host:70000/x", Art::Ftp, "", "", 0, "", "Ungültiger Port"},
        {"ftp://anna@host:/x", Art::Ftp, "", "", 0, "", "Ungültiger Port"},
        {"https://anna@host/x", Art::Ftp, "", "", 0, "", "Unbekannte Zieladresse"},
        {"sftp://anna@/x", Art::Sftp, "", "", 0, "", "fehlt der Server"},
    };
    for (const auto& fall : faelle) {
        const auto ziel = ZielLesen(fall.text);
        if (fall.fehler != nullptr) {
            ASSERT_FALSE(ziel) << fall.text;
            EXPECT_NE(ziel.Grund().find(fall.fehler), std::string::npos) << ziel.Grund();
            continue;
        }
        ASSERT_TRUE(ziel) << fall.text << ": " << ziel.Grund();
        EXPECT_EQ(ziel.Wert().art, fall.art) << fall.text;
        EXPECT_EQ(ziel.Wert().benutzer, fall.benutzer) << fall.text;
        EXPECT_EQ(ziel.Wert().host, fall.host) << fall.text;
        EXPECT_EQ(ziel.Wert().port, fall.port) << fall.text;
        EXPECT_EQ(ziel.Wert().pfad, fall.pfad) << fall.text;
    }
    const auto ordner = ZielLesen("/srv/www/bibel");
    ASSERT_TRUE(ordner);
    EXPECT_EQ(ordner.Wert().art, Art::Ordner);
    EXPECT_EQ(ordner.Wert().ordner, "/srv/www/bibel");
    // One target, one name for what is kept about it, whether the port is written or not.
    EXPECT_EQ(ZielKennung(ZielLesen("sftp://a@h/x").Wert()),
              ZielKennung(ZielLesen("sftp://a@h:22/x/").Wert()));
    EXPECT_NE(ZielKennung(ZielLesen("sftp://a@h/x").Wert()),
              ZielKennung(ZielLesen("sftp://b@h/x").Wert()));
}

const std::string A(32, 'a'), B(32, 'b');

TEST(Bestand, HinUndZurueck) {
    const Bestand bestand{
        {"uebersicht.html", {40123, A}}, {"bilder/mark001.gif", {43, B}}, {"1mos1.html", {9, {}}}};
    const auto gelesen = BestandLesen(BestandText(bestand));
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(*gelesen, bestand);
}

// A damaged or foreign list is none: nothing is deleted on its word.
TEST(Bestand, BeschaedigtIstKeiner) {
    const std::string gut = BestandText({{"a.html", {1, A}}});
    const struct {
        const char* name;
        std::string text;
    } faelle[] = {
        {"ohne Kopf", "1\t" + A + "\ta.html\n"},
        {"abgeschnitten", gut.substr(0, gut.size() - 1)},
        {"Größe keine Zahl", "Verskontor-Bestand 1\nx\t" + A + "\ta.html\n"},
        {"Prüfsumme zu kurz", "Verskontor-Bestand 1\n1\tabc\ta.html\n"},
        {"Pfad außerhalb", "Verskontor-Bestand 1\n1\t" + A + "\t../../etc/passwd\n"},
        {"Pfad mit ..", "Verskontor-Bestand 1\n1\t" + A + "\tbilder/../../x\n"},
        {"Pfad absolut", "Verskontor-Bestand 1\n1\t" + A + "\t/etc/passwd\n"},
        {"Pfad mit Steuerzeichen", "Verskontor-Bestand 1\n1\t" + A + "\ta.html\rRMD x\n"},
        {"ohne Tabulator", "Verskontor-Bestand 1\n1 " + A + " a.html\n"},
    };
    for (const auto& fall : faelle) EXPECT_FALSE(BestandLesen(fall.text)) << fall.name;
}

// A file of the site whose name the list could not hold stops the run before anything goes.
TEST(Bestand, SiteMitSteuerzeichenImNamen) {
    const auto ordner = std::filesystem::temp_directory_path() /
                        ("verskontor-site-" + std::to_string(::getpid()));
    std::filesystem::remove_all(ordner);
    std::filesystem::create_directories(ordner / "bilder");
    std::ofstream(ordner / "uebersicht.html") << "u";
    std::ofstream(ordner / "bilder" / "a.gif") << "a";
    auto site = SiteErfassen(ordner);
    ASSERT_TRUE(site) << site.Grund();
    EXPECT_EQ(site.Wert().size(), 2u);
    std::ofstream(ordner / "bilder" / "b\rRMD x.gif") << "b";
    site = SiteErfassen(ordner);
    ASSERT_FALSE(site);
    EXPECT_NE(site.Grund().find("enthält ein Steuerzeichen"), std::string::npos) << site.Grund();
    std::filesystem::remove_all(ordner);
}

TEST(Plan, NurWasSichGeaendertHat) {
    const Bestand frueher{{"gleich.html", {1, A}},
                          {"anders.html", {1, A}},
                          {"weg.html", {1, A}},
                          {"unbekannt.html", {1, {}}},
                          {"uebersicht.html", {1, A}}};
    const Bestand site{{"gleich.html", {1, A}},     {"anders.html", {1, B}},
                       {"neu.html", {2, A}},        {"unbekannt.html", {1, A}},
                       {"uebersicht.html", {2, B}}, {"zzz.html", {1, B}}};
    const auto plan = PlanMachen(site, frueher, {"uebersicht.html"});
    // The overview last, after every page it links.
    EXPECT_EQ(plan.hochladen, (std::vector<std::string>{"anders.html", "neu.html", "unbekannt.html",
                                                        "zzz.html", "uebersicht.html"}));
    EXPECT_EQ(plan.zuletztAb, 4u);
    EXPECT_EQ(plan.loeschen, std::vector<std::string>{"weg.html"});
    EXPECT_EQ(plan.unveraendert, 1u);
}

// Folders emptied by the deletions go deepest first; one that still holds a file of the site
// stays, and so do the folders above it.
TEST(Plan, GeleerteOrdner) {
    const Bestand site{{"index.html", {1, A}}, {"a/b/bleibt.html", {1, A}}};
    EXPECT_EQ(GeleerteOrdner({"suche/w0.js", "suche/t1.js", "x/y/z/alt.html", "a/b/c/d.html",
                              "a/b/weg.html", "oben.html"},
                             site),
              (std::vector<std::string>{"a/b/c", "x/y/z", "x/y", "suche", "x"}));
    EXPECT_TRUE(GeleerteOrdner({"weg.html"}, site).empty());
}

TEST(Plan, Teilname) {
    EXPECT_EQ(Teilname("1mos1.html"), ".1mos1.html.verskontor-neu");
    EXPECT_EQ(Teilname("bilder/a.gif"), "bilder/.a.gif.verskontor-neu");
}

} // namespace
} // namespace verskontor::veroeff
