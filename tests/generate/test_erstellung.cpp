// Whole creation runs into a temporary folder, with a small set of images and templates
// made here.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../cli/testinstallation.h"
#include "../core/testbibel.h"
#include "../core/testordner.h"
#include "bibeldatei.h"
#include "dateien.h"
#include "einstellung.h"
#include "erstellung.h"
#include "kanon.h"
#include "ordner.h"
#include "suchablage.h"

namespace fs = std::filesystem;
using namespace verskontor;

namespace {

constexpr int AlleKapitel = kanon::AnzahlKapitel;
constexpr int NtKapitel = 260;

std::string Kapiteltext(int kapitelnummer) {
    return "\x06\xDC"
           "berschrift " +
           std::to_string(kapitelnummer) + "\x05 \r\n*1 Erster Vers# \r\n*2 Zweiter Vers# \r\n";
}

class Erstellung : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(basis_ / "programm");
        fs::create_directories(basis_ / "daten");
        ordner_ = OrdnerEinrichten(basis_ / "programm", basis_ / "daten");
        ASSERT_TRUE(test::BilderAnlegen(ordner_.BilderPfad));
        ASSERT_TRUE(dateien::Schreiben(ordner_.SeitenPfad / "übersichtatnt01.dat",
                                       "AT+NT [#Info1#] #E0FFFF xgdown.gif"));
        ASSERT_TRUE(dateien::Schreiben(ordner_.SeitenPfad / "übersichtnt01.dat",
                                       "NT [#Info1#] #E0FFFF xgdown.gif"));
        AufStandardSetzen(einstellung_);
    }

    // A data file installed in BibelnPfad; kapitel(n) gives the text of Kapitelnummer n.
    Bibeltextdaten Installieren(std::int32_t umfang,
                                const std::function<std::string(int)>& kapitel = Kapiteltext) {
        auto kopf = test::TestbibelKopf("kw", umfang);
        test::TestbibelSchreiben(ordner_.BibelnPfad, kopf, kapitel);
        return kopf;
    }

    Erstellungsergebnis Ausfuehren(const Bibeltextdaten& bibel) {
        zaehler_.clear();
        return ErstellungAusfuehren(ordner_, bibel, einstellung_,
                                    [this](int n) { zaehler_.push_back(n); });
    }

    fs::path Site() const { return ordner_.Ausgabepfad / "kw"; }
    std::string Inhalt(const char* name) const {
        auto inhalt = dateien::Lesen(Site() / name);
        return inhalt ? *inhalt : std::string("(fehlt)");
    }
    void Vorlegen(const fs::path& name, const std::string& inhalt) {
        fs::create_directories(Site());
        ASSERT_TRUE(dateien::Schreiben(Site() / name, inhalt));
    }
    std::vector<std::string> Bilder() const { return dateien::DateienPassend(Site(), "", ".gif"); }
    // Every chapter was counted once, in order.
    void ZaehlerGeprueft(int bis) const {
        ASSERT_EQ(zaehler_.size(), static_cast<std::size_t>(bis));
        for (int i = 0; i < bis; ++i) ASSERT_EQ(zaehler_[static_cast<std::size_t>(i)], i + 1);
    }

    test::TestOrdner basis_;
    Ordner ordner_;
    Einstellung einstellung_;
    std::vector<int> zaehler_;
};

std::vector<std::string> Sortiert(std::vector<std::string> namen) {
    std::sort(namen.begin(), namen.end());
    return namen;
}

} // namespace

TEST_F(Erstellung, GanzeBibelMitSchwarzenPfeilenDannWeissen) {
    auto bibel = Installieren(1);
    einstellung_.Pfeilfarbe = 1;
    einstellung_.Versmarkierungsfarbe = 12;
    einstellung_.Hintergrundfarbe = 9;
    einstellung_.StartseiteLink = 1;
    einstellung_.FramesetNachladen = 1;

    auto ergebnis = Ausfuehren(bibel);
    EXPECT_TRUE(ergebnis.Vollstaendig());
    EXPECT_EQ(ergebnis.geschriebeneKapitel, AlleKapitel);
    EXPECT_TRUE(ergebnis.uebersprungen.empty());
    ZaehlerGeprueft(AlleKapitel);
    for (int buch = 1; buch <= kanon::AnzahlBuecher; ++buch)
        for (int kap = 1; kap <= kanon::KapitelAnzahl(buch); ++kap)
            ASSERT_TRUE(dateien::IstNormaleDatei(Site() / kanon::KapitelDateiname(buch, kap)))
                << kanon::KapitelDateiname(buch, kap);
    EXPECT_EQ(Bilder(), Sortiert({"xgdown001.gif", "xgnext001.gif", "xgoup001.gif", "xgprev001.gif",
                                  "xmark012ein.gif", "xmark009aus.gif", "xgohome01.gif"}));
    EXPECT_EQ(Inhalt("xmark012ein.gif"), "mark012.gif");
    EXPECT_EQ(Inhalt("xmark009aus.gif"), "mark009.gif");
    EXPECT_NE(Inhalt("framesetnachladen.js"), "(fehlt)");
    EXPECT_EQ(Inhalt("uebersicht.html"), "AT+NT info1 #FFFFFF xgdown001.gif");

    // Second run: white arrows, no start-page link, no frameset reload. Every old image
    // goes (whatever the case of its name); other files stay.
    Vorlegen("ALT.GIF", "alt");
    Vorlegen("notiz.txt", "bleibt");
    einstellung_.Pfeilfarbe = 9;
    einstellung_.StartseiteLink = 0;
    einstellung_.FramesetNachladen = 0;
    einstellung_.Versmarkierungsfarbe = 140;
    einstellung_.Hintergrundfarbe = 1;
    ergebnis = Ausfuehren(bibel);
    EXPECT_TRUE(ergebnis.Vollstaendig());
    EXPECT_EQ(Bilder(), Sortiert({"xgdown009.gif", "xgnext009.gif", "xgoup009.gif", "xgprev009.gif",
                                  "xmark140ein.gif", "xmark001aus.gif"}));
    EXPECT_EQ(Inhalt("notiz.txt"), "bleibt");
    EXPECT_FALSE(fs::exists(Site() / "framesetnachladen.js"));
    EXPECT_EQ(Inhalt("uebersicht.html"), "AT+NT info1 #000000 xgdown009.gif");
}

TEST_F(Erstellung, NeuesTestamentLaesstAlteSeitenStehen) {
    Vorlegen("1mos1.html", "alte Seite");
    Vorlegen("mal3.html", "alte Seite");
    auto bibel = Installieren(2);

    auto ergebnis = Ausfuehren(bibel);
    EXPECT_TRUE(ergebnis.Vollstaendig());
    EXPECT_EQ(ergebnis.geschriebeneKapitel, NtKapitel);
    ZaehlerGeprueft(NtKapitel);
    EXPECT_EQ(Inhalt("1mos1.html"), "alte Seite");
    EXPECT_EQ(Inhalt("mal3.html"), "alte Seite");
    EXPECT_FALSE(fs::exists(Site() / "1mos2.html"));
    EXPECT_TRUE(dateien::IstNormaleDatei(Site() / "matt1.html"));
    EXPECT_TRUE(dateien::IstNormaleDatei(Site() / "offe22.html"));
    EXPECT_EQ(Inhalt("uebersicht.html"), "NT info1 #FFFFFF xgdown001.gif");
}

TEST_F(Erstellung, LeeresKapitelHaeltAn) {
    Vorlegen("xgdown001.gif", "altes Bild");
    Vorlegen("uebersicht.html", "alte Uebersicht");
    Vorlegen("1mos6.html", "alte Seite");
    auto bibel = Installieren(1, [](int n) { return n == 5 ? std::string() : Kapiteltext(n); });

    auto ergebnis = Ausfuehren(bibel);
    EXPECT_EQ(ergebnis.ausgang, Erstellungsergebnis::Ausgang::DateiBeschaedigt);
    EXPECT_FALSE(ergebnis.Vollstaendig());
    EXPECT_EQ(ergebnis.geschriebeneKapitel, 4);
    ZaehlerGeprueft(5);
    for (const char* seite : {"1mos1.html", "1mos2.html", "1mos3.html", "1mos4.html"})
        EXPECT_TRUE(dateien::IstNormaleDatei(Site() / seite)) << seite;
    EXPECT_FALSE(fs::exists(Site() / "1mos5.html"));
    EXPECT_EQ(Inhalt("1mos6.html"), "alte Seite");
    EXPECT_EQ(Inhalt("xgdown001.gif"), "altes Bild");
    EXPECT_EQ(Inhalt("uebersicht.html"), "alte Uebersicht");
    EXPECT_EQ(Bilder(), std::vector<std::string>{"xgdown001.gif"});
}

TEST_F(Erstellung, MarkupfehlerUeberspringtKapitel) {
    Vorlegen("matt2.html", "alte Seite");
    const int matt2 = kanon::Kapitelnummer(40, 2);
    auto bibel = Installieren(2, [matt2](int n) {
        // A heading without its end mark.
        return n == matt2 ? std::string("\x06Kopf ohne Ende\r\n*1 Vers# ") : Kapiteltext(n);
    });

    auto ergebnis = Ausfuehren(bibel);
    EXPECT_EQ(ergebnis.ausgang, Erstellungsergebnis::Ausgang::Erstellt);
    EXPECT_TRUE(ergebnis.Vollstaendig());
    EXPECT_EQ(ergebnis.geschriebeneKapitel, NtKapitel - 1);
    ASSERT_EQ(ergebnis.uebersprungen.size(), 1u);
    EXPECT_EQ(ergebnis.uebersprungen[0].buch, 40);
    EXPECT_EQ(ergebnis.uebersprungen[0].kapitel, 2);
    EXPECT_FALSE(ergebnis.uebersprungen[0].grund.empty());
    EXPECT_EQ(Inhalt("matt2.html"), "alte Seite");
    EXPECT_TRUE(dateien::IstNormaleDatei(Site() / "matt3.html"));
}

TEST_F(Erstellung, NichtGeschriebeneDateienWerdenGemeldet) {
    // A folder in the place of a page, a verse-mark image missing from BilderPfad, and an
    // overview template that cannot be read.
    fs::create_directories(Site() / "matt3.html" / "inhalt");
    dateien::Loeschen(ordner_.BilderPfad / "mark012.gif");
    dateien::Loeschen(ordner_.SeitenPfad / "übersichtnt01.dat");
    einstellung_.Versmarkierungsfarbe = 12;
    auto bibel = Installieren(2);

    auto ergebnis = Ausfuehren(bibel);
    EXPECT_EQ(ergebnis.ausgang, Erstellungsergebnis::Ausgang::Erstellt);
    EXPECT_FALSE(ergebnis.Vollstaendig());
    EXPECT_EQ(ergebnis.geschriebeneKapitel, NtKapitel - 1);
    EXPECT_EQ(ergebnis.nichtGeschrieben,
              (std::vector<fs::path>{Site() / "matt3.html", Site() / "xmark012ein.gif",
                                     Site() / "uebersicht.html"}));
    // The steps after the failures still ran.
    EXPECT_TRUE(dateien::IstNormaleDatei(Site() / "matt4.html"));
    EXPECT_TRUE(dateien::IstNormaleDatei(Site() / "xmark009aus.gif"));
    EXPECT_EQ(Inhalt("uebersicht.html"), "");
}

TEST_F(Erstellung, UngeeignetesKuerzelSchreibtNichts) {
    auto bibel = Installieren(2);
    bibel.Kuerzel = "..";
    auto ergebnis = Ausfuehren(bibel);
    EXPECT_EQ(ergebnis.ausgang, Erstellungsergebnis::Ausgang::DateiBeschaedigt);
    EXPECT_TRUE(zaehler_.empty());
    EXPECT_FALSE(fs::exists(ordner_.Ausgabepfad / "uebersicht.html"));
    EXPECT_FALSE(fs::exists(ordner_.Ausgabepfad.parent_path() / "matt1.html"));
}

// A Hebrew Bible in the user's folder, beside a program-folder file with the same Kuerzel:
// the site is made from the user's file, with UTF-8 chapter pages and the Info text as
// character references in the overview.
TEST_F(Erstellung, Utf8UebersetzungAusDemEigenenOrdner) {
    const auto hebraeisch = test::HebraeischeTestbibel();
    test::TestbibelSchreiben(ordner_.EigeneBibelnPfad, hebraeisch.kopf,
                             [&](int n) { return test::SchrifttestText(hebraeisch, n); });
    test::TestbibelSchreiben(ordner_.BibelnPfad, test::TestbibelKopf("hebr"), Kapiteltext);

    const auto katalog = BibeltextdatenErmitteln(ordner_);
    ASSERT_EQ(katalog.size(), 1u);
    const Katalogeintrag& bibel = katalog[0];
    ASSERT_EQ(bibel.Dateiname, "BibleForHtmlHebr.dat");
    ASSERT_EQ(bibel.Dateiordner, ordner_.EigeneBibelnPfad);
    zaehler_.clear();
    auto ergebnis = ErstellungAusfuehren(ordner_, bibel, einstellung_,
                                         [this](int n) { zaehler_.push_back(n); });
    EXPECT_TRUE(ergebnis.Vollstaendig());
    EXPECT_TRUE(ergebnis.uebersprungen.empty());
    EXPECT_EQ(ergebnis.geschriebeneKapitel, AlleKapitel);

    const fs::path site = ordner_.Ausgabepfad / "hebr";
    const auto seite = dateien::Lesen(site / "1mos1.html").value_or("");
    EXPECT_NE(seite.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(seite.find("\t\t" + hebraeisch.vers1 + "\r\n"), std::string::npos);
    EXPECT_EQ(seite.find("berschrift"), std::string::npos); // nothing of the other file
    EXPECT_EQ(dateien::Lesen(site / "uebersicht.html").value_or(""),
              "AT+NT &#1489;&#1456;&#1468;&#1512;&#1461;&#1488;&#1513;&#1460;&#1473;&#1497;&#1514; "
              "#FFFFFF xgdown001.gif");
}

TEST(Erstellungsmeldung, DateiBeschaedigt) {
    EXPECT_EQ(MeldungDateiBeschaedigt("BibleForHtmlKW.dat"),
              "BibleForHtmlKW.dat\r\n\r\nDie markierte Bibeltextdatei ist beschädigt!\r\n"
              "Die Vezevaza-Dirir konnte nicht erstellt werden.");
}

// The site options of a run reach every chapter page and the overview, and the next run
// without them writes the standard pages again.
TEST_F(Erstellung, WebsitezusaetzeErreichenJedeSeite) {
    ASSERT_TRUE(dateien::Schreiben(ordner_.SeitenPfad / "übersichtnt01.dat",
                                   "<html><head></head><body>NT</body></html>"));
    auto bibel = Installieren(2);
    for (const bool mobil : {true, false}) {
        auto ergebnis =
            ErstellungAusfuehren(ordner_, bibel, einstellung_, {}, Websitezusaetze{.mobil = mobil});
        EXPECT_TRUE(ergebnis.Vollstaendig());
        std::vector<std::string> seiten = {"uebersicht.html"};
        for (int buch = kanon::ErstesNtBuch; buch <= kanon::AnzahlBuecher; ++buch)
            for (int kap = 1; kap <= kanon::KapitelAnzahl(buch); ++kap)
                seiten.push_back(kanon::KapitelDateiname(buch, kap));
        for (const auto& seite : seiten)
            ASSERT_EQ(Inhalt(seite.c_str()).find("<meta name=\"viewport\"") != std::string::npos,
                      mobil)
                << seite;
    }
}

// The search page: written after the overview with its index and the installed script; a
// missing script is reported; index parts of an earlier run go, other files stay. A run
// without the option writes the pages without the link and deletes the search files of the
// run before, and nothing else.
TEST_F(Erstellung, SuchseiteMitIndex) {
    auto bibel = Installieren(2);
    fs::create_directories(Site() / "suche");
    Vorlegen("suche/w99.js", "alt");
    Vorlegen("suche/notiz.txt", "bleibt");
    Vorlegen("suche/fremd.js", "bleibt auch");
    Vorlegen("suche.htm", "eine andere Seite");
    const Websitezusaetze suche{.suche = true};

    auto ergebnis = ErstellungAusfuehren(ordner_, bibel, einstellung_, {}, suche);
    EXPECT_EQ(ergebnis.nichtGeschrieben, std::vector<fs::path>{Site() / "suche" / "suche.js"});

    ASSERT_TRUE(dateien::Schreiben(ordner_.SeitenPfad / "suche.js", "// Skript"));
    ergebnis = ErstellungAusfuehren(ordner_, bibel, einstellung_, {}, suche);
    EXPECT_TRUE(ergebnis.Vollstaendig());
    EXPECT_EQ(Inhalt("suche/suche.js"), "// Skript");
    EXPECT_NE(Inhalt("suche.html").find("src=\"suche/suche.js\""), std::string::npos);
    // Each chapter's heading and its two verses.
    EXPECT_NE(Inhalt("suche/index.js").find("\"verse\":" + std::to_string(NtKapitel * 3)),
              std::string::npos);
    EXPECT_NE(Inhalt("suche/w0.js").find("\"erster\""), std::string::npos);
    EXPECT_NE(Inhalt("suche/t0.js").find("[1,\"1\",\"Erster Vers\"]"), std::string::npos);
    EXPECT_FALSE(fs::exists(Site() / "suche" / "w99.js"));
    EXPECT_EQ(Inhalt("suche/notiz.txt"), "bleibt");
    EXPECT_EQ(Inhalt("suche/fremd.js"), "bleibt auch");
    EXPECT_NE(Inhalt("matt1.html").find("href=\"suche.html\""), std::string::npos);

    ergebnis = ErstellungAusfuehren(ordner_, bibel, einstellung_, {}, {});
    EXPECT_TRUE(ergebnis.Vollstaendig());
    EXPECT_EQ(Inhalt("matt1.html").find("suche.html"), std::string::npos);
    EXPECT_FALSE(fs::exists(Site() / "suche.html"));
    EXPECT_EQ(dateien::DateienPassend(Site() / "suche", "", ""),
              (std::vector<std::string>{"fremd.js", "notiz.txt"}));
    EXPECT_EQ(Inhalt("suche.htm"), "eine andere Seite");

    // Once nothing else is in it, the folder goes too.
    for (const char* name : {"fremd.js", "notiz.txt"}) fs::remove(Site() / "suche" / name);
    ASSERT_TRUE(
        ErstellungAusfuehren(ordner_, bibel, einstellung_, {}, {.suche = true}).Vollstaendig());
    ASSERT_TRUE(ErstellungAusfuehren(ordner_, bibel, einstellung_, {}, {}).Vollstaendig());
    EXPECT_FALSE(fs::exists(Site() / "suche"));
}

namespace {

// Every file below a folder with its bytes (links as the text "-> target").
std::map<std::string, std::string> Baum(const fs::path& ordner) {
    std::map<std::string, std::string> baum;
    for (const auto& eintrag : fs::recursive_directory_iterator(ordner)) {
        const auto name = eintrag.path().lexically_relative(ordner).string();
        if (eintrag.is_symlink())
            baum[name] = "-> " + fs::read_symlink(eintrag.path()).string();
        else if (eintrag.is_regular_file())
            baum[name] = dateien::Lesen(eintrag.path()).value_or("(fehlt)");
    }
    return baum;
}

} // namespace

// Links inside the site are never followed for writing or deleting: a folder "suche" that
// leads elsewhere makes a run with the search page refuse before it writes anything (a run
// without it leaves it alone), an image name that leads elsewhere is replaced by the image.
// The site folder itself may be a link into another place, such as a web server's folder.
TEST_F(Erstellung, LinksInDerSiteWerdenNichtVerfolgt) {
    auto bibel = Installieren(2);
    const fs::path fremd = basis_ / "andere Anwendung";
    fs::create_directories(fremd / "skripte");
    ASSERT_TRUE(dateien::Schreiben(fremd / "skripte" / "fremd.js", "fremd"));
    ASSERT_TRUE(dateien::Schreiben(fremd / "skripte" / "w0.js", "auch fremd"));
    ASSERT_TRUE(dateien::Schreiben(ordner_.SeitenPfad / "suche.js", "// Skript"));
    fs::create_directories(Site());
    fs::create_directory_symlink(fremd / "skripte", Site() / "suche");
    fs::create_symlink(fremd / "bild.gif", Site() / "xgdown001.gif");
    const auto vorher = Baum(fremd);

    auto ergebnis = ErstellungAusfuehren(ordner_, bibel, einstellung_, {}, {.suche = true});
    EXPECT_EQ(ergebnis.ausgang, Erstellungsergebnis::Ausgang::Verweigert);
    EXPECT_FALSE(ergebnis.Vollstaendig());
    ASSERT_EQ(ergebnis.fehler.size(), 1u);
    EXPECT_NE(ergebnis.fehler[0].find((Site() / "suche").string() + " ist ein symbolischer Link"),
              std::string::npos)
        << ergebnis.fehler[0];
    EXPECT_EQ(MeldungNichtVollstaendig(ergebnis, true), ergebnis.fehler[0]);
    EXPECT_FALSE(fs::exists(Site() / "matt1.html"));
    EXPECT_EQ(Baum(fremd), vorher);

    ergebnis = ErstellungAusfuehren(ordner_, bibel, einstellung_, {}, {});
    EXPECT_TRUE(ergebnis.Vollstaendig());
    EXPECT_EQ(Baum(fremd), vorher);
    EXPECT_TRUE(fs::is_symlink(Site() / "suche"));
    EXPECT_FALSE(fs::is_symlink(Site() / "xgdown001.gif"));
    EXPECT_EQ(Inhalt("xgdown001.gif"), "xgdown001.gif");

    // The site folder a link the user made: written into where it leads.
    const fs::path webordner = basis_ / "www" / "bibel";
    fs::create_directories(webordner);
    fs::remove_all(Site());
    fs::create_directory_symlink(webordner, Site());
    ergebnis = ErstellungAusfuehren(ordner_, bibel, einstellung_, {}, {.suche = true});
    EXPECT_TRUE(ergebnis.Vollstaendig());
    EXPECT_TRUE(dateien::IstNormaleDatei(webordner / "matt1.html"));
    EXPECT_TRUE(dateien::IstNormaleDatei(webordner / "suche" / "index.js"));
}

// A run into a site that another run is creating at this moment refuses and writes nothing;
// once that one is done, it runs.
TEST_F(Erstellung, ZweiterLaufInDieselbeSiteWartetNicht) {
    auto bibel = Installieren(2);
    fs::create_directories(Site());
    {
        const dateien::Ordnersperre andererLauf(Site());
        ASSERT_FALSE(andererLauf.Besetzt());
        const auto ergebnis = Ausfuehren(bibel);
        EXPECT_EQ(ergebnis.ausgang, Erstellungsergebnis::Ausgang::Verweigert);
        EXPECT_EQ(ergebnis.fehler, std::vector<std::string>{MeldungBesetzt(Site())});
        EXPECT_TRUE(zaehler_.empty());
        EXPECT_TRUE(fs::is_empty(Site()));
    }
    EXPECT_TRUE(Ausfuehren(bibel).Vollstaendig());
}

namespace {

// The files of the site's folder "suche/", by name.
std::map<std::string, std::string> Suchdateien(const fs::path& site) {
    std::map<std::string, std::string> dateien;
    for (const auto& name : dateien::DateienPassend(site / "suche", "", ""))
        dateien[name] = dateien::Lesen(site / "suche" / name).value_or("(fehlt)");
    return dateien;
}

std::string MitText(int kapitelnummer, int geaendert, const std::string& text) {
    return kapitelnummer == geaendert ? "*1 " + text + "# \r\n" : Kapiteltext(kapitelnummer);
}

} // namespace

// The index a run built is kept, and a later run of the same texts writes the kept files
// instead of building them. A changed data file, or a kept file cut short or changed, leads
// to an index built from the texts, which is then kept.
TEST_F(Erstellung, SuchindexAusDemZwischenspeicher) {
    auto bibel = Installieren(2);
    ASSERT_TRUE(dateien::Schreiben(ordner_.SeitenPfad / "suche.js", "// Skript"));
    const Websitezusaetze suche{.suche = true};
    const fs::path ablage = SuchablageDatei(ordner_, bibel);
    auto erstellen = [&] {
        return ErstellungAusfuehren(ordner_, bibel, einstellung_, {}, suche).Vollstaendig();
    };

    ASSERT_TRUE(erstellen());
    ASSERT_TRUE(fs::is_regular_file(ablage));
    const auto gebaut = Suchdateien(Site());
    ASSERT_TRUE(erstellen());
    EXPECT_EQ(Suchdateien(Site()), gebaut);

    // A kept index of other files for the same texts shows that the kept files are taken,
    // and that the parts the earlier run wrote beside them go.
    {
        Kapitelquelle quelle(ordner_.BibelnPfad / bibel.Dateiname);
        const auto abdruck = Indexabdruck::Nehmen(quelle, Zeichensatz::Cp1252,
                                                  kanon::Kapitelnummer(kanon::ErstesNtBuch, 1));
        ASSERT_TRUE(abdruck);
        ASSERT_TRUE(SuchindexAblegen(ablage, *abdruck, {{"index.js", "// aufbewahrt"}}));
    }
    ASSERT_TRUE(erstellen());
    EXPECT_EQ(Suchdateien(Site()), (std::map<std::string, std::string>{
                                       {"index.js", "// aufbewahrt"}, {"suche.js", "// Skript"}}));

    const int matt5 = kanon::Kapitelnummer(40, 5);
    Installieren(2, [matt5](int n) { return MitText(n, matt5, "Neuer Vers"); });
    ASSERT_TRUE(erstellen());
    const auto neu = Suchdateien(Site());
    EXPECT_NE(neu.at("index.js"), "// aufbewahrt");
    EXPECT_NE(neu.at("t0.js").find("[5,\"1\",\"Neuer Vers\"]"), std::string::npos);

    const auto laenge = fs::file_size(ablage);
    fs::resize_file(ablage, laenge - 1);
    ASSERT_TRUE(erstellen());
    EXPECT_EQ(Suchdateien(Site()), neu);
    EXPECT_EQ(fs::file_size(ablage), laenge);

    auto bytes = dateien::Lesen(ablage).value();
    bytes[bytes.size() / 2] ^= 0x20;
    ASSERT_TRUE(dateien::Schreiben(ablage, bytes));
    ASSERT_TRUE(erstellen());
    EXPECT_EQ(Suchdateien(Site()), neu);
}

// A data file changed while the pages are made: the index kept for its earlier texts is not
// taken, the index is that of the file as it is afterwards (as the pages made after the
// change are), and nothing of that run is kept.
TEST_F(Erstellung, SuchindexNachAenderungWaehrendDesLaufs) {
    auto bibel = Installieren(2);
    const Websitezusaetze suche{.suche = true};
    const fs::path ablage = SuchablageDatei(ordner_, bibel);
    ASSERT_TRUE(ErstellungAusfuehren(ordner_, bibel, einstellung_, {}, suche).ausgang ==
                Erstellungsergebnis::Ausgang::Erstellt);
    const auto aufbewahrt = dateien::Lesen(ablage);
    ASSERT_TRUE(aufbewahrt);

    const int matt5 = kanon::Kapitelnummer(40, 5);
    auto ergebnis = ErstellungAusfuehren(
        ordner_, bibel, einstellung_,
        [&](int zaehler) {
            if (zaehler == 1)
                Installieren(2, [matt5](int n) { return MitText(n, matt5, "Spaeter"); });
        },
        suche);
    EXPECT_EQ(ergebnis.ausgang, Erstellungsergebnis::Ausgang::Erstellt);
    EXPECT_NE(Inhalt("matt5.html").find("Spaeter"), std::string::npos);
    EXPECT_NE(Inhalt("suche/t0.js").find("[5,\"1\",\"Spaeter\"]"), std::string::npos);
    EXPECT_EQ(dateien::Lesen(ablage), aufbewahrt);
}
