// A created site in a real browser: following "matt2.html#12" must move the verse-mark
// dot to verse 12. The site is made by verskontor-cli from the staged installed files;
// headless Chromium dumps the page's DOM after its scripts have run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../core/testbibel.h"
#include "../core/testordner.h"
#include "dateien.h"
#include "prozess.h"
#include "utf8.h"

namespace fs = std::filesystem;
using namespace verskontor;
using test::Ausfuehren;
using test::Gequotet;

namespace {

constexpr const char* Chromium = "/usr/bin/chromium";

// The src attribute of the <img> element whose name is `name`, as the DOM holds it.
std::string BildQuelle(const std::string& dom, const std::string& name) {
    auto p = dom.find("name=\"" + name + "\"");
    if (p == std::string::npos) return "(kein Bild " + name + ")";
    auto anfang = dom.rfind("<img", p);
    auto ende = dom.find('>', p);
    if (anfang == std::string::npos || ende == std::string::npos) return "(kein img)";
    auto tag = dom.substr(anfang, ende - anfang);
    auto src = tag.find("src=\"");
    if (src == std::string::npos) return "(kein src)";
    src += 5;
    return tag.substr(src, tag.find('"', src) - src);
}

// A program folder with the staged templates and images, and an empty data folder. Empty
// when the staged files or Chromium are missing (the test is then skipped).
struct Arbeitsordner {
    test::TestOrdner ordner;
    fs::path programm = ordner / "programm";
    fs::path daten = ordner / "daten";
};

std::string NichtBereit() {
    const fs::path gebaut = fs::path(VERSKONTOR_PROGRAMMORDNER) / "System";
    if (!fs::exists(Chromium)) return std::string("kein ") + Chromium;
    if (!fs::exists(gebaut / "Bilder" / "mark140.gif"))
        return "keine bereitgestellten Bilder in " + gebaut.string();
    return {};
}

void Einrichten(const Arbeitsordner& a) {
    const fs::path gebaut = fs::path(VERSKONTOR_PROGRAMMORDNER) / "System";
    fs::create_directories(a.programm / "System" / "Bibeln");
    fs::create_directories(a.daten);
    for (const char* teil : {"Seiten", "Bilder"})
        fs::copy(gebaut / teil, a.programm / "System" / teil, fs::copy_options::recursive);
    fs::remove(a.programm / "System" / "Seiten" / "atntOptions2.dat");
    fs::remove(a.programm / "System" / "Seiten" / "atntOptions.dat");
}

// verskontor-cli erstellen KUERZEL with further arguments; the site folder, or empty.
fs::path SiteErstellen(const Arbeitsordner& a, const std::string& argumente) {
    const auto aus = a.ordner / "stdout.txt";
    if (Ausfuehren(Gequotet(VERSKONTOR_CLI) + " --programm " + Gequotet(a.programm.string()) +
                   " --daten " + Gequotet(a.daten.string()) + " erstellen " + argumente + " >" +
                   Gequotet(aus.string()) + " 2>/dev/null") != 0)
        return {};
    auto site = dateien::Lesen(aus).value_or("");
    if (!site.empty()) site.pop_back(); // the line end
    return site;
}

// The page's DOM after its scripts have run, as headless Chromium serialises it (UTF-8).
std::string Dom(const Arbeitsordner& a, const std::string& url) {
    const auto dom = a.ordner / "dom.html";
    const auto profil = a.ordner / "chromium";
    const std::string befehl =
        "HOME=" + Gequotet(a.ordner.Pfad().string()) + " timeout 120 " + Chromium +
        " --headless --no-sandbox --disable-gpu --disable-background-networking"
        " --disable-component-update --disable-sync --no-first-run --user-data-dir=" +
        Gequotet(profil.string()) + " --virtual-time-budget=2000 --dump-dom " + Gequotet(url) +
        " >" + Gequotet(dom.string()) + " 2>/dev/null";
    EXPECT_EQ(Ausfuehren(befehl), 0) << url;
    return dateien::Lesen(dom).value_or("");
}

} // namespace

TEST(Browser, VersmarkeSpringtZumAngesprungenenVers) {
    if (auto grund = NichtBereit(); !grund.empty()) GTEST_SKIP() << grund;
    Arbeitsordner a;
    Einrichten(a);
    test::TestbibelSchreiben(a.programm / "System" / "Bibeln", test::TestbibelKopf("kw"),
                             test::TestbibelStandardtext);

    // "z.B.: Blau": verse mark Blue (95) on White (9).
    const auto site = SiteErstellen(a, "kw --einstellung 'z.B.: Blau'");
    ASSERT_FALSE(site.empty());
    const auto seite = site / "matt2.html";
    ASSERT_TRUE(dateien::IstNormaleDatei(seite));

    const auto text = Dom(a, "file://" + seite.string() + "#12");
    ASSERT_NE(text.find("vers12"), std::string::npos) << "DOM ohne Versbilder";

    EXPECT_EQ(BildQuelle(text, "vers12"), "xmark095ein.gif");
    EXPECT_EQ(BildQuelle(text, "vers11"), "xmark009aus.gif");
    EXPECT_EQ(BildQuelle(text, "vers13"), "xmark009aus.gif");
}

// Greek and Hebrew translations in the user's folder: the browser shows their letters as
// the same code points, the program's own words (a book name with an umlaut) still right,
// and the overview's Info text from its character references.
TEST(Browser, Utf8SiteZeigtDieBuchstabenDerUebersetzung) {
    if (auto grund = NichtBereit(); !grund.empty()) GTEST_SKIP() << grund;
    Arbeitsordner a;
    Einrichten(a);
    const auto eigene = a.daten / "Vellmor" / "Verskontor" / "Bibeln";
    for (const auto& bibel : {test::GriechischeTestbibel(), test::HebraeischeTestbibel()}) {
        test::TestbibelSchreiben(eigene, bibel.kopf,
                                 [&](int n) { return test::SchrifttestText(bibel, n); });
        const auto site = SiteErstellen(a, Gequotet(bibel.kopf.Kuerzel));
        ASSERT_FALSE(site.empty()) << bibel.kopf.Kuerzel;

        const auto seite = Dom(a, "file://" + (site / "matt2.html").string());
        EXPECT_NE(
            seite.find("<title>Bibel " + Utf8Gross(bibel.kopf.Kuerzel) + " Matthäus 2</title>"),
            std::string::npos)
            << seite.substr(0, 600);
        EXPECT_NE(seite.find("<b>Matthäus 2</b>"), std::string::npos);
        EXPECT_NE(seite.find("<b>" + bibel.ueberschrift + "</b>"), std::string::npos);
        EXPECT_NE(seite.find(bibel.vers1), std::string::npos);
        EXPECT_NE(seite.find("<i>" + bibel.kursiv + "</i> " + bibel.wort + " 3"),
                  std::string::npos);

        const auto uebersicht = Dom(a, "file://" + (site / "uebersicht.html").string());
        EXPECT_NE(uebersicht.find(bibel.kopf.Info1), std::string::npos) << bibel.kopf.Kuerzel;
        EXPECT_EQ(uebersicht.find("&amp;#"), std::string::npos);
    }
}
