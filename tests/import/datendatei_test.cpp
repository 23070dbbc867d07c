// The one writer and the one import call: a cp1252 import byte for byte as the importer
// has always written it, UTF-8 when only a header text needs it, the rules for Kürzel and
// file name, progress and cancelling.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bibeldatei.h"
#include "dateien.h"
#include "importauftrag.h"
#include "importtest.h"

namespace verskontor::import::test {
namespace {

// ganz_cp1252.dat was written by the importer before UTF-8 data files existed, from
// ganz_cp1252.usfm with exactly these choices.
Importauftrag KleineBibel() {
    Importauftrag auftrag;
    auftrag.format = Quellformat::Usfm;
    auftrag.quellen = {Fixtures() + "/ganz_cp1252.usfm"};
    auftrag.kuerzel = "klein";
    auftrag.name = "Kleine Bibel";
    auftrag.listenname = "Kleine Bibel (Test)";
    auftrag.info = "Zeile eins|Zeile <zwei> & drei";
    auftrag.dateiname = "BibleForHtmlKlein.dat";
    return auftrag;
}

TEST(Datendatei, Cp1252WieBisher) {
    const auto erwartet = dateien::Lesen(Fixtures() + "/ganz_cp1252.dat");
    ASSERT_TRUE(erwartet);
    const auto import = Importieren(KleineBibel());
    ASSERT_TRUE(import) << import.Grund();
    EXPECT_TRUE(import.Wert().datei.bytes == *erwartet) << "Die Datendatei weicht ab.";
    EXPECT_NE(import.Wert().berichtText.find("Zeichensatz der Datendatei: Windows-1252."),
              std::string::npos);
    EXPECT_NE(import.Wert().berichtText.find("Typografische Leerzeichen als einfaches "
                                             "Leerzeichen: 1"),
              std::string::npos);
}

// A name cp1252 cannot hold makes the whole file UTF-8: the chapters too.
TEST(Datendatei, KopftextAllein_MachtUtf8) {
    auto auftrag = KleineBibel();
    auftrag.name = "Μικρή Βίβλος";
    const auto import = Importieren(auftrag);
    ASSERT_TRUE(import) << import.Grund();
    const auto& bytes = import.Wert().datei.bytes;
    const auto kopf = BibeltextdatenLesen(bytes);
    ASSERT_TRUE(kopf);
    EXPECT_EQ(kopf->Zusatzangabe, bibelformat::ZeichensatzUtf8);
    EXPECT_EQ(kopf->Uebersetzungsname, "Μικρή Βίβλος");
    EXPECT_EQ(kopf->Listenname, "Kleine Bibel (Test)");
    EXPECT_EQ(kopf->Info3, "Zeile &lt;zwei&gt; &amp; drei");
    EXPECT_EQ(KapiteltextAusDaten(bytes, 1).substr(0, 16), "\x06"
                                                           "Die Sch\xC3\xB6pfung\x05");
    EXPECT_TRUE(import.Wert().bericht.utf8);
}

// The header declares the language and a partial text; the chapters the source lacks read
// back as missing, the others as they were imported. A whole cp1252 text declares neither
// (Cp1252WieBisher holds its bytes).
TEST(Datendatei, TeiltextUndSpracheImKopf) {
    const struct {
        const char* name;
        Quellformat format;
        std::string quelle;
        const char* zusatzangabe;
        std::int32_t umfang;
        std::vector<std::pair<int, int>> enthalten; // book, chapter
    } faelle[] = {
        {"AltesTestamentHebraeisch", Quellformat::Zefania,
         Fixtures() + "/teil/obadja_hebraeisch.xml",
         "Zeichensatz=UTF-8|Sprache=he|Kapitel=teilweise", 1, {{31, 1}}},
        {"DreiBuecherDesNeuenTestaments", Quellformat::Usfm, Fixtures() + "/teil/drei_nt",
         "Kapitel=teilweise", 2, {{63, 1}, {64, 1}, {65, 1}}},
        {"GanzeBibel", Quellformat::Usfm, Fixtures() + "/ganz_cp1252.usfm", "", 1, {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Importauftrag auftrag;
        auftrag.format = fall.format;
        auftrag.quellen = {fall.quelle};
        const auto import = Importieren(auftrag);
        ASSERT_TRUE(import) << import.Grund();
        const auto& datei = import.Wert().datei;
        EXPECT_EQ(datei.kopf.Zusatzangabe, fall.zusatzangabe);
        EXPECT_EQ(datei.kopf.Umfang, fall.umfang);
        const auto fehlend = FehlendeKapitelAusDaten(datei.kopf, datei.bytes);
        const int erstes = fall.umfang == 1 ? 1 : kanon::ErstesKapitel(kanon::ErstesNtBuch);
        const auto imUmfang = static_cast<std::size_t>(kanon::AnzahlKapitel - erstes + 1);
        if (fall.enthalten.empty()) {
            EXPECT_TRUE(fehlend.none());
            continue;
        }
        EXPECT_EQ(fehlend.count(), imUmfang - fall.enthalten.size());
        EXPECT_EQ(import.Wert().bericht.fehlendeKapitel.size(), fehlend.count());
        for (const auto& [buch, kapitel] : fall.enthalten) {
            const int nummer = kanon::Kapitelnummer(buch, kapitel);
            EXPECT_FALSE(fehlend.test(static_cast<std::size_t>(nummer))) << nummer;
            EXPECT_EQ(KapiteltextAusDaten(datei.bytes, nummer).rfind("*1 ", 0), 0u) << nummer;
        }
    }
}

// A Kürzel names a folder in every address of the site: only A–Z, a–z, digits, "-" and "_",
// at most 16 characters; the message names the first character that is not allowed.
TEST(Datendatei, KuerzelUndDateiname) {
    const std::string Regel = "Das Kürzel benennt einen Ordner in jeder Adresse der Website und "
                              "darf nur Buchstaben A–Z und a–z, Ziffern, „-“ und „_“ enthalten, "
                              "nicht ";
    const struct {
        const char* kuerzel;
        const char* datei;  // empty: the Kürzel is refused
        std::string grund; // the reason
    } faelle[] = {
        {"web", "BibleForHtmlweb.dat", ""},
        {"a-b", "BibleForHtmla-b.dat", ""},
        {"_20_", "BibleForHtml_5F_20_5F_.dat", ""}, // never the file of a blank
        {"Zwoelf-Zeichen_4", "BibleForHtmlZwoelf-Zeichen_5F_4.dat", ""},
        {"", "", "Das Kürzel fehlt."},
        {"A#B", "", Regel + "„#“."},
        {"A?B", "", Regel + "„?“."},
        {"a<b>", "", Regel + "„<“."},
        {"Gr NT", "", Regel + "das Leerzeichen."},
        {"Lü1912", "", Regel + "„ü“."},
        {"α", "", Regel + "„α“."},
        {"a/b", "", Regel + "„/“."},
        {"..", "", Regel + "„.“."},
        {"a\tb", "", Regel + "das Steuerzeichen U+0009."},
        {"\xFF", "", Regel + "das Byte 0xFF."},
        {"Siebzehn-Zeichen1", "", "Das Kürzel hat mehr als 16 Zeichen: Siebzehn-Zeichen1"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.kuerzel);
        const auto grund = KuerzelPruefen(fall.kuerzel);
        if (*fall.datei) {
            EXPECT_FALSE(grund) << *grund;
            EXPECT_EQ(DateinameFuerKuerzel(fall.kuerzel), fall.datei);
            EXPECT_FALSE(DateinamePruefen(DateinameFuerKuerzel(fall.kuerzel)));
        } else {
            ASSERT_TRUE(grund);
            EXPECT_EQ(*grund, fall.grund);
        }
    }
    // Files of Kürzel made before these rules keep their names.
    EXPECT_EQ(DateinameFuerKuerzel("Lü 1912"), "BibleForHtmlL_FC__20_1912.dat");
}

TEST(Importieren, FortschrittUndAbbruch) {
    std::vector<int> stand;
    const auto import = Importieren(KleineBibel(), [&](int prozent) {
        stand.push_back(prozent);
        return true;
    });
    ASSERT_TRUE(import) << import.Grund();
    ASSERT_FALSE(stand.empty());
    EXPECT_TRUE(std::is_sorted(stand.begin(), stand.end()));
    EXPECT_EQ(stand.front(), 0);
    EXPECT_EQ(stand.back(), 100);

    for (const int bei : {0, 50, 100}) {
        SCOPED_TRACE(bei);
        const auto abgebrochen =
            Importieren(KleineBibel(), [bei](int prozent) { return prozent < bei; });
        ASSERT_FALSE(abgebrochen);
        EXPECT_EQ(abgebrochen.Grund(), MeldungAbgebrochen);
    }
}

} // namespace
} // namespace verskontor::import::test
