/*
 * Tests how the program's folders are worked out and set up. OrdnerBerechnen derives the read-only
 * and writable paths from a program folder and a user data folder. OrdnerEinrichten creates those
 * folders through a callback that can be swapped out, and AufstellungErkennen tells a build folder
 * from an installed layout. Further cases cover the image link, the base folders read from the
 * environment, and InstallationPruefen, whose message names the first missing or too-small file.
 * The Installation fixture writes a complete set of files into a temporary folder so that each
 * case can damage it in one way.
 */
#include "ordner.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dateien.h"
#include "testordner.h"

namespace verskontor {
namespace {

using test::TestOrdner;

TEST(Ordner, Berechnen) {
    // With program folder /opt/vk, the read-only folders hang below it, and the writable ones
    // below the data folder plus Vellmor/Verskontor.
    auto o = OrdnerBerechnen("/opt/vk", "/home/u/.local/share");
    EXPECT_EQ(o.Programmpfad, fs::path("/opt/vk"));
    EXPECT_EQ(o.Hilfeordner, fs::path("/opt/vk/Hilfe"));
    EXPECT_EQ(o.SeitenPfad, fs::path("/opt/vk/System/Seiten"));
    EXPECT_EQ(o.BibelnPfad, fs::path("/opt/vk/System/Bibeln"));
    EXPECT_EQ(o.BilderPfad, fs::path("/opt/vk/System/Bilder"));
    EXPECT_EQ(o.Ausgabepfad, fs::path("/home/u/.local/share/Vellmor/Verskontor/Internet/bibel"));
    EXPECT_EQ(o.EigeneBibelnPfad, fs::path("/home/u/.local/share/Vellmor/Verskontor/Bibeln"));
    // An empty data folder is not rejected: the test expects the Vellmor/Verskontor tail rooted at
    // / rather than an empty or relative path.
    EXPECT_EQ(OrdnerBerechnen("/opt/vk", "").Ausgabepfad,
              fs::path("/Vellmor/Verskontor/Internet/bibel"));
}

TEST(Ordner, EinrichtenInFesterReihenfolge) {
    TestOrdner t;
    // Only the first case's data folder exists beforehand; the second lies below a folder that
    // does not exist, so its two missing ancestors must show up in the creation order.
    fs::create_directory(t / "daten");
    struct Fall {
        const char* name;
        fs::path anwendungsdaten;
        std::vector<fs::path> vorAusgabe; // made before "Vellmor"
    };
    const Fall faelle[] = {
        {"datenordner_vorhanden", t / "daten", {}},
        {"datenordner_fehlt", t / "neu" / "share", {t / "neu", t / "neu" / "share"}},
    };
    for (const auto& f : faelle) {
        std::vector<fs::path> angelegt;
        // The callback records each folder instead of creating it, so the list holds exactly the
        // sequence OrdnerEinrichten asks for, in order.
        OrdnerEinrichten(t / "p", f.anwendungsdaten, [&angelegt](const fs::path& ordner) {
            angelegt.push_back(ordner);
            return false; // every step fails: the next one still runs
        });
        const fs::path p = t / "p", v = f.anwendungsdaten / "Vellmor";
        // Program folders come first, each parent before its child: Hilfe, System, then the three
        // System subfolders.
        std::vector<fs::path> erwartet = {p / "Hilfe", p / "System", p / "System" / "Seiten",
                                          p / "System" / "Bibeln", p / "System" / "Bilder"};
        // Missing ancestors of the data folder come next, outermost first, e.g. neu and then
        // neu/share in the second case.
        erwartet.insert(erwartet.end(), f.vorAusgabe.begin(), f.vorAusgabe.end());
        // Last comes the writable chain Vellmor, Verskontor, Internet, bibel, followed by
        // Verskontor/Bibeln; each parent again precedes its child.
        for (const auto& o : {v, v / "Verskontor", v / "Verskontor" / "Internet",
                              v / "Verskontor" / "Internet" / "bibel", v / "Verskontor" / "Bibeln"})
            erwartet.push_back(o);
        EXPECT_EQ(angelegt, erwartet) << f.name;
    }
}

TEST(Ordner, EinrichtenUebergehtEinenOrdnerDerNichtEntstehenKann) {
    TestOrdner t;
    // A regular file occupies prog/System, so System and its subfolders cannot be created, while
    // Hilfe and the output chain still must be.
    t.Datei("prog/System", "eine Datei, wo der Ordner hin soll");
    // The data folder is missing as on a fresh account: it is made on the way.
    auto o = OrdnerEinrichten(t / "prog", t / "daten" / "share");
    EXPECT_TRUE(fs::is_directory(o.Hilfeordner));
    // SeitenPfad lies below the blocked System path and must be absent; the next line shows that
    // this failure does not stop the writable folders from being made.
    EXPECT_FALSE(fs::exists(o.SeitenPfad));
    EXPECT_TRUE(fs::is_directory(o.Ausgabepfad));
}

TEST(Ordner, AufstellungErkennen) {
    TestOrdner t;
    struct Fall {
        const char* name;
        std::vector<const char*> ordner; // made below the test folder
        bool installiert;
    };
    const Fall faelle[] = {
        {"build_ordner", {"a/bin/System"}, false},
        {"installiert_ohne_eigenes_system", {"b/bin", "b/share/verskontor/System"}, true},
        {"eigenes_system_geht_vor", {"c/bin/System", "c/share/verskontor/System"}, false},
        {"ohne_installierte_daten", {"d/bin"}, false},
    };
    for (const auto& f : faelle) {
        for (const char* o : f.ordner) fs::create_directories(t / o);
        // The case's top folder is the first component of its first entry, e.g. c from
        // c/bin/System, so each case checks its own bin folder without seeing the others.
        const fs::path bin = t / fs::path(f.ordner.front()).begin()->string() / "bin";
        // Installed is expected only when bin has no System of its own and share/verskontor/System
        // exists beside it; a System next to the binary wins, as in case c.
        EXPECT_EQ(AufstellungErkennen(bin) == Aufstellung::Installiert, f.installiert) << f.name;
    }
}

TEST(Ordner, InstalliertLiestAusShareUndSchreibtBeimNutzer) {
    // For an installed layout the data folder is the sibling share/verskontor of the program
    // folder, e.g. /usr/bin gives /usr/share/verskontor; the user's own Seiten and Bilder move to
    // the writable data folder.
    auto o = OrdnerBerechnen("/usr/bin", "/home/u/.local/share", Aufstellung::Installiert);
    EXPECT_EQ(o.Programmpfad, fs::path("/usr/bin"));
    EXPECT_EQ(o.Datenpfad, fs::path("/usr/share/verskontor"));
    EXPECT_EQ(o.Hilfeordner, fs::path("/usr/share/verskontor/Hilfe"));
    EXPECT_EQ(o.SeitenPfad, fs::path("/usr/share/verskontor/System/Seiten"));
    EXPECT_EQ(o.BibelnPfad, fs::path("/usr/share/verskontor/System/Bibeln"));
    EXPECT_EQ(o.BilderPfad, fs::path("/usr/share/verskontor/System/Bilder"));
    EXPECT_EQ(o.EigeneSeitenPfad, fs::path("/home/u/.local/share/Vellmor/Verskontor/Seiten"));
    EXPECT_EQ(o.EigeneBilderPfad, fs::path("/home/u/.local/share/Vellmor/Verskontor/Bilder"));
    EXPECT_EQ(o.Ausgabepfad, fs::path("/home/u/.local/share/Vellmor/Verskontor/Internet/bibel"));
    // Run from its own folder, the settings stay beside the templates.
    auto p = OrdnerBerechnen("/opt/vk", "/home/u/.local/share", Aufstellung::Programmordner);
    EXPECT_EQ(p.Datenpfad, fs::path("/opt/vk"));
    // In the Programmordner layout the user's pages are the shipped template folder itself, and no
    // separate user image folder is set.
    EXPECT_EQ(p.EigeneSeitenPfad, p.SeitenPfad);
    EXPECT_TRUE(p.EigeneBilderPfad.empty());
}

TEST(Ordner, InstalliertLegtNurBeimNutzerAn) {
    TestOrdner t;
    // Stages an installed tree: the shared images below usr/share/verskontor, and an empty usr/bin
    // as the program folder.
    fs::create_directories(t / "usr" / "share" / "verskontor" / "System" / "Bilder");
    t.Datei("usr/share/verskontor/System/Bilder/mark001.gif", "GIF89a");
    fs::create_directories(t / "usr" / "bin");
    std::vector<fs::path> angelegt;
    // This callback both records and really creates each folder, so the later link and file checks
    // see real folders.
    auto o = OrdnerEinrichten(t / "usr" / "bin", t / "daten", Aufstellung::Installiert,
                              [&angelegt](const fs::path& ordner) {
                                  angelegt.push_back(ordner);
                                  return dateien::OrdnerAnlegen(ordner);
                              });
    const fs::path v = t / "daten" / "Vellmor" / "Verskontor";
    // Only user-side folders are asked for: the data folder itself, the Vellmor/Verskontor chain,
    // the output chain, Bibeln and Seiten.
    const std::vector<fs::path> erwartet = {t / "daten",    t / "daten" / "Vellmor",  v,
                                            v / "Internet", v / "Internet" / "bibel", v / "Bibeln",
                                            v / "Seiten"};
    EXPECT_EQ(angelegt, erwartet);
    EXPECT_FALSE(fs::exists(t / "usr" / "bin" / "System"));
    EXPECT_FALSE(fs::exists(t / "usr" / "bin" / "Hilfe"));
    // The preview in Seiten/ finds "../Bilder/mark001.gif".
    EXPECT_TRUE(fs::is_symlink(v / "Bilder"));
    EXPECT_TRUE(dateien::IstNormaleDatei(o.EigeneSeitenPfad / ".." / "Bilder" / "mark001.gif"));
}

TEST(Ordner, BilderVerknuepfen) {
    TestOrdner t;
    // The link target holds a file whose content "neu" proves that the checked path finally shows
    // the new images.
    t.Datei("neu/Bilder/mark001.gif", "neu");
    fs::create_directories(t / "alt" / "Bilder");
    struct Fall {
        const char* name;
        std::function<void(const fs::path&)> vorher;
        bool link;
    };
    const Fall faelle[] = {
        {"fehlt", [](const fs::path&) {}, true},
        {"fuehrt_anderswohin",
         [&t](const fs::path& link) { fs::create_directory_symlink(t / "alt" / "Bilder", link); },
         true},
        // A copy made where links could not be made is brought up to date.
        {"echter_ordner", [](const fs::path& link) { fs::create_directory(link); }, false},
    };
    for (const auto& f : faelle) {
        const fs::path link = t / f.name;
        // Prepares the starting state: nothing at all, a link to the old empty image folder, or a
        // real folder.
        f.vorher(link);
        // Every starting state must succeed; a stale link ends up as a link to the new folder,
        // while a real folder stays a folder but must receive the new file's content.
        EXPECT_TRUE(BilderVerknuepfen(link, t / "neu" / "Bilder")) << f.name;
        EXPECT_EQ(fs::is_symlink(link), f.link) << f.name;
        EXPECT_EQ(dateien::Lesen(link / "mark001.gif"), std::optional<std::string>("neu"))
            << f.name;
    }
}

// The user's base folders: application data, and the settings store the window writes.
TEST(Ordner, AnwendungsdatenUndBenutzerspeicher) {
    struct Fall {
        const char* name;
        const char* xdg;  // nullptr: not set (XDG_DATA_HOME and XDG_CONFIG_HOME alike)
        const char* home; // nullptr: not set
        fs::path daten;
        fs::path speicher;
    };
    // With HOME /home/u and no usable XDG value, data falls back to ~/.local/share and settings to
    // ~/.config/Verskontor/Verskontor.conf; empty and relative XDG values count as unset, and
    // without either variable both results are empty paths.
    const Fall faelle[] = {
        {"xdg", "/x/y", "/home/u", "/x/y", "/x/y/Verskontor/Verskontor.conf"},
        {"ohne_xdg", nullptr, "/home/u", "/home/u/.local/share",
         "/home/u/.config/Verskontor/Verskontor.conf"},
        {"xdg_leer", "", "/home/u", "/home/u/.local/share",
         "/home/u/.config/Verskontor/Verskontor.conf"},
        {"xdg_relativ", "daten", "/home/u", "/home/u/.local/share",
         "/home/u/.config/Verskontor/Verskontor.conf"},
        {"nichts", nullptr, nullptr, "", ""},
    };
    // Each test runs in a process of its own under CTest; restore anyway for direct runs.
    static constexpr std::array<const char*, 3> Namen = {"XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                                         "HOME"};
    // Takes a snapshot of the three variables on construction; the destructor puts each one back,
    // or unsets it if it had no value before.
    struct Umgebung {
        std::array<std::optional<std::string>, 3> alt;
        Umgebung() {
            for (std::size_t i = 0; i < Namen.size(); ++i)
                if (const char* wert = std::getenv(Namen[i])) alt[i] = wert;
        }
        ~Umgebung() {
            for (std::size_t i = 0; i < Namen.size(); ++i)
                alt[i] ? ::setenv(Namen[i], alt[i]->c_str(), 1) : ::unsetenv(Namen[i]);
        }
    } alt;
    for (const auto& f : faelle) {
        auto setzen = [](const char* name, const char* wert) {
            if (wert)
                ::setenv(name, wert, 1);
            else
                ::unsetenv(name);
        };
        // Both XDG variables get the same value, so one field drives data and settings alike; a
        // null field removes the variable so no value carries over from the previous case.
        setzen("XDG_DATA_HOME", f.xdg);
        setzen("XDG_CONFIG_HOME", f.xdg);
        setzen("HOME", f.home);
        EXPECT_EQ(Anwendungsdatenordner(), f.daten) << f.name;
        EXPECT_EQ(Benutzerspeicherdatei(), f.speicher) << f.name;
    }
}

// A complete installation in a temporary folder, damaged one way per case.
struct Installation {
    // Creates the folders through OrdnerEinrichten, then writes each file the check is expected to
    // look for: nine arrow and home images, 140 colour marks, three frameset pages and two
    // templates of 40000 bytes.
    Installation() {
        fs::create_directory(t / "prog");
        ordner = OrdnerEinrichten(t / "prog", t / "daten");
        for (const char* bild :
             {"xgdown001.gif", "xgnext001.gif", "xgoup001.gif", "xgprev001.gif", "xgdown009.gif",
              "xgnext009.gif", "xgoup009.gif", "xgprev009.gif", "xgohome01.gif"})
            Bild(bild);
        for (int i = 1; i <= 140; ++i) Bild(Mark(i));
        for (const char* seite : {"frameindex2.html", "oben2.html", "unten2.html"})
            dateien::Schreiben(ordner.SeitenPfad / seite, "<html></html>");
        Vorlage("übersichtatnt01.dat", 40000);
        Vorlage("übersichtnt01.dat", 40000);
    }
    // Pads to three digits, e.g. 7 gives mark007.gif and 140 gives mark140.gif.
    static std::string Mark(int i) {
        char name[16];
        std::snprintf(name, std::size(name), "mark%03d.gif", i);
        return name;
    }
    // Writes only the six-byte GIF89a signature, which the complete-installation test shows is
    // enough for InstallationPruefen to accept the image.
    void Bild(const std::string& name) { dateien::Schreiben(ordner.BilderPfad / name, "GIF89a"); }
    // Writes a template of exactly groesse bytes, so the size limit can be probed just below and
    // above 40000.
    void Vorlage(const char* name, std::size_t groesse) {
        dateien::Schreiben(ordner.SeitenPfad / name, std::string(groesse, 'x'));
    }

    TestOrdner t;
    Ordner ordner;
};

// Expected message tails, appended after the backslash path; images use the "not present" text,
// while pages and templates use the "damaged or not present" one.
const std::string BildFehlt = "\r\nDie Datei ist nicht vorhanden!\r\n\r\n"
                              "Sie können das Problem nur durch eine Neuinstallation des "
                              "Programms beheben.";
const std::string SeiteFehlt = "\r\nDie Datei ist beschädigt oder nicht vorhanden!\r\n\r\n"
                               "Sie können das Problem nur durch eine Neuinstallation des "
                               "Programms beheben.";

TEST(Installation, Vollstaendig) {
    EXPECT_EQ(InstallationPruefen(Installation().ordner), "");
}

TEST(Installation, ErsterFehlerBestimmtDieMeldung) {
    struct Fall {
        const char* name;
        std::function<void(Installation&)> beschaedigen;
        std::string meldung;
    };
    // Builds a damage step that deletes one file below the folder chosen by a pointer to an Ordner
    // member, so single-file cases share one helper.
    auto weg = [](fs::path Ordner::*pfad, std::string datei) {
        return [pfad, datei](Installation& i) { fs::remove(i.ordner.*pfad / datei); };
    };
    // Each two-file case expects the file checked first to be named, which fixes the order: white
    // arrows before the home image, the home image before the frameset pages, those before the
    // marks, and lower marks before higher ones and before the templates.
    const Fall faelle[] = {
        {"schwarzer_pfeil", weg(&Ordner::BilderPfad, "xgdown001.gif"),
         "[Programmpfad]\\System\\Bilder\\xgdown001.gif" + BildFehlt},
        {"weisser_pfeil_vor_startseite",
         [](Installation& i) {
             fs::remove(i.ordner.BilderPfad / "xgprev009.gif");
             fs::remove(i.ordner.BilderPfad / "xgohome01.gif");
         },
         "[Programmpfad]\\System\\Bilder\\xgprev009.gif" + BildFehlt},
        {"startseite_vor_frameset",
         [](Installation& i) {
             fs::remove(i.ordner.BilderPfad / "xgohome01.gif");
             fs::remove(i.ordner.SeitenPfad / "frameindex2.html");
         },
         "[Programmpfad]\\System\\Bilder\\xgohome01.gif" + BildFehlt},
        {"frameset_vor_marken",
         [](Installation& i) {
             fs::remove(i.ordner.SeitenPfad / "unten2.html");
             fs::remove(i.ordner.BilderPfad / "mark001.gif");
         },
         "[Programmpfad]\\System\\unten2.html" + SeiteFehlt},
        {"mark077_stoppt_vor_den_folgenden",
         [](Installation& i) {
             fs::remove(i.ordner.BilderPfad / "mark077.gif");
             fs::remove(i.ordner.BilderPfad / "mark078.gif");
             fs::remove(i.ordner.SeitenPfad / "übersichtatnt01.dat");
         },
         "[Programmpfad]\\System\\Bilder\\mark077.gif" + BildFehlt},
        {"mark140", weg(&Ordner::BilderPfad, "mark140.gif"),
         "[Programmpfad]\\System\\Bilder\\mark140.gif" + BildFehlt},
        {"ordner_statt_marke",
         [](Installation& i) {
             fs::remove(i.ordner.BilderPfad / "mark010.gif");
             // A folder under the image's name must be reported just like a missing file.
             fs::create_directory(i.ordner.BilderPfad / "mark010.gif");
         },
         "[Programmpfad]\\System\\Bilder\\mark010.gif" + BildFehlt},
        {"vorlage_39999", [](Installation& i) { i.Vorlage("übersichtatnt01.dat", 39999); },
         "[Programmpfad]\\System\\übersichtatnt01.dat" + SeiteFehlt},
        {"nt_vorlage_fehlt", weg(&Ordner::SeitenPfad, "übersichtnt01.dat"),
         "[Programmpfad]\\System\\übersichtnt01.dat" + SeiteFehlt},
    };
    for (const auto& f : faelle) {
        // Each case gets a fresh installation, so one case's damage never carries into the next.
        Installation frisch;
        f.beschaedigen(frisch);
        EXPECT_EQ(InstallationPruefen(frisch.ordner), f.meldung) << f.name;
    }
}

// Together with the 39999-byte case above, this pins the limit: 40000 bytes is accepted, and so is
// anything larger.
TEST(Installation, VorlageMit40000BytesGenuegt) {
    Installation i;
    i.Vorlage("übersichtnt01.dat", 40000);
    i.Vorlage("übersichtatnt01.dat", 40001);
    EXPECT_EQ(InstallationPruefen(i.ordner), "");
}

} // namespace
} // namespace verskontor
