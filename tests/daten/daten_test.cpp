// The installed data as staged by the build: overview templates, frameset pages and images.

#include "dateien.h"
#include "farbtabelle.h"
#include "gif.h"
#include "kanon.h"
#include "ordner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace verskontor {
namespace {

// Root of the staged program folder, passed in by the build as the VERSKONTOR_PROGRAMMORDNER
// macro; every data test below reads from it.
const fs::path Programmordner = VERSKONTOR_PROGRAMMORDNER;
const fs::path Seiten = Programmordner / "System" / "Seiten";
const fs::path Bilder = Programmordner / "System" / "Bilder";

// Throws instead of returning an empty string, so a missing data file fails the test with its path
// in the message.
std::string Datei(const fs::path& pfad) {
    auto inhalt = dateien::Lesen(pfad);
    if (!inhalt) throw std::runtime_error("nicht lesbar: " + pfad.string());
    return *inhalt;
}

// ---- a lean GIF reader, just enough to see what a browser would draw ----

struct Gif {
    int breite = 0;
    int hoehe = 0;
    std::vector<std::uint32_t> palette; // red + 256·green + 65536·blue
    // Palette index drawn see-through, or -1 when no graphic control extension sets one.
    int transparent = -1;
    // One palette index per pixel, row by row, breite entries per row.
    std::vector<std::uint8_t> pixel;
};

// Decodes GIF's variable-width LZW. Codes are read least-significant bit first; the table starts
// with one single-byte entry per root value plus the clear and end slots, and the code width grows
// by one bit each time the table fills the current width, up to 12 bits.
std::vector<std::uint8_t> LzwDekodieren(std::string_view daten, int mindestBits) {
    // For mindestBits 2 the roots are 0-3, clear is 4 and end is 5, and the first codes are 3 bits
    // wide.
    const int clear = 1 << mindestBits;
    const int ende = clear + 1;
    std::vector<std::string> tabelle;
    auto zuruecksetzen = [&] {
        tabelle.clear();
        for (int i = 0; i < clear; ++i) tabelle.emplace_back(1, static_cast<char>(i));
        tabelle.emplace_back(); // clear
        tabelle.emplace_back(); // end
    };
    zuruecksetzen();
    int bits = mindestBits + 1;
    int vorher = -1;
    std::size_t bitPos = 0;
    std::vector<std::uint8_t> pixel;
    while (true) {
        // Running out of bits before the end code means truncated data; without this check the
        // loop would read past the buffer.
        if (bitPos + static_cast<std::size_t>(bits) > daten.size() * 8)
            throw std::runtime_error("LZW-Daten ohne Endecode");
        int code = 0;
        for (int i = 0; i < bits; ++i, ++bitPos) {
            const auto byte = static_cast<unsigned char>(daten[bitPos / 8]);
            if ((byte >> (bitPos % 8)) & 1) code |= 1 << i;
        }
        if (code == clear) {
            zuruecksetzen();
            bits = mindestBits + 1;
            vorher = -1;
            continue;
        }
        if (code == ende) break;
        const int naechster = static_cast<int>(tabelle.size());
        std::string eintrag;
        if (code < naechster && !(code > ende && tabelle[static_cast<std::size_t>(code)].empty())) {
            eintrag = tabelle[static_cast<std::size_t>(code)];
        } else if (code == naechster && vorher >= 0) {
            eintrag = tabelle[static_cast<std::size_t>(vorher)];
            eintrag += eintrag.front();
        } else {
            throw std::runtime_error("LZW-Code außerhalb der Tabelle");
        }
        for (char c : eintrag) pixel.push_back(static_cast<std::uint8_t>(c));
        // From the second code after a clear on, each code adds the previous entry plus the first
        // byte of the current one; the table stops growing at 4096 entries.
        if (vorher >= 0 && naechster < 4096) {
            tabelle.push_back(tabelle[static_cast<std::size_t>(vorher)] + eintrag.front());
            // The width steps up as soon as the next code would not fit, e.g. from 3 to 4 bits
            // when the table reaches 8 entries with mindestBits 2.
            if (static_cast<int>(tabelle.size()) == (1 << bits) && bits < 12) ++bits;
        }
        vorher = code;
    }
    return pixel;
}

// Accepts only a narrow layout: GIF89a, a global palette, any extensions, then one full-frame
// image block without a local palette or interlacing, and the trailer right after it.
Gif GifLesen(std::string_view d) {
    auto byte = [&](std::size_t pos) -> int {
        if (pos >= d.size()) throw std::runtime_error("GIF zu kurz");
        return static_cast<unsigned char>(d[pos]);
    };
    auto wort = [&](std::size_t pos) { return byte(pos) | (byte(pos + 1) << 8); };
    if (d.substr(0, 6) != "GIF89a") throw std::runtime_error("kein GIF89a-Kopf");
    Gif gif;
    gif.breite = wort(6);
    gif.hoehe = wort(8);
    const int gepackt = byte(10);
    if (!(gepackt & 0x80)) throw std::runtime_error("keine globale Palette");
    std::size_t pos = 13;
    // The palette holds 2 << n entries for the low three packed bits n, e.g. 7 gives 256 colours.
    for (int i = 0; i < (2 << (gepackt & 7)); ++i, pos += 3)
        gif.palette.push_back(
            static_cast<std::uint32_t>(byte(pos) + 256 * byte(pos + 1) + 65536 * byte(pos + 2)));
    // Reads a chain of length-prefixed sub-blocks up to the zero terminator, appending their data
    // when a target is given, and leaves pos just after the terminator.
    auto bloeckeLesen = [&](std::string* ziel) {
        for (int laenge = byte(pos); laenge != 0; laenge = byte(pos)) {
            if (ziel) *ziel += std::string(d.substr(pos + 1, static_cast<std::size_t>(laenge)));
            pos += static_cast<std::size_t>(laenge) + 1;
        }
        ++pos;
    };
    while (byte(pos) == 0x21) {
        // A graphic control extension (label 0xF9) with its transparency flag set gives the
        // see-through index, stored at offset 6 from the introducer.
        if (byte(pos + 1) == 0xF9 && (byte(pos + 3) & 1)) gif.transparent = byte(pos + 6);
        pos += 2;
        bloeckeLesen(nullptr);
    }
    if (byte(pos) != 0x2C) throw std::runtime_error("kein Bildblock");
    // The image block must cover the whole logical screen at its declared size, so pixel (x, y)
    // maps to index y·breite + x.
    if (wort(pos + 5) != gif.breite || wort(pos + 7) != gif.hoehe || byte(pos + 9) != 0)
        throw std::runtime_error("Bildblock passt nicht zum Bildschirm");
    pos += 10;
    const int mindestBits = byte(pos++);
    std::string daten;
    bloeckeLesen(&daten);
    if (byte(pos) != 0x3B) throw std::runtime_error("kein Dateiende");
    gif.pixel = LzwDekodieren(daten, mindestBits);
    return gif;
}

std::uint32_t Farbe(const Gif& gif, int x, int y) {
    // Uses at(), so an index outside the pixels or the palette throws instead of reading past the
    // data.
    return gif.palette.at(gif.pixel.at(static_cast<std::size_t>(y * gif.breite + x)));
}

bool Durchsichtig(const Gif& gif, int x, int y) {
    return gif.pixel.at(static_cast<std::size_t>(y * gif.breite + x)) == gif.transparent;
}

TEST(Gif, GrossesBildUeberstehtDenWegDurchLzw) {
    // Big and varied enough that the code width grows to 12 bits and the table starts
    // afresh several times; a small image never gets there.
    gif::Bild bild;
    bild.breite = 301;
    bild.hoehe = 207;
    for (std::uint32_t i = 0; i < 256; ++i) bild.palette.push_back(i * 0x010101);
    std::uint32_t zufall = 12345;
    for (int i = 0; i < bild.breite * bild.hoehe; ++i) {
        // A linear congruential step in unsigned 32-bit arithmetic, wrapping mod 2^32; every
        // seventh pixel takes bits 16-23 of the state, and the rest rise by one per 50 pixels,
        // wrapping at 256.
        zufall = zufall * 1103515245 + 12345;
        // Runs and noise mixed, so long table entries and fresh ones both occur.
        bild.pixel.push_back(static_cast<std::uint8_t>(
            i % 7 == 0 ? zufall >> 16 : static_cast<std::uint32_t>(i / 50)));
    }
    const Gif gelesen = GifLesen(gif::Kodieren(bild));
    EXPECT_EQ(gelesen.breite, bild.breite);
    EXPECT_EQ(gelesen.hoehe, bild.hoehe);
    EXPECT_EQ(gelesen.transparent, -1);
    EXPECT_EQ(gelesen.palette, bild.palette);
    EXPECT_EQ(gelesen.pixel, bild.pixel);

    // A 2-by-3 image with two colours and index 0 see-through checks the smallest case and that
    // the transparent index survives encoding.
    gif::Bild zwei{2, 3, {0x0000FF, 0x00FF00}, {1, 0, 0, 1, 1, 1}, 0};
    const Gif klein = GifLesen(gif::Kodieren(zwei));
    EXPECT_EQ(klein.pixel, zwei.pixel);
    EXPECT_EQ(klein.transparent, 0);
}

TEST(Bilder, JedesBildIstEinLesbaresGifMitDurchsichtigemGrund) {
    struct Art {
        std::string name;
        int breite, hoehe;
    };
    std::vector<Art> arten;
    // Arrows come in the colour variants 001 and 009; up and down arrows are 14 by 10, left and
    // right ones 10 by 10.
    for (const char* farbe : {"001", "009"}) {
        arten.push_back({std::string("xgdown") + farbe + ".gif", 14, 10});
        arten.push_back({std::string("xgoup") + farbe + ".gif", 14, 10});
        arten.push_back({std::string("xgprev") + farbe + ".gif", 10, 10});
        arten.push_back({std::string("xgnext") + farbe + ".gif", 10, 10});
    }
    arten.push_back({"xgohome01.gif", 16, 14});
    // One 4-by-4 mark for each colour index from 1 to farben::Anzahl.
    for (int index = 1; index <= farben::Anzahl; ++index) {
        char name[16];
        std::snprintf(name, std::size(name), "mark%03d.gif", index);
        arten.push_back({name, 4, 4});
    }
    for (const auto& art : arten) {
        SCOPED_TRACE(art.name);
        const Gif gif = GifLesen(Datei(Bilder / art.name));
        EXPECT_EQ(gif.breite, art.breite);
        EXPECT_EQ(gif.hoehe, art.hoehe);
        ASSERT_EQ(gif.pixel.size(), static_cast<std::size_t>(art.breite * art.hoehe));
        ASSERT_GE(gif.transparent, 0);
        EXPECT_TRUE(Durchsichtig(gif, 0, 0)) << "Ecke oben links deckt den Seitengrund zu";
        std::size_t sichtbar = 0;
        for (auto p : gif.pixel) sichtbar += p != gif.transparent;
        // More than a quarter of the pixels must be drawn, so an empty or nearly empty image
        // fails.
        EXPECT_GT(sichtbar, gif.pixel.size() / 4);
    }
}

TEST(Bilder, VersmarkeHatDieFarbeIhresFarbindex) {
    for (int index = 1; index <= farben::Anzahl; ++index) {
        char name[16];
        std::snprintf(name, std::size(name), "mark%03d.gif", index);
        SCOPED_TRACE(name);
        const Gif gif = GifLesen(Datei(Bilder / name));
        // The inner 2-by-2 block must carry the index's colour, and the bottom-right corner stays
        // see-through.
        for (int x : {1, 2})
            for (int y : {1, 2}) {
                EXPECT_FALSE(Durchsichtig(gif, x, y));
                EXPECT_EQ(Farbe(gif, x, y), farben::Farbwert(index));
            }
        EXPECT_TRUE(Durchsichtig(gif, 3, 3));
    }
}

TEST(Bilder, PfeileZeigenInIhreRichtungUndHabenIhreFarbe) {
    // An arrow narrows to its tip: the outermost line of drawn pixels on the tip's side is
    // shorter than the one on the opposite side, and the shape is symmetric about its axis.
    struct Fall {
        const char* name;
        int dx, dy; // direction of the tip
        std::uint32_t farbe;
    };
    const Fall faelle[] = {
        {"xgoup001.gif", 0, -1, 0x000000},  {"xgdown001.gif", 0, 1, 0x000000},
        {"xgprev001.gif", -1, 0, 0x000000}, {"xgnext001.gif", 1, 0, 0x000000},
        {"xgoup009.gif", 0, -1, 0xFFFFFF},  {"xgdown009.gif", 0, 1, 0xFFFFFF},
        {"xgprev009.gif", -1, 0, 0xFFFFFF}, {"xgnext009.gif", 1, 0, 0xFFFFFF},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Gif gif = GifLesen(Datei(Bilder / f.name));
        // Pixels drawn on each line across the arrow's axis, from the tail to the tip.
        const int laenge = f.dx != 0 ? gif.breite : gif.hoehe;
        const int quer = f.dx != 0 ? gif.hoehe : gif.breite;
        std::vector<int> linien;
        for (int i = 0; i < laenge; ++i) {
            // Walks from tail to tip; for a tip towards +1 (down or right) i is used directly,
            // otherwise mirrored, e.g. xgoup with height 10 visits rows 9 down to 0.
            const int entlang = (f.dx + f.dy) > 0 ? i : laenge - 1 - i;
            int n = 0;
            for (int q = 0; q < quer; ++q) {
                const int x = f.dx != 0 ? entlang : q;
                const int y = f.dx != 0 ? q : entlang;
                // The mirror point across the axis: for up and down arrows the column is mirrored,
                // for left and right ones the row.
                const int xs = f.dx != 0 ? x : gif.breite - 1 - x;
                const int ys = f.dx != 0 ? gif.hoehe - 1 - y : y;
                if (Durchsichtig(gif, x, y)) {
                    EXPECT_TRUE(Durchsichtig(gif, xs, ys)) << "Pfeil schief";
                    continue;
                }
                EXPECT_EQ(Farbe(gif, x, y), f.farbe);
                ++n;
            }
            // Lines without a drawn pixel are left out, so transparent margins beyond the tail or
            // the tip do not count.
            if (n > 0) linien.push_back(n);
        }
        ASSERT_GE(linien.size(), 2u);
        // The last counted line lies nearest the tip and must be narrower than the first, which
        // lies nearest the tail.
        EXPECT_LT(linien.back(), linien.front()) << "Spitze zeigt in die falsche Richtung";
    }
}

// ---- the overview templates ----

std::vector<std::string> AttributWerte(const std::string& text, std::string_view attribut) {
    std::vector<std::string> werte;
    const std::string muster = std::string(attribut) + "=\"";
    // Collects every value written as name="..."; each search resumes after the opening quote, and
    // a leading space in the name, as in " size", keeps longer attribute names that end the same
    // way out.
    for (auto p = text.find(muster); p != std::string::npos; p = text.find(muster, p)) {
        p += muster.size();
        const auto ende = text.find('"', p);
        werte.push_back(text.substr(p, ende - p));
    }
    return werte;
}

std::size_t Anzahl(const std::string& text, std::string_view teil) {
    std::size_t n = 0;
    // Overlapping hits count too, since each search resumes one character after the previous hit.
    for (auto p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1)) ++n;
    return n;
}

constexpr std::string_view StartseiteBlock =
    "<!--MitLinkZurStartseite<a href=\"../../index.html\" target=\"_parent\" title=\"Zur "
    "Startseite\"><img src=\"xgohome.gif\" width=\"16\" height=\"14\" border=\"0\"></a>-->";

struct Vorlage {
    const char* datei;
    int erstesBuch;
};
// The whole-Bible template carries book anchors from book 1, the New Testament template from book
// 40.
const Vorlage Vorlagen[] = {{"übersichtatnt01.dat", 1}, {"übersichtnt01.dat", 40}};

TEST(Uebersichtsvorlage, TraegtJedeMarkeDieDieSeiteBraucht) {
    const std::string_view marken[] = {"datenschutzlink",
                                       "<!--FramesetNachladen",
                                       StartseiteBlock,
                                       "[#Info1#]",
                                       "[#Info2#]",
                                       "[#Info3#]",
                                       "[#Info4#]",
                                       "#E0FFFF",
                                       "Arial,Helvetica,Geneva,Swiss,SunSans-Regular",
                                       "#006400",
                                       " size=\"-1\"",
                                       " size=\"-2\"",
                                       "#0000FF",
                                       "#F5F5DC",
                                       "#FFF5EE",
                                       "#FF0000",
                                       "xgohome.gif",
                                       "xgdown.gif",
                                       "xgoup.gif",
                                       "xgprev.gif",
                                       "xgnext.gif",
                                       "</head>"};
    for (const auto& vorlage : Vorlagen) {
        SCOPED_TRACE(vorlage.datei);
        const std::string text = Datei(Seiten / vorlage.datei);
        EXPECT_GE(text.size(), MindestgroesseVorlage);
        for (auto marke : marken) EXPECT_NE(text.find(marke), std::string::npos) << marke;

        // Only the first privacy marker is replaced: a second one would show as text.
        EXPECT_EQ(Anzahl(text, "datenschutzlink"), 1u);
        // The frameset block ends at the next "-->"; only the script may stand inside it.
        const auto block = text.find("<!--FramesetNachladen") + 21;
        EXPECT_EQ(text.substr(block, text.find("-->", block) - block),
                  "\r\n<script src=\"framesetnachladen.js\" language=\"JavaScript\"></script>\r\n");
        // The home image is copied into a site only with the start-page link on.
        EXPECT_EQ(Anzahl(text, "xgohome"), Anzahl(text, StartseiteBlock));
        // Every line ends with CR LF.
        EXPECT_EQ(Anzahl(text, "\n"), Anzahl(text, "\r\n"));
        EXPECT_EQ(Anzahl(text, "\r"), Anzahl(text, "\r\n"));
    }
}

TEST(Uebersichtsvorlage, FarbenGroessenUndBilderFolgenDenEinstellungen) {
    // A colour, size or image the settings cannot reach would clash with the user's choice
    // or point at a file the site does not hold.
    const std::set<std::string> farben = {"#E0FFFF", "#006400", "#0000FF",
                                          "#F5F5DC", "#FFF5EE", "#FF0000"};
    const std::set<std::string> bilder = {"xgohome.gif", "xgdown.gif", "xgoup.gif", "xgprev.gif",
                                          "xgnext.gif"};
    for (const auto& vorlage : Vorlagen) {
        SCOPED_TRACE(vorlage.datei);
        const std::string text = Datei(Seiten / vorlage.datei);
        for (auto p = text.find('#'); p != std::string::npos; p = text.find('#', p + 1)) {
            // Any # followed by six hex digits is taken for a colour; shorter runs, and a # near
            // the end of the text, are passed over.
            const std::string kandidat = text.substr(p, 7);
            if (kandidat.size() == 7 &&
                kandidat.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string::npos) {
                EXPECT_TRUE(farben.count(kandidat)) << kandidat;
            }
        }
        for (const auto& groesse : AttributWerte(text, " size"))
            EXPECT_TRUE(groesse == "-1" || groesse == "-2") << groesse;
        // The frameset script is the only src allowed that is not one of the five images.
        for (const auto& bild : AttributWerte(text, "src"))
            if (bild != "framesetnachladen.js") {
                EXPECT_TRUE(bilder.count(bild)) << bild;
            }
        for (const auto& schrift : AttributWerte(text, "face"))
            EXPECT_EQ(schrift, "Arial,Helvetica,Geneva,Swiss,SunSans-Regular");
    }
}

TEST(Uebersichtsvorlage, VerweistAufJedesKapitelUndJedenBuchanker) {
    for (const auto& vorlage : Vorlagen) {
        SCOPED_TRACE(vorlage.datei);
        const std::string text = Datei(Seiten / vorlage.datei);
        const auto ankerListe = AttributWerte(text, "name");
        const std::set<std::string> anker(ankerListe.begin(), ankerListe.end());
        // Building a set drops duplicates, so a size difference means some anchor name occurs
        // twice.
        EXPECT_EQ(ankerListe.size(), anker.size()) << "ein Anker doppelt";

        std::set<std::string> erwarteteSeiten;
        for (int buch = vorlage.erstesBuch; buch <= kanon::AnzahlBuecher; ++buch) {
            // The chapter pages jump to "uebersicht.html#b<Buch>" and "#info".
            EXPECT_TRUE(anker.count("b" + std::to_string(buch))) << "b" << buch;
            // Every chapter of every book the template covers needs its page, named by
            // kanon::KapitelDateiname.
            for (int kapitel = 1; kapitel <= kanon::KapitelAnzahl(buch); ++kapitel)
                erwarteteSeiten.insert(kanon::KapitelDateiname(buch, kapitel));
        }
        EXPECT_TRUE(anker.count("info"));
        // The New Testament template must carry no anchors for books 1 to 39.
        for (int buch = 1; buch < vorlage.erstesBuch; ++buch)
            EXPECT_FALSE(anker.count("b" + std::to_string(buch))) << "b" << buch;

        // Every link leads to an anchor of this page, a chapter page of the site, or (inside
        // the commented start-page block) to the user's start page.
        std::set<std::string> verlinkteSeiten;
        for (const auto& ziel : AttributWerte(text, "href")) {
            if (ziel.starts_with("#")) {
                EXPECT_TRUE(anker.count(ziel.substr(1))) << ziel;
            } else if (ziel != "../../index.html") {
                EXPECT_TRUE(erwarteteSeiten.count(ziel)) << ziel;
                verlinkteSeiten.insert(ziel);
            }
        }
        // Equality rather than inclusion, so a chapter page that is never linked fails too.
        EXPECT_EQ(verlinkteSeiten, erwarteteSeiten);
    }
}

TEST(Testframeset, UntererRahmenHeisstFrameUnten) {
    const std::string frameset = Datei(Seiten / "frameindex2.html");
    EXPECT_NE(frameset.find("<frameset"), std::string::npos);
    EXPECT_NE(frameset.find("<frame src=\"oben2.html\""), std::string::npos);
    const auto unten = frameset.find("<frame src=\"unten2.html\"");
    ASSERT_NE(unten, std::string::npos);
    // Searches only inside the unten2 frame tag, up to its closing >, so a Frame_Unten name on
    // another frame does not count.
    EXPECT_NE(
        frameset.substr(unten, frameset.find('>', unten) - unten).find("name=\"Frame_Unten\""),
        std::string::npos);
}

TEST(Installation, BereitgestellterProgrammordnerBestehtDiePruefung) {
    // Only computes the paths and creates nothing, so the check must pass on the staged files
    // exactly as the build left them.
    const Ordner ordner = OrdnerBerechnen(Programmordner, fs::temp_directory_path());
    EXPECT_EQ(InstallationPruefen(ordner), "");
    EXPECT_TRUE(fs::is_directory(ordner.BibelnPfad));
    EXPECT_TRUE(fs::is_directory(ordner.Hilfeordner));
}

} // namespace
} // namespace verskontor
