#include "dateien.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <latch>
#include <string>
#include <thread>

#include "abbild.h"
#include "dateischreiber.h"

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

// An old page is written over in place: nothing of a longer old content is left, and a
// file that is more than the page (a second name, as a backup of links has; a read-only
// file) is not changed but replaced, as a deleted and newly made file would be.
TEST(Dateien, SchreibenUeberAlteSeite) {
    TestOrdner ordner;
    for (const char* alt : {"ein viel längerer alter Inhalt", "", "kurz"}) {
        auto datei = ordner.Datei("seite.html", alt);
        ASSERT_TRUE(Schreiben(datei, "neue Seite"));
        EXPECT_EQ(Lesen(datei), "neue Seite") << alt;
    }

    auto seite = ordner.Datei("verlinkt.html", "alt");
    fs::create_hard_link(seite, ordner / "sicherung.html");
    ASSERT_TRUE(Schreiben(seite, "neu"));
    EXPECT_EQ(Lesen(seite), "neu");
    EXPECT_EQ(Lesen(ordner / "sicherung.html"), "alt");

    auto geschuetzt = ordner.Datei("geschuetzt.html", "alt");
    fs::permissions(geschuetzt, fs::perms::owner_read);
    ASSERT_TRUE(Schreiben(geschuetzt, "neu"));
    EXPECT_EQ(Lesen(geschuetzt), "neu");
    EXPECT_NE(fs::status(geschuetzt).permissions() & fs::perms::owner_write, fs::perms::none)
        << "made anew, not kept read-only";
}

// What stands in the way of a file: an old file (read-only too), a link, an empty folder
// are replaced; a folder with content is not, and nothing is left in its place.
TEST(Dateien, SchreibenErsetztWasImWegSteht) {
    TestOrdner ordner;
    ordner.Datei("ziel.txt", "Ziel des Links");
    fs::create_symlink(ordner / "ziel.txt", ordner / "link.html");
    fs::create_directory(ordner / "leer.html");
    ordner.Datei("voll.html/inhalt", "bleibt");
    EXPECT_TRUE(Schreiben(ordner / "link.html", "neu"));
    EXPECT_FALSE(fs::is_symlink(ordner / "link.html"));
    EXPECT_EQ(Lesen(ordner / "ziel.txt"), "Ziel des Links");
    EXPECT_TRUE(Schreiben(ordner / "leer.html", "neu"));
    EXPECT_EQ(Lesen(ordner / "leer.html"), "neu");
    EXPECT_FALSE(Schreiben(ordner / "voll.html", "neu"));
    EXPECT_EQ(Lesen(ordner / "voll.html" / "inhalt"), "bleibt");
}

// The writer writes every file given, whether new or in the way, and reports each file it
// could not write once, in the order given.
TEST(Dateien, DateischreiberSchreibtInDerGegebenenFolge) {
    TestOrdner ordner;
    fs::create_directory(ordner / "unter");
    ordner.Datei("alt2.html", "alt");
    ordner.Datei("voll3.html/inhalt", "bleibt");
    ordner.Datei("alt4.html", "alt");
    fs::permissions(ordner / "alt4.html", fs::perms::owner_read);
    {
        Dateischreiber schreiber(2);
        for (int i = 0; i < 40; ++i) {
            const std::string name = (i == 2   ? "alt"
                                      : i == 3 ? "voll"
                                      : i == 4 ? "alt"
                                               : "neu") +
                                     std::to_string(i) + ".html";
            const fs::path ordnerDerDatei = i % 7 == 6 ? ordner / "unter" : ordner.Pfad();
            schreiber.Schreiben(ordnerDerDatei / name, "Seite " + std::to_string(i));
        }
        schreiber.Schreiben(ordner / "fehlt" / "x.html", "nie");
        const std::string geliehen = "aus dem Speicher des Gebers";
        schreiber.Schreiben(ordner / "geliehen.html", geliehen);
        EXPECT_EQ(schreiber.Abwarten(),
                  (std::vector<fs::path>{ordner / "voll3.html", ordner / "fehlt" / "x.html"}));
        EXPECT_TRUE(schreiber.Abwarten().empty()) << "each failure is reported once";
        schreiber.Schreiben(ordner / "voll3.html", "wieder nicht");
        // The destructor writes what is left.
        schreiber.Schreiben(ordner / "zuletzt.html", "zuletzt");
    }
    EXPECT_EQ(Lesen(ordner / "alt2.html"), "Seite 2");
    EXPECT_EQ(Lesen(ordner / "alt4.html"), "Seite 4");
    EXPECT_EQ(Lesen(ordner / "voll3.html" / "inhalt"), "bleibt");
    EXPECT_EQ(Lesen(ordner / "unter" / "neu6.html"), "Seite 6");
    EXPECT_EQ(Lesen(ordner / "neu39.html"), "Seite 39");
    EXPECT_EQ(Lesen(ordner / "zuletzt.html"), "zuletzt");
    EXPECT_EQ(Lesen(ordner / "geliehen.html"), "aus dem Speicher des Gebers");
}

// Pages given faster than the writer's thread writes them: the giver writes some itself.
// Every page arrives whole, and the ones that cannot be written are reported once each, in
// the order given, whichever thread wrote them.
TEST(Dateien, DateischreiberTeiltDasSchreibenMitDemGeber) {
    TestOrdner ordner;
    std::vector<fs::path> erwartet;
    std::vector<std::string> geliehen; // every third page's bytes, kept by the giver too
    for (int i = 0; i < 300; i += 3) geliehen.emplace_back(4096, static_cast<char>('a' + i % 26));
    {
        Dateischreiber schreiber(2);
        for (int i = 0; i < 300; ++i) {
            const fs::path datei = ordner / ("seite" + std::to_string(i) + ".html");
            if (i % 50 == 7) {
                ordner.Datei(datei.filename().string() + "/inhalt", "im Weg");
                erwartet.push_back(datei);
            }
            if (i % 3 == 0)
                schreiber.Schreiben(datei, geliehen[static_cast<std::size_t>(i / 3)]);
            else
                schreiber.Schreiben(datei, std::string(4096, static_cast<char>('a' + i % 26)));
        }
        EXPECT_EQ(schreiber.Abwarten(), erwartet);
    }
    for (int i = 0; i < 300; ++i) {
        if (i % 50 == 7) continue;
        EXPECT_EQ(Lesen(ordner / ("seite" + std::to_string(i) + ".html")),
                  std::string(4096, static_cast<char>('a' + i % 26)))
            << i;
    }
}

// The giving thread does write when the writer's thread is behind. The file system user is
// a thread's own (setfsuid): the giver takes another one after the writer's thread has
// started, and each file's owner tells which thread made it.
TEST(Dateien, DateischreiberGeberSchreibtWirklichMit) {
    if (::geteuid() != 0) GTEST_SKIP() << "braucht root, um den Dateibesitzer zu wechseln";
    TestOrdner ordner;
    fs::permissions(ordner.Pfad(), fs::perms::all);
    constexpr uid_t Geber = 65534;
    constexpr int Anzahl = 400;
    {
        Dateischreiber schreiber(1);
        const auto vorher = ::syscall(SYS_setfsuid, Geber);
        for (int i = 0; i < Anzahl; ++i)
            schreiber.Schreiben(ordner / ("seite" + std::to_string(i) + ".html"),
                                std::string(64 * 1024, static_cast<char>('a' + i % 26)));
        EXPECT_TRUE(schreiber.Abwarten().empty());
        ::syscall(SYS_setfsuid, vorher);
    }
    int vomGeber = 0, vomFaden = 0;
    for (int i = 0; i < Anzahl; ++i) {
        struct stat angaben {};
        ASSERT_EQ(::stat((ordner / ("seite" + std::to_string(i) + ".html")).c_str(), &angaben), 0);
        EXPECT_EQ(angaben.st_size, 64 * 1024);
        (angaben.st_uid == Geber ? vomGeber : vomFaden) += 1;
    }
    EXPECT_GT(vomGeber, 0) << "der Geber hat nichts selbst geschrieben";
    EXPECT_GT(vomFaden, 0) << "der Faden des Schreibers hat nichts geschrieben";
}

// A mapped file cut by someone else: copying what is gone reports it instead of ending the
// process, and what is still there is copied as before.
TEST(Dateien, AbbildEinerAbgeschnittenenDatei) {
    TestOrdner ordner;
    const std::string bytes(3 * 4096 + 100, 'x');
    ordner.Datei("daten.dat", bytes);
    Abbild abbild(ordner / "daten.dat");
    ASSERT_TRUE(abbild.Da());
    std::string kopie = "alt";
    EXPECT_TRUE(abbild.Kopieren(4090, 20, kopie));
    EXPECT_EQ(kopie, std::string(20, 'x'));
    EXPECT_FALSE(abbild.Kopieren(bytes.size() - 5, 6, kopie)) << "beyond the mapped size";
    fs::resize_file(ordner / "daten.dat", 100);
    EXPECT_FALSE(abbild.Kopieren(2 * 4096, 50, kopie));
    EXPECT_TRUE(kopie.empty());
    EXPECT_TRUE(abbild.Kopieren(0, 100, kopie));
    EXPECT_EQ(kopie, std::string(100, 'x'));

    for (const char* keineDatei : {"fehlt.dat", "leer.dat", "ordner"}) {
        ordner.Datei("leer.dat", "");
        fs::create_directory(ordner / "ordner");
        EXPECT_FALSE(Abbild(ordner / keineDatei).Da()) << keineDatei;
    }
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

// Two writers of one file at the same moment, many times over: each puts its own bytes in
// place whole, so the file always holds all the bytes of a writer that reported success.
TEST(Dateien, ZweiErsetzenZugleich) {
    TestOrdner ordner;
    const auto datei = ordner / "einst.dat";
    const std::array<std::string, 2> inhalte = {std::string(2 << 20, 'a'),
                                                std::string(3 << 20, 'b')};
    for (int runde = 0; runde < 20; ++runde) {
        std::array<bool, 2> erfolg{};
        std::latch start(2);
        {
            std::array<std::jthread, 2> schreiber;
            for (std::size_t i = 0; i < 2; ++i) {
                schreiber[i] = std::jthread([&, i] {
                    start.arrive_and_wait();
                    erfolg[i] = static_cast<bool>(Ersetzen(datei, inhalte[i]));
                });
            }
        }
        const auto inhalt = Lesen(datei).value_or("");
        const bool vonA = erfolg[0] && inhalt == inhalte[0];
        const bool vonB = erfolg[1] && inhalt == inhalte[1];
        EXPECT_TRUE(vonA || vonB) << "Runde " << runde << ": Erfolg " << erfolg[0] << erfolg[1]
                                  << ", " << inhalt.size() << " Bytes";
        // Nothing is left beside it.
        EXPECT_EQ(DateienPassend(ordner.Pfad(), "", "").size(), 1u);
    }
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
