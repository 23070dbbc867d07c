/*
 * Tests the UTF-8 helpers and two text classifiers. The helper tests cover code points
 * round-tripped through Utf8Anhaengen and Utf8Lesen, upper-casing that leaves broken bytes
 * untouched, decimal character references that turn broken input into 65533, and repair of invalid
 * sequences. The last two tests check right-to-left detection by language tag and by letters, and
 * which rights texts allow publishing without asking first.
 */
#include "utf8.h"
#include "lizenz.h"
#include "schreibrichtung.h"

#include <gtest/gtest.h>

#include <string>

namespace verskontor {
namespace {

TEST(Utf8, JederCodepunktHinUndZurueck) {
    // The edges of each sequence length, and a character above U+FFFF.
    for (char32_t c : {U'\0', U'\x7F', U'\x80', U'\x7FF', U'\x800', U'\xFFFD', U'\xFFFF',
                       U'\x10000', U'\x1F600', U'\x10FFFF'}) {
        std::string bytes;
        // Encoding then decoding at offset 0 must give the same value and consume exactly the
        // bytes written, e.g. U+07FF takes two bytes, U+0800 three and U+10000 four.
        Utf8Anhaengen(bytes, c);
        const Utf8Zeichen z = Utf8Lesen(bytes, 0);
        EXPECT_TRUE(z.gueltig) << static_cast<unsigned>(c);
        EXPECT_EQ(z.wert, c);
        EXPECT_EQ(z.laenge, bytes.size()) << static_cast<unsigned>(c);
    }
}

TEST(Utf8, Grossschreibung) {
    struct Fall {
        const char* name;
        std::string klein;
        std::string gross;
    };
    // The cases cover several scripts; ß has no single-letter upper case here and stays, final ς
    // becomes Σ, and dotless ı becomes ASCII I.
    const Fall faelle[] = {
        {"ascii", "kw-1", "KW-1"},
        {"latein1", "äöüéÿ", "ÄÖÜÉŸ"},
        {"eszett_bleibt", "ß", "ß"},
        {"latein_erweitert", "łśžőčĳĺň", "ŁŚŽŐČĲĹŇ"},
        {"punktloses_i", "ı", "I"},
        {"griechisch", "ελληνικά ς", "ΕΛΛΗΝΙΚΆ Σ"},
        {"griechisch_betont", "άέήίόύώϊϋ", "ΆΈΉΊΌΎΏΪΫ"},
        {"kyrillisch", "русскийё", "РУССКИЙЁ"},
        {"hebraeisch_ohne_grossbuchstaben", "עברית", "עברית"},
        {"schon_gross", "ΚΔ", "ΚΔ"},
        // Broken bytes stay exactly as they were, and nothing around them changes.
        {"kaputt",
         "a\xCE"
         "b\xFF",
         "A\xCE"
         "B\xFF"},
        {"abgeschnitten_am_ende", "ε\xCE", "Ε\xCE"},
    };
    for (const auto& f : faelle) EXPECT_EQ(Utf8Gross(f.klein), f.gross) << f.name;
}

TEST(Utf8, NumerischeZeichenreferenzen) {
    struct Fall {
        const char* name;
        std::string utf8;
        std::string ergebnis;
    };
    // Every non-ASCII code point becomes its decimal reference, one reference even above U+FFFF,
    // while ASCII, including < and &, stays unescaped; a broken byte turns into &#65533;.
    const Fall faelle[] = {
        {"ascii_bleibt", "<b>a & b</b>", "<b>a & b</b>"},
        {"griechisch", "ελ", "&#949;&#955;"},
        {"umlaut", "ä", "&#228;"},
        {"hebraeisch_mit_punkten", "\u05D1\u05BC\u05B0", "&#1489;&#1468;&#1456;"},
        {"ausserhalb_bmp", "\U0001F600", "&#128512;"},
        {"kaputt",
         "a\xFF"
         "b",
         "a&#65533;b"},
        {"leer", "", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(NumerischeZeichenreferenzen(f.utf8), f.ergebnis) << f.name;
}

TEST(Utf8, BereinigtErsetztNurKaputteFolgen) {
    EXPECT_EQ(Utf8Bereinigt("Ἐν ἀρχῇ"), "Ἐν ἀρχῇ");
    // A stray continuation byte and a three-byte sequence cut off after two bytes each become one
    // U+FFFD, while the a between them survives.
    EXPECT_EQ(Utf8Bereinigt("\x80"
                            "a\xE2\x82"),
              "\uFFFD"
              "a\uFFFD");
}

} // namespace
} // namespace verskontor

// Right to left by the language ("he", "ar-EG", three-letter codes) and by the letters: the
// Hebrew points and the digits decide nothing, a few Latin words in a Hebrew verse do not
// turn it.
TEST(Schreibrichtung, NachSpracheUndBuchstaben) {
    // Tags are matched regardless of case; ar-EG counts but ar_x does not, and the four-letter
    // code hebr is not taken for Hebrew.
    const struct {
        const char* sprache;
        bool rtl;
    } sprachen[] = {{"he", true},  {"HE", true},  {"ar-EG", true}, {"syr", true}, {"fa", true},
                    {"urd", true}, {"dv", true},  {"nqo", true},   {"de", false}, {"grc", false},
                    {"en", false}, {"", false},   {"hebr", false}, {"ar_x", false}};
    for (const auto& s : sprachen)
        EXPECT_EQ(verskontor::SpracheRechtsNachLinks(s.sprache), s.rtl) << s.sprache;
    // Text made only of digits and punctuation, like empty text, is not right-to-left, and neither
    // is Greek with diacritics.
    const struct {
        const char* text;
        bool rtl;
    } texte[] = {
        {"בְּרֵאשִׁית בָּרָא אֱלֹהִים", true},
        {"فِي الْبَدْءِ خَلَقَ اللهُ", true},
        {"ܒܪܫܝܬ ܐܝܬܘܗܝ ܗܘܐ", true},
        {"שלום YHWH שלום", true},
        {"In the beginning אלהים", false},
        {"Ἐν ἀρχῇ ἦν ὁ λόγος", false},
        {"12, 13 – 14.", false},
        {"", false},
    };
    for (const auto& t : texte) EXPECT_EQ(verskontor::TextRechtsNachLinks(t.text), t.rtl) << t.text;
}

// Published without asking: the public domain and free licences; NC and ND, and a text that
// names no licence, ask first.
TEST(Lizenz, FreiZuVeroeffentlichen) {
    // Matching ignores case and still finds a licence after other text, as in the |-separated
    // case; an NC or ND part turns an otherwise free Creative Commons licence into ask-first.
    const struct {
        const char* rechte;
        bool frei;
    } faelle[] = {
        {"Public Domain", true},
        {"PUBLIC DOMAIN", true},
        {"gemeinfrei", true},
        {"Dominio Público", true},
        {"CC0 1.0", true},
        {"CC BY 4.0", true},
        {"CC-BY-SA 4.0", true},
        {"Creative Commons Attribution-ShareAlike 4.0", true},
        {"Aus einer Quelle.|Lizenz: CC BY-SA", true},
        {"CC BY-NC 4.0", false},
        {"CC BY-ND", false},
        {"Creative Commons Attribution-NonCommercial", false},
        {"Copyright 2011 Deutsche Bibelgesellschaft", false},
        {"", false},
        {"Testbibel", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(verskontor::LizenzFreiZuVeroeffentlichen(f.rechte), f.frei) << f.rechte;
}
