// What an import dialog learns before the import: the format from the content, and the
// header the source proposes from its own description and the books it holds.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "importtest.h"
#include "testordner.h"
#include "vorschlag.h"

namespace verskontor::import::test {
namespace {

namespace fs = std::filesystem;

// A path's format is judged by what it holds, so a .txt file can be USFM and a .xml file can be
// nothing at all.
TEST(FormatErkennen, AusDemInhalt) {
    verskontor::test::TestOrdner ordner;
    // The file starts with a UTF-8 byte order mark before \id. Recognition must look past it and
    // past the .txt ending.
    const auto usfmOhneEndung = ordner.Datei("buch/genesis.txt", "\xEF\xBB\xBF\\id GEN\n\\c 1\n");
    const struct {
        const char* name;
        fs::path pfad;
        // An empty optional means no format was recognised. A path that does not exist gives the
        // same answer, not an error.
        std::optional<Quellformat> format;
    } faelle[] = {
        {"Osis", Fixtures() + "/englisch.xml", Quellformat::Osis},
        {"OsisAbgeschnitten", Fixtures() + "/kaputt.xml", Quellformat::Osis},
        {"Zefania", Fixtures() + "/zefania_englisch.xml", Quellformat::Zefania},
        {"UsfmDatei", Fixtures() + "/psalmen_englisch.usfm", Quellformat::Usfm},
        {"UsfmOrdner", Fixtures() + "/englisch", Quellformat::Usfm},
        {"UsfmOhneEndung", usfmOhneEndung, Quellformat::Usfm},
        {"OrdnerNachInhalt", usfmOhneEndung.parent_path(), Quellformat::Usfm},
        {"AnderesXml",
         ordner.Datei("a.xml", "<?xml version=\"1.0\"?><!-- <osis> --><html><osis/></html>"),
         std::nullopt},
        {"Text", ordner.Datei("b.xml", "Ein Brief, kein \\id darin.\n"), std::nullopt},
        {"Fehlt", ordner / "gibt-es-nicht", std::nullopt},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Some cases show what is required. A truncated OSIS file still counts. The word "osis" in
        // a comment, or an osis element nested inside html, does not. Nor does a "\id" in the
        // middle of a line.
        EXPECT_EQ(FormatErkennen(fall.pfad), fall.format);
    }
    // Read by content where no file of the folder has a USFM name.
    const auto quelle = QuellenLesen(Quellformat::Usfm, {usfmOhneEndung.parent_path().string()});
    ASSERT_TRUE(quelle) << quelle.Grund();
    EXPECT_EQ(quelle.Wert().buecher.size(), 1u);
}

// Each expected proposal lists, in order, the abbreviation, name, list name, information and the
// New Testament only flag. Information parts are joined by "|", and the last part names the source
// format. The list name adds the language in German in parentheses where the source states one;
// the USFM cases have none. Without an identifier, the abbreviation is the file name cut to 16
// characters: "zefania_hebraeisch" becomes "zefania_hebraeis".
TEST(Vorschlagen, AusDerQuelleSelbst) {
    verskontor::test::TestOrdner ordner;
    // Front matter describes itself, not the translation: the first book of the canon tells.
    const auto mitVorwort = ordner.Datei(
        "vorwort.usfm", "\\id FRT Vorwort der Testbibel\n\\id GEN Testbibel (TB) \n"
                        "\\c 1\n\\v 1 a\n\\id EXO Zweites Buch (XX)\n\\c 1\n\\v 1 b\n");
    const struct {
        Quellformat format;
        std::string quelle;
        Importvorschlag erwartet;
    } faelle[] = {
        {Quellformat::Zefania,
         Fixtures() + "/zefania_englisch.xml",
         {"TEB", "Test English Bible", "Test English Bible (englisch)",
          "A small English text in English numbering.|Public Domain|Aus einer Zefania-Quelle "
          "übernommen.",
          false}},
        {Quellformat::Zefania,
         Fixtures() + "/zefania_griechisch.xml",
         {"GNT", "Ἡ Καινὴ Διαθήκη", "Ἡ Καινὴ Διαθήκη (altgriechisch)",
          "Ἡ Καινὴ Διαθήκη|Aus einer Zefania-Quelle übernommen.", true}},
        // No identifier: the file's name, its first 16 characters.
        {Quellformat::Zefania,
         Fixtures() + "/zefania_hebraeisch.xml",
         {"zefania_hebraeis", "תנ״ך", "תנ״ך (hebräisch)",
          "תנ״ך|Aus einer Zefania-Quelle übernommen.", false}},
        {Quellformat::Usfm,
         Fixtures() + "/ganz_cp1252.usfm",
         {"KB", "Kleine Bibel", "Kleine Bibel", "Kleine Bibel|Aus einer USFM-Quelle übernommen.",
          false}},
        {Quellformat::Usfm,
         mitVorwort.string(),
         {"TB", "Testbibel", "Testbibel", "Testbibel|Aus einer USFM-Quelle übernommen.", false}},
        {Quellformat::Osis,
         Fixtures() + "/psalmen_englisch.xml",
         {"psalmen_englisch", "psalmen_englisch", "psalmen_englisch",
          "psalmen_englisch|Aus einer OSIS-Quelle übernommen.", false}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.quelle);
        const auto vorschlag = Vorschlagen(fall.format, {fall.quelle});
        ASSERT_TRUE(vorschlag) << vorschlag.Grund();
        const auto& v = vorschlag.Wert();
        EXPECT_EQ(v.kuerzel, fall.erwartet.kuerzel);
        EXPECT_EQ(v.name, fall.erwartet.name);
        EXPECT_EQ(v.listenname, fall.erwartet.listenname);
        EXPECT_EQ(v.info, fall.erwartet.info);
        EXPECT_EQ(v.nurNeuesTestament, fall.erwartet.nurNeuesTestament);
    }
}

// The rules for language codes are these. Three-letter codes become two-letter ones where one
// exists: "ger" gives "de" and "HEB" gives "he". Codes with no such pair, like "syr", stay as they
// are. Upper case is lowered, "_" becomes "-" and surrounding spaces go. Anything else ("x",
// "Deutsch!") gives an empty code.
TEST(Vorschlagen, SpracheAlsSprachkennung) {
    const struct {
        const char* angabe;
        const char* kennung;
    } faelle[] = {
        {"he", "he"},   {"HEB", "he"},     {"ger", "de"},  {"en_US", "en-US"}, {" grc ", "grc"},
        {"ARA", "ar"},  {"pt-BR", "pt-BR"}, {"", ""},      {"Deutsch!", ""},   {"x", ""},
        {"syr", "syr"}, {"fas", "fa"},
    };
    for (const auto& f : faelle) EXPECT_EQ(SprachkennungAus(f.angabe), f.kennung) << f.angabe;

    // The dialog names what a partial source holds and lacks, before the import.
    const auto hebraeisch = Vorschlagen(Quellformat::Zefania, {Fixtures() + "/zefania_hebraeisch.xml"});
    ASSERT_TRUE(hebraeisch);
    EXPECT_EQ(hebraeisch.Wert().sprache, "he");
    // The Hebrew fixture holds only Genesis and Psalms, as books 1 and 19.
    EXPECT_EQ(hebraeisch.Wert().gefundeneBuecher, (std::vector<int>{1, 19}));
    std::vector<int> nt;
    for (int b = kanon::ErstesNtBuch; b <= kanon::AnzahlBuecher; ++b) nt.push_back(b);
    std::vector<int> bibel = nt;
    // The Bible list puts the Old Testament books after the New Testament ones and then sorts
    // them, so it holds every book number in order.
    for (int b = 1; b < kanon::ErstesNtBuch; ++b) bibel.push_back(b);
    std::sort(bibel.begin(), bibel.end());
    const struct {
        std::vector<int> gefunden;
        bool nurNt;
        const char* zeile;
    } uebersichten[] = {
        {{1, 19},
         false,
         "Gefunden: 2 Bücher (1.Mose, Psalm). Fehlend: 64 Bücher ("},
        {{41, 57, 65}, true, "Gefunden: 3 Bücher (Markus, Philemon, Judas). Fehlend: 24 Bücher (Matthäus, Lukas, "},
        {nt, true, "Gefunden: 27 Bücher (das ganze Neue Testament). Fehlend: keine."},
        {nt, false, "Gefunden: 27 Bücher (das ganze Neue Testament). Fehlend: 39 Bücher (das ganze Alte Testament)."},
        {bibel, false, "Gefunden: 66 Bücher (das ganze Alte Testament, das ganze Neue Testament). Fehlend: keine."},
    };
    // A find at position 0 checks only the start of each line, so the long lists of missing book
    // names need not be spelled out. The missing count depends on the flag. Two of 66 books leaves
    // 64 missing. With only the New Testament wanted, three of 27 leaves 24. If the whole New
    // Testament is found but the flag is off, the whole Old Testament is named as missing.
    for (const auto& u : uebersichten)
        EXPECT_EQ(BuecherUebersicht(u.gefunden, u.nurNt).rfind(u.zeile, 0), 0u)
            << BuecherUebersicht(u.gefunden, u.nurNt);
}

// USFM names its rights in remarks and in the front matter: those lines, and only those,
// become information.
TEST(Vorschlagen, UsfmRechteAusBemerkungUndVorspann) {
    // The rechte folder holds both a remark and front matter. Other lines of the source must not
    // reach the information text.
    const auto vorschlag = Vorschlagen(Quellformat::Usfm, {Fixtures() + "/rechte"});
    ASSERT_TRUE(vorschlag) << vorschlag.Grund();
    EXPECT_EQ(vorschlag.Wert().info,
              "Copyright © 2021 Ein Verlag. Alle Rechte vorbehalten.|Lizenz: CC BY-SA 4.0|Aus "
              "einer USFM-Quelle übernommen.");
}

TEST(Vorschlagen, OsisKopfBeschreibtDasWerk) {
    const auto vorschlag = Vorschlagen(
        Quellformat::Osis,
        {verskontor::test::TestOrdner().Pfad().string()}); // an empty folder: a clear error
    // A folder without any OSIS file yields an error, not an empty proposal.
    EXPECT_FALSE(vorschlag);

    verskontor::test::TestOrdner ordner;
    // The header holds two works. Only the one whose osisWork equals osisIDWork ("LUT") is used,
    // so "Falsch" must not appear. The title's line break and indentation fold into one space.
    const auto datei = ordner.Datei(
        "werk.xml",
        "<osis><osisText osisIDWork=\"LUT\" xml:lang=\"de\"><header>"
        "<work osisWork=\"andere\"><title>Falsch</title></work>"
        "<work osisWork=\"LUT\"><title>Lutherbibel\n 1912</title><description>Revidierte "
        "Fassung</description><rights>gemeinfrei</rights></work></header>"
        "<div type=\"book\" osisID=\"Matt\"><chapter osisID=\"Matt.1\"><verse "
        "osisID=\"Matt.1.1\">Dies</verse></chapter></div></osisText></osis>");
    const auto werk = Vorschlagen(Quellformat::Osis, {datei.string()});
    ASSERT_TRUE(werk) << werk.Grund();
    EXPECT_EQ(werk.Wert().kuerzel, "LUT");
    EXPECT_EQ(werk.Wert().name, "Lutherbibel 1912");
    EXPECT_EQ(werk.Wert().listenname, "Lutherbibel 1912 (deutsch)");
    EXPECT_EQ(werk.Wert().info, "Revidierte Fassung|gemeinfrei|Aus einer OSIS-Quelle übernommen.");
    // The source holds only Matthew, so the proposal is for the New Testament only.
    EXPECT_TRUE(werk.Wert().nurNeuesTestament);
}

} // namespace
} // namespace verskontor::import::test
