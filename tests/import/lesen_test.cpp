// USFM and OSIS into chapter texts: headings, verse lines, italics, poetry, notes, Psalm
// titles, characters the markup or cp1252 cannot take, and input that cannot be read.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dateien.h"
#include "importtest.h"

namespace verskontor::import::test {
namespace {

// One case of a table test: a name for SCOPED_TRACE, a source text and the exact chapter text it
// must yield.
struct Fall {
    const char* name;
    // For OSIS cases this is only the inner text of Genesis 1, which OsisGenesis1 wraps into a
    // whole document.
    std::string quelle;   // Genesis 1 unless the case says otherwise
    // Letters that cp1252 holds appear as single bytes (ö as 0xF6), others stay UTF-8; headings
    // sit between byte 6 and byte 5, and each verse line is "*n text# " joined by CRLF.
    std::string erwartet; // the chapter text, cp1252
};

TEST(UsfmLesen, MarkupWirdZuKapiteltext) {
    // The gap cases show how missing verses are handled. A gap of one verse after verse 1 turns
    // "*1" into "*1-2". A missing verse 1 before verse 2 does the same. A jump from 1 to 5 keeps
    // both numbers as they are.
    const Fall faelle[] = {
        {"Abschnittsueberschrift",
         "\\id GEN\n\\c 1\n\\s1 Die Sch\xC3\xB6pfung\n\\p\n\\v 1 Im Anfang\n\\v 2 Und die Erde\n",
         "\x06"
         "Die Sch\xF6pfung\x05 \r\n*1 Im Anfang# \r\n*2 Und die Erde# "},
        {"Versbereich", "\\id GEN\n\\c 1\n\\p\n\\v 1 a\n\\v 2-4 b c\n", "*1 a# \r\n*2-4 b c# "},
        // Parts of a verse ("3a", "3b") are one verse, not a verse twice.
        {"Teilverse", "\\id GEN\n\\c 1\n\\p\n\\v 1 a\n\\v 2a b\n\\v 2b c\n", "*1 a# \r\n*2 b c# "},
        // Every verse link of a page needs its verse: a short gap goes to the neighbour.
        {"VersluckeZumVorigenVers", "\\id GEN\n\\c 1\n\\p\n\\v 1 a\n\\v 3 c\n",
         "*1-2 a# \r\n*3 c# "},
        {"FehlenderErsterVers", "\\id GEN\n\\c 1\n\\p\n\\v 2 b\n\\v 3 c\n", "*1-2 b# \r\n*3 c# "},
        {"LangeLueckeBleibt", "\\id GEN\n\\c 1\n\\p\n\\v 1 a\n\\v 5 e\n", "*1 a# \r\n*5 e# "},
        {"HinzugefuegteWorteKursiv", "\\id GEN\n\\c 1\n\\p\n\\v 1 and \\add it was\\add* good\n",
         "*1 and {it was} good# "},
        {"PoesiezeilenInEinenVers",
         "\\id GEN\n\\c 1\n\\q1\n\\v 1 line one\n\\q2 line two\n\\b\n\\q1 three\n",
         "*1 line one line two three# "},
        {"FussnotenUndVerweiseOhneVerkleben",
         "\\id GEN\n\\c 1\n\\p\n\\v 1 word\\f + \\fr 1:1 \\ft note \\fq x\\fq*\\f* next,\\x - \\xo "
         "1:1 \\xt Gen 2:3\\x* end.\\f + \\ft n\\f*\n\\q2 Next\n",
         "*1 word next, end. Next# "},
        {"FussnoteZwischenWoertern",
         "\\id GEN\n\\c 1\n\\p\n\\v 1 born\\f + \\ft n\\f*Son\\f + \\ft n\\f*.\n",
         "*1 born Son.# "},
        {"WortmarkenUndGottesname",
         "\\id GEN\n\\c 1\n\\p\n\\v 1 \\w In|strong=\"H7225\"\\w* \\w the "
         "beginning|strong=\"H1\"\\w* "
         "\\wj said \\+nd Lord\\+nd*\\wj*\n",
         "*1 In the beginning said LORD# "},
        {"MarkupzeichenImText", "\\id GEN\n\\c 1\n\\p\n\\v 1 a*b #3 1/2 {x} y//z\n",
         "*1 a\xD7"
         "b Nr.3 1|2 (x) y||z# "},
        // A text cp1252 cannot hold stays UTF-8, every letter as it is; typographic spaces
        // become a blank.
        {"ZeichenAusserhalbCp1252",
         "\\id GEN\n\\c 1\n\\p\n\\v 1 \xC4\x80"
         "br\xC4\x81m \xD7\x90\xE2\x80\x89\xEF\xAC\x81ne "
         "\xE2\x80\x9Cok\xE2\x80\x9D\n",
         "*1 \xC4\x80"
         "br\xC4\x81m \xD7\x90 \xEF\xAC\x81ne \xE2\x80\x9Cok\xE2\x80\x9D# "},
        {"UeberschriftVorKapitelGehoertZumNaechsten",
         "\\id GEN\n\\c 1\n\\p\n\\v 1 a\n\\ms1 BUCH 2\n\\c 2\n\\p\n\\v 1 b\n", "*1 a# "},
        {"TextOhneVersnummer", "\\id GEN\n\\c 1\n\\p Vorwort hier\n\\v 1 a\n",
         "Vorwort hier\r\n*1 a# "},
        {"UeberschriftZwischenVersen",
         "\\id GEN\n\\c 1\n\\q1\n\\v 1 a\n\\qa ALEPH\n\\q1\n\\v 2 b\n",
         "*1 a# \r\n\x06"
         "ALEPH\x05 \r\n*2 b# "},
        {"EinleitungUndKopfzeilenFallenWeg",
         "/* Lizenz \\v 9 x */\n\\id GEN World\n\\h Genesis\n\\mt1 Genesis\n\\ip Intro text\n"
         "\\c 1\n\\cl Kapitel\n\\p\n\\v 1 a\n",
         "*1 a# "},
    };
    // Each case is read alone as "t.usfm", and only Genesis 1 is compared, so text routed into
    // another chapter simply disappears from the result.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto ergebnis = Uebertragen(Format::Usfm, fall.quelle);
        EXPECT_EQ(Kapitel(ergebnis, 1, 1), fall.erwartet);
    }
}

// This is the counterpart of the case "UeberschriftVorKapitelGehoertZumNaechsten". The same source
// leaves "\ms1 BUCH 2" out of chapter 1, and this test finds it at the head of chapter 2.
TEST(UsfmLesen, UeberschriftAmKapitelendeLeitetDasNaechsteEin) {
    const auto ergebnis = Uebertragen(
        Format::Usfm, "\\id GEN\n\\c 1\n\\p\n\\v 1 a\n\\ms1 BUCH 2\n\\c 2\n\\p\n\\v 1 b\n");
    EXPECT_EQ(Kapitel(ergebnis, 1, 2), "\x06"
                                       "BUCH 2\x05 \r\n*1 b# ");
}

// These cases parallel the USFM table for the OSIS elements. transChange becomes braces,
// divineName is upper-cased, notes are dropped, and verse ranges come from several osisIDs or from
// sID/eID milestones.
TEST(OsisLesen, MarkupWirdZuKapiteltext) {
    const Fall faelle[] = {
        {"Abschnittsueberschrift",
         "<title type=\"section\">Die Sch\xC3\xB6pfung</title><verse osisID=\"Gen.1.1\">Im "
         "Anfang</verse>",
         "\x06"
         "Die Sch\xF6pfung\x05 \r\n*1 Im Anfang# "},
        {"VersbereichAusMehrerenIds",
         "<verse osisID=\"Gen.1.1\">a</verse><verse osisID=\"Gen.1.2 Gen.1.3 Gen.1.4\">b "
         "c</verse>",
         "*1 a# \r\n*2-4 b c# "},
        {"HinzugefuegteWorteKursiv",
         "<verse osisID=\"Gen.1.1\">and <transChange type=\"added\">it was</transChange> "
         "good</verse>",
         "*1 and {it was} good# "},
        {"PoesiezeilenOhneVerkleben",
         "<verse osisID=\"Gen.1.1\"><lg><l>line one</l><l>line two</l></lg></verse>",
         "*1 line one line two# "},
        {"AnmerkungenFallenWeg",
         "<verse osisID=\"Gen.1.1\">word<note type=\"study\">x <reference>y</reference></note> "
         "next<note>n</note> end.</verse>",
         "*1 word next end.# "},
        {"MeilensteinVerseMitStrongUndGottesname",
         "<verse sID=\"Gen.1.1\" osisID=\"Gen.1.1\"/><w lemma=\"strong:H1\">In</w> <w>the</w> "
         "<divineName>Lord</divineName><verse eID=\"Gen.1.1\"/>\n<verse sID=\"Gen.1.2\" "
         "osisID=\"Gen.1.2\"/><milestone type=\"x-p\" marker=\"\xC2\xB6\"/>And<verse "
         "eID=\"Gen.1.2\"/>",
         "*1 In the LORD# \r\n*2 And# "},
        // A note between two words leaves them apart, before punctuation it leaves nothing.
        {"AnmerkungZwischenWoertern",
         "<verse osisID=\"Gen.1.1\"><q>his only born</q><note>n</note><q>Son, "
         "Schöpfer<note>n</note>Äon, world<note>n</note>, “end<note>n</note>”</q></verse>",
         "*1 his only born Son, Sch\xF6pfer \xC4on, world, \x93"
         "end\x94# "},
        {"MarkupzeichenImText", "<verse osisID=\"Gen.1.1\">a*b #3 1/2 {x}</verse>",
         "*1 a\xD7"
         "b Nr.3 1|2 (x)# "},
        {"ZeichenAusserhalbCp1252",
         "<verse osisID=\"Gen.1.1\">\xC4\x80"
         "br\xC4\x81m \xD7\x90 \xEF\xAC\x81ne</verse>",
         "*1 \xC4\x80"
         "br\xC4\x81m \xD7\x90 \xEF\xAC\x81ne# "},
        {"AkrostichonVorDemVers",
         "<verse osisID=\"Gen.1.1\">a</verse><verse sID=\"Gen.1.2\" osisID=\"Gen.1.2\"/>"
         "<title type=\"acrostic\">HE.</title>Teach me<verse eID=\"Gen.1.2\"/>",
         "*1 a# \r\n\x06"
         "HE.\x05 \r\n*2 Teach me# "},
        {"KapiteltitelFaelltWeg",
         "<title type=\"chapter\">CHAPTER 1.</title><verse osisID=\"Gen.1.1\">a</verse>", "*1 a# "},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // OsisGenesis1 supplies the book div "Gen" and chapter "Gen.1" around each fragment, so
        // every fragment's verses land in book 1, chapter 1.
        const auto ergebnis = Uebertragen(Format::Osis, OsisGenesis1(fall.quelle));
        EXPECT_EQ(Kapitel(ergebnis, 1, 1), fall.erwartet);
    }
}

// English-numbered Psalms: where the tool's numbering counts the title (Psalm 3, two verses
// in Psalm 51) it becomes that verse and the others move up; elsewhere (Psalm 23) it stays a
// heading.
TEST(Psalmueberschriften, WerdenVersOderUeberschrift) {
    // Holds the expected texts of Psalms 3, 23 and 51 for one fixture file, in the format that
    // file is read with.
    struct Psalmquelle {
        const char* datei;
        Format format;
        std::string psalm3, psalm23, psalm51;
    };
    // Both fixtures carry the same three Psalms in English numbering. In Psalm 3 the title becomes
    // verse 1, so the source's last verse 8 ends as "*9". In Psalm 51 the title fills "*1-2" and
    // source verse 1 becomes "*3". Psalm 23 keeps its title as a heading.
    const Psalmquelle quellen[] = {
        {"psalmen_englisch.usfm", Format::Usfm,
         "*1 A Psalm by David, when he fled from Absalom his son.# \r\n"
         "*2 Yahweh, how my adversaries have increased!# \r\n*9 Salvation belongs to Yahweh.# ",
         "\x06"
         "A Psalm by David.\x05 \r\n*1 Yahweh is my shepherd: I shall lack nothing.# ",
         "*1-2 For the Chief Musician. A Psalm by David, when Nathan the prophet came to him.# "
         "\r\n*3 Have mercy on me, God,# "},
        {"psalmen_englisch.xml", Format::Osis,
         "*1 A Psalm of David, when he fled from Absalom his son.# \r\n"
         "*2 LORD, how are they increased that trouble me!# \r\n"
         "*9 Salvation belongeth unto the Lord.# ",
         "\x06"
         "A Psalm of David.\x05 \r\n*1 The Lord is my shepherd; I shall not want.# ",
         "*1-2 To the chief Musician, A Psalm of David.# \r\n*3 Have mercy upon me, O God,# "},
    };
    for (const auto& q : quellen) {
        SCOPED_TRACE(q.datei);
        // The fixture is read from disk; ASSERT_TRUE stops this source if the file cannot be read,
        // so Uebertragen never receives an empty optional.
        const auto text = dateien::Lesen(Fixtures() + "/" + q.datei);
        ASSERT_TRUE(text);
        const auto ergebnis = Uebertragen(q.format, *text);
        EXPECT_EQ(Kapitel(ergebnis, 19, 3), q.psalm3);
        EXPECT_EQ(Kapitel(ergebnis, 19, 23), q.psalm23);
        EXPECT_EQ(Kapitel(ergebnis, 19, 51), q.psalm51);
        // There are two titles taken as verses (Psalms 3 and 51) and one kept as a heading (Psalm
        // 23). The counts are checked per file, so each format must arrive at the same decisions.
        EXPECT_EQ(ergebnis.bericht.psalmtitelAlsVers, 2);
        EXPECT_EQ(ergebnis.bericht.psalmtitelAlsUeberschrift, 1);
    }
}

// Here the psalm title sits inside the OSIS element of verse 1 rather than before it. It still
// becomes its own verse 1, pushing "Lord, how" to 2 and source verse 8 to 9.
TEST(Psalmueberschriften, TitelImErstenVersDerOsisQuelle) {
    const auto ergebnis = Uebertragen(
        Format::Osis,
        "<osis><osisText><div type=\"book\" osisID=\"Ps\"><chapter osisID=\"Ps.3\">"
        "<verse osisID=\"Ps.3.1\"><title type=\"psalm\">A Psalm.</title>Lord, how</verse>"
        "<verse osisID=\"Ps.3.8\">Salvation</verse></chapter></div></osisText></osis>");
    EXPECT_EQ(Kapitel(ergebnis, 19, 3), "*1 A Psalm.# \r\n*2 Lord, how# \r\n*9 Salvation# ");
}

// With only "\d" and no English-numbered psalm text, the title stays a heading and verse 9 keeps
// its number; the report's englischeZaehlung flag stays false.
TEST(Psalmueberschriften, BleibenUeberschriftBeiDeutscherZaehlung) {
    const auto ergebnis = Uebertragen(
        Format::Usfm, "\\id PSA\n\\c 3\n\\d Ein Psalm Davids.\n\\q1\n\\v 1 a\n\\v 9 b\n");
    EXPECT_EQ(Kapitel(ergebnis, 19, 3), "\x06"
                                        "Ein Psalm Davids.\x05 \r\n*1 a# \r\n*9 b# ");
    EXPECT_FALSE(ergebnis.bericht.englischeZaehlung);
}

// One source holds TOB, Genesis with a chapter 51 and an Exodus chapter that has only a heading.
// Together they make every section of the report appear at least once.
TEST(Bericht, ZaehltErsetzteZeichenUndNenntAusgelassenes) {
    const auto ergebnis = Uebertragen(
        Format::Usfm,
        "\\id TOB Tobit\n\\c 1\n\\p\n\\v 1 apokryph\n"
        "\\id GEN\n\\c 1\n\\p\n\\v 1 a*b*c #1 \xC4\x81 \xD7\x90\x06\n\\c 51\n\\p\n\\v 1 zu viel\n"
        "\\id EXO\n\\c 1\n\\s Nur eine \xC3\x9C" "berschrift\n");
    // The counts follow the Genesis verse "a*b*c #1 ā א" plus byte 6. That verse gives two '*',
    // one '#' and one byte 6, and two distinct code points outside cp1252, each seen once.
    const auto& z = ergebnis.bericht.zeichen;
    EXPECT_EQ(z.markup.at('*'), 2u);
    EXPECT_EQ(z.markup.at('#'), 1u);
    EXPECT_EQ(z.markup.at('\x06'), 1u);
    EXPECT_TRUE(ergebnis.bericht.utf8);
    EXPECT_EQ(ergebnis.bericht.ausserhalbCp1252.at(0x101), 1u);
    EXPECT_EQ(ergebnis.bericht.ausserhalbCp1252.at(0x5D0), 1u);

    // Only the presence of each line is checked with find, so the order of the report's sections
    // and any further lines are left open.
    const auto text = BerichtText(ergebnis.bericht);
    // The first line counts Genesis and Exodus as two books with two chapters but one verse line,
    // since Exodus 1 has no verse. Hence "0 statt 22" beside "1 statt 31" for Genesis 1.
    for (const char* zeile :
         {"Übernommen: 2 Bücher, 2 Kapitel, 1 Verszeile.\n",
          "Ausgelassene Bücher: TOB (t.usfm)\n", "Bücher ohne Verse: 2.Mose (t.usfm)\n",
          "Ausgelassene Kapitel (nicht im Kanon): 1.Mose 51\n", "\"*\" → \"×\": 2",
          "\"#\" → \"Nr.\": 1", "Zeichen 6 → entfernt: 1",
          "Zeichensatz der Datendatei: UTF-8 (2 Zeichen außerhalb von Windows-1252, 2 "
          "verschiedene: U+0101 \"ā\", U+05D0 \"א\").\n",
          "Kapitel mit anderer Verszahl als im Kanon: 1.Mose 1 (1 statt 31), 2.Mose 1 (0 statt "
          "22)\n"}) {
        EXPECT_NE(text.find(zeile), std::string::npos) << zeile << "\n" << text;
    }
    // A single book, chapter and verse line must use the singular forms "Buch" and "Verszeile".
    const auto eines = Uebertragen(Format::Usfm, "\\id OBA\n\\c 1\n\\p\n\\v 1 a\n");
    EXPECT_NE(BerichtText(eines.bericht).find("Übernommen: 1 Buch, 1 Kapitel, 1 Verszeile.\n"),
              std::string::npos)
        << BerichtText(eines.bericht);
}

// Introductions, glossaries, colophons, front and back matter and the titles of whole books
// carry words no verse has: none of them reaches a chapter, and the report counts them.
TEST(OhneVerse, EinleitungGlossarKolophonErreichenKeinenVers) {
    // Describes one fixture: its format, a file or folder path under the fixtures, and the
    // expected per-kind counts of dropped texts.
    struct Quellfall {
        const char* name;
        Quellformat format;
        const char* pfad;
        std::map<std::string, int> ausgelassen;
    };
    const Quellfall faelle[] = {
        {"OSIS",
         Quellformat::Osis,
         "ohne_verse/ohne_verse.xml",
         {{"Buchtitel", 1}, {"Einleitung", 1}, {"Glossar", 1}, {"Kolophon", 1}, {"Vorspann", 1}}},
        {"USFM",
         Quellformat::Usfm,
         "ohne_verse/usfm",
         {{"Anhang", 1}, {"Buchtitel", 1}, {"Einleitung", 1}, {"Glossar", 1}, {"Vorspann", 1}}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // QuellenLesen takes a list of paths. For USFM the single entry is a folder, for OSIS one
        // file; a failed read reports its reason through Grund.
        const auto quelle = QuellenLesen(fall.format, {Fixtures() + "/" + fall.pfad});
        ASSERT_TRUE(quelle) << quelle.Grund();
        const auto ergebnis = KapitelUebertragen(quelle.Wert(), {});
        // Book 65 is Jude, the only book with verses in these fixtures; its three verses must come
        // through unchanged.
        EXPECT_EQ(Kapitel(ergebnis, 65, 1), "*1 Jude, a servant.# \r\n*2 Mercy to you.# \r\n*3 Beloved.# ");
        // Every chapter of the result is searched, not just Jude, so dropped text that slipped
        // into any other chapter is caught.
        for (const auto& text : ergebnis.kapitel) {
            for (const char* wort :
                 {"VORSPANN", "BUCHTITEL", "EINLEITUNG", "GLOSSAR", "KOLOPHON"})
                EXPECT_EQ(text.find(wort), std::string::npos) << wort << " in:\n" << text;
        }
        EXPECT_EQ(ergebnis.bericht.ausgelasseneTexte, fall.ausgelassen);
        // The expected report line is built from the map in its sorted key order. The prefix ends
        // in ": ", so the first entry gets no comma and each later one a ", ", for example "...:
        // Anhang: 1, Buchtitel: 1".
        std::string zeile = "Ausgelassen, weil kein Bibeltext: ";
        for (const auto& [art, anzahl] : fall.ausgelassen)
            zeile += (zeile.ends_with(": ") ? "" : ", ") + art + ": " + std::to_string(anzahl);
        EXPECT_NE(BerichtText(ergebnis.bericht).find(zeile + "\n"), std::string::npos) << zeile;
    }
}

// A partial text keeps the canon's chapters: those the source lacks are stored as missing
// and named by book; only a source without any chapter of the scope is refused.
TEST(KapitelBauen, TeiltexteBehaltenDenKanon) {
    Quelle quelle;
    {
        Quellenbauer bauer(quelle);
        ASSERT_FALSE(UsfmLesen("\\id GEN\n\\c 1\n\\p\n\\v 1 a\n", "t.usfm", bauer));
    }
    const auto ganz = KapitelBauen(quelle, {});
    ASSERT_TRUE(ganz) << ganz.Grund();
    // Only Genesis 1 has text, so every other chapter of the canon, 1188 of them, is kept as an
    // empty chapter.
    EXPECT_EQ(ganz.Wert().leereKapitel.size(), 1188u);
    EXPECT_EQ(ganz.Wert().bericht.fehlendeKapitel, ganz.Wert().leereKapitel);
    EXPECT_NE(BerichtText(ganz.Wert().bericht)
                  .find("Fehlende Kapitel (nicht in der Quelle, als fehlend vermerkt): das "
                        "ganze Neue Testament; 1.Mose 2-50; 2.Mose (ganz); "),
              std::string::npos)
        << BerichtText(ganz.Wert().bericht);
    // An Old Testament cannot become a New one.
    const auto nt = KapitelBauen(quelle, Importoptionen{true});
    ASSERT_FALSE(nt);
    EXPECT_EQ(nt.Grund(), "Die Quelle enthält kein Kapitel des Neuen Testaments.");

    // Chapter numbers are counted through the whole canon, so markus + 2 is Mark 3. markus - 1 is
    // the last chapter of Matthew, 28, and markus + 15 is Mark 16. Consecutive chapters fold into
    // ranges like "5-7".
    const int markus = kanon::ErstesKapitel(41);
    const struct {
        std::vector<int> kapitel;
        const char* liste;
    } listen[] = {
        {{markus + 2, markus + 4, markus + 5, markus + 6}, "Markus 3, 5-7"},
        {{1}, "1.Mose 1"},
        {{markus - 1, markus + 15}, "Matthäus 28; Markus 16"},
        {{kanon::ErstesKapitel(65)}, "Judas (ganz)"},
    };
    std::vector<int> ohneNt;
    // Collects every chapter number from the first chapter of the first New Testament book up to
    // the canon's last chapter, which the list function names as the whole Testament.
    for (int k = kanon::ErstesKapitel(kanon::ErstesNtBuch); k <= kanon::AnzahlKapitel; ++k)
        ohneNt.push_back(k);
    // Jonah 2 is inserted before the New Testament chapters. The result still names the whole
    // Testament first and then "Jona 2", so that summary leads the list.
    std::vector<int> mitJona = {kanon::ErstesKapitel(32) + 1};
    mitJona.insert(mitJona.end(), ohneNt.begin(), ohneNt.end());
    EXPECT_EQ(KapitellisteNachBuechern(mitJona), "das ganze Neue Testament; Jona 2");
    for (const auto& l : listen) EXPECT_EQ(KapitellisteNachBuechern(l.kapitel), l.liste);
}

// One source that must fail to read, with the exact message expected, which names the file and the
// line.
struct Fehlerfall {
    const char* name;
    Format format;
    std::string quelle;
    std::string meldung;
};

TEST(Lesefehler, NennenDateiUndZeile) {
    const Fehlerfall faelle[] = {
        {"UngueltigeVersnummer", Format::Usfm, "\\id GEN\n\\c 1\n\\v x Text\n",
         "Datei t.usfm, Zeile 3: ungültige Versnummer \"x\"."},
        {"UngueltigeKapitelnummer", Format::Usfm, "\\id GEN\n\\c eins\n",
         "Datei t.usfm, Zeile 2: ungültige Kapitelnummer \"eins\"."},
        {"VersVorDemKapitel", Format::Usfm, "\\id GEN\n\\p\n\\v 1 a\n",
         "Datei t.usfm, Zeile 3: Vers 1 steht vor dem ersten Kapitel."},
        {"KeinUtf8", Format::Usfm,
         "\\id GEN\n\\c 1\n\\v 1 Gr\xFC\xDF"
         "e\n",
         "Datei t.usfm, Zeile 3: kein gültiger UTF-8-Text."},
        {"KeineIdZeile", Format::Usfm, "\\c 1\n\\v 1 a\n",
         "Datei t.usfm, Zeile 1: keine \\id-Zeile gefunden; ist das eine USFM-Datei?"},
        {"BuchDoppelt", Format::Usfm, "\\id GEN\n\\c 1\n\\v 1 a\n\\id GEN\n",
         "Datei t.usfm, Zeile 4: Das Buch GEN kommt ein zweites Mal vor."},
        {"KapitelDoppelt", Format::Usfm, "\\id GEN\n\\c 1\n\\v 1 a\n\\c 1\n",
         "Datei t.usfm, Zeile 4: Kapitel 1 kommt ein zweites Mal vor."},
        {"VersRueckwaerts", Format::Usfm, "\\id GEN\n\\c 1\n\\v 2 b\n\\v 1 a\n",
         "Datei t.usfm, Zeile 4: Vers 1 steht in Kapitel 1 nach Vers 2."},
        {"KapitelRueckwaerts", Format::Osis,
         "<osis><osisText>\n<verse osisID=\"Gen.2.1\">b</verse>\n<verse "
         "osisID=\"Gen.1.1\">a</verse></osisText></osis>",
         "Datei t.xml, Zeile 3: Kapitel 1 steht nach Kapitel 2."},
        {"VersDoppelt", Format::Osis,
         "<osis><osisText>\n<verse osisID=\"Gen.1.1\">a</verse>\n<verse "
         "osisID=\"Gen.1.1\">a</verse></osisText></osis>",
         "Datei t.xml, Zeile 3: Vers 1 kommt in Kapitel 1 ein zweites Mal vor."},
        {"XmlNichtWohlgeformt", Format::Osis,
         "<osis>\n<osisText>\n<div type=\"book\" osisID=\"Gen\">\n<verse "
         "osisID=\"Gen.1.1\">a</vers>\n",
         "Datei t.xml, Zeile 4: fehlerhaftes XML (nicht zusammenpassendes Tag)."},
        {"UngueltigeVersangabe", Format::Osis,
         "<osis>\n<osisText>\n<verse osisID=\"Gen.x.1\">a</verse></osisText></osis>",
         "Datei t.xml, Zeile 3: ungültige Versangabe \"Gen.x.1\"."},
        {"KeinOsis", Format::Osis, "<html><body>a</body></html>",
         "Datei t.xml, Zeile 1: kein OSIS-Dokument."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each case starts from a fresh source and builder, so books and chapters read by an
        // earlier case cannot cause a "kommt ein zweites Mal vor" error.
        Quelle quelle;
        Quellenbauer bauer(quelle);
        const auto fehler = fall.format == Format::Usfm ? UsfmLesen(fall.quelle, "t.usfm", bauer)
                                                        : OsisLesen(fall.quelle, "t.xml", bauer);
        // Only the error of the reading call is checked; the builder is left without Abschliessen
        // because the case ends there.
        ASSERT_TRUE(fehler);
        EXPECT_EQ(fehler->grund, fall.meldung);
    }
}

// The folder reader names only the file's own name, "kaputt.xml", not the full fixtures path. A
// missing file gives a read error whose text contains that name.
TEST(QuellenLesen, NenntDieDateiImOrdner) {
    const auto gelesen = QuellenLesen(Quellformat::Osis, {Fixtures() + "/kaputt.xml"});
    ASSERT_FALSE(gelesen);
    EXPECT_EQ(gelesen.Grund(), "Datei kaputt.xml, Zeile 4: fehlerhaftes XML (nicht zusammenpassendes Tag).");
    const auto fehlt = QuellenLesen(Quellformat::Usfm, {Fixtures() + "/gibt-es-nicht.usfm"});
    ASSERT_FALSE(fehlt);
    EXPECT_NE(fehlt.Grund().find("gibt-es-nicht.usfm kann nicht gelesen werden"),
              std::string::npos);
}

} // namespace
} // namespace verskontor::import::test
