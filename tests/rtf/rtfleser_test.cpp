/*
 * Checks the RTF reader from outside. A table of small inputs fixes the plain text that RtfLesen
 * yields, including malformed, oversized and deeply nested input. Further tests inspect the runs,
 * character formats, font and colour tables and paragraph formats of the returned document. The
 * last tests read the two RTF texts shipped with the tool through the same reader, checking the
 * help headings and their bold format, and check the link words of the terms against the
 * nutzungslinks table. Helpers fold a read result into one string so that a single equality check
 * covers both success and failure.
 */
#include "dateien.h"
#include "nutzungslinks.h"
#include "rtfleser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace verskontor::rtf {
namespace {

// A failed read becomes "<Fehler: reason>", so the table below can expect an error the same way it
// expects plain text, and a failure never compares equal to real content.
std::string Klartext(std::string_view rtf) {
    auto dokument = RtfLesen(rtf);
    if (!dokument) return "<Fehler: " + dokument.Grund() + ">";
    return dokument.Wert().klartext;
}

// Builds "{\rtf1 a" followed by tiefe opening braces and the inner text; with schliessen it also
// closes every group and the document. Example: tiefe 2, innen "x", schliessen true gives "{\rtf1
// a{{x}}b}". Without closing, the outer document group stays open too, which covers unterminated
// input.
std::string Verschachtelt(std::size_t tiefe, std::string_view innen, bool schliessen) {
    std::string text = "{\\rtf1 a";
    text.append(tiefe, '{');
    text += innen;
    if (schliessen) {
        text.append(tiefe, '}');
        text += "b}";
    }
    return text;
}

// One table row: name is only streamed when the comparison fails; rtf is a std::string so that
// rows can hold generated input.
struct Fall {
    const char* name;
    std::string rtf;
    std::string klartext;
};

TEST(RtfLeser, KlartextKleinerEingaben) {
    // Expected texts are UTF-8 throughout. The rows set the reader's limits. Unknown control words
    // and over-long numbers vanish without text, hidden text and destinations are dropped, and
    // anything after the document's closing brace is ignored. Missing closing braces still yield
    // the text read so far. A group nested past MaxGruppentiefe loses its content while the text
    // around it survives: one level below the limit keeps "x", one more drops it.
    const std::vector<Fall> faelle = {
        {"einfacher Text", "{\\rtf1 Hallo Welt}", "Hallo Welt"},
        {"Escapes cp1252", "{\\rtf1\\ansi Gr\\'fc\\'dfe \\'b7 \\'80 \\'DC}",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xC2\xB7 \xE2\x82\xAC \xC3\x9C"},
        {"Bytes ueber 127 woertlich", "{\\rtf1 M\xFCller}", "M\xC3\xBCller"},
        {"Unicode mit Ersatzzeichen", "{\\rtf1 a\\u8364?b}",
         "a\xE2\x82\xAC"
         "b"},
        {"uc2 ueberspringt zwei", "{\\rtf1\\uc2 a\\u8364xxb}",
         "a\xE2\x82\xAC"
         "b"},
        {"uc0 ueberspringt nichts", "{\\rtf1\\uc0 a\\u8364 b}",
         "a\xE2\x82\xAC"
         "b"},
        {"Ersatz als Escape zaehlt einfach", "{\\rtf1 \\u252\\'fc!}", "\xC3\xBC!"},
        {"negatives u ergibt Ersatzpaar", "{\\rtf1 \\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
        {"negatives u unterhalb FFFF", "{\\rtf1 \\u-3?x}", "\xEF\xBF\xBDx"},
        {"einzelnes Surrogat", "{\\rtf1 \\u-10179?x}", "\xEF\xBF\xBDx"},
        {"uc gilt nur in seiner Gruppe", "{\\rtf1 {\\uc2 \\u228 xx}\\u246 ?}", "\xC3\xA4\xC3\xB6"},
        {"Ersatz endet an Gruppengrenze", "{\\rtf1\\uc3 {a\\u228}x}", "a\xC3\xA4x"},
        {"verschachtelte Gruppen", "{\\rtf1 a{\\b b{\\i c}d}e}", "abcde"},
        {"ignorierbare Ziele", "{\\rtf1 a{\\*\\generator X 1.0;}b{\\*\\neu {innen} x}c}", "abc"},
        {"bekannte Nicht-Text-Ziele",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
         "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}{\\header H}{\\footer F}"
         "{\\pict\\pngblip 89504e47}{\\footnote Fn}x}",
         "x"},
        {"Feldergebnis sichtbar, Anweisung nicht",
         "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Link}}}", "Link"},
        {"unbekannte Woerter", "{\\rtf1 a\\foo b\\bar12 c\\xyz-5 d}", "abcd"},
        {"sehr langes unbekanntes Wort",
         "{\\rtf1 a\\" + std::string(5000, 'q') + "99999999999999999999 b}", "ab"},
        {"par line tab", "{\\rtf1 a\\par b\\line c\\tab d\\par}", "a\nb\nc\td\n"},
        {"Tabulator woertlich", "{\\rtf1 a\tb}", "a\tb"},
        {"Zeilenenden der Datei", "{\\rtf1 a\r\nb\nc}", "abc"},
        {"Backslash vor Zeilenende ist Absatz", "{\\rtf1 a\\\nb\\\r\nc}", "a\nb\nc"},
        {"Steuersymbole", "{\\rtf1 \\{x\\}\\\\ a\\~b\\-c\\_d}",
         "{x}\\ a bc\xE2\x80\x91"
         "d"},
        {"typografische Woerter",
         "{\\rtf1 \\endash\\emdash\\bullet\\lquote\\rquote\\ldblquote"
         "\\rdblquote}",
         "\xE2\x80\x93\xE2\x80\x94\xE2\x80\xA2\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D"},
        {"verborgener Text", "{\\rtf1 a{\\v b}c\\v d\\v0 e}", "ace"},
        {"Steuerzeichen fallen weg",
         "{\\rtf1 a\\u13?b\\u0?c\x01"
         "d}",
         "abcd"},
        {"Text nach dem Dokumentende", "{\\rtf1 a}b", "a"},
        {"ueberzaehlige schliessende Klammern", "{\\rtf1 a}}b}", "a"},
        {"fehlende schliessende Klammern", "{\\rtf1 a{\\b b", "ab"},
        {"abgebrochenes Escape am Ende", "{\\rtf1 a\\'4", "a"},
        {"Escape mit einer Ziffer", "{\\rtf1 a\\'4x}", "ax"},
        {"Escape ohne Ziffer", "{\\rtf1 a\\'xy}", "axy"},
        {"Backslash am Ende", "{\\rtf1 a\\", "a"},
        {"riesige Schriftgroesse", "{\\rtf1\\fs99999999999999999999 a}", "a"},
        {"riesiges u", "{\\rtf1 \\u99999999999 ?b}",
         "\xEF\xBF\xBD"
         "b"},
        {"bin ueberspringt Klammern", "{\\rtf1 a{\\*\\blipuid\\bin2 }}}b}", "ab"},
        {"riesiges bin", "{\\rtf1 a\\bin99999999999 xyz}", "a"},
        {"100000 geoeffnete Gruppen", Verschachtelt(100000, "x", false), "a"},
        {"100000 Gruppen geschlossen", Verschachtelt(100000, "x", true), "ab"},
        {"Tiefe an der Grenze bleibt", Verschachtelt(MaxGruppentiefe - 1, "x", true), "axb"},
        {"Tiefe ueber der Grenze entfaellt", Verschachtelt(MaxGruppentiefe, "x", true), "ab"},
        {"leeres Dokument", "{\\rtf1}", ""},
        {"kein RTF", "Hallo", "<Fehler: Der Text ist kein RTF-Text.>"},
        {"leere Eingabe", "", "<Fehler: Der Text ist kein RTF-Text.>"},
    };
    // EXPECT_EQ keeps going after a mismatch, so every row is checked in one run and the streamed
    // name tells which row differed.
    for (const auto& fall : faelle) {
        EXPECT_EQ(Klartext(fall.rtf), fall.klartext) << fall.name;
    }
}

TEST(RtfLeser, GruppenStellenDasFormatWiederHer) {
    // A closing brace restores the format from before its group, while a \b outside any new group
    // lasts until \b0. The runs split at every change: b inherits nothing but adds bold, c adds
    // italic and underline, d is back to bold only, e is plain, f bold, g plain again.
    auto dokument = RtfLesen("{\\rtf1 a{\\b b{\\i\\ul c}d}e\\b f\\b0 g}");
    ASSERT_TRUE(dokument);
    // The input has no \par, so everything lands in paragraph 0; at() throws rather than reading
    // out of range if the reader produced none.
    const auto& laeufe = dokument.Wert().absaetze.at(0).laeufe;
    struct Erwartet {
        std::string text;
        bool fett, kursiv, unterstrichen;
    };
    const std::vector<Erwartet> erwartet = {
        {"a", false, false, false}, {"b", true, false, false},  {"c", true, true, true},
        {"d", true, false, false},  {"e", false, false, false}, {"f", true, false, false},
        {"g", false, false, false},
    };
    // Stops before the indexed loop if the reader merged or split runs differently from the seven
    // expected.
    ASSERT_EQ(laeufe.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(laeufe[i].text, erwartet[i].text);
        EXPECT_EQ(laeufe[i].format.fett, erwartet[i].fett) << laeufe[i].text;
        EXPECT_EQ(laeufe[i].format.kursiv, erwartet[i].kursiv) << laeufe[i].text;
        EXPECT_EQ(laeufe[i].format.unterstrichen, erwartet[i].unterstrichen) << laeufe[i].text;
    }
}

TEST(RtfLeser, SchriftenFarbenGroessenUndPlain) {
    // Font 1's entry contains a nested ignorable panose group whose digits must not reach the
    // name, and an escaped byte that is decoded into the name. \deff1 makes font 1 the starting
    // font and the one \plain returns to.
    auto dokument =
        RtfLesen("{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss "
                 "{\\*\\panose 020b0604020202020204}Ar\\'efal;}}"
                 "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
                 "a\\f0\\fs32\\cf2 b\\cf1 c\\cf9 d\\cf2 n\\cf0 e\\fs0 f\\fs99999 g\\b\\plain h}");
    ASSERT_TRUE(dokument);
    const auto& d = dokument.Wert();
    ASSERT_EQ(d.schriften.size(), 2u);
    EXPECT_EQ(d.schriften[0].name, "Times New Roman");
    EXPECT_EQ(d.schriften[0].familie, Schriftfamilie::Serifen);
    EXPECT_EQ(d.schriften[1].name, "Ar\xC3\xAF"
                                   "al");
    EXPECT_EQ(d.schriften[1].familie, Schriftfamilie::Serifenlos);

    // The colour table begins with an empty entry, so \cf1 is the first real colour (red) and \cf2
    // the second (navy).
    const Farbe rot{255, 0, 0};
    const Farbe marine{0, 0, 128};
    struct Erwartet {
        std::string text;
        int schrift;
        int groesse;
        std::optional<Farbe> farbe;
        bool fett;
    };
    // Before any \fs the first run expects 24. \fs32 stays 32, \fs0 falls back to
    // StandardSchriftgroesse and \fs99999 is capped at MaxSchriftgroesse. \cf9 lies past the three
    // table entries and, like \cf0, gives no colour. The \b before \plain is undone together with
    // font and size.
    const std::vector<Erwartet> erwartet = {
        {"a", 1, 24, std::nullopt, false},
        {"b", 0, 32, marine, false},
        {"c", 0, 32, rot, false},
        {"d", 0, 32, std::nullopt, false}, // beyond the table: automatic
        {"n", 0, 32, marine, false},
        {"e", 0, 32, std::nullopt, false}, // entry 0 is the automatic colour
        {"f", 0, StandardSchriftgroesse, std::nullopt, false},
        {"g", 0, MaxSchriftgroesse, std::nullopt, false},
        {"h", 1, StandardSchriftgroesse, std::nullopt, false}, // \plain: default font again
    };
    const auto& laeufe = d.absaetze.at(0).laeufe;
    ASSERT_EQ(laeufe.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(laeufe[i].text, erwartet[i].text);
        EXPECT_EQ(laeufe[i].format.schrift, erwartet[i].schrift) << erwartet[i].text;
        EXPECT_EQ(laeufe[i].format.groesse, erwartet[i].groesse) << erwartet[i].text;
        EXPECT_EQ(laeufe[i].format.farbe, erwartet[i].farbe) << erwartet[i].text;
        EXPECT_EQ(laeufe[i].format.fett, erwartet[i].fett) << erwartet[i].text;
    }
}

TEST(RtfLeser, AbsatzformatGiltAmAbsatzende) {
    std::string viele;
    // Collects \tx1 through \tx100; the last paragraph must keep exactly MaxTabstopps of these 100
    // tab stops.
    for (int i = 0; i < 100; ++i) viele += "\\tx" + std::to_string(i + 1);
    auto dokument =
        RtfLesen("{\\rtf1\\pard\\qc\\sb120\\sa60 Mitte\\par\\pard\\li400\\fi-200\\tx400 "
                 "Liste\\par{\\pard\\qr rechts\\par}links\\ql\\par\\qj\\li99999999" +
                 viele + " x}");
    ASSERT_TRUE(dokument);
    const auto& absaetze = dokument.Wert().absaetze;
    // Five paragraphs: four ended by \par and the trailing "x" without one.
    ASSERT_EQ(absaetze.size(), 5u);
    EXPECT_EQ(absaetze[0].format.ausrichtung, Ausrichtung::Zentriert);
    EXPECT_EQ(absaetze[0].format.abstandVor, 120);
    EXPECT_EQ(absaetze[0].format.abstandNach, 60);
    EXPECT_EQ(absaetze[1].format, (Absatzformat{Ausrichtung::Links, 400, 0, -200, 0, 0, {400}}));
    EXPECT_EQ(absaetze[2].format.ausrichtung, Ausrichtung::Rechts);
    // The group ended the \pard\qr: the outer paragraph format is back.
    EXPECT_EQ(absaetze[3].format, (Absatzformat{Ausrichtung::Links, 400, 0, -200, 0, 0, {400}}));
    EXPECT_EQ(absaetze[4].format.ausrichtung, Ausrichtung::Blocksatz);
    // \li99999999 does not overflow; it is clamped to MaxTwips.
    EXPECT_EQ(absaetze[4].format.einzugLinks, MaxTwips);
    EXPECT_EQ(absaetze[4].format.tabstopps.size(), MaxTabstopps);
}

// ---- the two texts that come with the tool ----

// The help tree's topics in the order their headings "<text>·" stand in the help text: node
// order, with the import topics (nodes 38-44) after "Erstellen", where the tree shows them.
const char* const HilfeThemen[] = {
    "Verskontor",
    "Allgemein",
    "Systemvoraussetzungen f\xC3\xBCr den Editor",
    "Systemvoraussetzungen f\xC3\xBCr die Vezevaza-Dirir",
    "Bibeltextformatierung",
    "Navigation",
    "Weiteres",
    "Vezevaza-Dirir erstellen",
    "Allgemein",
    "Einstellregister \"Bibeltext\"",
    "\"Hintergrundfarbe\"",
    "\"Schriftfarbe\"",
    "\"Versnummernfarbe\"",
    "\"Schriftfamilie\"",
    "\"Schrift gro\xC3\x9F\"",
    "Einstellregister \"Titelzeilen\"",
    "\"Hintergrundfarbe 1. Zeile\"",
    "\"Hintergrundfarbe 2. Zeile\"",
    "\"Schriftfarbe\"",
    "\"Navigationspfeile\"",
    "Einstellregister \"Hyperlinks\"",
    "\"Hyperlinkfarbe\"",
    "\"Versmarkierungspunkt\"",
    "\"Hyperlink zur Datenschutzerkl\xC3\xA4rung\"",
    "\"Hyperlink zu meiner Startseite einrichten\"",
    "\"Mein Frameset ggf. nachladen\"",
    "Einstellregister \"Scrollbar\"",
    "Erstellen",
    "Bibeltexte importieren",
    "Woher die Bibeltexte kommen",
    "Bibeltexte herunterladen",
    "Quelle und Angaben",
    "Import und Bericht",
    "Andere Schriften",
    "Importieren mit verskontor-cli",
    "Vezevaza-Dirir testen",
    "Vezevaza-Dirir verwenden",
    "Vezevaza-Dirir kopieren",
    "Vezevaza-Dirir ver\xC3\xB6""ffentlichen",
    "Hyperlinks zur Vezevaza-Dirir einrichten",
    "Buch- und Kapitel\xC3\xBC"
    "bersicht anzeigen",
    "Kapitel anzeigen",
    "Vers anzeigen",
    "Zum Schluss",
    "Hinweis",
};
// UTF-8 bytes of the middle dot that ends every heading line of the help text.
constexpr std::string_view Mittelpunkt = "\xC2\xB7";

// Reads a shipped RTF file from the directory named by VERSKONTOR_HILFEQUELLE. A missing file or a
// failed read records a non-fatal failure and returns an empty Dokument, so the calling test goes
// on against empty text instead of stopping.
Dokument MitgelieferterText(const char* name) {
    const auto bytes = dateien::Lesen(std::filesystem::path(VERSKONTOR_HILFEQUELLE) / name);
    if (!bytes) {
        ADD_FAILURE() << name << " fehlt";
        return {};
    }
    auto dokument = RtfLesen(*bytes);
    if (!dokument) {
        ADD_FAILURE() << name << ": " << dokument.Grund();
        return {};
    }
    return std::move(dokument).Wert();
}

// Counts overlapping hits too, because the search resumes one byte after each hit and not after
// the whole match. Example: "aaa" searched for "aa" gives 2.
std::size_t Vorkommen(std::string_view text, std::string_view gesucht) {
    std::size_t anzahl = 0;
    for (auto p = text.find(gesucht); p != std::string_view::npos; p = text.find(gesucht, p + 1)) {
        ++anzahl;
    }
    return anzahl;
}

TEST(MitgelieferteTexte, HilfeHatJedeUeberschriftInKnotenreihenfolge) {
    const Dokument hilfe = MitgelieferterText("Hilfe zum Verskontor.rtf");

    // Every line that ends in the middle dot is a heading, and they are exactly the
    // topics in the order above (the two doubled topics twice).
    std::vector<std::string> ueberschriften;
    std::size_t anfang = 0;
    // The condition is <= so that the last line is examined even without a trailing newline.
    // anfang = ende + 1 then exceeds the size and ends the loop.
    while (anfang <= hilfe.klartext.size()) {
        auto ende = hilfe.klartext.find('\n', anfang);
        if (ende == std::string::npos) ende = hilfe.klartext.size();
        const std::string_view zeile(hilfe.klartext.data() + anfang, ende - anfang);
        // emplace_back turns the view into an owned std::string, so the list outlives the scan.
        if (zeile.ends_with(Mittelpunkt)) ueberschriften.emplace_back(zeile);
        anfang = ende + 1;
    }
    std::vector<std::string> erwartet;
    // The doubled topics ("Allgemein" and "\"Schriftfarbe\"") stand in the list twice, so they are
    // expected twice, each at its own place.
    for (const char* thema : HilfeThemen) erwartet.push_back(std::string(thema) + "\xC2\xB7");
    EXPECT_EQ(ueberschriften, erwartet);

    // No middle dot elsewhere, so the topic search finds only headings: a topic that is
    // in the tree n times occurs n times followed by the dot.
    EXPECT_EQ(Vorkommen(hilfe.klartext, Mittelpunkt), std::size(HilfeThemen));
    for (const char* thema : HilfeThemen) {
        // imBaum counts how often this exact topic is in the list: 2 for the doubled ones, 1 for
        // all others.
        const auto imBaum = std::ranges::count_if(
            HilfeThemen, [&](const char* t) { return std::string_view(t) == thema; });
        EXPECT_EQ(Vorkommen(hilfe.klartext, std::string(thema) + "\xC2\xB7"),
                  static_cast<std::size_t>(imBaum))
            << thema;
    }

    // Headings are bold, and each has explaining text under it.
    std::size_t gefunden = 0;
    // Each paragraph's text is rebuilt from its runs, because the check also needs each run's
    // format. A heading paragraph must be bold in every run, and the paragraph after it must not
    // be a heading itself.
    for (std::size_t i = 0; i < hilfe.absaetze.size(); ++i) {
        const auto& absatz = hilfe.absaetze[i];
        std::string text;
        for (const auto& lauf : absatz.laeufe) text += lauf.text;
        if (!text.ends_with(Mittelpunkt)) continue;
        ++gefunden;
        for (const auto& lauf : absatz.laeufe) EXPECT_TRUE(lauf.format.fett) << text;
        // Stops the test if a heading is the last paragraph, before absaetze[i + 1] would be read
        // out of range.
        ASSERT_LT(i + 1, hilfe.absaetze.size()) << text;
        std::string folgt;
        for (const auto& lauf : hilfe.absaetze[i + 1].laeufe) folgt += lauf.text;
        EXPECT_FALSE(folgt.ends_with(Mittelpunkt)) << "kein Text unter " << text;
    }
    EXPECT_EQ(gefunden, std::size(HilfeThemen));
}

TEST(MitgelieferteTexte, NutzungsbedingungenTragenJedesLinkwortEinmal) {
    const Dokument nutzung = MitgelieferterText("Nutzungsbedingungen.rtf");
    // More than 1000 bytes rules out an empty or nearly empty read before the word checks run.
    EXPECT_GT(nutzung.klartext.size(), 1000u);
    for (const auto& link : nutzungslinks::NutzungsLinks) {
        // Each link word, in double quotes, must occur exactly once in the plain text of the
        // terms.
        const std::string inAnfuehrung = "\"" + std::string(link.wort) + "\"";
        EXPECT_EQ(Vorkommen(nutzung.klartext, inAnfuehrung), 1u) << link.wort;
    }
}

TEST(MitgelieferteTexte, LinkzieleFolgenIhrerArt) {
    using nutzungslinks::LinkZiel;
    for (const auto& link : nutzungslinks::NutzungsLinks) {
        const std::string wort(link.wort);
        switch (link.ziel) {
        case LinkZiel::PartnerSeite:
            EXPECT_EQ(link.adresse, "http://" + wort);
            break;
        case LinkZiel::PartnerMail:
            EXPECT_EQ(link.adresse, "mailto:" + wort + "?Subject=Verskontor");
            break;
        case LinkZiel::Keines:
            ADD_FAILURE() << "Link ohne Ziel: " << wort;
            break;
        }
    }
}

} // namespace
} // namespace verskontor::rtf
