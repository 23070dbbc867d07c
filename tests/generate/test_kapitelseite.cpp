/*
 * Checks the chapter page builder, the file writer hKapitelErstellen and the preview builder
 * BeispielseiteBauen against stored expected pages, or by searching the generated HTML for exact
 * runs of whole CRLF lines. Variant tests start from one full expected page and derive each
 * variant's page with Abgewandelt, so every setting change is checked to alter only its own spots.
 * Navigation and verse-row tests build pages from a tiny chapter text with standard settings, so
 * only book, chapter, Umfang or the markup under test shape the result. File tests run in the
 * KapitelDatei fixture's own temporary folder, which SetUp creates and TearDown removes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../core/testbibel.h"
#include "dateien.h"
#include "kapitelseite.h"
#include "markus1.h"
#include "text.h"
#include "textaufbereitung.h"
#include "utf8.h"

using namespace verskontor;
namespace fs = std::filesystem;

namespace {

std::string DateiLesen(const fs::path& datei) {
    // A file that cannot be read yields an empty string, so the later comparison fails instead of
    // the test aborting.
    return dateien::Lesen(datei).value_or("");
}

std::string Erwartet(const char* name) {
    // VERSKONTOR_FIXTURES names the fixture root, and expected pages sit in its "generate"
    // subfolder.
    const fs::path datei = fs::path(VERSKONTOR_FIXTURES) / "generate" / name;
    std::string inhalt = DateiLesen(datei);
    // An empty result means the fixture is missing or unreadable; it is reported with its path but
    // still returned, so the caller's comparison fails as well.
    EXPECT_FALSE(inhalt.empty()) << datei;
    return inhalt;
}

// Applies (old, new) pairs in order to an expected page; each old text must be there.
std::string Abgewandelt(std::string seite,
                        const std::vector<std::pair<std::string, std::string>>& ersetzungen) {
    for (const auto& [alt, neu] : ersetzungen) {
        // Checking first makes a stale pair visible: without it, an old text that no longer occurs
        // would leave the page unchanged, and the test would quietly compare against the unaltered
        // fixture.
        EXPECT_NE(seite.find(alt), std::string::npos) << "not in the expected page: " << alt;
        // Every occurrence is replaced, and pairs apply in order. In "grosse Schrift", all "
        // size=\"-1\"" are removed before " size=\"-2\"" become " size=\"-1\""; in the reverse
        // order the second pair would also delete the sizes just written.
        seite = AlleErsetzen(seite, alt, neu);
    }
    return seite;
}

// True when the page holds these lines one after the other, each a whole line.
bool HatZeilen(const std::string& seite, const std::vector<std::string>& zeilen) {
    // The block starts and ends with CRLF, so each given line must fill a whole line. For
    // {"a","b"} the search text is "\r\na\r\nb\r\n", which means a line at the very start of the
    // page can never match.
    std::string block = "\r\n";
    for (auto zeile : zeilen) block.append(zeile).append("\r\n");
    return seite.find(block) != std::string::npos;
}

Bibeltextdaten Bibel(int umfang) {
    Bibeltextdaten bibel;
    bibel.Kuerzel = "kw";
    // The name holds "&", angle brackets and a non-ASCII byte, so every page shows how the name is
    // escaped. The 1.Mose case expects "&" to stay, the brackets to become &lt; and &gt;, and the
    // byte to become &uuml;.
    bibel.Uebersetzungsname = "Das klare Wort & <Trost> f\xFCr alle";
    // In the navigation cases, Umfang 2 goes with a Matthew 1 page that has no previous-chapter
    // link, and Umfang 1 with one that links to Maleachi 3.
    bibel.Umfang = umfang;
    return bibel;
}

// The settings of the expected page "markus1_optionen.html": every optional line on, two
// scrollbar colours, and a distinct colour for each text colour field.
Einstellung Optionen() {
    // Starts from the default-constructed settings that the other tests use as standard, then sets
    // the fields the base fixture depends on.
    Einstellung e;
    e.SbGrundfarbe = 11; // DarkRed
    e.Sb3DLinie1 = 63;   // DarkGreen
    e.Schriftfamilie = 1;
    e.Schriftfarbe = 2;       // DimGray
    e.Versnummernfarbe = 10;  // Maroon
    e.TitelSchriftfarbe = 92; // Navy
    e.StartseiteLink = 1;
    // Window numbers map to targets as the variants show: 0 gives "_top", 1 gives "_parent" and 3
    // gives "_blank".
    e.StartseiteFenster = 0;
    e.FramesetNachladen = 1;
    e.DatenschutzLink = 1;
    e.DatenschutzFenster = 3;
    return e;
}

using test::Markus1Text;

// The page as a creation run builds it: from the prepared chapter, into the room of a page
// written before (the writer hands such a buffer back empty), and the same page as built
// from the chapter text alone.
std::string Markus1(const Einstellung& e) {
    const auto bibel = Bibel(1);
    // The chapter is prepared once in the Bible's character set; a failed result carries its
    // reason in Grund().
    auto aufbereitet = KapitelAufbereiten(Markus1Text, bibel.Textzeichensatz());
    EXPECT_TRUE(aufbereitet.Ok()) << aufbereitet.Grund();
    // Returning empty after a failure lets the caller's comparison fail with the fixture shown,
    // instead of reading Wert() of a failed result.
    if (!aufbereitet.Ok()) return {};
    // Filling 256 KiB and then clearing it gives an empty string that has already held data. The
    // page built into it must contain none of the old 'x' bytes and must match the page built
    // without it.
    std::string puffer(256 * 1024, 'x');
    puffer.clear();
    // Book 41, chapter 1 is the page titled "Markus 1"; the empty braces pass no site options.
    auto seite = KapitelseiteBauen(41, 1, aufbereitet.Wert(), bibel, e, {}, std::move(puffer));
    EXPECT_TRUE(seite.Ok()) << seite.Grund();
    if (!seite.Ok()) return {};
    // This overload takes the raw chapter text and prepares it itself; both routes must give
    // byte-identical pages.
    const auto allein = KapitelseiteBauen(41, 1, Markus1Text, bibel, e);
    EXPECT_TRUE(allein.Ok() && allein.Wert() == seite.Wert()) << "Weg des Laufs und Einzelseite";
    return seite.Wert();
}

TEST(Kapitelseite, GanzeSeiteMitAllenOptionen) {
    EXPECT_EQ(Markus1(Optionen()), Erwartet("markus1_optionen.html"));
}

// A named settings change, together with the (old, new) text pairs that turn the base page into
// the page expected after the change.
struct Variante {
    const char* name;
    std::function<void(Einstellung&)> aendern;
    std::vector<std::pair<std::string, std::string>> ersetzungen;
};

TEST(Kapitelseite, EinstellungenAendernNurIhreStellen) {
    // The whole style block as the base page holds it with two scrollbar colours, including the
    // blank lines around it.
    const std::string scrollbarBlock =
        "\r\n<style type=\"text/css\"><!--\r\n"
        "body{scrollbar-base-color:\"#8B0000\";scrollbar-3dlight-color:\"#006400\";}\r\n"
        "--></style>\r\n\r\n";
    const std::vector<Variante> varianten = {
        {"weisse Pfeile",
         [](Einstellung& e) { e.Pfeilfarbe = 9; },
         {{"xgoup001.gif", "xgoup009.gif"},
          {"xgprev001.gif", "xgprev009.gif"},
          {"xgnext001.gif", "xgnext009.gif"}}},
        {"grosse Schrift",
         [](Einstellung& e) { e.SchriftGross = 1; },
         {{" size=\"-1\"", ""}, {" size=\"-2\"", " size=\"-1\""}}},
        {"keine Scrollbarfarbe",
         [](Einstellung& e) {
             // With both scrollbar colours at zero, the page loses the whole style block rather
             // than keeping an empty rule.
             e.SbGrundfarbe = 0;
             e.Sb3DLinie1 = 0;
         },
         {{scrollbarBlock, ""}}},
        {"eine Scrollbarfarbe",
         [](Einstellung& e) { e.Sb3DLinie1 = 0; },
         {{"scrollbar-3dlight-color:\"#006400\";", ""}}},
        {"alle Scrollbarfarben in fester Reihenfolge",
         [](Einstellung& e) {
             // The fields are set in an order that differs from the output. The expected rule
             // lists the properties as base, arrow, face, track, shadow, darkshadow, highlight,
             // 3dlight, so the page's order is fixed regardless of which fields are set.
             e.SbGrundfarbe = 1;
             e.SbPfeilfarbe = 2;
             e.SbFace = 3;
             e.SbHintergrund = 4;
             e.Sb3DLinie3 = 5;
             e.Sb3DLinie4 = 6;
             e.Sb3DLinie2 = 7;
             e.Sb3DLinie1 = 8;
         },
         {{"body{scrollbar-base-color:\"#8B0000\";scrollbar-3dlight-color:\"#006400\";}",
           "body{scrollbar-base-color:\"#000000\";scrollbar-arrow-color:\"#696969\";"
           "scrollbar-face-color:\"#808080\";scrollbar-track-color:\"#A9A9A9\";"
           "scrollbar-shadow-color:\"#C0C0C0\";scrollbar-darkshadow-color:\"#D3D3D3\";"
           "scrollbar-highlight-color:\"#DCDCDC\";scrollbar-3dlight-color:\"#F5F5F5\";}"}}},
        {"ohne Startseite",
         [](Einstellung& e) { e.StartseiteLink = 0; },
         {{"\t\t<td>\r\n\t\t<div align=\"right\"><a href=\"../../index.html\" target=\"_top\" "
           "title=\"Zur Startseite\"><img src=\"xgohome01.gif\" width=\"16\" height=\"14\" "
           "border=\"0\"></a></div>\r\n",
           "\t\t<td><div align=\"right\">&nbsp;</div>\r\n"}}},
        {"andere Startseite und Zielfenster",
         [](Einstellung& e) {
             // Another start page and window 3 change only the href and target of the start link;
             // its title stays.
             e.StartseiteDatei = "http://example.org/start.html";
             e.StartseiteFenster = 3;
         },
         {{"<a href=\"../../index.html\" target=\"_top\" title=\"Zur Startseite\">",
           "<a href=\"http://example.org/start.html\" target=\"_blank\" "
           "title=\"Zur Startseite\">"}}},
        {"ohne Datenschutz",
         [](Einstellung& e) { e.DatenschutzLink = 0; },
         {{" - Hinweise zum <a href=\"../../datenschutz.html\" target=\"_blank\" title=\"Zu den "
           "Informationen\">Datenschutz</a>",
           ""}}},
        {"andere Datenschutzseite",
         [](Einstellung& e) {
             // The data-protection file name goes into the href as given, and window 1 gives
             // target "_parent".
             e.DatenschutzDatei = "privat.html";
             e.DatenschutzFenster = 1;
         },
         {{"<a href=\"../../datenschutz.html\" target=\"_blank\"",
           "<a href=\"privat.html\" target=\"_parent\""}}},
        {"ohne Frameset-Skript",
         [](Einstellung& e) { e.FramesetNachladen = 0; },
         {{"<script src=\"framesetnachladen.js\" language=\"JavaScript\"></script>\r\n\r\n", ""}}},
        {"Versmarkierungsfarbe 140",
         [](Einstellung& e) { e.Versmarkierungsfarbe = 140; },
         {{"\"xmark012ein.gif\"", "\"xmark140ein.gif\""}}},
        {"Hintergrundfarbe 63",
         [](Einstellung& e) { e.Hintergrundfarbe = 63; },
         {{"<body bgcolor=\"#FFFFFF\"", "<body bgcolor=\"#006400\""},
          {"\"xmark009aus.gif\"", "\"xmark063aus.gif\""}}},
        {"Schriftfamilie Courier",
         [](Einstellung& e) { e.Schriftfamilie = 2; },
         {{"\"Times New Roman,Georgia,Times\"", "\"Courier New,Courier,Monaco\""}}},
        {"Titelhintergruende und Linkfarbe",
         [](Einstellung& e) {
             // Each title background replaces every occurrence of its old colour across the page,
             // and the link colour changes link, alink and vlink together.
             e.TitelHintergrund1 = 13; // OrangeRed
             e.TitelHintergrund2 = 16; // Gold
             e.Hyperlinkfarbe = 12;    // Red
         },
         {{"#EEE8AA", "#FF4500"},
          {"#F5F5DC", "#FFD700"},
          {"link=\"#0000FF\" alink=\"#0000FF\" vlink=\"#0000FF\"",
           "link=\"#FF0000\" alink=\"#FF0000\" vlink=\"#FF0000\""}}},
    };
    // The fixture is read once. Each variant starts again from Optionen(), so changes never carry
    // over from one variant to the next.
    const std::string grundseite = Erwartet("markus1_optionen.html");
    for (const auto& variante : varianten) {
        Einstellung e = Optionen();
        variante.aendern(e);
        // Markus1 also compares the buffer route with the single-page route, so each variant
        // checks both.
        EXPECT_EQ(Markus1(e), Abgewandelt(grundseite, variante.ersetzungen)) << variante.name;
    }
}

// Standard settings: Arial, black title text, size "-1" on titles.
constexpr std::string_view Arial = "\"Arial,Helvetica,Geneva,Swiss,SunSans-Regular\"";

// Joins the pieces in order; std::string arguments convert to string_view, so literals and built
// strings can be mixed.
std::string Zeile(std::initializer_list<std::string_view> teile) {
    std::string zeile;
    for (auto teil : teile) zeile.append(teil);
    return zeile;
}

// Book and chapter use canon numbering (1 for 1.Mose up to 66 for Offenbarung). Umfang goes to the
// Bible data, the line runs must appear in the page, and the texts in fehlt must not.
struct Navigationsfall {
    const char* name;
    int buch;
    int kapitel;
    int umfang;
    std::vector<std::vector<std::string>> zeilenfolgen; // each a run of whole lines
    std::vector<std::string> fehlt;                     // texts the page must not hold
};

TEST(Kapitelseite, NavigationUndKopfJeKapitel) {
    // Top-left navigation cell when there is no previous chapter: a non-breaking space in place of
    // the arrow link.
    const std::string ohneVorher =
        "\t\t<td bgcolor=\"#F5F5DC\"><font size=\"-1\">&nbsp;</font></td>";
    // The back caption line left empty inside its font tag when there is no previous chapter.
    const std::string leeresZurueck =
        Zeile({"\t\t<font size=\"-1\" face=", Arial, " color=\"#000000\"></font></div>"});
    auto vorherZelle = [](std::string datei, std::string titel) {
        return "\t\t<td bgcolor=\"#F5F5DC\"><a href=\"" + datei + "\" title=\"" + titel +
               "\"><img src=\"xgprev001.gif\" width=\"10\" height=\"10\" border=\"0\"></a></td>";
    };
    auto vorZeile = [](std::string datei, std::string titel) {
        return Zeile(
            {"\t\t<font face=", Arial,
             " color=\"#000000\" size=\"-1\">Kapitel vor</font> "
             "<a href=\"",
             datei, "\" target=\"_self\" title=\"", titel,
             "\"><img src=\"xgnext001.gif\" width=\"10\" height=\"10\" border=\"0\"></a></div>"});
    };
    auto untenVor = [](std::string datei, std::string titel) {
        return Zeile(
            {"\t\t<td align=\"right\" bgcolor=\"#F5F5DC\"><font face=", Arial,
             " color=\"#000000\" size=\"-1\">Kapitel vor&nbsp;</font><a href=\"", datei,
             "\" target=\"_self\" title=\"", titel,
             "\"><img src=\"xgnext001.gif\" width=\"10\" height=\"10\" border=\"0\"></a></td>"});
    };
    auto stichwoerter = [](std::string buchUndTestament) {
        return "\t<meta name=\"keywords\" content=\"Bibel, Schrift, Heilige-Schrift, Testament, "
               "Bibeltext, Gott, Jesus, " +
               buchUndTestament + "\">";
    };

    // A "[n]" in fehlt is the first verse number past the chapter's canon length, so verse links
    // stop exactly at the last verse. Matthew 1 stops before 26, 1.Mose 1 before 32 and
    // Offenbarung 22 before 22 and its successors.
    const std::vector<Navigationsfall> faelle = {
        {"Matthaeus 1 nur Neues Testament",
         40,
         1,
         2,
         {{ohneVorher, "\t\t<td bgcolor=\"#F5F5DC\">"},
          {"\t\t<div align=\"left\">", leeresZurueck},
          {vorZeile("matt2.html", "Zu Matth&auml;us 2")},
          {untenVor("matt2.html", "Zu Matth&auml;us 2")},
          {stichwoerter("Matth&auml;us, Neues-Testament")},
          {"\t<title>Bibel KW Matth&auml;us 1</title>"}},
         {"Kapitel zur&uuml;ck", "xgprev", "[26]"}},
        {"Matthaeus 1 mit Altem Testament",
         40,
         1,
         1,
         {{vorherZelle("male3.html", "Zu Maleachi 3")}},
         {}},
        {"Matthaeus 28 springt zu Markus 1",
         40,
         28,
         1,
         {{vorZeile("mark1.html", "Zu Markus 1")},
          {untenVor("mark1.html", "Zu Markus 1")},
          {vorherZelle("matt27.html", "Zu Matth&auml;us 27")}},
         {}},
        {"Maleachi 3 Altes Testament",
         39,
         3,
         1,
         {{stichwoerter("Maleachi, Altes-Testament")},
          {vorZeile("matt1.html", "Zu Matth&auml;us 1")},
          {"\t\t<td bgcolor=\"#EEE8AA\"><a href=\"uebersicht.html#b39\" target=\"_self\" "
           "title=\"Zur "
           "Kapitel&uuml;bersicht\"><img src=\"xgoup001.gif\" width=\"14\" height=\"10\" "
           "border=\"0\"></a></td>"}},
         {"Neues-Testament"}},
        {"1.Mose 1 ohne Vorgaenger",
         1,
         1,
         1,
         {{ohneVorher},
          {"\t\t<div align=\"left\">", leeresZurueck},
          {vorZeile("1mos2.html", "Zu 1.Mose 2")},
          {stichwoerter("1.Mose, Altes-Testament")},
          {"\t<title>Bibel KW 1.Mose 1</title>"},
          {"\t<meta name=\"description\" content=\"Bibeltext zu 1.Mose Kapitel 1 in der Das klare "
           "Wort & &lt;Trost&gt; f&uuml;r alle\">"}},
         {"Kapitel zur&uuml;ck", "[32]"}},
        {"Offenbarung 22 ohne Nachfolger",
         66,
         22,
         1,
         {{"\t\t</td>", "\t\t<td></td>", "\t\t</tr>"},
          {"\t\t<td bgcolor=\"#F5F5DC\">", "\t\t<div align=\"right\">",
           Zeile({"\t\t<font face=", Arial, " size=\"-1\">&nbsp;</font></div></td>"}), "\t</tr>"},
          {vorherZelle("offe21.html", "Zu Offenbarung 21")}},
         {"Kapitel vor", "xgnext", "[22]"}},
        {"Roemer 1 mit Umlaut im Buchnamen",
         45,
         1,
         1,
         {{Zeile({"\t\t<td></td><td><font face=", Arial,
                  " size=\"-1\"><b>R&ouml;mer 1</b></font></td>"})},
          {vorZeile("roem2.html", "Zu R&ouml;mer 2")},
          {vorherZelle("apos28.html", "Zu Apostelgeschichte 28")}},
         {}},
    };
    for (const auto& fall : faelle) {
        // Every case uses the same one-verse text and standard settings, so only book, chapter and
        // Umfang change the navigation.
        auto seite =
            KapitelseiteBauen(fall.buch, fall.kapitel, "*1 x# ", Bibel(fall.umfang), Einstellung{});
        // ASSERT leaves the whole test at the first failing case, because later checks would read
        // Wert() of a failed result.
        ASSERT_TRUE(seite.Ok()) << fall.name << ": " << seite.Grund();
        for (const auto& folge : fall.zeilenfolgen) {
            EXPECT_TRUE(HatZeilen(seite.Wert(), folge)) << fall.name << ": " << folge.front();
        }
        for (const auto& text : fall.fehlt) {
            EXPECT_EQ(seite.Wert().find(text), std::string::npos) << fall.name << ": " << text;
        }
    }
}

TEST(Kapitelseite, VerslinksNachKanonNichtNachText) {
    // Mark 1 has 45 verses; the page links all of them although the text holds one.
    auto seite = KapitelseiteBauen(41, 1, "*1 x# ", Bibel(1), Einstellung{});
    ASSERT_TRUE(seite.Ok());
    // Verse 45 ends its row: its link is followed by the closing font and cell tags, and "[46]"
    // must not occur, even though the text has only verse 1.
    const std::string vers45 = "<a href=\"#45\" title=\"Zum Vers 45\">[45]</a> </font></td>";
    EXPECT_NE(seite.Wert().find(vers45), std::string::npos);
    EXPECT_EQ(seite.Wert().find("[46]"), std::string::npos);
}

TEST(Kapitelseite, KuerzelGrossUndKodiert) {
    Bibeltextdaten bibel = Bibel(1);
    // The abbreviation is upper-cased and its non-ASCII byte is written as an entity: "k\xE4"
    // becomes "K&Auml;" in the title. An empty chapter text is enough to build the page.
    bibel.Kuerzel = "k\xE4";
    auto seite = KapitelseiteBauen(41, 1, "", bibel, Einstellung{});
    ASSERT_TRUE(seite.Ok());
    EXPECT_TRUE(HatZeilen(seite.Wert(), {"\t<title>Bibel K&Auml; Markus 1</title>"}));
}

// The translation's name from the header never becomes markup: in the meta description (an
// attribute) and in the footer (element content), in both character sets. A cp1252 name
// without "<", ">" or a double quote comes out as the entity table makes it.
TEST(Kapitelseite, UebersetzungsnameNieAlsMarkup) {
    // Each case has a name, the translation name, a Zusatzangabe (where "Zeichensatz=UTF-8"
    // selects UTF-8), and the texts expected in the description attribute and in the footer.
    const struct {
        const char* name;
        std::string uebersetzungsname;
        std::string zusatzangabe;
        std::string beschreibung, fusszeile;
    } faelle[] = {
        {"cp1252 wie bisher",
         "Die \xDC"
         "bersetzung & 'Zitat' (2024)",
         "", "Die &Uuml;bersetzung & 'Zitat' (2024)", "Die &Uuml;bersetzung & 'Zitat' (2024)"},
        {"cp1252 mit Markup", "Gut\"><img src=x onerror=\"alert(1)\"> \xE4", "",
         "Gut&quot;&gt;&lt;img src=x onerror=&quot;alert(1)&quot;&gt; &auml;",
         "Gut\"&gt;&lt;img src=x onerror=\"alert(1)\"&gt; &auml;"},
        {"UTF-8 mit Markup", "Λόγος\"><script>alert(1)</script>", "Zeichensatz=UTF-8",
         "Λόγος&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;",
         "Λόγος\"&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
    };
    for (const auto& fall : faelle) {
        Bibeltextdaten bibel = Bibel(1);
        bibel.Uebersetzungsname = fall.uebersetzungsname;
        bibel.Zusatzangabe = fall.zusatzangabe;
        // The name is checked in two places: the attribute escapes double quotes as &quot; as well
        // as angle brackets, while the footer escapes only the brackets and keeps the quotes.
        auto seite = KapitelseiteBauen(41, 1, "*1 a# ", bibel, Einstellung{});
        ASSERT_TRUE(seite.Ok()) << fall.name;
        EXPECT_TRUE(HatZeilen(seite.Wert(), {"\t<meta name=\"description\" content=\"Bibeltext zu "
                                             "Markus Kapitel 1 in der " +
                                             fall.beschreibung + "\">"}))
            << fall.name;
        // The footer name stands right after the opening size "-2" font tag and ends with <br> and
        // CRLF.
        EXPECT_NE(seite.Wert().find("size=\"-2\">" + fall.fusszeile + "<br>\r\n"),
                  std::string::npos)
            << fall.name;
    }
}

// A UTF-8 file's page is the page of a cp1252 file with the same markup, its texts in their
// places: only the declared character set differs, the file's letters stand as they are,
// and the program's own words (book names, captions) and the settings' file names read the
// same as in a cp1252 page.
TEST(Kapitelseite, Utf8DateiGibtUtf8Seite) {
    Einstellung e = Optionen();
    // Settings keep file names in cp1252 bytes; a UTF-8 page must carry them converted, which the
    // last two replacements below expect.
    e.DatenschutzDatei = "datenschutz\xE4\x80.html"; // cp1252 "ä€", as the settings hold it
    e.StartseiteDatei = "../start\xFC.html";
    // The Greek page also with the site option for phones.
    const std::pair<test::Schrifttestbibel, Websitezusaetze> faelle[] = {
        {test::GriechischeTestbibel(), {.mobil = true}}, {test::HebraeischeTestbibel(), {}}};
    // Runs once for the Greek test Bible with the phone option and once for the Hebrew one without
    // site options.
    for (const auto& [bibel, zusaetze] : faelle) {
        // The same Bible in ASCII stand-ins, from a cp1252 file.
        test::Schrifttestbibel platzhalter = bibel;
        // A Zusatzangabe without the UTF-8 marker makes this copy build a cp1252 page, and its
        // title shows the abbreviation upper-cased as "KZ".
        platzhalter.kopf.Kuerzel = "kz";
        platzhalter.kopf.Uebersetzungsname = "UEBERSETZUNG";
        platzhalter.kopf.Zusatzangabe = "zusatz";
        platzhalter.ueberschrift = "UEBERSCHRIFT";
        platzhalter.vers1 = "VERSEINS";
        platzhalter.kursiv = "KURSIV";
        platzhalter.wort = "WORT";

        // Matthew 2: the book name has an umlaut, the page has both neighbours.
        const int kapitelnummer = kanon::Kapitelnummer(40, 2);
        // Both pages are built for Matthew 2 from the test text of the same chapter number, with
        // the same settings and site options, so only the Bible's own texts and the character set
        // can differ.
        auto seite = KapitelseiteBauen(40, 2, test::SchrifttestText(bibel, kapitelnummer),
                                       bibel.kopf, e, zusaetze);
        auto vorlage = KapitelseiteBauen(40, 2, test::SchrifttestText(platzhalter, kapitelnummer),
                                         platzhalter.kopf, e, zusaetze);
        ASSERT_TRUE(seite.Ok()) << seite.Grund();
        ASSERT_TRUE(vorlage.Ok()) << vorlage.Grund();

        // Turns the cp1252 page into the expected UTF-8 page: the declared charset changes and
        // each plain word gives way to the real text. The translation name gets only its angle
        // brackets escaped, while book names and captions keep their entities.
        const std::string erwartet = Abgewandelt(
            vorlage.Wert(),
            {{"charset=iso-8859-1", "charset=utf-8"},
             {"Bibel KZ Matth&auml;us 2",
              "Bibel " + Utf8Gross(bibel.kopf.Kuerzel) + " Matth&auml;us 2"},
             // Its angle brackets as entities: no markup of the page.
             {"UEBERSETZUNG",
              AlleErsetzen(AlleErsetzen(bibel.kopf.Uebersetzungsname, "<", "&lt;"), ">", "&gt;")},
             {"UEBERSCHRIFT", bibel.ueberschrift},
             {"VERSEINS", bibel.vers1},
             {"KURSIV", bibel.kursiv},
             {"WORT", bibel.wort},
             {"datenschutz\xE4\x80.html", "datenschutzä€.html"},
             {"../start\xFC.html", "../startü.html"}});
        // The comparison is byte for byte, so any difference in markup or position fails.
        EXPECT_EQ(seite.Wert(), erwartet) << bibel.kopf.Dateiname;
        // Read as it declares itself, the page is UTF-8 throughout.
        EXPECT_EQ(Utf8Bereinigt(seite.Wert()), seite.Wert()) << bibel.kopf.Dateiname;
    }
    // The title's Kuerzel in upper case, Greek letters included.
    auto seite = KapitelseiteBauen(40, 2, "*1 a# ", test::GriechischeTestbibel().kopf, e);
    // Built without site options to check just the title line.
    ASSERT_TRUE(seite.Ok());
    EXPECT_TRUE(HatZeilen(seite.Wert(), {"\t<title>Bibel ΕΛ Matth&auml;us 2</title>"}));
}

// The rows from the last spacer row of the verse-link block to the bottom navigation row,
// with standard settings.
std::string Kapitelzeilen(std::string_view textKap) {
    // Standard settings and book 41 chapter 1, so only the chapter text varies between callers.
    auto seite = KapitelseiteBauen(41, 1, textKap, Bibel(1), Einstellung{});
    EXPECT_TRUE(seite.Ok()) << seite.Grund();
    if (!seite.Ok()) return {};
    const std::string& s = seite.Wert();
    // Moves to the end of the line holding the first gray-coloured text. The next step goes just
    // past the CRLF of the following "\t</tr>" line, so the slice starts after that row.
    auto anfang = s.find("\r\n", s.find("color=\"gray\">"));
    anfang = s.find("\r\n", s.find("\t</tr>", anfang)) + 2;
    // The last row that begins with the #top link marks the bottom navigation, so the slice ends
    // just before it and holds only the rows built from the chapter text.
    auto ende = s.rfind("\t<tr>\r\n\t\t<td bgcolor=\"#F5F5DC\"><a href=\"#top\"");
    return s.substr(anfang, ende - anfang);
}

// One verse row: numbers in a size "-2" cell, the text in a size "-1" cell, and an optional anchor
// after the closing font tag.
std::string Versreihe(std::string_view nummern, std::string_view text, std::string_view anker) {
    return Zeile({"\t<tr>\r\n\t\t<td valign=\"top\"><font face=", Arial,
                  " color=\"#000000\" size=\"-2\">", nummern,
                  "</font></td>\r\n\t\t<td><font face=", Arial, " size=\"-1\">\r\n\t\t", text,
                  "\r\n\t\t</font>", anker, "</td>\r\n\t</tr>\r\n"});
}

// A verse number with its marker image named "vers" plus the number. "009aus" follows the standard
// background colour, as the Hintergrundfarbe 63 variant turns it into "063aus".
std::string Nummer(std::string_view n) {
    return Zeile({n,
                  " <img src=\"xmark009aus.gif\" width=\"4\" height=\"4\" border=\"0\" name=\"vers",
                  n, "\">"});
}

// A spacer row holding a non-breaking space and optionally the anchors of the following verse.
std::string Abstand(std::string_view anker) {
    return Zeile({"\t<tr>\r\n\t\t<td></td><td>&nbsp;", anker, "</td>\r\n\t</tr>\r\n"});
}

// A heading row in the first title background; mitPfeil puts the up-arrow link to the page top in
// its first cell.
std::string Kopfreihe(std::string_view text, bool mitPfeil, std::string_view anker) {
    return Zeile(
        {"\t<tr>\r\n\t\t<td bgcolor=\"#EEE8AA\">",
         mitPfeil ? "<a href=\"#top\" title=\"Zum Seitenanfang\"><img src=\"xgoup001.gif\" "
                    "width=\"14\" height=\"10\" border=\"0\"></a>"
                  : "",
         "</td>\r\n\t\t<td bgcolor=\"#EEE8AA\"><font face=", Arial,
         " color=\"#000000\" size=\"-1\"><b>", text, "</b></font>", anker, "</td>\r\n\t</tr>\r\n"});
}

struct Reihenfall {
    const char* name;
    std::string textKap;
    std::string erwartet;
};

TEST(Kapitelseite, VersankerVorDerReiheDarueber) {
    // A verse's anchor goes at the end of the row above its own row. In the second case, verse 2's
    // anchor sits on heading K, and the second heading L has no arrow. A range counted backwards
    // gets neither number nor anchor, and "/" joins verse 1 to verse 2 in one row, with both
    // numbers split by <BR> and both anchors in the spacer.
    const std::vector<Reihenfall> faelle = {
        {"leeres Kapitel", "", Abstand("")},
        {"Vers nach erster Ueberschrift: Anker im Abstand davor", "\x06K\x05 \r\n*1 a# ",
         Abstand("<a name=\"1\"></a>") + Kopfreihe("K", true, "") +
             Versreihe(Nummer("1"), "a", "")},
        {"zwei Ueberschriften: zweite ohne Pfeil, Anker ueber der zweiten",
         "*1 a# \r\n\x06K\x05 \r\n\x06L\x05 \r\n*2 b# ",
         Abstand("<a name=\"1\"></a>") + Versreihe(Nummer("1"), "a", "") +
             Kopfreihe("K", true, "<a name=\"2\"></a>") + Kopfreihe("L", false, "") +
             Versreihe(Nummer("2"), "b", "")},
        {"Anker am Ende einer Textzeile", "Vorwort\r\n*1 a# ",
         Abstand("") +
             Zeile({"\t<tr>\r\n\t\t<td></td>\r\n\t\t<td><font face=", Arial,
                    " size=\"-1\">\r\n\t\tVorwort\r\n\t\t</font><a "
                    "name=\"1\"></a></td>\r\n\t</tr>\r\n"}) +
             Versreihe(Nummer("1"), "a", "")},
        {"Bereich rueckwaerts ohne Nummer und Anker", "*5-3 a# \r\n",
         Abstand("") + Versreihe("", "a", "") + Abstand("")},
        {"Anschluss in den ersten Zeilen", "*1 /# \r\n*2 Text# ",
         Abstand("<a name=\"1\"></a><a name=\"2\"></a>") +
             Versreihe(Nummer("1") + "<BR>" + Nummer("2"), "Text", "")},
    };
    // The empty chapter still yields the leading spacer row, so every expected slice starts with
    // Abstand.
    for (const auto& fall : faelle) {
        EXPECT_EQ(Kapitelzeilen(fall.textKap), fall.erwartet) << fall.name;
    }
}

class KapitelDatei : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and test name keep the folder separate between tests and runs; removing
        // it first clears what an aborted run left.
        ordner_ = fs::temp_directory_path() /
                  ("verskontor_kapitelseite_" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner_);
        fs::create_directories(ordner_);
    }
    void TearDown() override { fs::remove_all(ordner_); }
    fs::path ordner_;
};

TEST_F(KapitelDatei, SchreibtDieGebauteSeite) {
    const fs::path datei = ordner_ / "mark1.html";
    {
        // An existing page must be replaced entirely, so the comparison below fails if any of
        // these old bytes remain in the file.
        std::ofstream alt(datei, std::ios::binary);
        alt << "eine viel zu lange alte Seite, die ganz verschwinden muss ......................";
    }
    // Builds and writes in one call; the result gives an outcome in ausgang and a reason text in
    // grund.
    auto ergebnis = hKapitelErstellen(41, 1, datei, Markus1Text, Bibel(1), Optionen());
    EXPECT_EQ(ergebnis.ausgang, Seitenausgang::Geschrieben) << ergebnis.grund;
    EXPECT_EQ(DateiLesen(datei), Erwartet("markus1_optionen.html"));
}

TEST_F(KapitelDatei, MarkupfehlerLaesstAlteSeiteStehen) {
    const fs::path datei = ordner_ / "mark1.html";
    const std::string alteSeite = "<html>alte Seite</html>";
    {
        std::ofstream alt(datei, std::ios::binary);
        alt << alteSeite;
    }
    // Each text has broken markup: a slash after the verse text, a slash after a range's number,
    // and a heading that is never closed. Each must report Markupfehler with a reason and leave
    // the old file byte for byte, so nothing is written unless building succeeds.
    for (std::string_view fehlerhaft : {"*1 a/# ", "*2/ a# \r\n*3 b# ", "\x06Kopf"}) {
        auto ergebnis = hKapitelErstellen(41, 1, datei, fehlerhaft, Bibel(1), Einstellung{});
        EXPECT_EQ(ergebnis.ausgang, Seitenausgang::Markupfehler) << fehlerhaft;
        EXPECT_FALSE(ergebnis.grund.empty());
        EXPECT_EQ(DateiLesen(datei), alteSeite) << fehlerhaft;
    }
}

TEST_F(KapitelDatei, FehlenderOrdnerWirdGemeldet) {
    const fs::path datei = ordner_ / "fehlt" / "mark1.html";
    // The parent folder "fehlt" does not exist and is not created; the outcome is
    // NichtGeschrieben, with the file name in the reason.
    auto ergebnis = hKapitelErstellen(41, 1, datei, "*1 a# ", Bibel(1), Einstellung{});
    EXPECT_EQ(ergebnis.ausgang, Seitenausgang::NichtGeschrieben);
    EXPECT_NE(ergebnis.grund.find("mark1.html"), std::string::npos) << ergebnis.grund;
}

TEST(Kapitelseite, KapitelAusserhalbDesKanons) {
    // Book 0 and book 67 lie outside 1 to 66, chapter 0 is below the first chapter, and chapter 17
    // is past the last chapter of book 41; each must fail instead of building a page.
    for (auto [buch, kapitel] : {std::pair{0, 1}, {67, 1}, {41, 0}, {41, 17}}) {
        EXPECT_FALSE(KapitelseiteBauen(buch, kapitel, "*1 a# ", Bibel(1), Einstellung{}).Ok())
            << buch << " " << kapitel;
    }
}

TEST(Vorschau, GanzeSeiteMitStandardEinstellung) {
    // The preview with standard settings must match its fixture byte for byte.
    EXPECT_EQ(BeispielseiteBauen(Einstellung{}), Erwartet("vorschau_standard.html"));
}

TEST(Vorschau, FramesetSkriptNieInDerVorschau) {
    Einstellung e;
    e.FramesetNachladen = 1;
    // The preview never holds the frameset script, so setting FramesetNachladen leaves it
    // unchanged.
    EXPECT_EQ(BeispielseiteBauen(e), BeispielseiteBauen(Einstellung{}));
}

TEST(Vorschau, EinstellungenAendernNurIhreStellen) {
    // In the preview, images come from "../Bilder/", the start link points to the page top, the
    // data-protection link keeps the given address with target "_self", and markers are
    // "markNNN.gif" files. These variants start from default settings, not from Optionen().
    const std::vector<Variante> varianten = {
        {"weisse Pfeile",
         [](Einstellung& e) { e.Pfeilfarbe = 9; },
         {{"../Bilder/xgoup001.gif", "../Bilder/xgoup009.gif"},
          {"../Bilder/xgprev001.gif", "../Bilder/xgprev009.gif"},
          {"../Bilder/xgnext001.gif", "../Bilder/xgnext009.gif"}}},
        {"Startseite verweist auf den Seitenanfang",
         [](Einstellung& e) {
             e.StartseiteLink = 1;
             e.StartseiteFenster = 3;
         },
         {{"\t\t\t\t<td><div align=\"right\">&nbsp;</div>\r\n",
           "\t\t\t\t<td>\r\n\t\t\t\t<div align=\"right\"><a href=\"#top\" target=\"_blank\" "
           "title=\"Zur Startseite\"><img src=\"../Bilder/xgohome01.gif\" width=\"16\" "
           "height=\"14\" border=\"0\"></a></div>\r\n"}}},
        {"Datenschutz behaelt seine Adresse",
         [](Einstellung& e) {
             e.DatenschutzLink = 1;
             e.DatenschutzDatei = "../../datenschutz.html";
         },
         {{"Informationen</a></font></td>",
           "Informationen</a> - Hinweise zum <a href=\"../../datenschutz.html\" "
           "target=\"_self\" title=\"Zu den Informationen\">Datenschutz</a></font></td>"}}},
        {"Markierungsbilder aus dem Programmordner",
         [](Einstellung& e) {
             e.Hintergrundfarbe = 63;
             e.Versmarkierungsfarbe = 140;
         },
         {{"<body bgcolor=\"#FFFFFF\"", "<body bgcolor=\"#006400\""},
          {"../Bilder/mark009.gif", "../Bilder/mark063.gif"},
          {"../Bilder/mark012.gif", "../Bilder/mark140.gif"}}},
        {"grosse Schrift",
         [](Einstellung& e) { e.SchriftGross = 1; },
         {{" size=\"-1\"", ""}, {" size=\"-2\"", " size=\"-1\""}}},
        {"eine Scrollbarfarbe",
         [](Einstellung& e) { e.SbHintergrund = 11; },
         {{"</script>\r\n\r\n\t</head>",
           "</script>\r\n\r\n\r\n<style type=\"text/css\"><!--\r\n"
           "body{scrollbar-track-color:\"#8B0000\";}\r\n--></style>\r\n\r\n\t</head>"}}},
    };
    const std::string grundseite = Erwartet("vorschau_standard.html");
    for (const auto& variante : varianten) {
        Einstellung e;
        variante.aendern(e);
        EXPECT_EQ(BeispielseiteBauen(e), Abgewandelt(grundseite, variante.ersetzungen))
            << variante.name;
    }
}

TEST(Vorschau, BeispieltextHatDieVorgegebeneForm) {
    const std::string& text = Beispieltext();
    // At least four bytes are needed before the last four can be taken.
    ASSERT_GE(text.size(), 4u);
    // The text ends with two CRLF, so the split below yields an empty line and then the empty rest
    // after the final CRLF; this is why the form ends in "LL".
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    // None of these characters may appear, which rules out angle brackets, braces, ranges with "-"
    // and joins with "/" in the sample.
    for (char verboten : {'/', '{', '}', '<', '>', '-'}) {
        EXPECT_EQ(text.find(verboten), std::string::npos) << verboten;
    }
    // Line by line: H heading, V verse (numbered 1, 2, … in order), L empty.
    const std::string form = "HVLVLVLVVLVVVLHVVVLHVVLL";
    std::vector<std::string> zeilen;
    // When find returns npos, substr takes the rest to the end, and the loop stops after adding
    // that last piece.
    for (std::size_t von = 0;;) {
        auto bis = text.find("\r\n", von);
        zeilen.push_back(text.substr(von, bis - von));
        if (bis == std::string::npos) break;
        von = bis + 2;
    }
    ASSERT_EQ(zeilen.size(), form.size());
    int vers = 0;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const std::string& zeile = zeilen[i];
        switch (form[i]) {
        case 'H':
            EXPECT_EQ(zeile.front(), '\x06') << i;
            EXPECT_EQ(zeile.substr(zeile.size() - 2), "\x05 ") << i;
            break;
        case 'V': {
            const std::string anfang = "*" + std::to_string(++vers) + " ";
            EXPECT_EQ(zeile.substr(0, anfang.size()), anfang) << i;
            EXPECT_EQ(zeile.substr(zeile.size() - 2), "# ") << i;
            // "#" may occur only once, at the end: "*3 ab# " passes, while "*3 a#b# " fails
            // because the first "#" is not at size minus two.
            EXPECT_EQ(zeile.find('#'), zeile.size() - 2) << i;
            break;
        }
        default:
            EXPECT_TRUE(zeile.empty()) << i;
        }
    }
    // The form holds thirteen V lines, so the verses must run from 1 to 13 without gaps.
    EXPECT_EQ(vers, 13);
}

} // namespace
