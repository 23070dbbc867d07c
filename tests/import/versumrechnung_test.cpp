// English-numbered sources moved onto the tool's chapters: the built-in verse map, the
// recognition of the counting, and Joel and Malachi from USFM and OSIS.

#include <gtest/gtest.h>

#include "importtest.h"
#include "versumrechnung.h"

namespace verskontor::import::test {
namespace {

// Each case is a book, chapter and verse in English numbering and the target in the tool's
// numbering. The 1 Koenige 22:43 case is the only one whose last two target numbers differ, so one
// English verse can cover two of the tool's verses. Roemer 14:24 moves into another chapter
// altogether.
TEST(Versumrechnung, EingebauteKarte) {
    struct Fall {
        const char* name;
        int buch, kapitel, vers;
        Versziel ziel;
    };
    const Fall faelle[] = {
        {"Joel 2:28", 29, 2, 28, {3, 1, 1}},      {"Joel 2:32", 29, 2, 32, {3, 5, 5}},
        {"Joel 3:21", 29, 3, 21, {4, 21, 21}},    {"Maleachi 4:6", 39, 4, 6, {3, 24, 24}},
        {"Genesis 31:55", 1, 31, 55, {32, 1, 1}}, {"Psalm 3:1", 19, 3, 1, {3, 2, 2}},
        {"Psalm 51:1", 19, 51, 1, {51, 3, 3}},    {"1 Koenige 22:43", 11, 22, 43, {22, 43, 44}},
        {"Jesaja 64:1", 23, 64, 1, {63, 19, 19}}, {"Roemer 14:24", 45, 14, 24, {16, 25, 25}},
    };
    // Englisch() hands out a reference, so the test reads the built-in map in place and builds
    // nothing itself.
    const auto& karte = Versumrechnung::Englisch();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // ASSERT_TRUE returns from the whole test body, so the first place without an entry also
        // skips every case after it.
        const auto ziel = karte.Ziel(fall.buch, fall.kapitel, fall.vers);
        ASSERT_TRUE(ziel);
        EXPECT_EQ(ziel->kapitel, fall.ziel.kapitel);
        EXPECT_EQ(ziel->von, fall.ziel.von);
        EXPECT_EQ(ziel->bis, fall.ziel.bis);
    }
    // Verses counted alike in both have no entry.
    EXPECT_FALSE(karte.Ziel(1, 1, 1));
    // A place that both numberings count alike must yield an empty result, not a target equal to
    // itself.
    EXPECT_FALSE(karte.Ziel(19, 23, 1));
}

TEST(Versumrechnung, UnverstaendlicheZeileWirdGenannt) {
    const auto karte = Versumrechnung::AusText("# Kommentar\nJoel 2:28-32 3:1\nJoel 3:x 4:1\n");
    ASSERT_FALSE(karte);
    EXPECT_EQ(karte.Grund(), "Versumrechnung, Zeile 3: unverständlich: Joel 3:x 4:1");
    // An unknown book name is rejected as well.
    EXPECT_FALSE(Versumrechnung::AusText("Xyz 1:1 1:2\n"));
    EXPECT_FALSE(Versumrechnung::AusText("Joel 2:28-32 3:1-5\n")); // run and range at once
}

// The fixtures hold Joel 2:27, 2:28, 2:32, 3:1, 3:21 and Malachi 3:18, 4:1, 4:6 in English
// numbering, with a heading before Malachi 4:1.
TEST(Versumrechnung, JoelUndMaleachiWandern) {
    // The same English places come from two formats, so both readers must feed the same map.
    const struct {
        const char* name;
        Quellformat format;
        std::string quelle;
    } quellen[] = {
        {"USFM-Ordner", Quellformat::Usfm, Fixtures() + "/englisch"},
        {"OSIS", Quellformat::Osis, Fixtures() + "/englisch.xml"},
    };
    for (const auto& q : quellen) {
        SCOPED_TRACE(q.name);
        const auto quelle = QuellenLesen(q.format, {q.quelle});
        ASSERT_TRUE(quelle) << quelle.Grund();
        // The empty braces pass default options to the conversion.
        const auto ergebnis = KapitelUebertragen(quelle.Wert(), {});
        EXPECT_EQ(Kapitel(ergebnis, 29, 2), "*27 en 2:27# ");
        // Joel 2:28 and 2:32 move to 3:1 and 3:5, matching the built-in map; 2:27 stays where it
        // is.
        EXPECT_EQ(Kapitel(ergebnis, 29, 3), "*1 en 2:28# \r\n*5 en 2:32# ");
        EXPECT_EQ(Kapitel(ergebnis, 29, 4), "*1 en 3:1# \r\n*21 en 3:21# ");
        // The heading before English Malachi 4:1 moves with that verse and stays in front of it,
        // now inside chapter 3 before verse 19.
        EXPECT_EQ(Kapitel(ergebnis, 39, 3),
                  "*18 en 3:18# \r\n\x06The Day of Yahweh\x05 \r\n*19 en 4:1# \r\n*24 en 4:6# ");
        const auto& bericht = ergebnis.bericht;
        EXPECT_TRUE(bericht.englischeZaehlung);
        // Six of the eight fixture verses move: Joel 2:28, 2:32, 3:1 and 3:21, and Malachi 4:1 and
        // 4:6. Joel 2:27 and Malachi 3:18 stay put.
        EXPECT_EQ(bericht.verschobeneVerse, 6);
        EXPECT_TRUE(bericht.ausgelasseneKapitel.empty());
    }
}

// A source with a Joel chapter 4 already uses the tool's numbering, so nothing is moved and the
// verses keep their numbers.
TEST(Versumrechnung, DeutscheZaehlungBleibtStehen) {
    const auto ergebnis =
        Uebertragen(Format::Usfm,
                    "\\id JOL\n\\c 3\n\\p\n\\v 1 de 3:1\n\\v 5 de 3:5\n\\c 4\n\\p\n\\v 1 de 4:1\n");
    EXPECT_FALSE(ergebnis.bericht.englischeZaehlung);
    EXPECT_EQ(Kapitel(ergebnis, 29, 3), "*1 de 3:1# \r\n*5 de 3:5# ");
    EXPECT_EQ(Kapitel(ergebnis, 29, 4), "*1 de 4:1# ");
}

// The psalm's \d title becomes verse 1. The UTF-8 "ü" in "fünf" comes out as the single byte \xFC,
// and verses 5 and 6 are joined with one space into one line.
TEST(Versumrechnung, ZweiVerseAufEinemWerdenEineZeile) {
    // English Psalm 13:5 and 13:6 are both verse 6 of the tool's numbering.
    const auto ergebnis = Uebertragen(
        Format::Usfm, "\\id PSA\n\\c 3\n\\q1\n\\v 8 x\n\\c 13\n\\d Titel\n\\q1\n\\v 5 f\xC3\xBC"
                      "nf\n\\v 6 sechs\n");
    EXPECT_EQ(Kapitel(ergebnis, 19, 13), "*1 Titel# \r\n*6 f\xFCnf sechs# ");
}

} // namespace
} // namespace verskontor::import::test
