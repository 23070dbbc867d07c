/*
 * Tests the fixed tables of books, chapters and verses. Chapters are numbered consecutively across
 * all books, and the tests check the book names (CP1252 bytes), the file short names and the
 * chapter file names. Verse counts are looked up by that global chapter number, so per-book
 * positions go through Kapitelnummer first.
 */
#include "kanon.h"

#include <gtest/gtest.h>

#include <cctype>

namespace verskontor::kanon {
namespace {

// ErstesKapitel(b) must be one past the chapters of all earlier books. For example, book 66 starts
// at 1168 with 22 chapters, ending at 1189. The New Testament runs from 930 to 1189, giving 260
// chapters.
TEST(Kanon, SummenUndFortlaufendeKapitelnummern) {
    int kapitel = 0;
    int verse = 0;
    for (int b = 1; b <= AnzahlBuecher; ++b) {
        EXPECT_EQ(ErstesKapitel(b), kapitel + 1) << "Buch " << b;
        kapitel += KapitelAnzahl(b);
    }
    for (int k = 1; k <= AnzahlKapitel; ++k) {
        EXPECT_GT(VersAnzahl(k), 0) << k;
        verse += VersAnzahl(k);
    }
    EXPECT_EQ(kapitel, 1189);
    EXPECT_EQ(verse, 31171);
    EXPECT_EQ(ErstesKapitel(66), 1168);
    EXPECT_EQ(ErstesKapitel(ErstesNtBuch), 930);
    EXPECT_EQ(AnzahlKapitel - ErstesKapitel(ErstesNtBuch) + 1, 260);
}

// Chapter 150 of book 19, which starts at 479, is global chapter 479 + 150 − 1 = 628.
TEST(Kanon, Buecher) {
    struct Fall {
        int buch;
        std::string_view name, kuerzel;
        int kapitel, erstes;
    };
    const Fall faelle[] = {
        {1, "1.Mose", "1mos", 50, 1},
        {8, "Rut", "rut", 4, 233},
        {11, "1.K\xF6nige", "1koe", 22, 292},
        {19, "Psalm", "psal", 150, 479},
        {20,
         "Spr\xFC"
         "che",
         "spru", 31, 629},
        {29, "Joel", "joel", 4, 877},
        {31, "Obadja", "obad", 1, 890},
        {39, "Maleachi", "male", 3, 927},
        {40, "Matth\xE4us", "matt", 28, 930},
        {45, "R\xF6mer", "roem", 16, 1047},
        {57, "Philemon", "phlm", 1, 1133},
        {58,
         "Hebr\xE4"
         "er",
         "hebr", 13, 1134},
        {63, "2.Johannes", "2joh", 1, 1165},
        {64, "3.Johannes", "3joh", 1, 1166},
        {65, "Judas", "juda", 1, 1167},
        {66, "Offenbarung", "offe", 22, 1168},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(BuchName(f.buch), f.name) << f.buch;
        EXPECT_EQ(DateiKuerzel(f.buch), f.kuerzel) << f.buch;
        EXPECT_EQ(KapitelAnzahl(f.buch), f.kapitel) << f.buch;
        EXPECT_EQ(ErstesKapitel(f.buch), f.erstes) << f.buch;
    }
    EXPECT_EQ(Kapitelnummer(19, 150), 628);
}

// Every short name has four characters, except book 8 with three. All characters are lowercase
// letters or digits.
TEST(Kanon, DateiKuerzelHabenVierZeichenAusserRut) {
    for (int b = 1; b <= AnzahlBuecher; ++b) {
        auto k = DateiKuerzel(b);
        EXPECT_EQ(k.size(), b == 8 ? 3u : 4u) << b;
        for (char c : k)
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) ||
                        std::isdigit(static_cast<unsigned char>(c)))
                << b;
    }
}

// Global chapter 1189 is the last chapter of book 66, matching the {66, 22, 21} case.
TEST(Kanon, Verszahlen) {
    struct Fall {
        int buch, kapitel, verse;
    };
    const Fall faelle[] = {
        {1, 1, 31}, {19, 3, 9}, {19, 119, 176}, {40, 1, 25}, {39, 3, 24}, {66, 22, 21},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(VersAnzahl(Kapitelnummer(f.buch, f.kapitel)), f.verse)
            << f.buch << "," << f.kapitel;
    EXPECT_EQ(VersAnzahl(1189), 21);
}

// The chapter number is appended unpadded, so chapter 2 gives "matt2" and not "matt02".
TEST(Kanon, KapitelDateiname) {
    EXPECT_EQ(KapitelDateiname(40, 2), "matt2.html");
    EXPECT_EQ(KapitelDateiname(8, 4), "rut4.html");
    EXPECT_EQ(KapitelDateiname(19, 150), "psal150.html");
}

} // namespace
} // namespace verskontor::kanon
