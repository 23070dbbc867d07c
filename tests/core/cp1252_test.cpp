/*
 * Tests the conversion of CP1252 text to UTF-8 and back, and the CP1252 upper-casing. The
 * conversions are checked on every byte value, on a table of cases run in both directions, and on
 * broken or unmappable UTF-8. The result of Utf8ZuCp1252 carries the text plus two separate
 * counts, one for characters CP1252 lacks and one for invalid bytes.
 */
#include "cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace verskontor {
namespace {

// All 256 byte values must survive the round trip with both counts at zero. This includes the five
// bytes CP1252 leaves undefined, which pass through as the matching U+0080 to U+009F code points.
TEST(Cp1252, JedesByteUeberstehtDenWegUeberUtf8) {
    std::string alle;
    for (int b = 0; b < 256; ++b) alle.push_back(static_cast<char>(b));
    auto zurueck = Utf8ZuCp1252(Cp1252ZuUtf8(alle));
    EXPECT_EQ(zurueck.text, alle);
    EXPECT_EQ(zurueck.nichtDarstellbar, 0u);
    EXPECT_EQ(zurueck.ungueltig, 0u);
}

TEST(Cp1252, ZeichenNachUtf8) {
    struct Fall {
        const char* name;
        std::string cp1252;
        std::string utf8;
    };
    const Fall faelle[] = {
        {"ascii", "Bibel kw", "Bibel kw"},
        {"umlaute", "\xE4\xF6\xFC\xDF\xC4", "äöüßÄ"},
        {"euro", "\x80", "€"},
        {"anfuehrung",
         "\x84"
         "a\x93",
         "„a“"},
        {"undefiniert_81", "\x81", "\xC2\x81"},
        {"undefiniert_8D_8F_90_9D", "\x8D\x8F\x90\x9D", "\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"ypsilon_trema", "\x9F\xFF", "Ÿÿ"},
        {"nbsp", "\xA0", "\xC2\xA0"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Cp1252ZuUtf8(f.cp1252), f.utf8) << f.name;
        // Each case is also run backwards, so these mappings must be one-to-one.
        EXPECT_EQ(Utf8ZuCp1252(f.utf8).text, f.cp1252) << f.name;
    }
}

// A valid but unmappable character becomes one '?' however many bytes it has, as the 4-byte emoji
// shows. Each invalid byte becomes its own '?': the overlong C0 AF gives two and the surrogate ED
// A0 80 gives three. A cut-off sequence gives one '?'.
TEST(Cp1252, FehlerhaftesUndNichtDarstellbaresUtf8) {
    struct Fall {
        const char* name;
        std::string utf8;
        std::string cp1252;
        std::size_t nichtDarstellbar;
        std::size_t ungueltig;
    };
    const Fall faelle[] = {
        {"griechisch",
         "a\xCE\xB1"
         "b",
         "a?b", 1, 0},
        {"c1_steuerzeichen", "\xC2\x80", "?", 1, 0},
        {"emoji", "\xF0\x9F\x98\x80", "?", 1, 0},
        {"einzelnes_folgebyte",
         "a\x80"
         "b",
         "a?b", 0, 1},
        {"abgeschnitten_am_ende", "a\xE2\x82", "a?", 0, 1},
        {"abgeschnitten_mitten",
         "\xE2\x82"
         "a",
         "?a", 0, 1},
        {"ueberlang", "\xC0\xAF", "??", 0, 2},
        {"surrogat", "\xED\xA0\x80", "???", 0, 3},
        {"latin1_bytes", "\xE4\xF6", "??", 0, 2},
    };
    for (const auto& f : faelle) {
        auto u = Utf8ZuCp1252(f.utf8);
        EXPECT_EQ(u.text, f.cp1252) << f.name;
        EXPECT_EQ(u.nichtDarstellbar, f.nichtDarstellbar) << f.name;
        EXPECT_EQ(u.ungueltig, f.ungueltig) << f.name;
    }
}

// Upper-casing maps byte to byte within CP1252, including capitals in the 0x80–0x9F range (0xFF to
// 0x9F). It leaves unchanged bytes that are no lowercase letter or have no single capital: ß, ÷,
// ×, 0xB5, digits and '-'.
TEST(Cp1252, Grossschreibung) {
    struct Fall {
        std::string klein;
        std::string gross;
    };
    const Fall faelle[] = {
        {"kw", "KW"},
        {"\xE4\xF6\xFC", "\xC4\xD6\xDC"},         // äöü
        {"\xDF", "\xDF"},                         // ß has no single capital
        {"\xF7\xD7", "\xF7\xD7"},                 // ÷ and × are no letters
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"}, // šœžÿ
        {"\xE0\xFE", "\xC0\xDE"},
        {"\xB5"
         "1-z",
         "\xB5"
         "1-Z"},
    };
    for (const auto& f : faelle) EXPECT_EQ(Cp1252Gross(f.klein), f.gross) << f.klein;
}

} // namespace
} // namespace verskontor
