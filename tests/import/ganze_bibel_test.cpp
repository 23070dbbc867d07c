// Whole Bibles from Debian's bibledit-data, where it is installed: the World English Bible
// as USFM and the King James Version as OSIS become data files that the catalogue lists and
// whose every chapter reads and prepares for a page.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "bibeldatei.h"
#include "dateien.h"
#include "importtest.h"
#include "testordner.h"
#include "textaufbereitung.h"

namespace verskontor::import::test {
namespace {

namespace fs = std::filesystem;

struct Bibel {
    const char* datei;
    Quellformat format;
    const char* quelle;
};

constexpr Bibel Bibeln[] = {
    {"BibleForHtmlWEB.dat", Quellformat::Usfm, "/usr/share/bibledit/demo"},
    {"BibleForHtmlKJV.dat", Quellformat::Osis, "/usr/share/bibledit/sources/kjv.xml"},
};

TEST(GanzeBibel, AusBibleditDaten) {
    for (const auto& bibel : Bibeln) {
        if (!fs::exists(bibel.quelle)) GTEST_SKIP() << bibel.quelle << " fehlt (bibledit-data)";
    }
    verskontor::test::TestOrdner ordner;
    for (const auto& bibel : Bibeln) {
        SCOPED_TRACE(bibel.quelle);
        const auto quelle = QuellenLesen(bibel.format, {bibel.quelle});
        ASSERT_TRUE(quelle) << quelle.Grund();
        const auto gebaut = KapitelBauen(quelle.Wert(), {});
        ASSERT_TRUE(gebaut) << gebaut.Grund();
        const auto& bericht = gebaut.Wert().bericht;
        EXPECT_EQ(bericht.buecher, kanon::AnzahlBuecher);
        EXPECT_EQ(bericht.kapitel, kanon::AnzahlKapitel);
        EXPECT_TRUE(bericht.englischeZaehlung);
        // What the map cannot move is a verse split differently; never a whole run.
        for (const auto& abweichung : bericht.abweichungen) {
            EXPECT_LE(std::abs(abweichung.verse - abweichung.kanon), 1)
                << KapitelBezeichnung(abweichung.kapitelnummer);
        }

        Bibeltextdaten kopf;
        kopf.Kuerzel = bibel.datei + 12; // "WEB.dat" …
        kopf.Kuerzel.resize(3);
        kopf.Uebersetzungsname = kopf.Kuerzel;
        kopf.Listenname = kopf.Kuerzel;
        kopf.Dateiname = bibel.datei;
        ASSERT_TRUE(dateien::Schreiben(ordner / bibel.datei,
                                       BibeldateiErzeugen(kopf, gebaut.Wert().kapitel)));
    }

    const auto katalog = BibeltextdatenErmitteln(ordner.Pfad(), ordner / "ausgabe");
    ASSERT_EQ(katalog.size(), std::size(Bibeln));
    for (const auto& eintrag : katalog) {
        SCOPED_TRACE(eintrag.Dateiname);
        for (int k = 1; k <= kanon::AnzahlKapitel; ++k) {
            const auto text = hTextErmitteln(ordner.Pfad(), eintrag.Dateiname, k);
            ASSERT_FALSE(text.empty()) << KapitelBezeichnung(k);
            const auto zeilen = KapitelzeilenErmitteln(text);
            ASSERT_TRUE(zeilen) << KapitelBezeichnung(k) << ": " << zeilen.Grund();
        }
    }
}

} // namespace
} // namespace verskontor::import::test
