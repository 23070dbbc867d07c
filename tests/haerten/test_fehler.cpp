// Faults while a site is created or the settings are saved: a folder that cannot take the
// site, a page of an earlier run that is locked, a data file that goes away or shrinks
// during the run, a full disk, a settings folder that cannot be written. In every case the
// run ends with its specified outcome, nothing crashes, the settings file stays loadable,
// and a site that was not written is never reported as created.
//
// The mount and immutable-attribute faults need root (or CAP_SYS_ADMIN / CAP_LINUX_IMMUTABLE)
// and a file system that knows the attribute; without them those tests skip with the reason.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../core/testbibel.h"
#include "../core/testordner.h"
#include "bibeldatei.h"
#include "dateien.h"
#include "einstelldatei.h"
#include "einstellung.h"
#include "einstellungladen.h"
#include "einstellungsliste.h"
#include "erstellung.h"
#include "haertung.h"
#include "kanon.h"
#include "ordner.h"
#include "suchablage.h"

namespace fs = std::filesystem;
using namespace verskontor;

namespace {

constexpr int NtKapitel = 260;
const fs::path NeuEndung = ".neu~";

// A temporary installation with a New-Testament test file "kw" (260 chapters) and
// standard settings.
struct Werkstatt {
    test::TestOrdner tmp;
    Ordner ordner;
    Bibeltextdaten bibel = test::TestbibelKopf("kw", 2);
    fs::path datei;
    Einstellung e;

    Werkstatt() {
        fs::create_directories(tmp / "programm");
        fs::create_directories(tmp / "daten");
        ordner = OrdnerEinrichten(tmp / "programm", tmp / "daten");
        if (!test::KleineInstallation(ordner)) ADD_FAILURE() << "Installation nicht angelegt";
        datei = test::TestbibelSchreiben(ordner.BibelnPfad, bibel, test::TestbibelStandardtext);
        AufStandardSetzen(e);
    }
    fs::path Site() const { return ordner.Ausgabepfad / "kw"; }
    Erstellungsergebnis Erstellen(const Fortschritt& fortschritt = {}) const {
        return ErstellungAusfuehren(ordner, bibel, e, fortschritt);
    }
    std::string Inhalt(const fs::path& name) const {
        return dateien::Lesen(Site() / name).value_or("(fehlt)");
    }
};

// Page name of the n-th chapter (counted from 1) of a New-Testament site.
std::string NtSeite(int zaehler) {
    for (int buch = kanon::ErstesNtBuch; buch <= kanon::AnzahlBuecher; ++buch) {
        if (zaehler <= kanon::KapitelAnzahl(buch)) return kanon::KapitelDateiname(buch, zaehler);
        zaehler -= kanon::KapitelAnzahl(buch);
    }
    return {};
}

std::size_t UngeschriebeneSeiten(const Erstellungsergebnis& ergebnis) {
    std::size_t seiten = 0;
    for (const auto& datei : ergebnis.nichtGeschrieben)
        if (datei.extension() == ".html" && datei.filename() != "uebersicht.html") ++seiten;
    return seiten;
}

// A run that went through but could not write (all of) its site: reported as incomplete,
// never as created; every chapter counted once, as written or as not written; the overview
// named among the unwritten files when `uebersichtFehlt`.
void AlsUnvollstaendigGemeldet(const Erstellungsergebnis& ergebnis, bool uebersichtFehlt,
                               const std::string& fall) {
    EXPECT_EQ(ergebnis.ausgang, Erstellungsergebnis::Ausgang::Erstellt) << fall;
    EXPECT_FALSE(ergebnis.Vollstaendig()) << fall;
    EXPECT_FALSE(ergebnis.nichtGeschrieben.empty()) << fall;
    EXPECT_EQ(static_cast<std::size_t>(ergebnis.geschriebeneKapitel) +
                  UngeschriebeneSeiten(ergebnis),
              static_cast<std::size_t>(NtKapitel))
        << fall;
    bool uebersicht = false;
    for (const auto& datei : ergebnis.nichtGeschrieben)
        uebersicht = uebersicht || datei.filename() == "uebersicht.html";
    EXPECT_EQ(uebersicht, uebersichtFehlt) << fall;
}

// Every chapter page in the folder is a whole page, not the start of one.
void KeineHalbenSeiten(const fs::path& site) {
    for (const auto& name : dateien::DateienPassend(site, "", ".html")) {
        if (name == "uebersicht.html") continue;
        EXPECT_TRUE(dateien::Lesen(site / name).value_or("").ends_with("</html>")) << name;
    }
}

} // namespace

// --- The output folder cannot take the site ----------------------------------------------

TEST(Ausgabeordner, DateiAnStelleDesOrdners) {
    Werkstatt w;
    ASSERT_TRUE(dateien::Schreiben(w.Site(), "eine Datei, kein Ordner"));

    auto ergebnis = w.Erstellen();
    AlsUnvollstaendigGemeldet(ergebnis, true, "Datei statt Ordner");
    EXPECT_EQ(ergebnis.geschriebeneKapitel, 0);
    EXPECT_EQ(dateien::Lesen(w.Site()), "eine Datei, kein Ordner");
}

TEST(Ausgabeordner, NurLesbarEingehaengtBehaeltDieAlteSite) {
    Werkstatt w;
    ASSERT_TRUE(w.Erstellen().Vollstaendig());
    const auto alteUebersicht = w.Inhalt("uebersicht.html");
    const auto alteSeite = w.Inhalt("matt1.html");
    const auto alteBilder = dateien::DateienPassend(w.Site(), "", ".gif");

    auto schutz = test::Einhaengung::NurLesbar(w.Site());
    if (!schutz.Gelungen())
        GTEST_SKIP() << "Nur lesbares Einhängen nicht erlaubt: " << schutz.Fehler();
    w.e.Pfeilfarbe = 9; // other images, so the image step has work to do

    auto ergebnis = w.Erstellen();
    AlsUnvollstaendigGemeldet(ergebnis, true, "nur lesbar");
    EXPECT_EQ(ergebnis.geschriebeneKapitel, 0);
    EXPECT_EQ(w.Inhalt("uebersicht.html"), alteUebersicht);
    EXPECT_EQ(w.Inhalt("matt1.html"), alteSeite);
    EXPECT_EQ(dateien::DateienPassend(w.Site(), "", ".gif"), alteBilder);
}

TEST(Ausgabeordner, VollePlatteWaehrendDerErstellung) {
    Werkstatt w;
    // The disk holds a few pages, then nothing more.
    auto platte = test::Einhaengung::Tmpfs(w.ordner.Ausgabepfad, "64k");
    if (!platte.Gelungen()) GTEST_SKIP() << "tmpfs einhängen nicht erlaubt: " << platte.Fehler();

    auto ergebnis = w.Erstellen();
    AlsUnvollstaendigGemeldet(ergebnis, true, "volle Platte");
    EXPECT_GT(ergebnis.geschriebeneKapitel, 0);
    // What could not be written is not left behind cut off, neither page nor image.
    KeineHalbenSeiten(w.Site());
    for (const auto& datei : ergebnis.nichtGeschrieben) EXPECT_FALSE(fs::exists(datei)) << datei;
}

TEST(Ausgabeordner, DateigroessengrenzeLaesstKeineHalbenDateien) {
    // Without root: a file-size limit cuts every write above it, as a full disk does. The
    // stand-in images are small enough, every page and the overview are not.
    Werkstatt w;
    struct rlimit alt {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
    struct rlimit grenze = alt;
    grenze.rlim_cur = 1000;
    auto* alterHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
    auto ergebnis = w.Erstellen();
    ::setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, alterHandler);

    AlsUnvollstaendigGemeldet(ergebnis, true, "Dateigroessengrenze");
    EXPECT_EQ(ergebnis.geschriebeneKapitel, 0);
    EXPECT_EQ(ergebnis.nichtGeschrieben.size(), static_cast<std::size_t>(NtKapitel + 1));
    for (const auto& datei : ergebnis.nichtGeschrieben) EXPECT_FALSE(fs::exists(datei)) << datei;
    EXPECT_EQ(dateien::DateienPassend(w.Site(), "", ".gif").size(), 6u);
}

// --- A page of an earlier run is locked -------------------------------------------------

TEST(GesperrteSeite, SchreibgeschuetzteSeiteWirdErneuert) {
    Werkstatt w;
    fs::create_directories(w.Site());
    ASSERT_TRUE(dateien::Schreiben(w.Site() / "matt5.html", "alte Seite"));
    fs::permissions(w.Site() / "matt5.html",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    auto ergebnis = w.Erstellen();
    EXPECT_TRUE(ergebnis.Vollstaendig());
    EXPECT_TRUE(w.Inhalt("matt5.html").starts_with("<html>"));
}

TEST(GesperrteSeite, UnveraenderlicheSeiteWirdAlsNichtGeschriebenGemeldet) {
    Werkstatt w;
    fs::create_directories(w.Site());
    ASSERT_TRUE(dateien::Schreiben(w.Site() / "matt5.html", "alte Seite"));
    test::Unveraenderlich sperre(w.Site() / "matt5.html");
    if (!sperre.Gelungen())
        GTEST_SKIP() << "Unveränderlich-Attribut nicht setzbar: " << sperre.Fehler();

    auto ergebnis = w.Erstellen();
    AlsUnvollstaendigGemeldet(ergebnis, false, "unveraenderliche Seite");
    EXPECT_EQ(ergebnis.nichtGeschrieben, std::vector<fs::path>{w.Site() / "matt5.html"});
    EXPECT_EQ(w.Inhalt("matt5.html"), "alte Seite");
    EXPECT_TRUE(w.Inhalt("matt6.html").starts_with("<html>"));
}

// --- The data file changes while the run reads it ----------------------------------------

TEST(Datendatei, VerschwindetOderSchrumpftWaehrendDesLaufs) {
    constexpr int Schadenskapitel = 100; // counted from Matthew 1
    const int kapitelnummer = kanon::ErstesKapitel(kanon::ErstesNtBuch) + Schadenskapitel - 1;
    struct Fall {
        const char* name;
        std::function<void(const fs::path& datei)> schaden;
    };
    const Fall faelle[] = {
        {"geloescht", [](const fs::path& d) { fs::remove(d); }},
        {"durch einen Ordner ersetzt",
         [](const fs::path& d) {
             fs::remove(d);
             fs::create_directory(d);
         }},
        {"auf den Kopf gekuerzt", [](const fs::path& d) { fs::resize_file(d, 3000); }},
        {"hinter dem Index abgeschnitten",
         [](const fs::path& d) { fs::resize_file(d, bibelformat::IndexEnde); }},
        {"mitten im Text des Kapitels",
         [kapitelnummer](const fs::path& d) {
             const auto bytes = dateien::Lesen(d).value_or("");
             const auto eintrag = bibelformat::EintragOffset(kapitelnummer);
             std::uint32_t position = 0;
             for (int i = 3; i >= 0; --i)
                 position = (position << 8) | static_cast<unsigned char>(
                                                  bytes[eintrag + static_cast<std::size_t>(i)]);
             fs::resize_file(d, position + 5);
         }},
        {"mit Nullen ueberschrieben",
         [](const fs::path& d) {
             const auto groesse = fs::file_size(d);
             std::ofstream(d, std::ios::binary | std::ios::in | std::ios::out)
                 .write(std::string(groesse, '\0').data(), static_cast<std::streamsize>(groesse));
         }},
    };
    for (const auto& fall : faelle) {
        Werkstatt w;
        fs::create_directories(w.Site());
        ASSERT_TRUE(dateien::Schreiben(w.Site() / "uebersicht.html", "alte \xDC"
                                                                     "bersicht"));
        int gezaehlt = 0;
        auto ergebnis = w.Erstellen([&](int zaehler) {
            gezaehlt = zaehler;
            if (zaehler == Schadenskapitel) fall.schaden(w.datei);
        });
        EXPECT_EQ(ergebnis.ausgang, Erstellungsergebnis::Ausgang::DateiBeschaedigt) << fall.name;
        EXPECT_FALSE(ergebnis.Vollstaendig()) << fall.name;
        EXPECT_EQ(gezaehlt, Schadenskapitel) << fall.name;
        EXPECT_EQ(ergebnis.geschriebeneKapitel, Schadenskapitel - 1) << fall.name;
        EXPECT_TRUE(w.Inhalt(NtSeite(Schadenskapitel - 1)).ends_with("</html>")) << fall.name;
        EXPECT_FALSE(fs::exists(w.Site() / NtSeite(Schadenskapitel))) << fall.name;
        // Images, script and overview of the earlier run are left as they were.
        EXPECT_EQ(w.Inhalt("uebersicht.html"), "alte \xDC"
                                               "bersicht")
            << fall.name;
        EXPECT_TRUE(dateien::DateienPassend(w.Site(), "", ".gif").empty()) << fall.name;
    }
}

// --- The settings folder cannot be written ---------------------------------------------

namespace {

// Saves a list with an umlaut name, lets `stoeren` break the folder, then saves a changed,
// larger list: the save fails, and the first file is still there, byte for byte, and loads.
void LetzteGuteEinstellungBleibt(const fs::path& seiten,
                                 const std::function<bool(std::string& grund)>& stoeren) {
    auto liste = Einstellungsliste::MitVoreinstellungen();
    ASSERT_TRUE(liste.SpeichernUnter("Gr\xFC\xDF"
                                     "e aus K\xF6ln"));
    ASSERT_TRUE(EinstellungSpeichern(seiten, liste));
    const auto datei = seiten / einstelldatei::Dateiname;
    const auto gut = dateien::Lesen(datei);
    ASSERT_TRUE(gut);

    std::string grund;
    if (!stoeren(grund)) GTEST_SKIP() << grund;

    auto geaendert = liste;
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(geaendert.SpeichernUnter("Weitere Einstellung " + std::to_string(i) +
                                             std::string(60, 'x')));
    EXPECT_FALSE(EinstellungSpeichern(seiten, geaendert));

    EXPECT_EQ(dateien::Lesen(datei), gut);
    auto neu = datei;
    neu += NeuEndung;
    EXPECT_FALSE(fs::exists(neu));
    auto geladen = EinstellungLaden(seiten, false);
    EXPECT_EQ(geladen.herkunft, Ladeergebnis::Herkunft::Datei);
    EXPECT_EQ(geladen.liste.SichtbareNamen(), liste.SichtbareNamen());
    EXPECT_EQ(geladen.liste.Auswahl(), liste.Auswahl());
}

} // namespace

TEST(Einstellungsordner, NurLesbarEingehaengt) {
    test::TestOrdner tmp;
    const auto seiten = tmp / "Seiten";
    fs::create_directories(seiten);
    std::optional<test::Einhaengung> schutz;
    LetzteGuteEinstellungBleibt(seiten, [&](std::string& grund) {
        schutz.emplace(test::Einhaengung::NurLesbar(seiten));
        grund = "Nur lesbares Einhängen nicht erlaubt: " + schutz->Fehler();
        return schutz->Gelungen();
    });
}

TEST(Einstellungsordner, Voll) {
    test::TestOrdner tmp;
    const auto seiten = tmp / "Seiten";
    fs::create_directories(seiten);
    auto platte = test::Einhaengung::Tmpfs(seiten, "64k");
    if (!platte.Gelungen()) GTEST_SKIP() << "tmpfs einhängen nicht erlaubt: " << platte.Fehler();
    LetzteGuteEinstellungBleibt(seiten, [&](std::string& grund) {
        // Fill what is left of the disk.
        std::ofstream fueller(seiten / "fueller", std::ios::binary);
        const std::string block(4096, 'f');
        for (int i = 0; i < 64 && fueller.write(block.data(), std::ssize(block)); ++i)
            fueller.flush();
        grund = "tmpfs lief nicht voll";
        return !fueller;
    });
}

TEST(Einstellungsordner, EinstelldateiUnveraenderlich) {
    test::TestOrdner tmp;
    const auto seiten = tmp / "Seiten";
    fs::create_directories(seiten);
    std::optional<test::Unveraenderlich> sperre;
    LetzteGuteEinstellungBleibt(seiten, [&](std::string& grund) {
        sperre.emplace(seiten / einstelldatei::Dateiname);
        grund = "Unveränderlich-Attribut nicht setzbar: " + sperre->Fehler();
        return sperre->Gelungen();
    });
}

// --- The command line reports the failure --------------------------------------------------

TEST(Kommandozeile, NichtGeschriebeneSiteEndetMitStatusEins) {
    Werkstatt w;
    ASSERT_TRUE(dateien::Schreiben(w.Site(), "eine Datei, kein Ordner"));

    auto lauf =
        test::CliStarten(w.tmp.Pfad(), {"--programm", (w.tmp / "programm").string(), "--daten",
                                        (w.tmp / "daten").string(), "erstellen", "kw"});
    EXPECT_EQ(lauf.status, 1) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "");
    // 260 pages, four arrows, two dots, the overview.
    EXPECT_TRUE(lauf.fehler.ends_with(MeldungNichtVollstaendig(NtKapitel + 7) + "\n"))
        << lauf.fehler;
    EXPECT_NE(lauf.fehler.find("Nicht geschrieben: " + (w.Site() / "matt1.html").string() + "\n"),
              std::string::npos);
    EXPECT_EQ(lauf.fehler.find(MeldungErstellt), std::string::npos);
}

// A process whose address space is limited so far that the search index gets none: the run
// ends with its German error and status 1 instead of ending the program, the pages and the
// overview are written, no search file and no kept index; without the limit the same call
// makes the search page.
TEST(Kommandozeile, SuchindexOhneSpeicherIstEinFehlerDesLaufs) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Built like this test, verskontor-cli reserves terabytes of shadow memory at start: under
    // any limit of the address space it ends before its first line.
    GTEST_SKIP() << "Adressraumgrenze unter AddressSanitizer/ThreadSanitizer nicht prüfbar";
#endif
    Werkstatt w;
    ASSERT_TRUE(dateien::Schreiben(w.ordner.SeitenPfad / "suche.js", "// Skript"));
    const std::vector<std::string> argumente = {"--programm", (w.tmp / "programm").string(),
                                                "--daten",    (w.tmp / "daten").string(),
                                                "erstellen",  "kw",
                                                "--suche"};
    std::string befehl =
        test::EigenerBenutzerspeicher(w.tmp.Pfad()) + test::Gequotet(VERSKONTOR_CLI);
    for (const auto& a : argumente) befehl += " " + test::Gequotet(a);
    const auto fehler = w.tmp / "stderr.txt";
    // Some 60 MB: enough for the program and its pages, less than the 64 MB the index asks for
    // at the least.
    const int status =
        test::Ausfuehren("ulimit -v 60000 && " + befehl + " </dev/null >/dev/null 2>" +
                         test::Gequotet(fehler.string()));
    const auto meldung = dateien::Lesen(fehler).value_or("");
    EXPECT_EQ(status, 1) << meldung;
    EXPECT_TRUE(meldung.ends_with("Die Vezevaza-Dirir wurde nicht vollständig erstellt:\r\n" +
                                  std::string(MeldungSuchindexOhneSpeicher) + "\n"))
        << meldung;
    EXPECT_TRUE(w.Inhalt("offe22.html").ends_with("</html>"));
    EXPECT_TRUE(dateien::IstNormaleDatei(w.Site() / "uebersicht.html"));
    EXPECT_FALSE(fs::exists(w.Site() / "suche.html"));
    EXPECT_FALSE(fs::exists(w.Site() / "suche" / "index.js"));
    EXPECT_FALSE(fs::exists(SuchablageDatei(w.ordner, w.bibel)));

    const auto lauf = test::CliStarten(w.tmp.Pfad(), argumente);
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_TRUE(dateien::IstNormaleDatei(w.Site() / "suche.html"));
}
