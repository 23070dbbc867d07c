// The overview page made from a template, and the frameset reload script.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../core/testordner.h"
#include "dateien.h"
#include "einstellung.h"
#include "uebersicht.h"

namespace fs = std::filesystem;
using namespace verskontor;

namespace {

// These are colour numbers for Einstellung. The eight-colour scrollbar case shows the HTML value
// each one gives, for example 12 gives #FF0000 and 95 gives #0000FF.
constexpr int Schwarz = 1, Weiss = 9, Rot = 12, Rosa = 40, Beige = 51, Dunkelgruen = 63,
              Marine = 92, Blau = 95;

// Reads a file from the site fixtures folder. A missing file fails the test with its name but
// returns an empty string, so the caller's comparison still runs.
std::string Fixture(const char* name) {
    auto inhalt = dateien::Lesen(fs::path(VERSKONTOR_FIXTURES) / "site" / name);
    EXPECT_TRUE(inhalt) << name;
    return inhalt ? *inhalt : std::string{};
}

// Settings after AufStandardSetzen form the base that each case then changes.
Einstellung Standard() {
    Einstellung e;
    AufStandardSetzen(e);
    return e;
}

// Four distinct Info texts make a swapped or missing placeholder show up in the compared page.
Bibeltextdaten Bibel() {
    Bibeltextdaten b;
    b.Kuerzel = "kw";
    b.Info1 = "Titel";
    b.Info2 = "Zweite";
    b.Info3 = "Dritte";
    b.Info4 = "Vierte";
    return b;
}

} // namespace

// Every option at once on the small template: the whole page is compared.
TEST(Uebersicht, GanzeSeiteMitAllenOptionen) {
    // The whole output is compared with a stored page, so any change in step order, spacing or
    // attribute text fails here.
    auto e = Standard();
    e.DatenschutzLink = 1;
    e.DatenschutzDatei = "ds.html";
    e.DatenschutzFenster = 0;
    e.FramesetNachladen = 1;
    e.StartseiteLink = 1;
    e.StartseiteDatei = "  ../start.html ";
    e.StartseiteFenster = 0;
    e.SchriftGross = 1;
    e.Pfeilfarbe = Weiss;
    e.Hintergrundfarbe = Weiss;
    e.Schriftfarbe = Schwarz;
    e.Hyperlinkfarbe = Blau;
    e.TitelHintergrund1 = Rosa;
    e.TitelHintergrund2 = Beige;
    e.TitelSchriftfarbe = Marine;
    e.Schriftfamilie = 1;
    e.SbPfeilfarbe = Rot;
    e.SbGrundfarbe = Blau;

    EXPECT_EQ(UebersichtBauen(Fixture("uebersicht_vorlage.dat"), Bibel(), e),
              Fixture("uebersicht_alle_optionen.html"));
}

// A UTF-8 file's Info texts go into the cp1252 template as numeric character references;
// everything else of the page is the same as for a cp1252 file.
TEST(Uebersicht, Utf8InfotexteAlsZeichenreferenzen) {
    Bibeltextdaten utf8 = Bibel();
    // Marking the data as UTF-8 through Zusatzangabe must not change a page whose Info texts are
    // plain ASCII.
    utf8.Zusatzangabe = std::string(bibelformat::ZeichensatzUtf8);
    const std::string vorlage = Fixture("uebersicht_vorlage.dat");
    EXPECT_EQ(UebersichtBauen(vorlage, utf8, Standard()),
              UebersichtBauen(vorlage, Bibel(), Standard()));

    struct Fall {
        const char* name;
        std::string info;
        std::string erwartet;
    };
    // Each non-ASCII code point becomes "&#decimal;", for example "ü" (U+00FC) gives "&#252;" and
    // "ß" gives "&#223;". "<" and ">" still become "&lt;" and "&gt;", while "&" stays.
    const Fall faelle[] = {
        {"griechisch", "Ἐν ἀρχῇ", "&#7960;&#957; &#7936;&#961;&#967;&#8135;"},
        {"umlaut", "Grüße", "Gr&#252;&#223;e"},
        {"hebraeisch", "\u05D1\u05B0\u05BC\u05E8\u05B5\u05D0\u05E9\u05B4\u05C1\u05D9\u05EA",
         "&#1489;&#1456;&#1468;&#1512;&#1461;&#1488;&#1513;&#1460;&#1473;&#1497;&#1514;"},
        {"markup_als_text", "<b>λ</b> & x", "&lt;b&gt;&#955;&lt;/b&gt; & x"},
    };
    for (const auto& f : faelle) {
        utf8.Info2 = f.info;
        // A bare placeholder between brackets keeps the Info2 conversion apart from every other
        // template step.
        EXPECT_EQ(UebersichtBauen("[[#Info2#]]", utf8, Standard()), "[" + f.erwartet + "]")
            << f.name;
    }
}

// One step at a time on a piece of template text.
TEST(Uebersicht, Schritte) {
    struct Fall {
        const char* name;
        // Each case changes only the fields it tests, on top of the defaults the loop prepares.
        std::function<void(Einstellung&, Bibeltextdaten&)> setzen;
        std::string vorlage;
        std::string erwartet;
    };
    // The commented-out start-page block tagged MitLinkZurStartseite. Because the loop sets black
    // arrows, its xgohome.gif becomes xgohome01.gif in every case, link on or off.
    const std::string startblock =
        "<!--MitLinkZurStartseite<a href=\"../../index.html\" target=\"_parent\" title=\"Zur "
        "Startseite\"><img src=\"xgohome.gif\" width=\"16\" height=\"14\" border=\"0\"></a>-->";
    // Frameset on removes only the "<!--FramesetNachladen" mark and the first "-->" after it, so
    // earlier and later "-->" stay. SchriftGross drops size "-1" first and then turns each "-2"
    // into "-1". Because that order is kept, no size is changed twice. Schriftfamilie 3 swaps the
    // fixed Arial face list for the Verdana one.
    const Fall faelle[] = {
        {"Datenschutz aus: erster Marker verschwindet, zweiter bleibt",
         [](Einstellung&, Bibeltextdaten&) {}, "a datenschutzlink b datenschutzlink",
         "a  b datenschutzlink"},
        {"Datenschutz an: Datei wie gespeichert, Ziel _blank",
         [](Einstellung& e, Bibeltextdaten&) {
             e.DatenschutzLink = 1;
             e.DatenschutzDatei = " ../../ds.html";
             // Only the first "datenschutzlink" marker is replaced: by nothing when the link is
             // off, and by the link when it is on. The file name goes in as stored, leading blank
             // included. Window 3 gives target _blank.
             e.DatenschutzFenster = 3;
         },
         "a datenschutzlink b datenschutzlink",
         "a  - Hinweise zum <a href=\" ../../ds.html\" target=\"_blank\" title=\"Zu den "
         "Informationen\">Datenschutz</a> b datenschutzlink"},
        {"Frameset an: beide Kommentarmarken fallen, ein spaeteres --> bleibt",
         [](Einstellung& e, Bibeltextdaten&) { e.FramesetNachladen = 1; },
         "a-->x<!--FramesetNachladen<script></script>-->y-->z", "a-->x<script></script>y-->z"},
        {"Frameset aus: Block bleibt Kommentar", [](Einstellung&, Bibeltextdaten&) {},
         "x<!--FramesetNachladen<script></script>-->y",
         "x<!--FramesetNachladen<script></script>-->y"},
        {"Startseite an: ../start.html mit Ziel _top, jeder Block",
         [](Einstellung& e, Bibeltextdaten&) {
             e.StartseiteLink = 1;
             e.StartseiteDatei = "../start.html";
             // Window 0 gives target _top, and every start-page block is replaced, not just the
             // first.
             e.StartseiteFenster = 0;
         },
         "[" + startblock + "][" + startblock + "]",
         "[<a href=\"../start.html\" target=\"_top\" title=\"Zur Startseite\"><img "
         "src=\"xgohome01.gif\" width=\"16\" height=\"14\" border=\"0\"></a>][<a "
         "href=\"../start.html\" target=\"_top\" title=\"Zur Startseite\"><img "
         "src=\"xgohome01.gif\" width=\"16\" height=\"14\" border=\"0\"></a>]"},
        {"Startseite an: _parent und --> im Dateinamen bleiben wie eingegeben",
         [](Einstellung& e, Bibeltextdaten&) {
             e.StartseiteLink = 1;
             e.StartseiteDatei = "my_parent-->.html";
             // The name is inserted as written, so "_parent" and "-->" inside it are not read as
             // markers. Window 3 gives _blank here as well.
             e.StartseiteFenster = 3;
         },
         startblock,
         "<a href=\"my_parent-->.html\" target=\"_blank\" title=\"Zur Startseite\"><img "
         "src=\"xgohome01.gif\" width=\"16\" height=\"14\" border=\"0\"></a>"},
        {"Startseite aus: Block bleibt Kommentar, nur das Bild heisst neu",
         [](Einstellung&, Bibeltextdaten&) {}, startblock,
         "<!--MitLinkZurStartseite<a href=\"../../index.html\" target=\"_parent\" title=\"Zur "
         "Startseite\"><img src=\"xgohome01.gif\" width=\"16\" height=\"14\" "
         "border=\"0\"></a>-->"},
        {"grosse Schrift: -1 faellt weg, -2 wird -1",
         [](Einstellung& e, Bibeltextdaten&) { e.SchriftGross = 1; },
         "<font size=\"-1\">a</font><font size=\"-2\">b</font><font size=\"-2\">c</font>",
         "<font>a</font><font size=\"-1\">b</font><font size=\"-1\">c</font>"},
        {"normale Schrift: Groessen bleiben", [](Einstellung&, Bibeltextdaten&) {},
         "<font size=\"-1\">a</font><font size=\"-2\">b</font>",
         "<font size=\"-1\">a</font><font size=\"-2\">b</font>"},
        {"Schriftfamilie Verdana", [](Einstellung& e, Bibeltextdaten&) { e.Schriftfamilie = 3; },
         "face=\"Arial,Helvetica,Geneva,Swiss,SunSans-Regular\"",
         "face=\"Verdana,Arial,Helvetica,sans-serif\""},
        {"schwarze Pfeile", [](Einstellung& e, Bibeltextdaten&) { e.Pfeilfarbe = Schwarz; },
         "xgdown.gif xgoup.gif xgprev.gif xgnext.gif xgohome.gif",
         "xgdown001.gif xgoup001.gif xgprev001.gif xgnext001.gif xgohome01.gif"},
        {"keine Scrollbarfarbe: Kopf bleibt", [](Einstellung&, Bibeltextdaten&) {},
         "<head>x</head>", "<head>x</head>"},
        {"Scrollbarpfeil Rot vor </HEAD> in Grossbuchstaben, nur vor dem ersten",
         [](Einstellung& e, Bibeltextdaten&) { e.SbPfeilfarbe = Rot; }, "<HEAD>x</HEAD></head>",
         "<HEAD>x\r\n<style type=\"text/css\"><!--\r\nbody{scrollbar-arrow-color:\"#FF0000\";}"
         "\r\n--></style>\r\n\r\n\t</HEAD></head>"},
        {"alle acht Scrollbarfarben in fester Reihenfolge",
         [](Einstellung& e, Bibeltextdaten&) {
             // Each scrollbar field maps to one style property, listed in the fixed order base,
             // arrow, face, track, shadow, darkshadow, highlight, 3dlight. The style block goes
             // before the first closing head tag in any letter case. Without such a tag no style
             // is added.
             e.SbGrundfarbe = 1;
             e.SbPfeilfarbe = 9;
             e.SbFace = 12;
             e.SbHintergrund = 40;
             e.Sb3DLinie3 = 51;
             e.Sb3DLinie4 = 63;
             e.Sb3DLinie2 = 92;
             e.Sb3DLinie1 = 95;
         },
         "</Head>",
         "\r\n<style type=\"text/css\"><!--\r\nbody{scrollbar-base-color:\"#000000\";"
         "scrollbar-arrow-color:\"#FFFFFF\";scrollbar-face-color:\"#FF0000\";"
         "scrollbar-track-color:\"#EEE8AA\";scrollbar-shadow-color:\"#F5F5DC\";"
         "scrollbar-darkshadow-color:\"#006400\";scrollbar-highlight-color:\"#000080\";"
         "scrollbar-3dlight-color:\"#0000FF\";}\r\n--></style>\r\n\r\n\t</Head>"},
        {"ohne </head> kein Stil", [](Einstellung& e, Bibeltextdaten&) { e.SbFace = Rot; },
         "<head>x</hea", "<head>x</hea"},
        // The replacements must not chain: a colour put in by one step is no marker for
        // the next.
        {"Hintergrund DarkGreen bleibt trotz Schriftfarbe",
         [](Einstellung& e, Bibeltextdaten&) {
             // DarkGreen gives #006400, which is the template's own text-colour marker. Since text
             // colour must replace only the original marker, the background must stay #006400.
             // Each marker is therefore replaced in the template, not in text an earlier step put
             // in.
             e.Hintergrundfarbe = Dunkelgruen;
             e.Schriftfarbe = Schwarz;
         },
         "bg=#E0FFFF text=#006400", "bg=#006400 text=#000000"},
        {"Hyperlink Rot bleibt trotz Titelschriftfarbe",
         [](Einstellung& e, Bibeltextdaten&) {
             // The new link colour #FF0000 equals the title-colour marker, and it must not then
             // turn into #000080.
             e.Hyperlinkfarbe = Rot;
             e.TitelSchriftfarbe = Marine;
         },
         "link=#0000FF titel=#FF0000", "link=#FF0000 titel=#000080"},
        {"Hintergrund Blau bleibt trotz Hyperlinkfarbe",
         [](Einstellung& e, Bibeltextdaten&) {
             // The new background #0000FF equals the hyperlink marker, and it must not then turn
             // into #FF0000.
             e.Hintergrundfarbe = Blau;
             e.Hyperlinkfarbe = Rot;
         },
         "bg=#E0FFFF link=#0000FF", "bg=#0000FF link=#FF0000"},
        {"Info-Text mit Markern bleibt wie geschrieben",
         [](Einstellung& e, Bibeltextdaten& b) {
             // Text taken from Info is not searched for markers. A colour, a placeholder, an arrow
             // name and a font size inside Info1 all stay as written, while the template's own
             // #0000FF is still replaced.
             e.Hyperlinkfarbe = Rot;
             b.Info1 = "Farbe #0000FF, [#Info2#], xgoup.gif size=\"-1\"";
             b.Info2 = "zwei";
         },
         "[#Info1#]|[#Info2#]|#0000FF",
         "Farbe #0000FF, [#Info2#], xgoup.gif size=\"-1\"|zwei|#FF0000"},
        {"Info-Text mit Markup wird Text",
         [](Einstellung&, Bibeltextdaten& b) { b.Info3 = "<img src=x onerror=y()> & \xE4"; },
         "<b>[#Info3#]</b>", "<b>&lt;img src=x onerror=y()&gt; & \xE4</b>"},
    };
    // Every case starts from the defaults with black arrows and from empty Bible data. In the
    // Info3 case, "<" and ">" are escaped while "&" and byte 0xE4 stay as they are for a cp1252
    // file.
    for (const auto& fall : faelle) {
        auto e = Standard();
        e.Pfeilfarbe = Schwarz;
        Bibeltextdaten b;
        fall.setzen(e, b);
        EXPECT_EQ(UebersichtBauen(fall.vorlage, b, e), fall.erwartet) << fall.name;
    }
}

// The template is picked by the number given: 1 gives the "atnt" name, and both 2 and 0 give the
// "nt" name.
TEST(Uebersicht, VorlageNachUmfang) {
    EXPECT_EQ(UebersichtsvorlageName(1), fs::path("übersichtatnt01.dat"));
    EXPECT_EQ(UebersichtsvorlageName(2), fs::path("übersichtnt01.dat"));
    EXPECT_EQ(UebersichtsvorlageName(0), fs::path("übersichtnt01.dat"));
}

// The call removes both script names found in the folder. It writes framesetnachladen.js only when
// reloading is on and the trimmed file name is not empty. The script sends the top window to that
// name when the page is itself the top window.
TEST(FramesetScript, DateiNachEinstellung) {
    struct Fall {
        const char* name;
        std::int16_t nachladen;
        std::string datei;
        Scriptausgang ausgang;
        std::string erwartet; // empty: no script afterwards
    };
    const Fall faelle[] = {
        {"an, Name getrimmt", 1, "  ../../index.html  ", Scriptausgang::Geschrieben,
         "//<--!\r\nif (top.location == self.location) top.location.href = "
         "\"../../index.html\";\r\n//-->\r\n"},
        {"an, Name nur aus Blanks", 1, "   ", Scriptausgang::KeinScript, ""},
        {"aus", 0, "../../index.html", Scriptausgang::KeinScript, ""},
    };
    for (const auto& fall : faelle) {
        // A fresh folder for each case keeps files of one case away from the next.
        test::TestOrdner ordner;
        // Both names of an earlier run go, whatever the settings say now.
        ASSERT_TRUE(dateien::Schreiben(ordner.Pfad() / "framesetnachladen.js", "alt"));
        ASSERT_TRUE(dateien::Schreiben(ordner.Pfad() / "framesetnachladenx.js", "alt"));
        auto e = Standard();
        e.FramesetNachladen = fall.nachladen;
        e.FramesetDatei = fall.datei;

        EXPECT_EQ(hScriptFramesetNachladen(ordner.Pfad(), e), fall.ausgang) << fall.name;
        EXPECT_FALSE(fs::exists(ordner.Pfad() / "framesetnachladenx.js")) << fall.name;
        auto script = dateien::Lesen(ordner.Pfad() / "framesetnachladen.js");
        if (fall.erwartet.empty()) {
            EXPECT_FALSE(script) << fall.name;
        } else {
            ASSERT_TRUE(script) << fall.name;
            EXPECT_EQ(*script, fall.erwartet) << fall.name;
        }
    }
}

// The target lies under a folder that does not exist, so with reloading on the call must report
// NichtGeschrieben.
TEST(FramesetScript, NichtSchreibbarerOrdnerWirdGemeldet) {
    auto e = Standard();
    e.FramesetNachladen = 1;
    EXPECT_EQ(hScriptFramesetNachladen(fs::path("/nonexistent-verskontor/ordner"), e),
              Scriptausgang::NichtGeschrieben);
}
