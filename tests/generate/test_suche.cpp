// The site search: folding, the index files read back as a browser would run them (words
// split into sorted parts, verse lists, verse texts of joined verses and ranges, cp1252 and
// UTF-8 data files), the string literals that carry data into script files, and what the
// option adds to the pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "buchnamen.h"
#include "cp1252.h"
#include "faltfaelle.h"
#include "faltung.h"
#include "jswerte.h"
#include "kanon.h"
#include "kapitelseite.h"
#include "markus1.h"
#include "suchablage.h"
#include "suchindex.h"
#include "suchseite.h"
#include "textaufbereitung.h"
#include "uebersicht.h"
#include "utf8.h"
#include "voreinstellungen.h"
#include "wortstamm.h"
#include "xxh3pruefsumme.h"

using namespace verskontor;
using test::JsLeser;
using test::JsWert;

namespace {

std::vector<std::string> Woerter(std::string_view text) {
    std::vector<std::string> woerter;
    Wortzerlegung zerlegung(text);
    std::string wort;
    while (zerlegung.Naechstes(wort)) woerter.push_back(wort);
    return woerter;
}

// The index of chapters given as raw chapter texts, book 43 (Johannes) chapter 1, 2, ….
struct Gelesen {
    JsWert verzeichnis;
    std::map<std::string, std::vector<std::uint32_t>> woerter; // every word and its verses
    std::map<std::string, std::string> listen;                 // every word's list as written
    std::map<std::string, std::string> andere;                 // the other words of a word's stem
    std::vector<std::vector<std::string>> teilwoerter;         // the words of each part
    std::vector<JsWert> verse;                                 // every verse entry
    std::vector<std::string> dateinamen;
};

Gelesen Lesen(const Suchindex& index) {
    Gelesen g;
    std::map<std::string, std::string> dateien;
    for (const auto& d : index.Dateien()) {
        g.dateinamen.push_back(d.name);
        dateien[d.name] = d.inhalt;
    }
    auto aufruf = [](const std::string& text, std::string_view name) {
        auto argumente = JsLeser(text).Aufruf(name);
        EXPECT_TRUE(argumente) << text.substr(0, 200);
        return argumente.value_or(std::vector<JsWert>{});
    };
    auto v = aufruf(dateien["index.js"], "Suchindex.verzeichnis");
    if (v.size() != 1) return g;
    g.verzeichnis = v[0];
    const auto& erste = g.verzeichnis.objekt.at("woerter").liste;
    for (std::size_t n = 0; n < erste.size(); ++n) {
        auto teil = aufruf(dateien["w" + std::to_string(n) + ".js"], "Suchindex.woerter");
        EXPECT_TRUE(teil.size() == 2 || teil.size() == 3) << teil.size();
        if (teil.size() < 2) continue;
        if (teil.size() == 3) {
            const auto& gruppen = teil[2].liste;
            EXPECT_FALSE(gruppen.empty());
            for (std::size_t i = 0; i + 1 < gruppen.size(); i += 2)
                g.andere[gruppen[i].text] = gruppen[i + 1].text;
        }
        EXPECT_EQ(teil[0].zahl, static_cast<double>(n));
        auto& woerter = g.teilwoerter.emplace_back();
        const auto& liste = teil[1].liste;
        for (std::size_t i = 0; i + 1 < liste.size(); i += 2) {
            woerter.push_back(liste[i].text);
            g.woerter[liste[i].text] = VerslisteDekodieren(liste[i + 1].text);
            g.listen[liste[i].text] = liste[i + 1].text;
        }
    }
    const auto& texte = g.verzeichnis.objekt["texte"].liste;
    for (std::size_t n = 0; n < texte.size(); ++n) {
        auto teil = aufruf(dateien["t" + std::to_string(n) + ".js"], "Suchindex.texte");
        EXPECT_EQ(teil.size(), 2u);
        if (teil.size() != 2) continue;
        EXPECT_EQ(texte[n].zahl, static_cast<double>(g.verse.size())) << "Anfang von Teil " << n;
        for (auto& vers : teil[1].liste) g.verse.push_back(vers);
    }
    EXPECT_EQ(g.verzeichnis.objekt["verse"].zahl, static_cast<double>(g.verse.size()));
    return g;
}

void Aufnehmen(Suchindex& index, int buch, int kapitel, std::string_view text, Zeichensatz z) {
    auto aufbereitet = KapitelAufbereiten(text, z);
    ASSERT_TRUE(aufbereitet.Ok()) << aufbereitet.Grund();
    index.KapitelAufnehmen(buch, kapitel, aufbereitet.Wert().zeilen);
}

// [kapitel, nummern, text] or with the anchor as a fourth element.
std::vector<std::string> Eintrag(const JsWert& vers) {
    std::vector<std::string> teile = {std::to_string(static_cast<int>(vers.liste.at(0).zahl))};
    for (std::size_t i = 1; i < vers.liste.size(); ++i) teile.push_back(vers.liste[i].text);
    return teile;
}

Einstellung Standard() {
    Einstellung e;
    AufStandardSetzen(e);
    return e;
}

} // namespace

TEST(Suche, FaltungWieImBrowser) {
    for (const auto& fall : test::Faltfaelle)
        EXPECT_EQ(Falten(fall.wort), fall.gefaltet) << fall.wort;
    // Hangul syllables decompose into their letters, which are no marks.
    EXPECT_EQ(Falten("한"), "\u1112\u1161\u11AB");
}

TEST(Suche, WortzerlegungNachBuchstabenMarkenZahlen) {
    struct Fall {
        const char* name;
        std::string text;
        std::vector<std::string> woerter;
    };
    const Fall faelle[] = {
        {"Satzzeichen trennen",
         "Gottes Wort, ja! (Joh 3:16)",
         {"gottes", "wort", "ja", "joh", "3", "16"}},
        {"Apostroph und Bindestrich trennen",
         "God’s Heilige-Schrift",
         {"god", "s", "heilige", "schrift"}},
        {"Marken gehoeren zum Wort", "Gru\xCC\x88sse", {"grusse"}},
        {"Wort nur aus Marken entfaellt", "a \xCC\x81 b", {"a", "b"}},
        {"Hebraeisch mit Maqaf und Sof Pasuq", "אֶת־הָאָֽרֶץ׃", {"את", "הארץ"}},
        {"geschuetztes Leerzeichen trennt", "ein\xC2\xA0Wort", {"ein", "wort"}},
        {"kaputtes UTF-8 trennt",
         "ab\xFF"
         "cd",
         {"ab", "cd"}},
        {"leer", "", {}},
    };
    for (const auto& f : faelle) EXPECT_EQ(Woerter(f.text), f.woerter) << f.name;
}

// ASCII text is split and folded several bytes at a time: every byte, at every place of a
// long word, ends it or belongs to it as it does on its own (letters lower-cased, digits
// kept), also right before the end of the text.
TEST(Suche, WortzerlegungJedesAsciiZeichenAnJederStelle) {
    auto klein = [](std::string wort) {
        for (char& c : wort)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return wort;
    };
    for (int byte = 1; byte < 0x80; ++byte) {
        const char c = static_cast<char>(byte);
        const bool wortzeichen = std::isalnum(static_cast<unsigned char>(c)) != 0;
        for (std::size_t vorne = 0; vorne <= 17; ++vorne) {
            for (const std::string hinten : {"", "Zy9", "QRSTUVWXyz0123"}) {
                const std::string davor =
                    std::string("AbYz09mN").substr(0, vorne % 9) + std::string(vorne / 9 * 8, 'K');
                std::vector<std::string> erwartet;
                if (wortzeichen) {
                    erwartet.push_back(klein(davor + c + hinten));
                } else {
                    if (!davor.empty()) erwartet.push_back(klein(davor));
                    if (!hinten.empty()) erwartet.push_back(klein(hinten));
                }
                EXPECT_EQ(Woerter(davor + c + hinten), erwartet) << byte << " nach " << vorne;
            }
        }
    }
}

// Words longer than the buffer the splitting folds ASCII runs into (64 bytes and a word of
// eight more), split and folded as a reference does that takes one code point at a time:
// the lengths around the buffer's edges, with upper case, digits, a letter beyond ASCII at
// the start, inside or at the end, and the text ending in the word or after it.
TEST(Suche, LangeWoerterWieZeichenFuerZeichen) {
    auto referenz = [](std::string_view text) {
        std::vector<std::string> woerter;
        std::string wort;
        for (std::size_t pos = 0; pos < text.size();) {
            const Utf8Zeichen z = Utf8Lesen(text, pos);
            pos += z.laenge;
            if (z.gueltig && IstWortzeichen(z.wert)) {
                ZeichenFaltenAnhaengen(wort, z.wert);
            } else if (!wort.empty()) {
                woerter.push_back(std::exchange(wort, {}));
            }
        }
        if (!wort.empty()) woerter.push_back(wort);
        return woerter;
    };
    const std::string muster = "AbcDefGhi0123JklMnoPqrStuVwxYz456789";
    for (std::size_t laenge : {63u, 64u, 65u, 72u, 73u, 200u}) {
        std::string ascii;
        while (ascii.size() < laenge) ascii += muster;
        ascii.resize(laenge);
        const std::string woerter[] = {
            ascii,
            "\u00C4" + ascii,
            ascii.substr(0, laenge / 2) + "\u00DF" + ascii.substr(laenge / 2),
            ascii + "\u00D6",
            ascii.substr(0, laenge - 1) + "\u03A3",
        };
        for (const auto& wort : woerter) {
            for (const std::string& text : {wort, wort + ".", "x " + wort + " y", wort + wort}) {
                EXPECT_EQ(Woerter(text), referenz(text)) << laenge << ": " << text;
                EXPECT_FALSE(Woerter(text).empty());
            }
        }
    }
}

TEST(Suche, ZeichenketteFuerSkripte) {
    const std::string heikel = "\"Zitat\" \\ </script><!-- <img src=x onerror=alert(1)>\r\n\t"
                               "\x01 \u2028\u2029 Grüße λόγος \x7F";
    const auto literal = JsZeichenkette(heikel);
    EXPECT_EQ(literal.find('<'), std::string::npos);
    EXPECT_EQ(literal.find("\u2028"), std::string::npos);
    EXPECT_EQ(literal.find("\u2029"), std::string::npos);
    for (char c : literal) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << literal;
    auto zurueck = JsLeser("f(" + literal + ");").Aufruf("f");
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(zurueck->at(0).text, heikel);
    // Malformed bytes become U+FFFD, so a script file is always UTF-8.
    EXPECT_EQ(JsZeichenkette("a\xC3"
                             "b\xFF"),
              "\"a\uFFFDb\uFFFD\"");
}

// Long runs of plain text are passed over several bytes at a time: a byte that needs
// work is found wherever it lies in such a run, and is treated as it is on its own.
TEST(Suche, BesondereZeichenAnJederStelleLangerTexte) {
    const std::string danach = "abcdefghijklmnop";
    auto innen = [](const std::string& literal) { return literal.substr(1, literal.size() - 2); };
    for (std::string besonders :
         {"\"", "\\", "<", "\x01", "\x1F", "\x7F", "\u00E9", "\u2028", "\xC3", "\xFF"}) {
        for (std::size_t vorne = 0; vorne <= 17; ++vorne) {
            const std::string davor(vorne, 'x');
            EXPECT_EQ(JsZeichenkette(davor + besonders + danach),
                      "\"" + davor + innen(JsZeichenkette(besonders)) + danach + "\"")
                << vorne;
        }
    }
    for (const auto zeichensatz : {Zeichensatz::Cp1252, Zeichensatz::Utf8}) {
        for (std::string besonders : {"&amp;", "&eacute;", "<i>", "</i>", "&", "<b>", "\xE9"}) {
            for (std::size_t vorne = 0; vorne <= 17; ++vorne) {
                const std::string davor(vorne, 'x');
                EXPECT_EQ(SichtbarerText(davor + besonders + danach, zeichensatz),
                          davor + SichtbarerText(besonders, zeichensatz) + danach)
                    << vorne;
            }
        }
    }
}

TEST(Suche, VerslistenUndVersnummern) {
    EXPECT_EQ(VerslisteKodieren({0, 1, 2}), "000");
    EXPECT_EQ(VerslisteKodieren({31}), "v");
    EXPECT_EQ(VerslisteKodieren({32}), "B0");
    EXPECT_EQ(VerslisteKodieren({5, 5000, 31101}), "5"
                                                   "E(2"
                                                   "ZPk"); // 5, 4994, 26100
    std::vector<std::uint32_t> verse;
    for (std::uint32_t v = 3; v < 40000; v += 1 + v % 97) verse.push_back(v);
    EXPECT_EQ(VerslisteDekodieren(VerslisteKodieren(verse)), verse);

    EXPECT_EQ(VersnummernText({}), "");
    EXPECT_EQ(VersnummernText({"16"}), "16");
    EXPECT_EQ(VersnummernText({"2", "3"}), "2-3");
    EXPECT_EQ(VersnummernText({"4", "5", "6"}), "4-6");
    EXPECT_EQ(VersnummernText({"7", "9"}), "7.9");
    EXPECT_EQ(VersnummernText({"3a", "4"}), "3a.4");
}

// Joined verses, a range, headings and text rows, italics and entities, in a cp1252 file:
// one entry per verse row, as the page shows it, and one per heading, which leads to the
// verse after it.
TEST(Suche, VerseWieDieSeiteSieZeigt) {
    Suchindex index(Zeichensatz::Cp1252);
    Aufnehmen(index, 43, 1, test::Markus1Text, Zeichensatz::Cp1252);
    Aufnehmen(index, 43, 2,
              "*1 Preis \x80 10 &amp; \x84Gr\xFC\xDF"
              "e\x93 &uuml;ber {alles}# \r\n*2-2 Eins# ",
              Zeichensatz::Cp1252);
    const auto g = Lesen(index);
    std::vector<std::vector<std::string>> verse;
    for (const auto& v : g.verse) verse.push_back(Eintrag(v));
    const std::vector<std::vector<std::string>> erwartet = {
        {"1", "1-2", "Anfang <b> & Grüße", "1"},
        {"1", "", "Erste Überschrift", "3"},
        {"1", "3-4", "Text mit kursiv", "3"},
        {"1", "", "Zweite", "5"},
        {"1", "", "Dritte", "5"},
        {"1", "5", "Fünf"},
        {"1", "7", "Sieben"},
        {"2", "1", "Preis € 10 & „Grüße“ über alles"},
        {"2", "2", "Eins"},
    };
    EXPECT_EQ(verse, erwartet);
    EXPECT_EQ(g.woerter.at("grusse"), (std::vector<std::uint32_t>{0, 7}));
    EXPECT_EQ(g.woerter.at("b"), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(g.woerter.at("uber"), (std::vector<std::uint32_t>{7}));
    EXPECT_EQ(g.woerter.at("uberschrift"), (std::vector<std::uint32_t>{1}));
    EXPECT_FALSE(g.woerter.contains("uuml"));    // the entity was decoded before splitting
    EXPECT_FALSE(g.woerter.contains("vorwort")); // a text row without number is no verse
    const auto& buecher = g.verzeichnis.objekt.at("buecher").liste;
    ASSERT_EQ(buecher.size(), 1u);
    EXPECT_EQ(buecher[0].liste.at(1).text, "Johannes");
    EXPECT_EQ(buecher[0].liste.at(2).text, "joha");
}

// For ranking: how often a word stands in a verse (a mark after it for two, three, four
// and more times) and each verse's number of words, one digit a verse.
TEST(Suche, HaeufigkeitUndLaengeDerVerse) {
    Suchindex index(Zeichensatz::Cp1252);
    std::string lang = "*2";
    for (int i = 0; i < 70; ++i) lang += " wort";
    Aufnehmen(index, 43, 1, "*1 Und und Gott, UND er# \r\n" + lang + " und# \r\n*3 Gott# ",
              Zeichensatz::Cp1252);
    std::map<std::string, std::string> dateien;
    for (const auto& d : index.Dateien()) dateien[d.name] = d.inhalt;
    EXPECT_EQ(dateien.at("laengen.js"), "Suchindex.laengen(\"5+1\");\n");
    const auto g = Lesen(index);
    ASSERT_EQ(g.listen.count("und"), 1u);
    EXPECT_EQ(g.listen.at("und"), "0^0");
    std::vector<std::uint32_t> haeufigkeiten;
    EXPECT_EQ(VerslisteDekodieren(g.listen.at("und"), &haeufigkeiten),
              (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(haeufigkeiten, (std::vector<std::uint32_t>{3, 1}));
    EXPECT_EQ(VerslisteDekodieren(g.listen.at("wort"), &haeufigkeiten),
              std::vector<std::uint32_t>{1});
    EXPECT_EQ(haeufigkeiten, std::vector<std::uint32_t>{4});
    EXPECT_EQ(g.listen.at("wort"), "1_");

    // Long lists grow in pieces: a mark, and a mark counted up, wherever a piece ends.
    Suchindex lang2(Zeichensatz::Cp1252);
    std::string text;
    for (int v = 1; v <= 400; ++v)
        text += "*" + std::to_string(v) + " zwei zwei drei drei drei" + (v % 3 ? " eins" : "") +
                "# \r\n";
    Aufnehmen(lang2, 43, 1, text, Zeichensatz::Cp1252);
    const auto g2 = Lesen(lang2);
    std::string zwei, drei;
    for (int v = 0; v < 400; ++v) zwei += "0~", drei += "0^";
    EXPECT_EQ(g2.listen.at("zwei"), zwei);
    EXPECT_EQ(g2.listen.at("drei"), drei);
    EXPECT_EQ(VerslisteDekodieren(g2.listen.at("drei"), &haeufigkeiten).size(), 400u);
    EXPECT_EQ(haeufigkeiten, std::vector<std::uint32_t>(400, 3));

    const std::pair<std::size_t, char> ziffern[] = {{0, '0'},  {9, '9'},  {31, 'v'}, {32, 'A'},
                                                    {63, '+'}, {64, '+'}, {500, '+'}};
    for (const auto& [woerter, ziffer] : ziffern)
        EXPECT_EQ(Laengenziffer(woerter), ziffer) << woerter;
    EXPECT_TRUE(IstSuchdateiname("laengen.js"));
}

// Words of one stem know each other, in the languages Snowball has a stemmer for; the
// English old third person joins its verb. Without a stemmer no word has others.
TEST(Suche, WortformenNachSprache) {
    const struct {
        const char* sprache;
        std::string text;
        std::map<std::string, std::string> andere;
    } faelle[] = {
        {"en",
         "*1 love loved loveth. teeth# \r\n*2 Love and lovely# ",
         {{"love", "loved lovely loveth"},
          {"loved", "love lovely loveth"},
          {"loveth", "love loved lovely"},
          {"lovely", "love loved loveth"}}},
        {"de-DE",
         "*1 Liebe lieben Gott Gottes# ",
         {{"liebe", "lieben"}, {"lieben", "liebe"}, {"gott", "gottes"}, {"gottes", "gott"}}},
        {"grc", "*1 love loved# ", {}},
        {"", "*1 love loved# ", {}},
        {"english", "*1 love loved# ", {}},
    };
    for (const auto& f : faelle) {
        Suchindex index(Zeichensatz::Cp1252, f.sprache);
        Aufnehmen(index, 43, 1, f.text, Zeichensatz::Cp1252);
        const auto g = Lesen(index);
        auto andere = g.andere;
        // The order within a group is not part of the format.
        for (auto& [wort, liste] : andere) {
            std::vector<std::string> woerter;
            for (std::size_t von = 0; von <= liste.size();) {
                const auto bis = std::min(liste.find(' ', von), liste.size());
                woerter.push_back(liste.substr(von, bis - von));
                von = bis + 1;
            }
            std::sort(woerter.begin(), woerter.end());
            liste.clear();
            for (const auto& w : woerter) liste += (liste.empty() ? "" : " ") + w;
        }
        EXPECT_EQ(andere, f.andere) << f.sprache;
    }
    EXPECT_TRUE(Wortstaemme("pt-BR").Vorhanden());
    EXPECT_EQ(Wortstaemme("el").Stamm("\u03b1\u03b3\u03b1\u03c0\u03b7"),
              Wortstaemme("el").Stamm("\u03b1\u03b3\u03b1\u03c0\u03b7\u03c3"));
}

// Each book names where its chapters begin, counted from its first entry; a chapter that
// was not given begins where the next one does; a heading after the last verse of a
// chapter leads to the chapter itself.
TEST(Suche, KapitelanfaengeJeBuch) {
    Suchindex index(Zeichensatz::Cp1252);
    Aufnehmen(index, 19, 1, "*1 Eins# \r\n*2 Zwei# ", Zeichensatz::Cp1252);
    Aufnehmen(index, 19, 3, "*1 Drei# \r\n\x06Schluss\x05 ", Zeichensatz::Cp1252);
    Aufnehmen(index, 43, 2, "*1 Johannes# ", Zeichensatz::Cp1252);
    const auto g = Lesen(index);
    const auto& buecher = g.verzeichnis.objekt.at("buecher").liste;
    ASSERT_EQ(buecher.size(), 2u);
    auto anfaenge = [](const JsWert& buch) {
        std::vector<int> liste;
        for (const auto& z : buch.liste.at(4).liste) liste.push_back(static_cast<int>(z.zahl));
        return liste;
    };
    EXPECT_EQ(buecher[0].liste.at(3).zahl, 0);
    EXPECT_EQ(anfaenge(buecher[0]), (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(buecher[1].liste.at(3).zahl, 4);
    EXPECT_EQ(anfaenge(buecher[1]), (std::vector<int>{0, 0}));
    EXPECT_EQ(Eintrag(g.verse.at(3)), (std::vector<std::string>{"3", "", "Schluss"}));
}

// The book names a reader types: the program's names and German abbreviations always, the
// English ones for an English text; a key is the folded name without blanks and dots.
TEST(Suche, BuchnamenUndIhreSchluessel) {
    EXPECT_EQ(Buchnamenschluessel("1. Mose"), "1mose");
    EXPECT_EQ(Buchnamenschluessel("1.K\u00F6nige"), "1konige");
    EXPECT_EQ(Buchnamenschluessel("Song of Solomon"), "songofsolomon");
    auto buch = [](const std::vector<std::pair<std::string, int>>& namen, const std::string& k) {
        for (const auto& [schluessel, nummer] : namen)
            if (schluessel == k) return nummer;
        return 0;
    };
    const auto deutsch = Buchnamen("de"), ohne = Buchnamen(""), englisch = Buchnamen("en-GB");
    EXPECT_EQ(deutsch, ohne);
    const struct {
        const char* name;
        int deutsch, englisch;
    } faelle[] = {
        {"Joh", 43, 43},       {"Johannes", 43, 43}, {"1. Mose", 1, 1},
        {"1Mo", 1, 1},         {"Gen", 1, 1},        {"Ps", 19, 19},
        {"Psalm", 19, 19},     {"1.Joh", 62, 62},    {"Röm", 45, 45},
        {"Offb", 66, 66},      {"Hld", 22, 22},      {"Spr\u00FCche", 20, 20},
        {"John", 0, 43},       {"1 John", 0, 62},    {"Song of Solomon", 0, 22},
        {"Revelation", 0, 66}, {"Rev", 0, 66},       {"Vers", 0, 0},
        {"Gott", 0, 0},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(buch(deutsch, Buchnamenschluessel(f.name)), f.deutsch) << f.name;
        EXPECT_EQ(buch(englisch, Buchnamenschluessel(f.name)), f.englisch) << f.name;
    }
    // English adds names, it changes none of the German ones.
    for (const auto& [schluessel, nummer] : deutsch)
        EXPECT_EQ(buch(englisch, schluessel), nummer) << schluessel;
    for (int b = 1; b <= kanon::AnzahlBuecher; ++b)
        EXPECT_EQ(buch(deutsch, Buchnamenschluessel(Cp1252ZuUtf8(kanon::BuchName(b)))), b) << b;
}

TEST(Suche, Utf8DatendateiGriechisch) {
    Suchindex index(Zeichensatz::Utf8);
    Aufnehmen(index, 43, 1, "*1 Ἐν ἀρχῇ ἦν ὁ λόγος &lt; €# \r\n*2 οὗτος ἦν ἐν ἀρχῇ# ",
              Zeichensatz::Utf8);
    const auto g = Lesen(index);
    ASSERT_EQ(g.verse.size(), 2u);
    EXPECT_EQ(Eintrag(g.verse[0]), (std::vector<std::string>{"1", "1", "Ἐν ἀρχῇ ἦν ὁ λόγος < €"}));
    EXPECT_EQ(g.woerter.at("λογοσ"), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(g.woerter.at("αρχη"), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(g.woerter.at("ην"), (std::vector<std::uint32_t>{0, 1}));
}

// Words are sorted as the page's script compares strings, by UTF-16 code units: a
// character beyond U+FFFF (two units from 0xD800) comes before one from U+E000 on, though
// its UTF-8 bytes come after.
TEST(Suche, WortfolgeNachUtf16) {
    Suchindex index(Zeichensatz::Utf8);
    Aufnehmen(index, 43, 1, "*1 \uFF41\uFF42 \U00010330\U00010331 zeta \u00E9t\u00E9# \r\n",
              Zeichensatz::Utf8);
    const auto g = Lesen(index);
    std::vector<std::string> folge;
    for (const auto& teil : g.teilwoerter) folge.insert(folge.end(), teil.begin(), teil.end());
    EXPECT_EQ(folge,
              (std::vector<std::string>{"ete", "zeta", "\U00010330\U00010331", "\uFF41\uFF42"}));
}

// Many words over a long run of chapters: several word and text parts. Each word part holds
// a run of the sorted words, starts with the word the directory names, and every word of
// the text lies in the part a lookup of it would read.
TEST(Suche, TeileNachSortiertenWoertern) {
    Suchindex index(Zeichensatz::Cp1252);
    std::map<std::string, std::set<std::uint32_t>> erwartet;
    std::uint32_t vers = 0;
    for (int kapitel = 1; kapitel <= 150; ++kapitel) {
        std::string text;
        for (int v = 1; v <= 30; ++v, ++vers) {
            // Words of five letters from a counter, and a word in every verse.
            std::string zeile = "*" + std::to_string(v) + " und";
            erwartet["und"].insert(vers);
            for (int w = 0; w < 6; ++w) {
                unsigned zahl = (vers * 7919u + static_cast<unsigned>(w) * 104729u) % 20000u;
                std::string wort;
                for (int s = 0; s < 5; ++s, zahl /= 7) wort += static_cast<char>('a' + zahl % 7);
                zeile += " " + wort;
                erwartet[wort].insert(vers);
            }
            text += zeile + "# \r\n";
        }
        Aufnehmen(index, 19, kapitel, text, Zeichensatz::Cp1252);
    }
    EXPECT_EQ(index.Versanzahl(), vers);
    const auto g = Lesen(index);
    ASSERT_GT(g.teilwoerter.size(), 2u);
    EXPECT_GT(g.verzeichnis.objekt.at("texte").liste.size(), 2u);

    std::map<std::string, std::vector<std::uint32_t>> erwartetListen;
    for (const auto& [wort, verse] : erwartet)
        erwartetListen[wort] = std::vector<std::uint32_t>(verse.begin(), verse.end());
    EXPECT_EQ(g.woerter, erwartetListen);

    const auto& erste = g.verzeichnis.objekt.at("woerter").liste;
    std::string vorher;
    for (std::size_t n = 0; n < g.teilwoerter.size(); ++n) {
        const auto& woerter = g.teilwoerter[n];
        ASSERT_FALSE(woerter.empty());
        EXPECT_EQ(woerter.front(), erste[n].text);
        for (const auto& wort : woerter) {
            EXPECT_LT(vorher, wort);
            vorher = wort;
        }
    }
}

// With the option, the chapter page and the preview differ from the standard page only by
// the link in the first row, and the overview only by the search field after its top
// anchor; the search page has the look of the settings and its script.
TEST(Suche, SeitenMitSuchseite) {
    Bibeltextdaten bibel;
    bibel.Kuerzel = "kw";
    bibel.Uebersetzungsname = "Das klare Wort";
    for (const int startseite : {0, 1}) {
        auto e = Standard();
        e.StartseiteLink = static_cast<std::int16_t>(startseite);
        e.StartseiteDatei = "../start.html";
        const auto ohne = KapitelseiteBauen(41, 1, test::Markus1Text, bibel, e).Wert();
        const auto mit =
            KapitelseiteBauen(41, 1, test::Markus1Text, bibel, e, {.suche = true}).Wert();
        const std::string verweis =
            "<font face=\"Arial,Helvetica,Geneva,Swiss,SunSans-Regular\" size=\"-1\"><a "
            "href=\"suche.html\" target=\"_self\" title=\"Zur Suche in der "
            "Bibel\">Suche</a></font>";
        const std::string erwartet =
            startseite == 1 ? AlleErsetzen(ohne, "<div align=\"right\"><a href=\"../start.html\"",
                                           "<div align=\"right\">" + verweis +
                                               "&nbsp;&nbsp;<a href=\"../start.html\"")
                            : AlleErsetzen(ohne, "<td><div align=\"right\">&nbsp;</div>",
                                           "<td><div align=\"right\">" + verweis + "</div>");
        EXPECT_NE(erwartet, ohne);
        EXPECT_EQ(mit, erwartet);

        const auto vorschau = BeispielseiteBauen(e, {.suche = true});
        EXPECT_NE(vorschau.find("<a href=\"#top\" target=\"_self\" title=\"Zur Suche in der "
                                "Bibel\">Suche</a>"),
                  std::string::npos);
    }

    const auto e = Standard();
    const std::string vorlage = "<html><head></head><BODY bgcolor=\"#E0FFFF\">\r\n<a "
                                "name=\"top\"></a>\r\n<table></table></body></html>";
    const auto uebersicht = UebersichtBauen(vorlage, bibel, e, {.suche = true});
    std::string erwartet = UebersichtBauen(vorlage, bibel, e);
    erwartet.insert(erwartet.find("</a>") + 4, UebersichtSuchfeld(e));
    EXPECT_EQ(uebersicht, erwartet);
    EXPECT_NE(
        uebersicht.find("<form action=\"suche.html\" method=\"get\" accept-charset=\"utf-8\""),
        std::string::npos);
    for (char c : UebersichtSuchfeld(e)) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    // Without the top anchor the field follows the body tag.
    std::string ohneAnker = "<html><head></head><body>\r\nText</body></html>";
    SuchfeldEinfuegen(ohneAnker, e);
    EXPECT_EQ(ohneAnker,
              "<html><head></head><body>" + UebersichtSuchfeld(e) + "\r\nText</body></html>");

    const auto seite = SuchseiteBauen(bibel, e, {});
    EXPECT_NE(seite.find("<title>Bibel KW Suche</title>"), std::string::npos);
    EXPECT_NE(seite.find("<body bgcolor=\"#FFFFFF\""), std::string::npos);
    EXPECT_NE(seite.find("<option value=\"11\">1.K&ouml;nige</option>"), std::string::npos);
    EXPECT_NE(seite.find("<script charset=\"utf-8\" src=\"suche/suche.js\"></script>"),
              std::string::npos);
    EXPECT_TRUE(seite.ends_with("</body>\r\n\r\n</html>"));
    // What screen readers and the keyboard need: a search landmark, labelled fields that
    // come first with Tab, the focus in the field, a status line and a named results region.
    for (const char* teil :
         {"<form id=\"suchformular\" role=\"search\"",
          "<label for=\"suchwoerter\">Suchen nach:</label> <input type=\"text\" "
          "id=\"suchwoerter\" name=\"q\" size=\"30\" tabindex=\"1\" autofocus",
          "<label for=\"bereich\">Suchen in:</label> <select id=\"bereich\" name=\"b\" "
          "tabindex=\"1\">",
          "<label><input type=\"checkbox\" id=\"ordnung\" name=\"o\" value=\"bibel\" "
          "tabindex=\"1\"> nach Bibelstellen ordnen</label>",
          "role=\"status\" aria-live=\"polite\"",
          "<div id=\"ergebnisse\" role=\"region\" aria-label=\"Suchergebnisse\">"})
        EXPECT_NE(seite.find(teil), std::string::npos) << teil;
    EXPECT_NE(UebersichtSuchfeld(e).find("role=\"search\""), std::string::npos);
    EXPECT_NE(UebersichtSuchfeld(e).find(
                  "aria-label=\"Suchen nach W&ouml;rtern oder einer Bibelstelle\""),
              std::string::npos);
    // A New Testament has no Old Testament to choose, a UTF-8 file gives a UTF-8 page.
    bibel.Umfang = 2;
    bibel.Zusatzangabe = std::string(bibelformat::ZeichensatzUtf8);
    const auto nt = SuchseiteBauen(bibel, e, {.mobil = true});
    EXPECT_EQ(nt.find("value=\"at\""), std::string::npos);
    EXPECT_EQ(nt.find("value=\"1\""), std::string::npos);
    EXPECT_NE(nt.find("<option value=\"40\">Matth&auml;us</option>"), std::string::npos);
    EXPECT_NE(nt.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(nt.find("<meta name=\"viewport\""), std::string::npos);
    EXPECT_NE(nt.find("(\u201EGlaub\u201C findet"), std::string::npos);
}

// A kept index read from its bytes, the LevelDB way: a whole one made in memory reads back
// the same files; each kind of damage makes the reader refuse it.
// Runs take the index an earlier run kept as long as the fingerprint of the texts and of
// this program's way of making index files is the same (suchablage.h). Whatever changes the
// files of this small index — what counts as a word character, folding, stems, verse
// lists, the layout — must come with a new suchformat::Stand, or old kept indexes are
// taken silently: the checksum of its files is pinned to the Stand it was taken with.
// After such a change: raise suchformat::Stand, then pin both values anew.
TEST(Suchablage, IndexdateienAnDenStandGebunden) {
    struct Gepinnt {
        std::uint32_t stand;
        std::array<std::uint64_t, 2> summe;
    };
    constexpr Gepinnt gepinnt{5, {0xc5699777ed3a181du, 0xaf5c27564276cb69u}};

    Suchindex index(Zeichensatz::Utf8, "en");
    Aufnehmen(index, 1, 1,
              "\x06Heading of Gr\u00FC\u00DFe\x05 \r\n"
              "*1 In the beginning God's LOVE, loved and loveth \u00C6ther 3:16 a_b x\u00B7y "
              "\u00BD 12\u00B3 \u2160 caf\u00E9 cafe\u0301 \uFB01sh# \r\n"
              "*2 \u1F18\u03BD \u1F00\u03C1\u03C7\u1FC7 \u1F26\u03BD \u1F41 \u03BB\u03CC\u03B3\u03BF\u03C2 "
              "\u05D0\u05B6\u05EA\u05BE\u05D4\u05B8\u05D0\u05B8\u05BD\u05E8\u05B6\u05E5\u05C3# \r\n"
              "*3<BR>4 \u4E2D\u6587 \uD55C\uAE00 \u0928\u092E\u0938\u094D\u0924\u0947 "
              "a\u200Db \u0661\u0662 \U0001D400bc \u00AD soft# \r\n",
              Zeichensatz::Utf8);
    Aufnehmen(index, 1, 2, "*1 the the the loves lovingly; Genesis 1:1# \r\n*2-3 joined# \r\n",
              Zeichensatz::Utf8);
    Xxh3Pruefsumme summe;
    for (const auto& datei : index.Dateien()) {
        summe.Dazu(datei.name);
        summe.Dazu(datei.inhalt);
    }
    const auto wert = summe.Wert();
    EXPECT_EQ(suchformat::Stand, gepinnt.stand) << "neuer Stand: die Prüfsumme neu festhalten";
    EXPECT_EQ(wert, gepinnt.summe) << std::hex << "Indexdateien geändert (0x" << wert[0] << "u, 0x"
                                   << wert[1] << "u): suchformat::Stand erhöhen";
}

TEST(Suchablage, LesenUndBeschaedigt) {
    const std::array<std::uint64_t, 2> abdruck{0x1111, 0x2222};
    const std::vector<Suchteil> teile = {{"index.js", "Suchindex.verzeichnis({});\n"},
                                         {"w0.js", ""},
                                         {"t0.js", std::string_view("a\0b", 3)}};
    const Suchablagestuecke ablage(abdruck, teile);
    ASSERT_TRUE(ablage.Gueltig());
    std::string ganz;
    for (const auto stueck : ablage.Stuecke()) ganz += stueck;
    auto lesen = [&abdruck](const std::string& bytes) {
        std::vector<Suchteil> gelesen;
        return SuchablageLesen(bytes, abdruck, gelesen) ? gelesen : std::vector<Suchteil>{};
    };
    const auto gelesen = lesen(ganz);
    ASSERT_EQ(gelesen.size(), teile.size());
    for (std::size_t i = 0; i < teile.size(); ++i) {
        EXPECT_EQ(gelesen[i].name, teile[i].name);
        EXPECT_EQ(gelesen[i].inhalt, teile[i].inhalt);
    }

    // The first file's head starts right after the head of the whole.
    constexpr std::size_t Anzahl = suchablage::KopfGroesse - 4;
    constexpr std::size_t ErsterName = suchablage::KopfGroesse;
    const struct {
        const char* name;
        std::function<void(std::string&)> beschaedigen;
    } faelle[] = {
        {"Kennung", [](std::string& b) { b[0] = 'X'; }},
        {"anderer Abdruck", [](std::string& b) { b[8] ^= 1; }},
        {"Pruefsumme", [](std::string& b) { b[30] ^= 1; }},
        {"Ende fehlt", [](std::string& b) { b.pop_back(); }},
        {"Byte zu viel", [](std::string& b) { b += 'x'; }},
        {"nur der Kopf", [](std::string& b) { b.resize(suchablage::KopfGroesse); }},
        {"eine Datei mehr gezaehlt", [](std::string& b) { b[Anzahl] = 4; }},
        {"riesige Anzahl", [](std::string& b) { b.replace(Anzahl, 4, "\xFF\xFF\xFF\xFF"); }},
        {"Namenslaenge ueber das Ende", [](std::string& b) { b[ErsterName + 3] = 0x7F; }},
        {"Inhaltslaenge ueber das Ende", [](std::string& b) { b[ErsterName + 7] = 0x7F; }},
        {"Name aus dem Ordner heraus",
         [](std::string& b) { b.replace(ErsterName + 8, 8, "../x.js\0", 8); }},
        {"Inhalt veraendert", [](std::string& b) { b[b.size() - 2] ^= 0x20; }},
    };
    for (const auto& fall : faelle) {
        std::string bytes = ganz;
        fall.beschaedigen(bytes);
        std::vector<Suchteil> teilweise;
        EXPECT_FALSE(SuchablageLesen(bytes, abdruck, teilweise)) << fall.name;
    }
    // A file that cannot be kept is not made.
    EXPECT_FALSE(Suchablagestuecke(abdruck, {{"../index.js", "x"}}).Gueltig());
}
