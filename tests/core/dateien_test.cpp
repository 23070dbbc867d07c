#include "dateien.h"

#include <gtest/gtest.h>

#include "testordner.h"

namespace verskontor::dateien {
namespace {

using test::TestOrdner;

TEST(Dateien, LesenUndSchreibenByteFuerByte) {
    TestOrdner ordner;
    std::string bytes("a\r\n\0\xFF\x80z", 7);
    auto datei = ordner / "x.dat";
    ASSERT_TRUE(Schreiben(datei, bytes));
    EXPECT_EQ(Lesen(datei), bytes);
    EXPECT_EQ(Groesse(datei), 7u);

    // A shorter text replaces the old one entirely.
    ASSERT_TRUE(Schreiben(datei, "kurz"));
    EXPECT_EQ(Lesen(datei), "kurz");

    EXPECT_EQ(Lesen(ordner / "fehlt.dat"), std::nullopt);
    EXPECT_EQ(Lesen(ordner.Pfad()), std::nullopt) << "a folder is no file";
    EXPECT_EQ(Groesse(ordner / "fehlt.dat"), std::nullopt);
}

TEST(Dateien, SchreibenUeberSchreibgeschuetzteDatei) {
    TestOrdner ordner;
    auto datei = ordner.Datei("alt.html", "alter Inhalt");
    fs::permissions(datei,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ASSERT_TRUE(Schreiben(datei, "neu"));
    EXPECT_EQ(Lesen(datei), "neu");
}

TEST(Dateien, SchreibenInFehlendenOrdnerScheitert) {
    TestOrdner ordner;
    EXPECT_FALSE(Schreiben(ordner / "fehlt" / "x.dat", "a"));
    EXPECT_FALSE(Ersetzen(ordner / "fehlt" / "x.dat", "a"));
}

TEST(Dateien, ErsetzenHinterlaesstNurDasZiel) {
    TestOrdner ordner;
    auto datei = ordner.Datei("einst.dat", "vorher");
    ASSERT_TRUE(Ersetzen(datei, "nachher"));
    EXPECT_EQ(Lesen(datei), "nachher");
    std::size_t anzahl = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(ordner.Pfad())) ++anzahl;
    EXPECT_EQ(anzahl, 1u);
}

TEST(Dateien, ErsetzenScheitertOhneDasAlteZuBeschaedigen) {
    TestOrdner ordner;
    // The target is a folder: the rename must fail, and nothing is left behind.
    fs::create_directory(ordner / "ziel");
    EXPECT_FALSE(Ersetzen(ordner / "ziel", "neu"));
    EXPECT_TRUE(fs::is_directory(ordner / "ziel"));
    EXPECT_FALSE(fs::exists(ordner / "ziel.neu~"));
}

TEST(Dateien, NormaleDateiUndLoeschen) {
    TestOrdner ordner;
    auto datei = ordner.Datei("bild.gif", "GIF");
    auto versteckt = ordner.Datei(".bild.gif", "GIF");
    fs::create_directory(ordner / "ordner.gif");
    EXPECT_TRUE(IstNormaleDatei(datei));
    EXPECT_FALSE(IstNormaleDatei(versteckt));
    EXPECT_FALSE(IstNormaleDatei(ordner / "ordner.gif"));
    EXPECT_FALSE(IstNormaleDatei(ordner / "fehlt.gif"));

    EXPECT_TRUE(Loeschen(datei));
    EXPECT_FALSE(fs::exists(datei));
    EXPECT_TRUE(Loeschen(datei)) << "a missing file is no error";
    EXPECT_FALSE(Loeschen(ordner / "ordner.gif"));
    EXPECT_TRUE(fs::is_directory(ordner / "ordner.gif"));
}

TEST(Dateien, OrdnerAnlegen) {
    TestOrdner ordner;
    EXPECT_TRUE(OrdnerAnlegen(ordner / "a"));
    EXPECT_TRUE(OrdnerAnlegen(ordner / "a")) << "an existing folder is no error";
    EXPECT_FALSE(OrdnerAnlegen(ordner / "b" / "c")) << "one level only";
    ordner.Datei("d", "");
    EXPECT_FALSE(OrdnerAnlegen(ordner / "d"));
}

TEST(Dateien, DateienPassendOhneGrossKleinschreibung) {
    TestOrdner ordner;
    for (const char* name :
         {"BibleForHtmlB.dat", "bibleforhtmla.DAT", "BibleForHtml.dat", "BibleForHtmlC.dat.bak",
          "XBibleForHtmlD.dat", "BibleForHtm.dat", "BibleForHtmlc.dat"})
        ordner.Datei(name, "x");
    fs::create_directory(ordner / "BibleForHtmlOrdner.dat");
    auto namen = DateienPassend(ordner.Pfad(), "BibleForHtml", ".dat");
    const std::vector<std::string> erwartet = {"BibleForHtml.dat", "bibleforhtmla.DAT",
                                               "BibleForHtmlB.dat", "BibleForHtmlc.dat"};
    EXPECT_EQ(namen, erwartet);
    EXPECT_TRUE(DateienPassend(ordner / "fehlt", "BibleForHtml", ".dat").empty());
}

} // namespace
} // namespace verskontor::dateien
