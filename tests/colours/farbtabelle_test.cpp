/*
 * Checks the colour table's three lookups, Farbname, Farbcode and Farbwert, against each other and
 * against chosen rows. Row 0 is an empty entry, and rows 1 to Anzahl are real colours. In each
 * real row the code is the value's three bytes written as hex, red taken from the low byte. Names
 * are all distinct, while codes may repeat.
 */
#include "farbtabelle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace verskontor::farben {
namespace {

// Rebuilds "#RRGGBB" from a packed value whose low byte is red, then green, then blue. For
// example, Indigo is 75 + 65536 * 130 = 8519755, which gives "#4B0082". Eight bytes hold the seven
// characters and the terminator.
std::string CodeAusWert(std::uint32_t wert) {
    char puffer[8];
    std::snprintf(puffer, std::size(puffer), "#%02X%02X%02X", wert & 0xFFu, (wert >> 8) & 0xFFu,
                  (wert >> 16) & 0xFFu);
    return puffer;
}

TEST(Farbtabelle, ZeileNullIstLeer) {
    EXPECT_EQ(Farbname(0), "");
    EXPECT_EQ(Farbcode(0), "");
    EXPECT_EQ(Farbwert(0), 0u);
}

TEST(Farbtabelle, CodeUndWertStimmenInJederZeileUeberein) {
    std::set<std::string_view> namen;
    for (int i = 1; i <= Anzahl; ++i) {
        // An ASSERT, so a code of the wrong length ends the test before the hex comparison runs on
        // it.
        ASSERT_EQ(Farbcode(i).size(), 7u) << i;
        EXPECT_EQ(CodeAusWert(Farbwert(i)), Farbcode(i)) << i << " " << Farbname(i);
        EXPECT_FALSE(Farbname(i).empty()) << i;
        namen.insert(Farbname(i));
    }
    // Codes may repeat, as Cyan and Aqua share one, but the set must end with one entry per row,
    // so no name appears twice.
    EXPECT_EQ(namen.size(), static_cast<std::size_t>(Anzahl)) << "every name once";
}

TEST(Farbtabelle, AusgewaehlteZeilen) {
    struct Zeile {
        int index;
        std::string_view name, code;
        std::uint32_t rot, gruen, blau;
    };
    // Gray, Green, Maroon and Purple are where other colour lists give other values.
    const Zeile zeilen[] = {
        {1, "Black", "#000000", 0, 0, 0},
        {3, "Gray", "#808080", 128, 128, 128},
        {4, "DarkGrey", "#A9A9A9", 169, 169, 169},
        {6, "LightGrey", "#D3D3D3", 211, 211, 211},
        {10, "Maroon", "#800000", 128, 0, 0},
        {56, "Oldlace", "#FDF5E6", 253, 245, 230},
        {63, "DarkGreen", "#006400", 0, 100, 0},
        {64, "Green", "#008000", 0, 128, 0},
        {88, "Cyan", "#00FFFF", 0, 255, 255},
        {89, "Aqua", "#00FFFF", 0, 255, 255},
        {98, "DarkSlateGray", "#2F4F4F", 47, 79, 79},
        {102, "CornFlowerBlue", "#6495ED", 100, 149, 237},
        {108, "Paleturquoise", "#AFEEEE", 175, 238, 238},
        {116, "Indigo", "#4B0082", 75, 0, 130},
        {125, "Purple", "#800080", 128, 0, 128},
        {127, "Magenta", "#FF00FF", 255, 0, 255},
        {128, "Fuchsia", "#FF00FF", 255, 0, 255},
        {140, "Lavenderblush", "#FFF0F5", 255, 240, 245},
    };
    for (const auto& z : zeilen) {
        EXPECT_EQ(Farbname(z.index), z.name) << z.index;
        EXPECT_EQ(Farbcode(z.index), z.code) << z.index;
        // Packs the expected value the same way CodeAusWert unpacks it: Maroon 128,0,0 gives 128,
        // and Purple 128,0,128 gives 128 + 8388608 = 8388736.
        EXPECT_EQ(Farbwert(z.index), z.rot + 256 * z.gruen + 65536 * z.blau) << z.index;
    }
}

} // namespace
} // namespace verskontor::farben
