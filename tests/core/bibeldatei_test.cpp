/*
 * Tests the Bible data file: the header record (Bibeltextdaten) written and read back, the chapter
 * index at fixed offsets, chapter reading under damage, the catalogue built from folders, and the
 * charset and language read from Zusatzangabe. Files are built in memory by the test helpers,
 * sometimes patched field by field through I32Setzen or NurKopf, and then either read from the
 * string or written into a fresh TestOrdner. Chapter text is read three ways, KapiteltextAusDaten,
 * hTextErmitteln and Kapitelquelle, and the damage cases require the three to agree. Catalogue
 * tests also check which output folders appear, since the catalogue creates one per accepted
 * translation.
 */
#include "bibeldatei.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "binaer.h"
#include "cp1252.h"
#include "dateien.h"
#include "testbibel.h"
#include "testordner.h"
#include "text.h"

namespace verskontor {
namespace {

using test::TestbibelErzeugen;
using test::TestbibelKopf;
using test::TestbibelSchreiben;
using test::TestbibelStandardtext;
using test::TestOrdner;

// Reads a 4-byte field through the same binaer reader the format uses, so the tests never spell
// out a byte order.
std::int32_t I32An(std::string_view daten, std::size_t offset) {
    return binaer::Leser(daten, offset).I32();
}

// Overwrites exactly four bytes in place, so the file keeps its size and its length field stays
// valid; only the chosen field changes.
void I32Setzen(std::string& daten, std::size_t offset, std::int32_t wert) {
    binaer::Schreiber s;
    s.I32(wert);
    daten.replace(offset, 4, s.Daten());
}

// The length field and the record, padded to `groesse` bytes: all the catalogue reads.
// Written field by field here, apart from the writer under test.
std::string NurKopf(const Bibeltextdaten& kopf, std::size_t groesse) {
    binaer::Schreiber s;
    // The length field claims groesse, so a padded result is self-consistent in size and only the
    // record's content decides acceptance.
    s.I32(static_cast<std::int32_t>(groesse));
    // Field order must match what BibeltextdatenLesen expects: Kuerzel and Uebersetzungsname come
    // before the integer Umfang, and the remaining texts follow it.
    for (const auto* text : {&kopf.Kuerzel, &kopf.Uebersetzungsname}) s.Text(*text);
    s.I32(kopf.Umfang);
    for (const auto* text : {&kopf.InfoText, &kopf.Listenname, &kopf.Zusatzangabe, &kopf.Dateiname,
                             &kopf.Info1, &kopf.Info2, &kopf.Info3, &kopf.Info4})
        s.Text(*text);
    std::string daten = s.Abgeben();
    // NUL padding fills the space after the record up to groesse; a record longer than groesse is
    // cut by resize.
    if (groesse > 0) daten.resize(groesse, '\0');
    return daten; // unpadded when groesse is 0
}

TEST(Bibeldatei, KopfUndIndexLiegenFest) {
    Bibeltextdaten kopf = TestbibelKopf("kw");
    kopf.Uebersetzungsname = "";
    // Each chapter's text names its own number, so a wrong index entry shows up as the wrong text.
    auto datei = TestbibelErzeugen(kopf, [](int k) { return "Kapitel " + std::to_string(k); });

    // The ten bytes after the length field fix the exact layout the writer produces for these
    // header fields.
    EXPECT_EQ(datei.substr(4, 10), std::string("\x02\x00\x6B\x77\x00\x00\x01\x00\x00\x00", 10));
    // The leading field holds the whole file's size.
    EXPECT_EQ(static_cast<std::size_t>(I32An(datei, 0)), datei.size());

    struct Eintrag {
        int kapitelnummer;
        std::size_t offset;
    };
    // Entries are 8 bytes each (position, then length) starting at offset 4999: chapter 930 is at
    // 4999 + 929 * 8 = 12431, and chapter 1189 is at 4999 + 1188 * 8 = 14503.
    for (auto [k, offset] : {Eintrag{1, 4999}, Eintrag{930, 12431}, Eintrag{1189, 14503}}) {
        EXPECT_EQ(bibelformat::EintragOffset(k), offset);
        auto position = static_cast<std::size_t>(I32An(datei, offset));
        auto laenge = static_cast<std::size_t>(I32An(datei, offset + 4));
        // Positions are 1-based, hence the minus one before substr.
        EXPECT_EQ(datei.substr(position - 1, laenge), "Kapitel " + std::to_string(k));
    }
    // The texts follow the index; positions count from 1.
    EXPECT_EQ(I32An(datei, 4999), 14512);
    // The last entry ends at 14503 + 8 = 14511, so the first text sits at 1-based position 14512,
    // right after the index.
    EXPECT_EQ(bibelformat::IndexEnde, 14511u);
}

// For this header every chapter before 930 holds no bytes, so an empty chapter is stored as
// position 0 and length 0, and chapter 930's text starts directly after the index.
TEST(Bibeldatei, LeeresKapitelHatPositionUndLaengeNull) {
    auto datei = TestbibelErzeugen(TestbibelKopf("nt", 2), TestbibelStandardtext);
    EXPECT_EQ(I32An(datei, bibelformat::EintragOffset(929)), 0);
    EXPECT_EQ(I32An(datei, bibelformat::EintragOffset(929) + 4), 0);
    EXPECT_EQ(KapiteltextAusDaten(datei, 929), "");
    EXPECT_EQ(KapiteltextAusDaten(datei, 930), TestbibelStandardtext(930));
    EXPECT_EQ(I32An(datei, bibelformat::EintragOffset(930)), 14512);
}

// The round trip covers a non-ASCII byte in Kuerzel, a negative Umfang and a 300-byte text, and
// must restore every field unchanged.
TEST(Bibeldatei, KopfHinUndZurueck) {
    Bibeltextdaten kopf = TestbibelKopf("L\xFC"
                                        "t",
                                        -7);
    kopf.Zusatzangabe = std::string(300, 'z');
    auto datei = TestbibelErzeugen(kopf, TestbibelStandardtext);
    EXPECT_EQ(BibeltextdatenLesen(datei), kopf);
}

TEST(Bibeldatei, KopfMussVorDemIndexEnden) {
    Bibeltextdaten kopf = TestbibelKopf("kw");
    kopf.Info4.clear();
    // Info4 is emptied first, so its length prefix is already counted in ende and each added
    // character adds exactly one byte.
    const std::size_t ende = NurKopf(kopf, 0).size(); // where the record ends without Info4
    // With Info4 of passt bytes the record ends exactly where the index begins; one byte more runs
    // into the index.
    const std::size_t passt = bibelformat::IndexAnfang - ende; // Info4 bytes that still fit
    struct Fall {
        const char* name;
        std::size_t info4;
        bool gueltig;
    };
    for (const Fall& f :
         {Fall{"endet_bei_4999", passt, true}, Fall{"endet_bei_5000", passt + 1, false}}) {
        kopf.Info4 = std::string(f.info4, 'i');
        // Padding to 6000 bytes makes the data long enough, so only the overlap with the index
        // decides validity.
        auto datei = NurKopf(kopf, 6000);
        EXPECT_EQ(BibeltextdatenLesen(datei).has_value(), f.gueltig) << f.name;
        EXPECT_EQ(KopfPasst(kopf), f.gueltig) << f.name;
        // The writer refuses the same header that KopfPasst and the reader reject, giving an empty
        // result.
        EXPECT_EQ(BibeldateiErzeugen(kopf, {}).empty(), !f.gueltig) << f.name;
    }
}

TEST(Bibeldatei, BeschaedigterKopf) {
    const std::string gut = TestbibelErzeugen(TestbibelKopf("kw"), TestbibelStandardtext);
    struct Fall {
        const char* name;
        std::function<std::string()> daten;
    };
    // The two bytes at offset 4 hold the Kuerzel's length; each length case sets one that runs the
    // Kuerzel far past its room before the index, and the last two cases cut the data inside the
    // record.
    const Fall faelle[] = {
        {"kuerzel_laenge_8000",
         [&] { return std::string(gut).replace(4, 2, std::string("\x40\x1F", 2)); }},
        {"kuerzel_laenge_ueber_32767",
         [&] { return std::string(gut).replace(4, 2, std::string("\x00\x80", 2)); }},
        {"kuerzel_laenge_ffff",
         [&] { return std::string(gut).replace(4, 2, std::string("\xFF\xFF", 2)); }},
        {"abgeschnitten_im_kopf", [&] { return gut.substr(0, 30); }},
        {"nur_laengenfeld", [&] { return gut.substr(0, 4); }},
    };
    // Each lambda works on a copy, so every case starts from the intact file.
    for (const auto& f : faelle) EXPECT_EQ(BibeltextdatenLesen(f.daten()), std::nullopt) << f.name;
}

TEST(Bibeldatei, KuerzelAlsOrdner) {
    struct Fall {
        std::string kuerzel;
        bool taugt;
    };
    // Accepted: ordinary text, a non-ASCII byte, a space and "..." as a whole. Rejected: empty,
    // "." and "..", either slash, and any control byte, including tab and 0x7F.
    const Fall faelle[] = {
        {"kw", true},
        {"L\xFC"
         "t",
         true},
        {"a b", true},
        {"...", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"/", false},
        {"a\x01", false},
        {"\x1F", false},
        {"a\x7F", false},
        {"\t", false},
    };
    for (const auto& f : faelle) EXPECT_EQ(KuerzelTaugtAlsOrdner(f.kuerzel), f.taugt) << f.kuerzel;
}

// The catalogue of one folder prepared per case; the Kuerzel of the accepted files in order.
TEST(Bibeldatei, Katalog) {
    struct Fall {
        const char* name;
        std::function<void(const fs::path& bibeln)> einrichten;
        std::vector<std::string> kuerzel;
    };
    // Yields a setup that writes one complete, valid file for the given Kuerzel.
    auto ganz = [](std::string kuerzel) {
        return [kuerzel](const fs::path& b) {
            TestbibelSchreiben(b, TestbibelKopf(kuerzel), TestbibelStandardtext);
        };
    };
    const Fall faelle[] = {
        {"leer", [](const fs::path&) {}, {}},
        {"eine", ganz("kw"), {"kw"}},
        {"1999_bytes",
         [](const fs::path& b) {
             // A header-only file of 1999 bytes is rejected while one of 2000 bytes is accepted,
             // so 2000 is the smallest size the catalogue takes.
             dateien::Schreiben(b / "BibleForHtmlkw.dat", NurKopf(TestbibelKopf("kw"), 1999));
         },
         {}},
        {"2000_bytes",
         [](const fs::path& b) {
             dateien::Schreiben(b / "BibleForHtmlkw.dat", NurKopf(TestbibelKopf("kw"), 2000));
         },
         {"kw"}},
        {"laengenfeld_falsch",
         [](const fs::path& b) {
             auto d = TestbibelErzeugen(TestbibelKopf("kw"), TestbibelStandardtext);
             // The length field claims one byte more than the data holds.
             I32Setzen(d, 0, static_cast<std::int32_t>(d.size() + 1));
             dateien::Schreiben(b / "BibleForHtmlkw.dat", d);
         },
         {}},
        {"abgeschnitten",
         [](const fs::path& b) {
             auto d = TestbibelErzeugen(TestbibelKopf("kw"), TestbibelStandardtext);
             // Dropping the last byte leaves the length field one larger than the file.
             dateien::Schreiben(b / "BibleForHtmlkw.dat", d.substr(0, d.size() - 1));
         },
         {}},
        {"kopf_kaputt",
         [](const fs::path& b) {
             auto d = TestbibelErzeugen(TestbibelKopf("kw"), TestbibelStandardtext);
             // A Kuerzel length of 0xFFFF makes the header unreadable.
             d.replace(4, 2, std::string("\xFF\xFF", 2));
             dateien::Schreiben(b / "BibleForHtmlkw.dat", d);
         },
         {}},
        {"umbenannt",
         [](const fs::path& b) {
             auto d = TestbibelSchreiben(b, TestbibelKopf("kw"), TestbibelStandardtext);
             // The record still names the kw file, so a file found under another name is not
             // accepted.
             fs::rename(d, b / "BibleForHtmlkx.dat");
         },
         {}},
        {"gross_geschrieben",
         [](const fs::path& b) {
             auto d = TestbibelSchreiben(b, TestbibelKopf("kw"), TestbibelStandardtext);
             // Differing from the record's Dateiname only in case is enough to be rejected.
             fs::rename(d, b / "BibleForHtmlKW.dat");
         },
         {}},
        {"muster_ohne_grossschreibung",
         [](const fs::path& b) {
             auto kopf = TestbibelKopf("kw");
             // Here the record's own Dateiname is in other case, and the file is accepted, so the
             // name pattern itself is matched without regard to case.
             kopf.Dateiname = "bibleforhtmlkw.DAT";
             TestbibelSchreiben(b, kopf, TestbibelStandardtext);
         },
         {"kw"}},
        {"umlaut_im_namen",
         [](const fs::path& b) {
             auto kopf = TestbibelKopf("kw");
             // A non-ASCII byte in the file name does not stop acceptance.
             kopf.Dateiname = "BibleForHtml\xFC.dat";
             TestbibelSchreiben(b, kopf, TestbibelStandardtext);
         },
         {"kw"}},
        {"anderes_muster",
         [](const fs::path& b) {
             auto kopf = TestbibelKopf("kw");
             // A name that only begins like the pattern, ending in ".dat.alt", is ignored.
             kopf.Dateiname = "BibleForHtmlkw.dat.alt";
             TestbibelSchreiben(b, kopf, TestbibelStandardtext);
         },
         {}},
        {"unsichere_kuerzel",
         [](const fs::path& b) {
             for (std::string k : {"..", "a/b", "", "x\x01"}) {
                 auto kopf = TestbibelKopf(k);
                 // File names differ by the Kuerzel's length so that several files share the
                 // folder.
                 kopf.Dateiname = "BibleForHtml" + std::to_string(k.size()) + ".dat";
                 TestbibelSchreiben(b, kopf, TestbibelStandardtext);
             }
             // Only "ok" enters the catalogue, and none of the unsafe Kuerzel gets an output
             // folder.
             TestbibelSchreiben(b, TestbibelKopf("ok"), TestbibelStandardtext);
         },
         {"ok"}},
        {"namensfolge",
         [](const fs::path& b) {
             // Written as "B" first and "a" second, the files are listed "a" then "B", so the
             // catalogue sorts by file name without regard to case or write order.
             auto zweite = TestbibelKopf("zwei");
             zweite.Dateiname = "BibleForHtmlB.dat";
             auto erste = TestbibelKopf("eins");
             erste.Dateiname = "BibleForHtmla.dat";
             TestbibelSchreiben(b, zweite, TestbibelStandardtext);
             TestbibelSchreiben(b, erste, TestbibelStandardtext);
         },
         {"eins", "zwei"}},
    };
    for (const auto& f : faelle) {
        // Each case gets its own folder, so no file or output folder carries over between cases.
        TestOrdner t;
        fs::create_directories(t / "Bibeln");
        fs::create_directories(t / "bibel");
        f.einrichten(t / "Bibeln");
        auto katalog = BibeltextdatenErmitteln(t / "Bibeln", t / "bibel");
        std::vector<std::string> kuerzel;
        for (const auto& eintrag : katalog) {
            kuerzel.push_back(eintrag.Kuerzel);
            // Every accepted translation must have its output folder created under "bibel".
            EXPECT_TRUE(fs::is_directory(t / "bibel" / eintrag.Kuerzel)) << f.name;
        }
        EXPECT_EQ(kuerzel, f.kuerzel) << f.name;
        // Nothing but the accepted translations' folders appears near the output root.
        std::size_t ordner = 0;
        // Rejected files must leave no folder behind, so the count equals the accepted ones.
        for ([[maybe_unused]] auto& e : fs::directory_iterator(t / "bibel")) ++ordner;
        EXPECT_EQ(ordner, f.kuerzel.size()) << f.name;
        // The test root must still hold only the two folders made at the start of the case.
        EXPECT_EQ(std::distance(fs::directory_iterator(t.Pfad()), fs::directory_iterator()), 2)
            << f.name;
    }
}

TEST(Bibeldatei, KatalogEintragIstDerGanzeKopf) {
    TestOrdner t;
    auto kopf = TestbibelKopf("kw", 2);
    TestbibelSchreiben(t / "Bibeln", kopf, TestbibelStandardtext);
    auto katalog = BibeltextdatenErmitteln(t / "Bibeln", t / "bibel");
    ASSERT_EQ(katalog.size(), 1u);
    // The catalogue entry must equal the full record, not just its Kuerzel.
    EXPECT_EQ(katalog[0], kopf);
}

TEST(Bibeldatei, AlleKapitelEinzelnLesen) {
    TestOrdner t;
    auto kopf = TestbibelKopf("kw");
    auto text = [](int k) {
        // Every byte value occurs somewhere, and chapter lengths differ.
        std::string s = TestbibelStandardtext(k);
        s.push_back(static_cast<char>(k % 256));
        return s;
    };
    TestbibelSchreiben(t.Pfad(), kopf, text);
    // ASSERT stops at the first wrong chapter instead of reporting all 1189.
    for (int k = 1; k <= kanon::AnzahlKapitel; ++k)
        ASSERT_EQ(hTextErmitteln(t.Pfad(), kopf.Dateiname, k), text(k)) << k;
}

TEST(Bibeldatei, KapitelLesenNachBeschaedigung) {
    const auto kopf = TestbibelKopf("kw");
    const std::string gut = TestbibelErzeugen(kopf, TestbibelStandardtext);
    const auto eintrag = [](int k) { return bibelformat::EintragOffset(k); };
    // Byte offset of the last chapter's text, taken from its 1-based index position.
    const std::size_t letzterAnfang = static_cast<std::size_t>(I32An(gut, eintrag(1189))) - 1;

    struct Fall {
        const char* name;
        std::function<void(std::string&)> beschaedigen;
        int kapitel;
        std::string erwartet;
    };
    const std::string kapitel5 = TestbibelStandardtext(5);
    // Rules shown by the cases: a length cut short returns that prefix; a length that is zero,
    // negative or past the end gives empty; position 0 gives empty because positions start at 1; a
    // position past the end gives empty; a text cut by truncation gives empty while earlier
    // chapters stay readable; and chapter numbers outside 1 to 1189 give empty.
    const Fall faelle[] = {
        {"unbeschaedigt", [](std::string&) {}, 5, kapitel5},
        {"laenge_verkuerzt", [&](std::string& d) { I32Setzen(d, eintrag(5) + 4, 3); }, 5,
         kapitel5.substr(0, 3)},
        {"laenge_null", [&](std::string& d) { I32Setzen(d, eintrag(5) + 4, 0); }, 5, ""},
        {"laenge_negativ", [&](std::string& d) { I32Setzen(d, eintrag(5) + 4, -1); }, 5, ""},
        {"laenge_ueber_das_ende",
         [&](std::string& d) { I32Setzen(d, eintrag(5) + 4, static_cast<std::int32_t>(d.size())); },
         5, ""},
        {"position_null", [&](std::string& d) { I32Setzen(d, eintrag(5), 0); }, 5, ""},
        {"position_hinter_dem_ende",
         [&](std::string& d) { I32Setzen(d, eintrag(5), static_cast<std::int32_t>(d.size() + 1)); },
         5, ""},
        {"position_ganz_am_ende",
         [&](std::string& d) {
             I32Setzen(d, eintrag(5), static_cast<std::int32_t>(d.size() + 1));
             I32Setzen(d, eintrag(5) + 4, 0);
         },
         5, ""},
        {"position_int_max", [&](std::string& d) { I32Setzen(d, eintrag(5), 0x7FFFFFFF); }, 5, ""},
        {"letztes_kapitel_abgeschnitten", [&](std::string& d) { d.resize(letzterAnfang + 10); },
         1189, ""},
        {"abgeschnitten_vorheriges_heil", [&](std::string& d) { d.resize(letzterAnfang + 10); },
         1188, TestbibelStandardtext(1188)},
        {"abgeschnitten_im_index", [&](std::string& d) { d.resize(eintrag(1189) + 4); }, 1189, ""},
        {"kapitelnummer_0", [](std::string&) {}, 0, ""},
        {"kapitelnummer_1190", [](std::string&) {}, 1190, ""},
    };
    for (const auto& f : faelle) {
        std::string daten = gut;
        f.beschaedigen(daten);
        // All three readers must give the same result for the same damaged bytes.
        EXPECT_EQ(KapiteltextAusDaten(daten, f.kapitel), f.erwartet) << f.name;

        TestOrdner t;
        dateien::Schreiben(t / kopf.Dateiname, daten);
        EXPECT_EQ(hTextErmitteln(t.Pfad(), kopf.Dateiname, f.kapitel), f.erwartet) << f.name;
        EXPECT_EQ(Kapitelquelle(t / kopf.Dateiname).Text(f.kapitel), f.erwartet) << f.name;
    }
}

// The file read once changes between two chapters: the next chapter is what reading it
// afresh gives, whatever the change, also one that keeps the file's size and layout.
TEST(Bibeldatei, KapitelquelleFolgtDerGeaendertenDatei) {
    const auto kopf = TestbibelKopf("kw");
    const std::string gut = TestbibelErzeugen(kopf, TestbibelStandardtext);
    // Replacing "Vers" with the equally long "Wers" keeps every chapter's length, so both files
    // have the same size and identical index entries.
    auto wersText = [](int k) { return AlleErsetzen(TestbibelStandardtext(k), "Vers", "Wers"); };
    const std::string anders = TestbibelErzeugen(kopf, wersText);
    ASSERT_EQ(anders.size(), gut.size());
    // The 1-based position of chapter 6, so resizing to it plus 3 keeps only four of its bytes.
    const auto kapitel6 = static_cast<std::uintmax_t>(I32An(gut, bibelformat::EintragOffset(6)));

    struct Fall {
        const char* name;
        std::function<void(const fs::path& datei)> aendern;
        std::string erwartet;
    };
    const Fall faelle[] = {
        {"unveraendert", [](const fs::path&) {}, TestbibelStandardtext(6)},
        {"gleich_gross_ueberschrieben",
         [&](const fs::path& d) {
             // Opening with in and out does not truncate, so the file is overwritten in place at
             // the same size.
             std::ofstream(d, std::ios::binary | std::ios::in | std::ios::out)
                 .write(anders.data(), static_cast<std::streamsize>(anders.size()));
         },
         wersText(6)},
        {"im_kapitel_abgeschnitten", [&](const fs::path& d) { fs::resize_file(d, kapitel6 + 3); },
         ""},
        {"geloescht", [](const fs::path& d) { fs::remove(d); }, ""},
        {"durch_ordner_ersetzt",
         [](const fs::path& d) {
             fs::remove(d);
             fs::create_directory(d);
         },
         ""},
        {"andere_datei_darueber_umbenannt",
         [&](const fs::path& d) {
             // Written beside the file and renamed over it, so the path now names a different
             // file.
             dateien::Schreiben(d.parent_path() / "neu.dat", anders);
             fs::rename(d.parent_path() / "neu.dat", d);
         },
         wersText(6)},
    };
    for (const auto& f : faelle) {
        TestOrdner t;
        const auto datei = t / kopf.Dateiname;
        dateien::Schreiben(datei, gut);
        Kapitelquelle quelle(datei);
        // Reading chapter 5 first puts the source to use before the file changes.
        ASSERT_EQ(quelle.Text(5), TestbibelStandardtext(5)) << f.name;
        f.aendern(datei);
        // After each change, Kapitelquelle must agree with a fresh read of the file.
        EXPECT_EQ(quelle.Text(6), f.erwartet) << f.name;
        EXPECT_EQ(hTextErmitteln(t.Pfad(), kopf.Dateiname, 6), f.erwartet) << f.name;
    }
}

TEST(Bibeldatei, ZeichensatzNurBeiGenauDieserAngabe) {
    struct Fall {
        const char* zusatzangabe;
        bool utf8;
    };
    // Exactly the declaration: a file written before it existed can hold anything here.
    const Fall faelle[] = {
        {"Zeichensatz=UTF-8", true},
        {"zeichensatz=utf-8", false},
        {"Zeichensatz=UTF-8 ", false},
        {" Zeichensatz=UTF-8", false},
        {"Zeichensatz=UTF8", false},
        {"Zeichensatz=UTF-8\r\n", false},
        {"", false},
        {"zusatz", false},
        {"Zeichensatz=UTF-8|Sprache=he", true},
        {"Sprache=he|Zeichensatz=UTF-8", false},
        {"Zeichensatz=UTF-8 |Sprache=he", false},
    };
    for (const auto& f : faelle) {
        auto kopf = TestbibelKopf("kw");
        kopf.Zusatzangabe = f.zusatzangabe;
        EXPECT_EQ(kopf.TexteInUtf8(), f.utf8) << '"' << f.zusatzangabe << '"';
        EXPECT_EQ(kopf.Textzeichensatz() == Zeichensatz::Utf8, f.utf8) << f.zusatzangabe;
        // The declaration survives the file: it is the record's own field.
        auto gelesen = BibeltextdatenLesen(TestbibelErzeugen(kopf, TestbibelStandardtext));
        ASSERT_TRUE(gelesen.has_value());
        EXPECT_EQ(gelesen->TexteInUtf8(), f.utf8) << f.zusatzangabe;
    }
}

TEST(Bibeldatei, SpracheAusDerZusatzangabe) {
    struct Fall {
        const char* zusatzangabe;
        const char* sprache;
    };
    // The language is taken from the first "Sprache=" entry anywhere in the list; values that are
    // empty, a single letter, contain markup, start with a hyphen, hold a double hyphen or end in
    // a space are refused, and so is a key in other case.
    const Fall faelle[] = {
        {"Zeichensatz=UTF-8|Sprache=he", "he"},
        {"Sprache=de", "de"},
        {"Zeichensatz=UTF-8|Sprache=pt-BR", "pt-BR"},
        {"Zeichensatz=UTF-8|Sprache=grc|Sprache=en", "grc"},
        {"Zeichensatz=UTF-8", ""},
        {"zusatz", ""},
        {"", ""},
        {"Sprache=", ""},
        {"Sprache=h", ""},
        {"Sprache=he\"><b>", ""},
        {"Sprache=-he", ""},
        {"Sprache=he--x", ""},
        {"Sprache=he ", ""},
        {"sprache=he", ""},
    };
    for (const auto& f : faelle) {
        auto kopf = TestbibelKopf("kw");
        kopf.Zusatzangabe = f.zusatzangabe;
        EXPECT_EQ(kopf.Sprache(), f.sprache) << '"' << f.zusatzangabe << '"';
    }
    // What the import writes reads back as it was meant.
    struct Bildung {
        Zeichensatz zeichensatz;
        const char* sprache;
        const char* angabe;
    };
    // ZusatzangabeBilden puts the charset first and joins entries with "|"; cp1252 with no
    // language gives an empty text.
    const Bildung bildungen[] = {
        {Zeichensatz::Cp1252, "", ""},
        {Zeichensatz::Utf8, "", "Zeichensatz=UTF-8"},
        {Zeichensatz::Utf8, "he", "Zeichensatz=UTF-8|Sprache=he"},
        {Zeichensatz::Cp1252, "de", "Sprache=de"},
    };
    for (const auto& b : bildungen) {
        auto kopf = TestbibelKopf("kw");
        kopf.Zusatzangabe = ZusatzangabeBilden(b.zeichensatz, b.sprache);
        EXPECT_EQ(kopf.Zusatzangabe, b.angabe);
        EXPECT_EQ(kopf.Textzeichensatz(), b.zeichensatz) << b.angabe;
        EXPECT_EQ(kopf.Sprache(), b.sprache) << b.angabe;
    }
}

TEST(Bibeldatei, KopftexteJeNachZeichensatz) {
    auto cp1252 = TestbibelKopf("kw");
    auto utf8 = test::GriechischeTestbibel().kopf;
    struct Fall {
        const char* name;
        const Bibeltextdaten& bibel;
        std::string kopftext;
        std::string alsUtf8;
        std::string alsCp1252;
    };
    // A cp1252 bible converts its header bytes to UTF-8 for display; a UTF-8 bible passes them
    // through for display and converts to cp1252 for the settings file.
    const Fall faelle[] = {
        {"cp1252_umlaut", cp1252, "Gr\xFC\xDF Gott \x80", "Grüß Gott €", "Gr\xFC\xDF Gott \x80"},
        {"utf8_umlaut", utf8, "Grüß Gott €", "Grüß Gott €", "Gr\xFC\xDF Gott \x80"},
        // Characters cp1252 cannot hold, and malformed bytes, become "?" in the settings file.
        {"utf8_griechisch", utf8, "ελ 1", "ελ 1", "?? 1"},
        {"utf8_kaputt", utf8,
         "a\xFF"
         "b",
         "a\xFF"
         "b",
         "a?b"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(KopftextUtf8(f.bibel, f.kopftext), f.alsUtf8) << f.name;
        EXPECT_EQ(KopftextCp1252(f.bibel, f.kopftext), f.alsCp1252) << f.name;
    }
}

TEST(Bibeldatei, Utf8DateiHinUndZurueck) {
    for (const auto& bibel : {test::GriechischeTestbibel(), test::HebraeischeTestbibel()}) {
        const auto& kopf = bibel.kopf;
        auto text = [&bibel](int k) { return test::SchrifttestText(bibel, k); };
        const auto daten = TestbibelErzeugen(kopf, text);
        EXPECT_EQ(BibeltextdatenLesen(daten), kopf) << kopf.Dateiname;

        // Installed: found under its UTF-8 name, its output folder named by the UTF-8
        // Kuerzel, every chapter read back byte for byte.
        TestOrdner t;
        TestbibelSchreiben(t / "Bibeln", kopf, text);
        fs::create_directories(t / "bibel");
        auto katalog = BibeltextdatenErmitteln(t / "Bibeln", t / "bibel");
        ASSERT_EQ(katalog.size(), 1u) << kopf.Dateiname;
        EXPECT_EQ(katalog[0], kopf);
        EXPECT_EQ(katalog[0].Datei(), t / "Bibeln" / kopf.Dateiname);
        EXPECT_TRUE(fs::is_directory(t / "bibel" / kopf.Kuerzel)) << kopf.Kuerzel;
        // A New Testament-only file is compared from chapter 930 on.
        const int erstes = kopf.NurNeuesTestament() ? 930 : 1;
        for (int k = erstes; k <= kanon::AnzahlKapitel; ++k)
            ASSERT_EQ(hTextErmitteln(katalog[0], k), text(k)) << kopf.Dateiname << " " << k;
    }
}

TEST(Bibeldatei, KatalogAusProgrammordnerUndEigenemOrdner) {
    struct Datei {
        bool eigen; // in the user's folder
        std::string name;
        // Tests can name Kuerzel in UTF-8 and still write cp1252 files.
        std::string kuerzel; // UTF-8; written as cp1252 unless utf8
        bool utf8 = false;
        // A damaged file is overwritten with 3000 bytes of "x" after a valid one has been written.
        bool beschaedigt = false;
    };
    struct Fall {
        const char* name;
        std::vector<Datei> dateien;
        // Rules shown by the cases: a file in the user's folder displaces a program file with the
        // same Kuerzel; a damaged user file displaces nothing; a Kuerzel is compared after charset
        // conversion; files with the same name in both folders are both kept, the program one
        // first; order is by file name without regard to case.
        std::vector<std::string> erwartet; // Kuerzel and folder, in catalogue order
    };
    const Fall faelle[] = {
        {"nur_programmordner", {{false, "BibleForHtmlKW.dat", "kw"}}, {"kw programm"}},
        {"nur_eigener_ordner", {{true, "BibleForHtmlKW.dat", "kw"}}, {"kw eigen"}},
        {"eigene_gewinnt_bei_gleichem_kuerzel",
         {{false, "BibleForHtmlA.dat", "kw"},
          {false, "BibleForHtmlB.dat", "nt"},
          {true, "BibleForHtmlZ.dat", "kw"}},
         {"nt programm", "kw eigen"}},
        {"namensfolge_ueber_beide_ordner",
         {{false, "BibleForHtmlB.dat", "b"},
          {false, "BibleForHtmlD.dat", "d"},
          {true, "BibleForHtmla.dat", "a"},
          {true, "BibleForHtmlC.dat", "c"}},
         {"a eigen", "b programm", "c eigen", "d programm"}},
        {"gleicher_dateiname_programmordner_zuerst",
         {{true, "BibleForHtmlX.dat", "x2"}, {false, "BibleForHtmlX.dat", "x1"}},
         {"x1 programm", "x2 eigen"}},
        {"gleiches_kuerzel_in_beiden_zeichensaetzen",
         {{false, "BibleForHtmlU.dat", "ü"}, {true, "BibleForHtmlU.dat", "ü", true}},
         {"ü eigen"}},
        {"beschaedigte_eigene_verdraengt_nichts",
         {{false, "BibleForHtmlKW.dat", "kw"}, {true, "BibleForHtmlKW.dat", "kw", false, true}},
         {"kw programm"}},
        {"zwei_eigene_mit_einem_kuerzel",
         {{true, "BibleForHtml1.dat", "kw"},
          {false, "BibleForHtml2.dat", "kw"},
          {true, "BibleForHtml3.dat", "kw"}},
         {"kw eigen", "kw eigen"}},
    };
    for (const auto& f : faelle) {
        TestOrdner t;
        // OrdnerEinrichten yields the program, user and output paths that the lookup below uses.
        const Ordner ordner = OrdnerEinrichten(t / "programm", t / "daten");
        for (const auto& d : f.dateien) {
            const fs::path ort = d.eigen ? ordner.EigeneBibelnPfad : ordner.BibelnPfad;
            auto kopf = TestbibelKopf(d.utf8 ? d.kuerzel : Utf8ZuCp1252(d.kuerzel).text);
            kopf.Dateiname = d.name;
            if (d.utf8) kopf.Zusatzangabe = std::string(bibelformat::ZeichensatzUtf8);
            // Each chapter names the file it comes from.
            const std::string herkunft = (d.eigen ? "eigen " : "programm ") + d.name;
            // Every chapter names its origin file, so reading chapter 1 proves which copy the
            // catalogue chose.
            TestbibelSchreiben(ort, kopf, [&](int) { return "*1 " + herkunft + "# "; });
            if (d.beschaedigt) dateien::Schreiben(ort / d.name, std::string(3000, 'x'));
        }
        const auto katalog = BibeltextdatenErmitteln(ordner);
        std::vector<std::string> gefunden;
        for (const auto& eintrag : katalog) {
            // The entry's Dateiordner tells which of the two folders supplied it.
            const bool eigen = eintrag.Dateiordner == ordner.EigeneBibelnPfad;
            // Kuerzel is converted by the entry's own charset, so cp1252 and UTF-8 files compare
            // in one form.
            gefunden.push_back(KopftextUtf8(eintrag, eintrag.Kuerzel) +
                               (eigen ? " eigen" : " programm"));
            EXPECT_EQ(hTextErmitteln(eintrag, 1),
                      "*1 " + std::string(eigen ? "eigen " : "programm ") +
                          KopftextUtf8(eintrag, eintrag.Dateiname) + "# ")
                << f.name;
            // Output folders are named by the Kuerzel in UTF-8, whatever charset the file uses.
            EXPECT_TRUE(
                fs::is_directory(ordner.Ausgabepfad / KopftextUtf8(eintrag, eintrag.Kuerzel)))
                << f.name;
        }
        EXPECT_EQ(gefunden, f.erwartet) << f.name;
    }
}

TEST(Bibeldatei, FehlendeDateiGibtLeerenText) {
    TestOrdner t;
    // A missing file and a folder of the same name both give empty text.
    EXPECT_EQ(hTextErmitteln(t.Pfad(), "BibleForHtmlkw.dat", 1), "");
    fs::create_directory(t / "BibleForHtmlkw.dat");
    EXPECT_EQ(hTextErmitteln(t.Pfad(), "BibleForHtmlkw.dat", 1), "");
}

} // namespace
} // namespace verskontor
