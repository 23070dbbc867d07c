// What the SWORD installer checks before a repository's words become paths: catalogue
// archives written here block by block with one fault each, DataPath entries, names and
// addresses.

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "swordpruefung.h"
#include "testordner.h"

namespace verskontor::import {
namespace {

namespace fs = std::filesystem;

struct Tareintrag {
    std::string name;
    char art = '0';
    std::string inhalt;
    std::string groesse; // the size field as written; empty: the content's size in octal
};

std::string Tar(const std::vector<Tareintrag>& eintraege) {
    std::string tar;
    for (const auto& e : eintraege) {
        std::string kopf(512, '\0');
        std::memcpy(kopf.data(), e.name.data(), std::min<std::size_t>(e.name.size(), 100));
        char groesse[12] = {};
        std::snprintf(groesse, sizeof groesse, "%011o", static_cast<unsigned>(e.inhalt.size()));
        const std::string feld = e.groesse.empty() ? std::string(groesse) : e.groesse;
        std::memcpy(kopf.data() + 124, feld.data(), std::min<std::size_t>(feld.size(), 12));
        kopf[156] = e.art;
        std::memcpy(kopf.data() + 257, "ustar", 5);
        tar += kopf + e.inhalt + std::string((512 - e.inhalt.size() % 512) % 512, '\0');
    }
    return tar + std::string(1024, '\0');
}

fs::path Gzip(const verskontor::test::TestOrdner& ordner, const std::string& daten,
              std::size_t abschneiden = 0) {
    const auto datei = ordner / "mods.d.tar.gz";
    gzFile aus = gzopen(datei.c_str(), "wb");
    gzwrite(aus, daten.data(), static_cast<unsigned>(daten.size()));
    gzclose(aus);
    if (abschneiden) fs::resize_file(datei, fs::file_size(datei) - abschneiden);
    return datei;
}

TEST(Katalogarchiv, JederFehlerWirdErkannt) {
    const Tareintrag conf{
        "mods.d/kjv.conf", '0', "[KJV]\nDataPath=./modules/texts/ztext/kjv/\n", {}};
    std::vector<Tareintrag> viele;
    for (std::size_t i = 0; i <= MeisteKatalogeintraege; ++i)
        viele.push_back({"mods.d/m" + std::to_string(i) + ".conf", '0', {}, {}});
    const struct {
        const char* fall;
        std::vector<Tareintrag> eintraege;
        std::size_t abschneiden;
        const char* grund; // nullptr: accepted
    } faelle[] = {
        {"Gut", {{"mods.d/", '5', {}, {}}, conf}, 0, nullptr},
        {"PunktVorne", {{"./mods.d/kjv.conf", '0', "x", {}}}, 0, nullptr},
        {"AlteArt", {{"mods.d/kjv.conf", '\0', "x", {}}}, 0, nullptr},
        {"Hinauf",
         {{"mods.d/../../kjv.conf", '0', "x", {}}},
         0,
         "das Archiv legt eine Datei außerhalb von mods.d/ ab: mods.d/../../kjv.conf"},
        {"Absolut",
         {{"/etc/kjv.conf", '0', "x", {}}},
         0,
         "das Archiv legt eine Datei außerhalb von mods.d/ ab: /etc/kjv.conf"},
        {"NebenModsD",
         {conf, {"modules/x", '0', "x", {}}},
         0,
         "das Archiv legt eine Datei außerhalb von mods.d/ ab: modules/x"},
        {"Verknuepfung",
         {{"mods.d/x.conf", '2', {}, {}}},
         0,
         "das Archiv enthält etwas anderes als Dateien und Ordner: mods.d/x.conf"},
        {"LangerNameTeil",
         {{"mods.d/x.conf", 'L', "lang", {}}},
         0,
         "das Archiv enthält etwas anderes als Dateien und Ordner: mods.d/x.conf"},
        {"NameOhneEnde",
         {{"mods.d/" + std::string(93, 'a'), '0', "x", {}}},
         0,
         "ein Name im Archiv ist nicht abgeschlossen"},
        {"GroesseKeinOktal",
         {{"mods.d/x.conf", '0', "x", "0000000009x"}},
         0,
         "das Archiv ist beschädigt oder abgeschnitten"},
        {"ZuGross",
         {{"mods.d/x.conf", '0', {}, "00400000001"}},
         0,
         "das Archiv ist entpackt größer als 64 MiB"},
        {"ZuViele", viele, 0, "das Archiv enthält mehr als 20000 Einträge"},
        {"Abgeschnitten", {conf, conf, conf}, 40, "das Archiv ist beschädigt oder abgeschnitten"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        verskontor::test::TestOrdner ordner;
        const auto grund = KatalogarchivPruefen(Gzip(ordner, Tar(f.eintraege), f.abschneiden));
        if (f.grund)
            EXPECT_EQ(grund.value_or("(angenommen)"), f.grund);
        else
            EXPECT_FALSE(grund) << *grund;
    }

    // Not gzip at all, and no file.
    verskontor::test::TestOrdner ordner;
    EXPECT_EQ(KatalogarchivPruefen(ordner.Datei("a.tar.gz", "kein Archiv")).value_or(""),
              "das Archiv ist beschädigt oder abgeschnitten");
    EXPECT_EQ(KatalogarchivPruefen(ordner / "fehlt.tar.gz").value_or(""),
              "das Archiv lässt sich nicht öffnen");
}

TEST(Datenpfad, NurEigeneOrdnerUnterModules) {
    const struct {
        const char* pfad;
        const char* grund; // beginning; nullptr: accepted
    } faelle[] = {
        {"./modules/texts/ztext/kjv/", nullptr},
        {"modules/texts/rawtext/kjv", nullptr},
        {"./modules/genbook/rawgenbook/buch/buch", nullptr},
        {"", "DataPath fehlt"},
        {"../../etc", "der Pfad zeigt aus dem SWORD-Ordner hinaus"},
        {"./modules/texts/ztext/../../../../etc/", "der Pfad zeigt aus dem SWORD-Ordner hinaus"},
        {"/etc/", "der Pfad ist absolut"},
        {"./modules/", "der Pfad liegt nicht in einem eigenen Ordner unter modules/"},
        {"./modules/texts/ztext/", "der Pfad liegt nicht in einem eigenen Ordner unter modules/"},
        {"./daten/texts/ztext/kjv/", "der Pfad liegt nicht in einem eigenen Ordner unter modules/"},
        {"./modules/texts/ztext/k jv/", "kein schlichter Name"},
        {"./modules/texts/ztext/.versteckt/", "kein schlichter Name"},
        {"./modules\\texts\\ztext\\kjv", "kein schlichter Name"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pfad);
        const auto grund = DatenpfadPruefen(f.pfad);
        if (f.grund)
            EXPECT_TRUE(grund && grund->starts_with(f.grund)) << grund.value_or("(angenommen)");
        else
            EXPECT_FALSE(grund) << *grund;
    }
    EXPECT_TRUE(SchlichterName("engKJV2006eb"));
    EXPECT_TRUE(SchlichterName("kjv.conf"));
    for (const char* name : {"", ".", "..", "a..b", ".conf", "a/b", "a b", "ä", "-a"})
        EXPECT_FALSE(SchlichterName(name)) << name;
}

TEST(Adresse, WirdGelesenUndGeprueft) {
    const struct {
        const char* url;
        const char* art;
        const char* server;
        const char* ordner;
        const char* text; // nullptr: refused
    } faelle[] = {
        {"https://www.example.org/sword/raw/", "HTTPS", "www.example.org", "/sword/raw",
         "https://www.example.org/sword/raw/"},
        {"HTTP://127.0.0.1:8080", "HTTP", "127.0.0.1:8080", "", "http://127.0.0.1:8080/"},
        {"ftp://ftp.example.org/pub/sword", "FTP", "ftp.example.org", "/pub/sword",
         "ftp://ftp.example.org/pub/sword/"},
        {"/srv/sword/", "", "", "/srv/sword", "/srv/sword"},
        {"file:///srv/sword", "", "", "/srv/sword", "/srv/sword"},
        {"gopher://example.org/", nullptr, nullptr, nullptr, nullptr},
        {"https://[::1]:8443/s", "HTTPS", "[::1]:8443", "/s", "https://[::1]:8443/s/"},
        {"https://", nullptr, nullptr, nullptr, nullptr},
        {"http://127.0.0.1:/", nullptr, nullptr, nullptr, nullptr},
        {"http://example.org:80a/", nullptr, nullptr, nullptr, nullptr},
        {"http://[::1/", nullptr, nullptr, nullptr, nullptr},
        {"https://nutzer:kennwort@example.org/", nullptr, nullptr, nullptr, nullptr},
        {"https://example.org/a|b", nullptr, nullptr, nullptr, nullptr},
        {"https://example.org/../x", nullptr, nullptr, nullptr, nullptr},
        {"https://exa mple.org/", nullptr, nullptr, nullptr, nullptr},
        {"sword", nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.url);
        const auto adresse = AdresseLesen(f.url);
        if (!f.text) {
            EXPECT_FALSE(adresse);
            continue;
        }
        ASSERT_TRUE(adresse) << adresse.Grund();
        EXPECT_EQ(adresse.Wert().art, f.art);
        EXPECT_EQ(adresse.Wert().server, f.server);
        EXPECT_EQ(adresse.Wert().ordner, f.ordner);
        EXPECT_EQ(AdresseText(adresse.Wert()), f.text);
        EXPECT_TRUE(SchlichterName(KennungFuer(adresse.Wert()))) << KennungFuer(adresse.Wert());
    }
    // The same address, the same folder; another address, another.
    EXPECT_EQ(KennungFuer(AdresseLesen("http://a.example/x").Wert()),
              KennungFuer(AdresseLesen("http://a.example/x/").Wert()));
    EXPECT_NE(KennungFuer(AdresseLesen("http://a.example/x").Wert()),
              KennungFuer(AdresseLesen("http://a.example/y").Wert()));
}

TEST(Quellenliste, SchluesselWerdenOrdnernamen) {
    EXPECT_FALSE(QuellenlistePruefen("[Repos]\nCrossWire=FTPSource=CrossWire|ftp.example.org|/pub\n"
                                     "# Kommentar\n[Anderes]\n../x=egal\n"));
    EXPECT_EQ(QuellenlistePruefen("[Repos]\n../../x=FTPSource=X|h|/d\n").value_or(""),
              "die Liste nennt eine Quelle mit ungültigem Schlüssel: ../../x");
}

} // namespace
} // namespace verskontor::import
