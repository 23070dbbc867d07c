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

} // namespace

TEST(Browser, VersmarkeSpringtZumAngesprungenenVers) {
    const fs::path gebaut = fs::path(VERSKONTOR_PROGRAMMORDNER) / "System";
    if (!fs::exists(Chromium)) GTEST_SKIP() << "kein " << Chromium;
    if (!fs::exists(gebaut / "Bilder" / "mark140.gif"))
        GTEST_SKIP() << "keine bereitgestellten Bilder in " << gebaut;

    test::TestOrdner ordner;
    const auto programm = ordner / "programm";
    const auto daten = ordner / "daten";
    fs::create_directories(programm / "System" / "Bibeln");
    fs::create_directories(daten);
    for (const char* teil : {"Seiten", "Bilder"})
        fs::copy(gebaut / teil, programm / "System" / teil, fs::copy_options::recursive);
    fs::remove(programm / "System" / "Seiten" / "atntOptions2.dat");
    fs::remove(programm / "System" / "Seiten" / "atntOptions.dat");
    test::TestbibelSchreiben(programm / "System" / "Bibeln", test::TestbibelKopf("kw"),
                             test::TestbibelStandardtext);

    // "z.B.: Blau": verse mark Blue (95) on White (9).
    const auto aus = ordner / "stdout.txt";
    ASSERT_EQ(Ausfuehren(Gequotet(VERSKONTOR_CLI) + " --programm " + Gequotet(programm.string()) +
                         " --daten " + Gequotet(daten.string()) +
                         " erstellen kw --einstellung 'z.B.: Blau' >" + Gequotet(aus.string()) +
                         " 2>/dev/null"),
              0);
    auto site = dateien::Lesen(aus).value_or("");
    ASSERT_FALSE(site.empty());
    site.pop_back(); // the line end
    const auto seite = fs::path(site) / "matt2.html";
    ASSERT_TRUE(dateien::IstNormaleDatei(seite));

    const auto dom = ordner / "dom.html";
    const auto profil = ordner / "chromium";
    const std::string befehl =
        "HOME=" + Gequotet(ordner.Pfad().string()) + " timeout 120 " + Chromium +
        " --headless --no-sandbox --disable-gpu --disable-background-networking"
        " --disable-component-update --disable-sync --no-first-run --user-data-dir=" +
        Gequotet(profil.string()) + " --virtual-time-budget=2000 --dump-dom " +
        Gequotet("file://" + seite.string() + "#12") + " >" + Gequotet(dom.string()) +
        " 2>/dev/null";
    ASSERT_EQ(Ausfuehren(befehl), 0);
    const auto text = dateien::Lesen(dom).value_or("");
    ASSERT_NE(text.find("vers12"), std::string::npos) << "DOM ohne Versbilder";

    EXPECT_EQ(BildQuelle(text, "vers12"), "xmark095ein.gif");
    EXPECT_EQ(BildQuelle(text, "vers11"), "xmark009aus.gif");
    EXPECT_EQ(BildQuelle(text, "vers13"), "xmark009aus.gif");
}
