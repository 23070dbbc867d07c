#include "bibeldatei.h"

#include <gtest/gtest.h>

#include <functional>

#include "binaer.h"
#include "dateien.h"
#include "testbibel.h"
#include "testordner.h"

namespace verskontor {
namespace {

using test::TestbibelErzeugen;
using test::TestbibelKopf;
using test::TestbibelSchreiben;
using test::TestbibelStandardtext;
using test::TestOrdner;

std::int32_t I32An(std::string_view daten, std::size_t offset) {
    return binaer::Leser(daten, offset).I32();
}

void I32Setzen(std::string& daten, std::size_t offset, std::int32_t wert) {
    binaer::Schreiber s;
    s.I32(wert);
    daten.replace(offset, 4, s.Daten());
}

// The length field and the record, padded to `groesse` bytes: all the catalogue reads.
// Written field by field here, apart from the writer under test.
std::string NurKopf(const Bibeltextdaten& kopf, std::size_t groesse) {
    binaer::Schreiber s;
    s.I32(static_cast<std::int32_t>(groesse));
    for (const auto* text : {&kopf.Kuerzel, &kopf.Uebersetzungsname}) s.Text(*text);
    s.I32(kopf.Umfang);
    for (const auto* text : {&kopf.InfoText, &kopf.Listenname, &kopf.Zusatzangabe, &kopf.Dateiname,
                             &kopf.Info1, &kopf.Info2, &kopf.Info3, &kopf.Info4})
        s.Text(*text);
    std::string daten = s.Abgeben();
    if (groesse > 0) daten.resize(groesse, '\0');
    return daten; // unpadded when groesse is 0
}

TEST(Bibeldatei, KopfUndIndexLiegenFest) {
    Bibeltextdaten kopf = TestbibelKopf("kw");
    kopf.Uebersetzungsname = "";
    auto datei = TestbibelErzeugen(kopf, [](int k) { return "Kapitel " + std::to_string(k); });

    EXPECT_EQ(datei.substr(4, 10), std::string("\x02\x00\x6B\x77\x00\x00\x01\x00\x00\x00", 10));
    EXPECT_EQ(static_cast<std::size_t>(I32An(datei, 0)), datei.size());

    struct Eintrag {
        int kapitelnummer;
        std::size_t offset;
    };
    for (auto [k, offset] : {Eintrag{1, 4999}, Eintrag{930, 12431}, Eintrag{1189, 14503}}) {
        EXPECT_EQ(bibelformat::EintragOffset(k), offset);
        auto position = static_cast<std::size_t>(I32An(datei, offset));
        auto laenge = static_cast<std::size_t>(I32An(datei, offset + 4));
        EXPECT_EQ(datei.substr(position - 1, laenge), "Kapitel " + std::to_string(k));
    }
    // The texts follow the index; positions count from 1.
    EXPECT_EQ(I32An(datei, 4999), 14512);
    EXPECT_EQ(bibelformat::IndexEnde, 14511u);
}

TEST(Bibeldatei, LeeresKapitelHatPositionUndLaengeNull) {
    auto datei = TestbibelErzeugen(TestbibelKopf("nt", 2), TestbibelStandardtext);
    EXPECT_EQ(I32An(datei, bibelformat::EintragOffset(929)), 0);
    EXPECT_EQ(I32An(datei, bibelformat::EintragOffset(929) + 4), 0);
    EXPECT_EQ(KapiteltextAusDaten(datei, 929), "");
    EXPECT_EQ(KapiteltextAusDaten(datei, 930), TestbibelStandardtext(930));
    EXPECT_EQ(I32An(datei, bibelformat::EintragOffset(930)), 14512);
}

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
    const std::size_t ende = NurKopf(kopf, 0).size(); // where the record ends without Info4
    const std::size_t passt = bibelformat::IndexAnfang - ende; // Info4 bytes that still fit
    struct Fall {
        const char* name;
        std::size_t info4;
        bool gueltig;
    };
    for (const Fall& f :
         {Fall{"endet_bei_4999", passt, true}, Fall{"endet_bei_5000", passt + 1, false}}) {
        kopf.Info4 = std::string(f.info4, 'i');
        auto datei = NurKopf(kopf, 6000);
        EXPECT_EQ(BibeltextdatenLesen(datei).has_value(), f.gueltig) << f.name;
        EXPECT_EQ(KopfPasst(kopf), f.gueltig) << f.name;
        EXPECT_EQ(BibeldateiErzeugen(kopf, {}).empty(), !f.gueltig) << f.name;
    }
}

TEST(Bibeldatei, BeschaedigterKopf) {
    const std::string gut = TestbibelErzeugen(TestbibelKopf("kw"), TestbibelStandardtext);
    struct Fall {
        const char* name;
        std::function<std::string()> daten;
    };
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
    for (const auto& f : faelle) EXPECT_EQ(BibeltextdatenLesen(f.daten()), std::nullopt) << f.name;
}

TEST(Bibeldatei, KuerzelAlsOrdner) {
    struct Fall {
        std::string kuerzel;
        bool taugt;
    };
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
             I32Setzen(d, 0, static_cast<std::int32_t>(d.size() + 1));
             dateien::Schreiben(b / "BibleForHtmlkw.dat", d);
         },
         {}},
        {"abgeschnitten",
         [](const fs::path& b) {
             auto d = TestbibelErzeugen(TestbibelKopf("kw"), TestbibelStandardtext);
             dateien::Schreiben(b / "BibleForHtmlkw.dat", d.substr(0, d.size() - 1));
         },
         {}},
        {"kopf_kaputt",
         [](const fs::path& b) {
             auto d = TestbibelErzeugen(TestbibelKopf("kw"), TestbibelStandardtext);
             d.replace(4, 2, std::string("\xFF\xFF", 2));
             dateien::Schreiben(b / "BibleForHtmlkw.dat", d);
         },
         {}},
        {"umbenannt",
         [](const fs::path& b) {
             auto d = TestbibelSchreiben(b, TestbibelKopf("kw"), TestbibelStandardtext);
             fs::rename(d, b / "BibleForHtmlkx.dat");
         },
         {}},
        {"gross_geschrieben",
         [](const fs::path& b) {
             auto d = TestbibelSchreiben(b, TestbibelKopf("kw"), TestbibelStandardtext);
             fs::rename(d, b / "BibleForHtmlKW.dat");
         },
         {}},
        {"muster_ohne_grossschreibung",
         [](const fs::path& b) {
             auto kopf = TestbibelKopf("kw");
             kopf.Dateiname = "bibleforhtmlkw.DAT";
             TestbibelSchreiben(b, kopf, TestbibelStandardtext);
         },
         {"kw"}},
        {"umlaut_im_namen",
         [](const fs::path& b) {
             auto kopf = TestbibelKopf("kw");
             kopf.Dateiname = "BibleForHtml\xFC.dat";
             TestbibelSchreiben(b, kopf, TestbibelStandardtext);
         },
         {"kw"}},
        {"anderes_muster",
         [](const fs::path& b) {
             auto kopf = TestbibelKopf("kw");
             kopf.Dateiname = "BibleForHtmlkw.dat.alt";
             TestbibelSchreiben(b, kopf, TestbibelStandardtext);
         },
         {}},
        {"unsichere_kuerzel",
         [](const fs::path& b) {
             for (std::string k : {"..", "a/b", "", "x\x01"}) {
                 auto kopf = TestbibelKopf(k);
                 kopf.Dateiname = "BibleForHtml" + std::to_string(k.size()) + ".dat";
                 TestbibelSchreiben(b, kopf, TestbibelStandardtext);
             }
             TestbibelSchreiben(b, TestbibelKopf("ok"), TestbibelStandardtext);
         },
         {"ok"}},
        {"namensfolge",
         [](const fs::path& b) {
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
        TestOrdner t;
        fs::create_directories(t / "Bibeln");
        fs::create_directories(t / "bibel");
        f.einrichten(t / "Bibeln");
        auto katalog = BibeltextdatenErmitteln(t / "Bibeln", t / "bibel");
        std::vector<std::string> kuerzel;
        for (const auto& eintrag : katalog) {
            kuerzel.push_back(eintrag.Kuerzel);
            EXPECT_TRUE(fs::is_directory(t / "bibel" / eintrag.Kuerzel)) << f.name;
        }
        EXPECT_EQ(kuerzel, f.kuerzel) << f.name;
        // Nothing but the accepted translations' folders appears near the output root.
        std::size_t ordner = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(t / "bibel")) ++ordner;
        EXPECT_EQ(ordner, f.kuerzel.size()) << f.name;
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
    for (int k = 1; k <= kanon::AnzahlKapitel; ++k)
        ASSERT_EQ(hTextErmitteln(t.Pfad(), kopf.Dateiname, k), text(k)) << k;
}

TEST(Bibeldatei, KapitelLesenNachBeschaedigung) {
    const auto kopf = TestbibelKopf("kw");
    const std::string gut = TestbibelErzeugen(kopf, TestbibelStandardtext);
    const auto eintrag = [](int k) { return bibelformat::EintragOffset(k); };
    const std::size_t letzterAnfang = static_cast<std::size_t>(I32An(gut, eintrag(1189))) - 1;

    struct Fall {
        const char* name;
        std::function<void(std::string&)> beschaedigen;
        int kapitel;
        std::string erwartet;
    };
    const std::string kapitel5 = TestbibelStandardtext(5);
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
        EXPECT_EQ(KapiteltextAusDaten(daten, f.kapitel), f.erwartet) << f.name;

        TestOrdner t;
        dateien::Schreiben(t / kopf.Dateiname, daten);
        EXPECT_EQ(hTextErmitteln(t.Pfad(), kopf.Dateiname, f.kapitel), f.erwartet) << f.name;
    }
}

TEST(Bibeldatei, FehlendeDateiGibtLeerenText) {
    TestOrdner t;
    EXPECT_EQ(hTextErmitteln(t.Pfad(), "BibleForHtmlkw.dat", 1), "");
    fs::create_directory(t / "BibleForHtmlkw.dat");
    EXPECT_EQ(hTextErmitteln(t.Pfad(), "BibleForHtmlkw.dat", 1), "");
}

} // namespace
} // namespace verskontor
