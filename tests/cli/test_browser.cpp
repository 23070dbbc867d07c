// Created sites in a real browser. The sites are made by verskontor-cli from the staged
// installed files; headless Chromium dumps a page's DOM after its scripts have run.
// - Following "matt2.html#12" moves the verse-mark dot to verse 12.
// - A site of a translation declared UTF-8 (Greek, Hebrew) shows its letters.
// - With the site option "mobil", at a layout 360 px wide (a phone) the chapter page and the
//   overview do not overflow sideways, and the dot stands on the row of its verse number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../core/testbibel.h"
#include "../core/testordner.h"
#include "dateien.h"
#include "kanon.h"
#include "prozess.h"
#include "utf8.h"

namespace fs = std::filesystem;
using namespace verskontor;
using test::Ausfuehren;
using test::Gequotet;

namespace {

constexpr const char* Chromium = "/usr/bin/chromium";
const fs::path Gebaut = fs::path(VERSKONTOR_PROGRAMMORDNER) / "System";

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

// A program folder with the staged templates and images and the test Bible "kw".
class Browser : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Chromium)) GTEST_SKIP() << "kein " << Chromium;
        if (!fs::exists(Gebaut / "Bilder" / "mark140.gif"))
            GTEST_SKIP() << "keine bereitgestellten Bilder in " << Gebaut;
        fs::create_directories(programm_ / "System" / "Bibeln");
        for (const char* teil : {"Seiten", "Bilder"})
            fs::copy(Gebaut / teil, programm_ / "System" / teil, fs::copy_options::recursive);
        for (const char* name : {"atntOptions2.dat", "atntOptions.dat", "temp.html"})
            fs::remove(programm_ / "System" / "Seiten" / name);
    }

    void BibelSchreiben(const std::function<std::string(int)>& text) {
        test::TestbibelSchreiben(programm_ / "System" / "Bibeln", test::TestbibelKopf("kw"), text);
    }

    // Runs "erstellen kw" (or another Kuerzel) with the arguments in a data folder of its
    // own; the site folder.
    fs::path SiteErstellen(const std::string& daten, const std::string& argumente,
                           const std::string& kuerzel = "kw") {
        const auto aus = ordner_ / "stdout.txt";
        const int status =
            Ausfuehren(test::EigenerBenutzerspeicher(ordner_.Pfad()) + Gequotet(VERSKONTOR_CLI) +
                       " --programm " + Gequotet(programm_.string()) + " --daten " +
                       Gequotet((ordner_ / daten).string()) + " erstellen " + Gequotet(kuerzel) +
                       " " + argumente + " >" + Gequotet(aus.string()) + " 2>/dev/null");
        EXPECT_EQ(status, 0) << argumente;
        auto site = dateien::Lesen(aus).value_or("");
        if (!site.empty()) site.pop_back(); // the line end
        return site;
    }

    // The DOM of the page at `url` once its scripts have run for `millisekunden`.
    std::string Dom(const std::string& url, int millisekunden = 2000) {
        const auto dom = ordner_ / "dom.html";
        fs::remove(dom);
        const std::string befehl =
            "HOME=" + Gequotet(ordner_.Pfad().string()) + " timeout 120 " + Chromium +
            " --headless --no-sandbox --disable-gpu --disable-quic --disable-background-networking"
            " --disable-component-update --disable-sync --no-first-run"
            " --allow-file-access-from-files --user-data-dir=" +
            Gequotet((ordner_ / "chromium").string()) +
            " --virtual-time-budget=" + std::to_string(millisekunden) + " --dump-dom " +
            Gequotet(url) + " >" + Gequotet(dom.string()) + " 2>/dev/null";
        EXPECT_EQ(Ausfuehren(befehl), 0) << url;
        return dateien::Lesen(dom).value_or("");
    }

    test::TestOrdner ordner_;
    fs::path programm_ = ordner_ / "programm";
};

// Pages laid out 360 px wide: a headless window is at least 500 px wide, so each page goes
// in turn into an iframe of that width. The outer page reads the frame's layout (a file://
// page may read another with --allow-file-access-from-files) and writes one line a page
// into <pre id="messung">, of "name=wert" words. Its fragment holds the pages' addresses,
// each encoded, joined by "|".
constexpr const char* Messseite = R"(<html><body style="margin:0">
<iframe id="seite" width="360" height="640" style="border:0"></iframe>
<pre id="messung"></pre>
<script>
var rahmen = document.getElementById('seite');
var seiten = location.hash.substr(1).split('|').map(decodeURIComponent), zeilen = [];
function messen() {
  var d = rahmen.contentDocument, wurzel = d.documentElement;
  var m = ['rahmen=' + rahmen.clientWidth, 'breite=' + wurzel.clientWidth,
           'scrollbreite=' + wurzel.scrollWidth];
  var bild = d.images['vers12'];
  if (bild) {
    // The verse number is the text right before its dot: "12 ".
    var nummer = d.createRange();
    nummer.selectNodeContents(bild.previousSibling);
    var n = nummer.getBoundingClientRect(), b = bild.getBoundingClientRect();
    var mitte = (b.top + b.bottom) / 2;
    m.push('bild=' + bild.src.split('/').pop(),
           'nebenDerNummer=' + (mitte > n.top && mitte < n.bottom && b.left >= n.right - 1),
           'nummer=' + [n.left, n.top, n.right, n.bottom].map(Math.round),
           'punkt=' + [b.left, b.top, b.right, b.bottom].map(Math.round));
  }
  zeilen.push(' ' + m.join(' ') + ' ');
  document.getElementById('messung').textContent = zeilen.join('\n');
  if (zeilen.length < seiten.length) rahmen.src = seiten[zeilen.length];
}
// The verse-mark script moves the dot within 150 ms of a page's start.
rahmen.onload = function() { setTimeout(messen, 500); };
rahmen.src = seiten[0];
</script></body></html>)";

// One line of measurement words for each page, laid out 360 px wide.
std::vector<std::string> Messen(const std::string& dom) {
    auto anfang = dom.find("<pre id=\"messung\">");
    if (anfang == std::string::npos) return {};
    anfang += 18;
    std::vector<std::string> zeilen;
    const std::string text = dom.substr(anfang, dom.find("</pre>", anfang) - anfang);
    for (std::size_t von = 0; von <= text.size();) {
        const auto bis = std::min(text.find('\n', von), text.size());
        zeilen.push_back(text.substr(von, bis - von));
        von = bis + 1;
    }
    return zeilen;
}

int Wert(const std::string& messung, const std::string& name) {
    auto p = messung.find(" " + name + "=");
    return p == std::string::npos ? -1 : std::atoi(messung.c_str() + p + name.size() + 2);
}

// An address for the fragment of the measuring page: "%", blanks, "|" and "#" encoded (an
// address may carry its own fragment).
std::string Kodiert(const std::string& adresse) {
    std::string ergebnis;
    for (char c : adresse) {
        if (c == '%')
            ergebnis += "%25";
        else if (c == ' ')
            ergebnis += "%20";
        else if (c == '#')
            ergebnis += "%23";
        else if (c == '|')
            ergebnis += "%7C";
        else
            ergebnis += c;
    }
    return ergebnis;
}

} // namespace

TEST_F(Browser, VersmarkeSpringtZumAngesprungenenVers) {
    BibelSchreiben(test::TestbibelStandardtext);
    // "z.B.: Blau": verse mark Blue (95) on White (9).
    const fs::path site = SiteErstellen("daten", "--einstellung 'z.B.: Blau'");
    const auto seite = site / "matt2.html";
    ASSERT_TRUE(dateien::IstNormaleDatei(seite));

    const auto text = Dom("file://" + seite.string() + "#12");
    ASSERT_NE(text.find("vers12"), std::string::npos) << "DOM ohne Versbilder";

    EXPECT_EQ(BildQuelle(text, "vers12"), "xmark095ein.gif");
    EXPECT_EQ(BildQuelle(text, "vers11"), "xmark009aus.gif");
    EXPECT_EQ(BildQuelle(text, "vers13"), "xmark009aus.gif");
}

TEST_F(Browser, SchmalerBildschirmMitMobil) {
    // Verses long enough that a narrow table squeezes the column of the verse numbers.
    BibelSchreiben([](int kapitelnummer) {
        std::string text;
        for (int v = 1; v <= kanon::VersAnzahl(kapitelnummer); ++v) {
            if (v > 1) text += "\r\n";
            text += "*" + std::to_string(v) + " Vers " + std::to_string(v) +
                    " erz\xE4hlt, was geschah, mit so vielen Worten, dass die Zeile auch auf einem "
                    "breiten Bildschirm umbricht und die Spalte daneben schmal wird.#";
        }
        return text;
    });
    const auto messseite = ordner_.Datei("messen.html", Messseite);
    // Each site's chapter page, its overview, and the chapter page at "#12".
    auto messen = [&](const fs::path& site) {
        std::string fragment;
        for (const std::string seite : {"matt2.html", "uebersicht.html", "matt2.html#12"})
            fragment +=
                (fragment.empty() ? "" : "|") + Kodiert("file://" + (site / seite).string());
        auto zeilen = Messen(Dom("file://" + messseite.string() + "#" + fragment, 5000));
        zeilen.resize(3, "(nicht gemessen)");
        return zeilen;
    };

    // "z.B.: Zeitung": large Times; "z.B.: Beige": Arial in the smaller size.
    for (const char* einstellung : {"Zeitung", "Beige"}) {
        const fs::path site = SiteErstellen(
            einstellung, "--mobil --einstellung " + Gequotet("z.B.: " + std::string(einstellung)));
        const auto m = messen(site);
        for (const auto& seite : {m[0], m[1]}) {
            ASSERT_GT(Wert(seite, "breite"), 300) << einstellung << ":" << seite;
            EXPECT_LE(Wert(seite, "rahmen"), 360) << einstellung << ":" << seite;
            EXPECT_LE(Wert(seite, "scrollbreite"), Wert(seite, "breite"))
                << einstellung << ":" << seite;
        }
        EXPECT_NE(m[2].find(" bild=xmark"), std::string::npos) << m[2];
        EXPECT_NE(m[2].find("ein.gif "), std::string::npos) << "Punkt nicht gesetzt:" << m[2];
        EXPECT_NE(m[2].find(" nebenDerNummer=true "), std::string::npos)
            << einstellung << ":" << m[2];
    }

    // Without the option the same pages show both faults, so the measurement sees them.
    const auto ohne = messen(SiteErstellen("ohne", "--ohne-mobil --einstellung 'z.B.: Beige'"));
    EXPECT_GT(Wert(ohne[1], "scrollbreite"), 360) << ohne[1];
    EXPECT_NE(ohne[2].find(" nebenDerNummer=false "), std::string::npos) << ohne[2];
}

// Greek and Hebrew translations in the user's folder: the browser shows their letters as
// the same code points, the program's own words (a book name with an umlaut) still right,
// and the overview's Info text from its character references.
TEST_F(Browser, Utf8SiteZeigtDieBuchstabenDerUebersetzung) {
    const auto eigene = ordner_ / "daten" / "Vellmor" / "Verskontor" / "Bibeln";
    for (const auto& bibel : {test::GriechischeTestbibel(), test::HebraeischeTestbibel()}) {
        test::TestbibelSchreiben(eigene, bibel.kopf,
                                 [&](int n) { return test::SchrifttestText(bibel, n); });
        const fs::path site = SiteErstellen("daten", "", bibel.kopf.Kuerzel);
        ASSERT_FALSE(site.empty()) << bibel.kopf.Kuerzel;

        const auto seite = Dom("file://" + (site / "matt2.html").string());
        EXPECT_NE(
            seite.find("<title>Bibel " + Utf8Gross(bibel.kopf.Kuerzel) + " Matthäus 2</title>"),
            std::string::npos)
            << seite.substr(0, 600);
        EXPECT_NE(seite.find("<b>Matthäus 2</b>"), std::string::npos);
        EXPECT_NE(seite.find("<b>" + bibel.ueberschrift + "</b>"), std::string::npos);
        EXPECT_NE(seite.find(bibel.vers1), std::string::npos);
        EXPECT_NE(seite.find("<i>" + bibel.kursiv + "</i> " + bibel.wort + " 3"),
                  std::string::npos);

        const auto uebersicht = Dom("file://" + (site / "uebersicht.html").string());
        EXPECT_NE(uebersicht.find(bibel.kopf.Info1), std::string::npos) << bibel.kopf.Kuerzel;
        EXPECT_EQ(uebersicht.find("&amp;#"), std::string::npos);
    }
}
