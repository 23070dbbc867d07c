// Created sites in a real browser. The sites are made by verskontor-cli from the staged
// installed files; headless Chromium dumps a page's DOM after its scripts have run.
// - Following "matt2.html#12" moves the verse-mark dot to verse 12.
// - A site of a translation declared UTF-8 (Greek, Hebrew) shows its letters.
// - With the site option "mobil", at a layout 360 px wide (a phone) the chapter page and the
//   overview do not overflow sideways, and the dot stands on the row of its verse number.
// - With the site option "Suchseite", queries through the address of suche.html find what
//   they should, link to existing pages and anchors, and show markup as text; the search
//   page's script folds text as the index writer does. References lead to their place,
//   results are ranked or in the order of the Bible, word forms are found together (a
//   whole KJV and German fixtures); the page works with the keyboard alone, from the disk
//   and over HTTP, and names its parts for screen readers.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../core/testbibel.h"
#include "../core/testordner.h"
#include "../generate/faltfaelle.h"
#include "../haerten/htmlverweise.h"
#include "bibeldatei.h"
#include "dateien.h"
#include "faltung.h"
#include "kanon.h"
#include "prozess.h"
#include "suchindex.h"
#include "text.h"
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

// The layout of a chapter page's verse 1 and of its navigation, read in a frame 800 px wide:
// where the verse number stands beside its text, how the text is aligned in its cell, the
// language and direction the text has, and the direction of the German labels.
constexpr const char* Richtungsseite = R"(<html><body style="margin:0">
<iframe id="seite" width="800" height="600" style="border:0"></iframe>
<pre id="messung"></pre>
<script>
var rahmen = document.getElementById('seite');
rahmen.onload = function() {
  var d = rahmen.contentDocument, w = rahmen.contentWindow;
  var bild = d.images['vers1'], m = [];
  var nummer = bild.closest('td'), text = nummer.parentNode.cells[1];
  var schrift = text.querySelector('font'), bereich = d.createRange();
  bereich.selectNodeContents(schrift);
  var t = bereich.getBoundingClientRect(), n = nummer.getBoundingClientRect();
  var z = text.getBoundingClientRect(), sprache = text.closest('[lang]');
  m.push('nummerRechts=' + (n.left >= t.right - 1),
         'rechtsbuendig=' + (z.right - t.right <= 2 && t.left - z.left > 20),
         'sprache=' + (sprache ? sprache.lang : '-'),
         'richtung=' + w.getComputedStyle(schrift).direction,
         'navigation=' + w.getComputedStyle(d.querySelector('div[align=left]')).direction,
         'kapitel=' + w.getComputedStyle(d.images['vers1'].closest('table').parentNode
                                          .closest('table').querySelector('b')).direction);
  document.getElementById('messung').textContent = ' ' + m.join(' ') + ' ';
};
rahmen.src = decodeURIComponent(location.hash.substr(1));
</script></body></html>)";

// Hebrew and Arabic data files that name their language: the verses run right to left,
// aligned right, the verse number on the right of its text; the page declares the language
// for the text; navigation and German labels stay left to right. A Greek file that names
// its language gets the declaration without a change of direction.
TEST_F(Browser, RechtsNachLinksLaufendeSchriften) {
    const auto eigene = ordner_ / "daten" / "Vellmor" / "Verskontor" / "Bibeln";
    auto hebraeisch = test::HebraeischeTestbibel();
    hebraeisch.kopf.Zusatzangabe = "Zeichensatz=UTF-8|Sprache=he";
    auto arabisch = hebraeisch;
    arabisch.kopf.Kuerzel = "arab";
    arabisch.kopf.Dateiname = "BibleForHtmlArab.dat";
    arabisch.kopf.Zusatzangabe = "Zeichensatz=UTF-8|Sprache=ar";
    arabisch.ueberschrift = "الخليقة";
    arabisch.vers1 = "فِي الْبَدْءِ خَلَقَ اللهُ السَّمَاوَاتِ وَالأَرْضَ";
    arabisch.kursiv = "اللهُ";
    arabisch.wort = "كلمة";
    auto griechisch = test::GriechischeTestbibel();
    griechisch.kopf.Zusatzangabe = "Zeichensatz=UTF-8|Sprache=grc";
    const auto messseite = ordner_.Datei("richtung.html", Richtungsseite);
    const struct {
        test::Schrifttestbibel bibel;
        const char* messung;
    } faelle[] = {
        {hebraeisch, " nummerRechts=true rechtsbuendig=true sprache=he richtung=rtl "
                     "navigation=ltr kapitel=ltr "},
        {arabisch, " nummerRechts=true rechtsbuendig=true sprache=ar richtung=rtl "
                   "navigation=ltr kapitel=ltr "},
        {griechisch, " nummerRechts=false rechtsbuendig=false sprache=grc richtung=ltr "
                     "navigation=ltr kapitel=ltr "},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.bibel.kopf.Dateiname);
        test::TestbibelSchreiben(eigene, fall.bibel.kopf,
                                 [&](int n) { return test::SchrifttestText(fall.bibel, n); });
        const fs::path site = SiteErstellen("daten", "--suche", fall.bibel.kopf.Kuerzel);
        ASSERT_FALSE(site.empty());
        const auto dom = Dom("file://" + messseite.string() + "#" +
                                 Kodiert("file://" + (site / "matt2.html").string()),
                             3000);
        const auto messung = Messen(dom);
        ASSERT_EQ(messung.size(), 1u) << dom.substr(0, 2000);
        EXPECT_EQ(messung[0], fall.messung);
        // The search page hands the language and direction to its script.
        const auto suche = dateien::Lesen(site / "suche.html").value_or("");
        const std::string sprache = fall.bibel.kopf.Sprache();
        EXPECT_NE(suche.find("<div id=\"ergebnisse\" data-sprache=\"" + sprache + "\"" +
                             (sprache == "grc" ? " role=" : " data-richtung=\"rtl\" role=")),
                  std::string::npos);
        // A hit: its paragraph runs in the text's direction, the verse in its language.
        std::string abfrage;
        for (char c : fall.bibel.vers1.substr(0, fall.bibel.vers1.find(' '))) {
            char teil[4];
            std::snprintf(teil, sizeof teil, "%%%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            abfrage += teil;
        }
        const auto treffer = Dom("file://" + (site / "suche.html").string() + "?q=" + abfrage, 4000);
        const std::string absatz = sprache == "grc" ? "<p><a href=\"matt1.html#1\">" : "<p dir=\"rtl\"><a href=\"1mos1.html#1\">";
        const auto ergebnisse = treffer.find("<div id=\"ergebnisse\"");
        EXPECT_NE(treffer.find(absatz), std::string::npos)
            << treffer.substr(std::min(ergebnisse, treffer.size()), 600);
        EXPECT_NE(treffer.find("<br><span lang=\"" + sprache + "\">"), std::string::npos);
    }
}

namespace {

// What the search page shows in its results area, read from the dumped DOM.
struct Suchanzeige {
    std::string kopf; // the first paragraph: number of hits and the query
    struct Eintrag {
        std::string verweis, stelle, text; // text with the <b> marks of the hits
    };
    std::vector<Eintrag> treffer;
    std::vector<std::string> blaettern; // addresses of "zurück" and "weiter"
    std::string roh;
};

Suchanzeige SucheLesen(const std::string& dom) {
    Suchanzeige a;
    const auto anfang = dom.find("<div id=\"ergebnisse\"");
    if (anfang == std::string::npos) return a;
    a.roh = dom.substr(anfang, dom.find("</div>", anfang) - anfang);
    std::size_t p = 0;
    bool erster = true;
    while ((p = a.roh.find("<p>", p)) != std::string::npos) {
        const auto ende = a.roh.find("</p>", p);
        const std::string absatz = a.roh.substr(p + 3, ende - p - 3);
        p = ende;
        if (erster) {
            a.kopf = absatz;
            erster = false;
            continue;
        }
        const auto br = absatz.find("<br>");
        if (br == std::string::npos) {
            for (std::size_t h = 0; (h = absatz.find("href=\"", h)) != std::string::npos;) {
                h += 6;
                a.blaettern.push_back(absatz.substr(h, absatz.find('"', h) - h));
            }
            continue;
        }
        Suchanzeige::Eintrag e;
        const auto href = absatz.find("href=\"") + 6;
        e.verweis = absatz.substr(href, absatz.find('"', href) - href);
        const auto stelle = absatz.find('>', href) + 1;
        e.stelle = absatz.substr(stelle, absatz.find("</a>", stelle) - stelle);
        e.text = absatz.substr(br + 4);
        a.treffer.push_back(e);
    }
    return a;
}

std::vector<std::string> Stellen(const Suchanzeige& a) {
    std::vector<std::string> stellen;
    for (const auto& t : a.treffer) stellen.push_back(t.stelle);
    return stellen;
}

// The fixture Bible of the search: the standard verses ("Vers 3 von Kapitel 7."), and in a
// few chapters verses to find.
std::string Suchtext(int kapitelnummer) {
    if (kapitelnummer == 1) // 1.Mose 1
        return "*1 Am Anfang schuf Gott Himmel und Erde, und er sprach.# \r\n"
               "*2 /# \r\n"
               "*3 Und Gott sprach: Es werde Licht! Gr\xFC\xDF"
               "e an alle.# \r\n"
               "*4-6 Der Glaube und die Hoffnung.# \r\n"
               // A "/" joins verses in the markup, so no verse can hold "</script>"; the
               // query below does.
               "*7 Markup <img src=x onerror=\"document.title='gehackt'\"> "
               "<script>document.title='gehackt'<script> \"Zitat\" \\ Ende.# ";
    if (kapitelnummer == kanon::Kapitelnummer(43, 3)) // Johannes 3
        return "*16 Also hat Gott die Welt geliebt, damit alle, die glauben, leben.# ";
    if (kapitelnummer == kanon::Kapitelnummer(45, 1)) // Römer 1
        return "*17 Der Gerechte wird aus Glauben leben.# ";
    if (kapitelnummer == kanon::Kapitelnummer(19, 23)) // Psalm 23, with a heading
        return "\x06"
               "Der gute Hirte\x05 \r\n" +
               test::TestbibelStandardtext(kapitelnummer);
    return test::TestbibelStandardtext(kapitelnummer);
}

} // namespace

TEST_F(Browser, SucheUeberDieAdresse) {
    BibelSchreiben(Suchtext);
    const fs::path site = SiteErstellen("daten", "--suche");
    ASSERT_TRUE(dateien::IstNormaleDatei(site / "suche.html"));
    auto suchen = [&](const std::string& abfrage) {
        return SucheLesen(Dom("file://" + (site / "suche.html").string() + "?" + abfrage, 4000));
    };

    struct Fall {
        const char* name;
        std::string abfrage;
        std::string kopf;
        std::vector<std::string> stellen;
    };
    const Fall faelle[] = {
        {"ein Wort",
         "q=Gott",
         "3 Treffer für „Gott“",
         {"1.Mose 1,1", "1.Mose 1,2-3", "Johannes 3,16"}},
        {"Wortanfang",
         "q=glaub",
         "3 Treffer für „glaub“",
         {"1.Mose 1,4-6", "Johannes 3,16", "Römer 1,17"}},
        {"alle Wörter",
         "q=Gott+sprach",
         "2 Treffer für „Gott sprach“",
         {"1.Mose 1,1", "1.Mose 1,2-3"}},
        {"Wortfolge", "q=%22Gott%20sprach%22", "1 Treffer für „\"Gott sprach\"“", {"1.Mose 1,2-3"}},
        {"Umlaut gefaltet", "q=GRUSSE", "1 Treffer für „GRUSSE“", {"1.Mose 1,2-3"}},
        {"ein Buch", "q=Glaub&b=45", "1 Treffer für „Glaub“ in Römer", {"Römer 1,17"}},
        {"Neues Testament",
         "q=Glaub&b=nt",
         "2 Treffer für „Glaub“ im Neuen Testament",
         {"Johannes 3,16", "Römer 1,17"}},
        {"Altes Testament",
         "q=Glaub&b=at",
         "1 Treffer für „Glaub“ im Alten Testament",
         {"1.Mose 1,4-6"}},
        {"nichts", "q=Posaune", "Keine Treffer für „Posaune“", {}},
    };
    // In the order of the Bible, so that the places can be listed.
    for (const auto& f : faelle) {
        const auto a = suchen(f.abfrage + "&o=bibel");
        EXPECT_EQ(a.kopf, f.kopf) << f.name << "\n" << a.roh.substr(0, 800);
        EXPECT_EQ(Stellen(a), f.stellen) << f.name;
    }

    // The hits are marked, the umlaut of the cp1252 text arrives intact.
    auto a = suchen("q=grusse+licht");
    ASSERT_EQ(a.treffer.size(), 1u) << a.roh;
    EXPECT_EQ(a.treffer[0].text, "Und Gott sprach: Es werde <b>Licht</b>! <b>Grüße</b> an alle.");
    // A phrase marks its words where they stand in its order.
    a = suchen("q=%22Gott%20sprach%22+Licht");
    ASSERT_EQ(a.treffer.size(), 1u) << a.roh;
    EXPECT_EQ(a.treffer[0].text,
              "Und <b>Gott</b> <b>sprach</b>: Es werde <b>Licht</b>! Grüße an alle.");

    // Every result links to an existing page and an anchor in it that carries the verse
    // mark's image.
    std::set<std::string> verweise;
    for (const char* abfrage : {"q=Gott", "q=glaub", "q=Vers+3&b=19"})
        for (const auto& t : suchen(abfrage).treffer) verweise.insert(t.verweis);
    EXPECT_GT(verweise.size(), 10u);
    for (const auto& verweis : verweise) {
        const auto raute = verweis.find('#');
        ASSERT_NE(raute, std::string::npos) << verweis;
        const auto seite = dateien::Lesen(site / verweis.substr(0, raute));
        ASSERT_TRUE(seite) << verweis;
        const auto ziele = test::VerweiseLesen(*seite);
        EXPECT_TRUE(ziele.anker.contains(verweis.substr(raute + 1))) << verweis;
        EXPECT_TRUE(ziele.bildnamen.contains("vers" + verweis.substr(raute + 1))) << verweis;
    }

    // Markup in a verse and in the query shows as text and runs nothing.
    struct Markupfall {
        const char* abfrage;
        std::string kopf, text;
    };
    const Markupfall markup[] = {
        {"q=Markup", "1 Treffer für „Markup“",
         "<b>Markup</b> &lt;img src=x onerror=\"document.title='gehackt'\"&gt; "
         "&lt;script&gt;document.title='gehackt'&lt;script&gt; \"Zitat\" \\ Ende."},
        {"q=%3C%2Fscript%3E%3Cimg%20src%3Dx%20onerror%3D%22document.title%3D'gehackt'%22%3E+"
         "Markup",
         "1 Treffer für „&lt;/script&gt;&lt;img src=x onerror=\"document.title='gehackt'\"&gt; "
         "Markup“",
         "<b>Markup</b> &lt;<b>img</b> <b>src</b>=<b>x</b> <b>onerror</b>=\"<b>document</b>."
         "<b>title</b>='<b>gehackt</b>'\"&gt; &lt;<b>script</b>&gt;<b>document</b>.<b>title</b>='"
         "<b>gehackt</b>'&lt;<b>script</b>&gt; \"Zitat\" \\ Ende."},
    };
    for (const auto& f : markup) {
        const auto dom = Dom("file://" + (site / "suche.html").string() + "?" + f.abfrage, 4000);
        a = SucheLesen(dom);
        EXPECT_EQ(a.kopf, f.kopf) << f.abfrage;
        ASSERT_EQ(a.treffer.size(), 1u) << f.abfrage << a.roh;
        EXPECT_EQ(a.treffer[0].text, f.text) << f.abfrage;
        EXPECT_EQ(a.roh.find("<img"), std::string::npos) << f.abfrage;
        EXPECT_EQ(a.roh.find("<script"), std::string::npos) << f.abfrage;
        EXPECT_NE(dom.find("<title>Bibel KW Suche</title>"), std::string::npos) << f.abfrage;
        // The directory came with the page: the script did not need to load it again.
        const auto verzeichnis = dom.find("src=\"suche/index.js\"");
        EXPECT_NE(verzeichnis, std::string::npos);
        EXPECT_EQ(dom.find("src=\"suche/index.js\"", verzeichnis + 1), std::string::npos);
    }

    // Fifty to a page, "weiter" and "zurück" keep the query and the order in the address.
    a = suchen("q=vers&b=1&o=bibel");
    const int verse1Mose = [] {
        int n = 0;
        for (int k = 2; k <= kanon::KapitelAnzahl(1); ++k) n += kanon::VersAnzahl(k);
        return n;
    }();
    EXPECT_EQ(a.kopf,
              std::to_string(verse1Mose) + " Treffer für „vers“ in 1.Mose – Treffer 1 bis 50");
    EXPECT_EQ(a.treffer.size(), 50u);
    EXPECT_EQ(a.blaettern,
              std::vector<std::string>{"suche.html?q=vers&amp;b=1&amp;o=bibel&amp;s=2"});
    a = suchen("q=vers&b=1&o=bibel&s=2");
    EXPECT_EQ(a.kopf,
              std::to_string(verse1Mose) + " Treffer für „vers“ in 1.Mose – Treffer 51 bis 100");
    EXPECT_EQ(a.treffer.front().stelle, "1.Mose 4,2"); // chapters 2 and 3 have 49 verses
    EXPECT_EQ(a.blaettern,
              (std::vector<std::string>{"suche.html?q=vers&amp;b=1&amp;o=bibel",
                                        "suche.html?q=vers&amp;b=1&amp;o=bibel&amp;s=3"}));
    // By relevance the address carries no order.
    a = suchen("q=vers&b=1");
    EXPECT_EQ(a.blaettern, std::vector<std::string>{"suche.html?q=vers&amp;b=1&amp;s=2"});

    // A page number beyond the last shows the last page, one below 1 the first.
    const int seiten = (verse1Mose + 49) / 50;
    const std::string letzte = " – Treffer " + std::to_string((seiten - 1) * 50 + 1) + " bis " +
                               std::to_string(verse1Mose);
    const struct {
        const char* abfrage;
        std::string kopf;
        std::size_t treffer;
    } seitenfaelle[] = {
        {"q=vers&b=1&o=bibel&s=999",
         std::to_string(verse1Mose) + " Treffer für „vers“ in 1.Mose" + letzte,
         static_cast<std::size_t>(verse1Mose - (seiten - 1) * 50)},
        {"q=vers&b=1&s=-3",
         std::to_string(verse1Mose) + " Treffer für „vers“ in 1.Mose – Treffer 1 bis 50", 50},
        {"q=vers&b=1&s=0",
         std::to_string(verse1Mose) + " Treffer für „vers“ in 1.Mose – Treffer 1 bis 50", 50},
    };
    for (const auto& f : seitenfaelle) {
        a = suchen(f.abfrage);
        EXPECT_EQ(a.kopf, f.kopf) << f.abfrage << "\n" << a.roh.substr(0, 300);
        EXPECT_EQ(a.treffer.size(), f.treffer) << f.abfrage;
    }
}

// A query that is a reference leads to its place, offered as the first result with its text;
// beside other words it limits them to its chapter; headings are found and lead to the
// verse after them. English book names only for an English text.
TEST_F(Browser, SucheNachBibelstellen) {
    BibelSchreiben(Suchtext);
    const fs::path site = SiteErstellen("daten", "--suche");
    const std::string psalm = std::string(kanon::DateiKuerzel(19)) + "23.html";
    const std::string psalmVers1 =
        "Vers 1 von Kapitel " + std::to_string(kanon::Kapitelnummer(19, 23)) + ".";
    struct Fall {
        const char* abfrage;
        std::string kopf, stelle, verweis, text;
    };
    const Fall faelle[] = {
        {"q=Joh+3%2C16", "Bibelstelle für „Joh 3,16“", "Johannes 3,16", "joha3.html#16",
         "Also hat Gott die Welt geliebt, damit alle, die glauben, leben."},
        {"q=Johannes+3%3A16", "Bibelstelle für „Johannes 3:16“", "Johannes 3,16", "joha3.html#16",
         "Also hat Gott die Welt geliebt, damit alle, die glauben, leben."},
        {"q=Ps+23", "Bibelstelle für „Ps 23“", "Psalm 23", psalm, psalmVers1},
        {"q=1.+Mose+1%2C1", "Bibelstelle für „1. Mose 1,1“", "1.Mose 1,1", "1mos1.html#1",
         "Am Anfang schuf Gott Himmel und Erde, und er sprach."},
        {"q=1Mo+1%2C3", "Bibelstelle für „1Mo 1,3“", "1.Mose 1,3", "1mos1.html#2",
         "Und Gott sprach: Es werde Licht! Grüße an alle."},
        {"q=Psalm+23%2C1-3", "Bibelstelle für „Psalm 23,1-3“", "Psalm 23,1-3", psalm + "#1",
         psalmVers1 + " Vers 2 von Kapitel " + std::to_string(kanon::Kapitelnummer(19, 23)) +
             ". Vers 3 von Kapitel " + std::to_string(kanon::Kapitelnummer(19, 23)) + "."},
        {"q=Joh", "Bibelstelle für „Joh“", "Johannes 1", "joha1.html",
         "Vers 1 von Kapitel " + std::to_string(kanon::Kapitelnummer(43, 1)) + "."},
        {"q=Joh+3+leben", "1 Treffer für „Joh 3 leben“", "Johannes 3,16", "joha3.html#16",
         "Also hat Gott die Welt geliebt, damit alle, die glauben, <b>leben</b>."},
        {"q=Hirte", "1 Treffer für „Hirte“", "Psalm 23", psalm + "#1", "Der gute <b>Hirte</b>"},
    };
    for (const auto& f : faelle) {
        const auto a =
            SucheLesen(Dom("file://" + (site / "suche.html").string() + "?" + f.abfrage, 4000));
        EXPECT_EQ(a.kopf, f.kopf) << f.abfrage << "\n" << a.roh.substr(0, 600);
        ASSERT_FALSE(a.treffer.empty()) << f.abfrage;
        EXPECT_EQ(a.treffer[0].stelle, f.stelle) << f.abfrage;
        EXPECT_EQ(a.treffer[0].verweis, f.verweis) << f.abfrage;
        EXPECT_EQ(a.treffer[0].text, f.text) << f.abfrage;
    }
    // "Leben" beside Römer 1 is searched there only; "Joh 3" and a chapter that the book
    // does not have are no reference beside words.
    auto a =
        SucheLesen(Dom("file://" + (site / "suche.html").string() + "?q=R%C3%B6m+1+leben", 4000));
    EXPECT_EQ(Stellen(a), std::vector<std::string>{"Römer 1,17"}) << a.roh.substr(0, 600);
    a = SucheLesen(Dom("file://" + (site / "suche.html").string() + "?q=John+3%3A16", 4000));
    EXPECT_EQ(a.kopf, "Keine Treffer für „John 3:16“") << a.roh.substr(0, 600);
    a = SucheLesen(Dom("file://" + (site / "suche.html").string() + "?q=Joh+99", 4000));
    EXPECT_EQ(a.kopf, "Keine Treffer für „Joh 99“") << a.roh.substr(0, 600);
}

// The whole King James Version (imported from Debian's bibledit-data by the command line),
// declared English: references in German and English names, ranking by relevance and the
// order of the Bible.
class GanzeKjv : public Browser {
protected:
    void SetUp() override {
        Browser::SetUp();
        if (IsSkipped()) return;
        constexpr const char* Quelle = "/usr/share/bibledit/sources/kjv.xml";
        if (!fs::exists(Quelle)) GTEST_SKIP() << Quelle << " fehlt (bibledit-data)";
        const auto eingelesen = ordner_ / "BibleForHtmlEingelesen.dat";
        ASSERT_EQ(Ausfuehren(Gequotet(VERSKONTOR_CLI) + " --daten " +
                             Gequotet((ordner_ / "import").string()) + " importieren osis " +
                             Quelle + " --kuerzel kjv -o " + Gequotet(eingelesen.string()) +
                             " >/dev/null 2>&1"),
                  0);
        const auto bytes = dateien::Lesen(eingelesen).value_or("");
        auto kopf = BibeltextdatenLesen(bytes);
        ASSERT_TRUE(kopf);
        kopf->Zusatzangabe = ZusatzangabeBilden(kopf->Textzeichensatz(), "en");
        kopf->Dateiname = "BibleForHtmlkjv.dat";
        test::TestbibelSchreiben(programm_ / "System" / "Bibeln", *kopf,
                                 [&bytes](int n) { return KapiteltextAusDaten(bytes, n); });
        site_ = SiteErstellen("daten", "--suche", "kjv");
        ASSERT_TRUE(dateien::IstNormaleDatei(site_ / "suche.html"));
    }

    // Operates the search page with suchseite_bedienen.py, from `ort` (its arguments before
    // the profile folder), and checks what it found.
    void Bedienen(const std::string& ort);

    Suchanzeige Suchen(const std::string& abfrage) {
        return SucheLesen(Dom("file://" + (site_ / "suche.html").string() + "?" + abfrage, 6000));
    }

    fs::path site_;
};

std::string Kleinbuchstaben(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST_F(GanzeKjv, StellenUndRelevanz) {
    const std::string johannes316 =
        "For God so loved the world, that he gave his only begotten Son, that whosoever "
        "believeth in him should not perish, but have everlasting life.";
    const std::string psalm23 = "The LORD is my shepherd; I shall not want.";
    struct Fall {
        const char* abfrage;
        std::string stelle, verweis, textAnfang;
    };
    const Fall faelle[] = {
        {"q=Joh+3%2C16", "Johannes 3,16", "joha3.html#16", johannes316},
        {"q=Johannes+3%3A16", "Johannes 3,16", "joha3.html#16", johannes316},
        {"q=John+3%3A16", "Johannes 3,16", "joha3.html#16", johannes316},
        {"q=Ps+23", "Psalm 23", "psal23.html", psalm23},
        {"q=1.+Mose+1%2C1", "1.Mose 1,1", "1mos1.html#1",
         "In the beginning God created the heaven and the earth."},
        {"q=Psalm+23%2C1-3", "Psalm 23,1-3", "psal23.html#1", psalm23 + " He maketh me"},
        {"q=1+John+4%3A8", "1.Johannes 4,8", "1joh4.html#8", "He that loveth not"},
    };
    for (const auto& f : faelle) {
        const auto a = Suchen(f.abfrage);
        ASSERT_FALSE(a.treffer.empty()) << f.abfrage << "\n" << a.roh.substr(0, 600);
        EXPECT_EQ(a.treffer[0].stelle, f.stelle) << f.abfrage;
        EXPECT_EQ(a.treffer[0].verweis, f.verweis) << f.abfrage;
        EXPECT_TRUE(a.treffer[0].text.starts_with(f.textAnfang)) << f.abfrage << a.treffer[0].text;
    }

    // "love" by relevance: a verse of 1 John 4 among the first ten; in the order of the
    // Bible Genesis first. The same hits either way.
    auto rang = Suchen("q=love");
    ASSERT_GE(rang.treffer.size(), 10u) << rang.roh.substr(0, 600);
    auto ersteZehn = Stellen(rang);
    ersteZehn.resize(10);
    EXPECT_TRUE(std::any_of(ersteZehn.begin(), ersteZehn.end(), [](const std::string& s) {
        return s.starts_with("1.Johannes 4,");
    })) << ::testing::PrintToString(ersteZehn);
    const auto bibel = Suchen("q=love&o=bibel");
    ASSERT_FALSE(bibel.treffer.empty());
    EXPECT_TRUE(bibel.treffer[0].stelle.starts_with("1.Mose ")) << bibel.treffer[0].stelle;
    EXPECT_EQ(rang.kopf, bibel.kopf);
    // In the order of the Bible too, a word whose page of results lies in many text parts
    // shows its first ten as soon as their parts are there, not after all fifty.
    const auto verstreut = Suchen("q=shepherd&o=bibel");
    ASSERT_EQ(verstreut.treffer.size(), 50u) << verstreut.roh.substr(0, 300);
    const auto geladenAb = verstreut.roh.find("data-geladen=\"");
    ASSERT_NE(geladenAb, std::string::npos) << verstreut.roh.substr(0, 300);
    const auto geladen = verstreut.roh.substr(
        geladenAb + 14, verstreut.roh.find('"', geladenAb + 14) - geladenAb - 14);
    std::size_t textteileVorDemErsten = 0;
    for (std::size_t p = 0; (p = geladen.find('t', p)) != std::string::npos; ++p)
        textteileVorDemErsten += p == 0 || geladen[p - 1] == ' ';
    EXPECT_GT(textteileVorDemErsten, 0u) << geladen;
    EXPECT_LE(textteileVorDemErsten, 10u) << geladen;
    // The second page by relevance goes on where the first ended: none of them again.
    const auto zweite = Suchen("q=love&s=2");
    ASSERT_EQ(zweite.treffer.size(), 50u) << zweite.roh.substr(0, 300);
    const auto erste = Stellen(rang);
    for (const auto& stelle : Stellen(zweite))
        EXPECT_EQ(std::count(erste.begin(), erste.end(), stelle), 0) << stelle;
    // Rarer words weigh more, and words side by side rank first.
    rang = Suchen("q=only+begotten+son");
    ASSERT_GE(rang.treffer.size(), 3u) << rang.roh.substr(0, 600);
    EXPECT_TRUE(
        Kleinbuchstaben(rang.treffer[0].text).find("<b>only</b> <b>begotten</b> <b>son</b>") !=
        std::string::npos)
        << rang.treffer[0].stelle << " " << rang.treffer[0].text;
}

// Every word a result marks, in small letters.
std::set<std::string> Markiert(const Suchanzeige& a) {
    std::set<std::string> woerter;
    for (const auto& t : a.treffer)
        for (std::size_t p = 0; (p = t.text.find("<b>", p)) != std::string::npos;) {
            p += 3;
            woerter.insert(Kleinbuchstaben(t.text.substr(p, t.text.find("</b>", p) - p)));
        }
    return woerter;
}

// Words of one stem are found together; in quotes only the form itself.
TEST_F(GanzeKjv, Wortformen) {
    const auto formen = Suchen("q=loved");
    const auto markiert = Markiert(formen);
    for (const char* wort : {"loved", "love", "loveth"})
        EXPECT_TRUE(markiert.contains(wort)) << wort << " " << ::testing::PrintToString(markiert);
    const auto genau = Suchen("q=%22loved%22");
    EXPECT_EQ(Markiert(genau), std::set<std::string>{"loved"});
    auto anzahl = [](const Suchanzeige& a) { return std::atoi(a.kopf.c_str()); };
    EXPECT_GT(anzahl(formen), anzahl(genau) + 100) << formen.kopf << " / " << genau.kopf;
    EXPECT_GT(anzahl(genau), 50) << genau.kopf;
}

// The search page with the keyboard alone and for a screen reader, operated through the
// DevTools protocol (suchseite_bedienen.py): the field has the focus and is the first Tab
// stop, field, book list and results have names, typing shows results without loading the
// page again and the address follows, Back brings the query before, Enter opens the first
// result.
TEST_F(GanzeKjv, TastaturUndVorlesen) {
    // From the disk, and served over HTTP on 127.0.0.1 by the script itself.
    for (const std::string& ort : {Gequotet("file://" + (site_ / "suche.html").string()),
                                   "--http " + Gequotet(site_.string())}) {
        SCOPED_TRACE(ort);
        Bedienen(ort);
    }
}

void GanzeKjv::Bedienen(const std::string& ort) {
    const auto aus = ordner_ / "bedienen.txt";
    fs::remove_all(ordner_ / "bedienprofil");
    ASSERT_EQ(Ausfuehren("timeout 120 python3 " + Gequotet(VERSKONTOR_SUCHSEITE_BEDIENEN) + " " +
                         ort + " " + Gequotet((ordner_ / "bedienprofil").string()) + " >" +
                         Gequotet(aus.string())),
              0);
    std::map<std::string, std::string> befund;
    std::set<std::string> ax;
    const auto text = dateien::Lesen(aus).value_or("");
    for (std::size_t von = 0; von < text.size();) {
        const auto bis = std::min(text.find('\n', von), text.size());
        const auto zeile = text.substr(von, bis - von);
        von = bis + 1;
        const auto tab = zeile.find('\t');
        if (tab == std::string::npos) continue;
        if (zeile.starts_with("ax\t"))
            ax.insert(zeile.substr(3));
        else
            befund[zeile.substr(0, tab)] = zeile.substr(tab + 1);
    }
    EXPECT_EQ(befund["fokus"], "suchwoerter") << text;
    EXPECT_TRUE(befund["tab"].starts_with("bereich submit ordnung a")) << befund["tab"];
    EXPECT_TRUE(befund["tab"].ends_with(" body suchwoerter")) << befund["tab"];
    for (const char* knoten :
         {"search\t", "textbox\tSuchen nach:", "combobox\tSuchen in:", "region\tSuchergebnisse",
          "status\t", "checkbox\tnach Bibelstellen ordnen", "button\tSuchen"})
        EXPECT_TRUE(ax.contains(knoten)) << knoten << "\n" << text;
    EXPECT_EQ(befund["getippt"],
              "?q=Joh%203%2C16\t1\tjoha3.html#16 Johannes 3,16\tBibelstelle für „Joh 3,16“");
    EXPECT_TRUE(befund["zweite"].starts_with("?q=love\t1\t")) << befund["zweite"];
    EXPECT_TRUE(befund["zweite"].ends_with(" Treffer für „love“ – Treffer 1 bis 50"))
        << befund["zweite"];
    EXPECT_EQ(befund["zurueck"], "?q=Joh%203%2C16\tJoh 3,16\tjoha3.html#16 Johannes 3,16");
    EXPECT_EQ(befund["enter"], "joha3.html#16");
}

// A German text: "Liebe" finds "lieben" and "lieben" "Liebe", "„Liebe“" only "Liebe"; in
// a text without a language "lieben" finds only itself.
TEST_F(Browser, WortformenDeutsch) {
    auto text = [](int n) {
        if (n == kanon::Kapitelnummer(43, 13))
            return std::string(
                "*34 Ihr sollt einander lieben.# \r\n*35 Habt Liebe untereinander.# ");
        if (n == kanon::Kapitelnummer(62, 4))
            return std::string("*8 Gott ist Liebe.# \r\n*19 Lasst uns lieben.# ");
        return test::TestbibelStandardtext(n);
    };
    auto kopf = test::TestbibelKopf("de");
    kopf.Zusatzangabe = ZusatzangabeBilden(Zeichensatz::Cp1252, "de");
    test::TestbibelSchreiben(programm_ / "System" / "Bibeln", kopf, text);
    auto ohne = test::TestbibelKopf("ohne");
    test::TestbibelSchreiben(programm_ / "System" / "Bibeln", ohne, text);
    const fs::path de = SiteErstellen("daten", "--suche", "de");
    const fs::path ohneSprache = SiteErstellen("daten", "--suche", "ohne");
    struct Fall {
        fs::path site;
        const char* abfrage;
        std::vector<std::string> stellen;
    };
    const Fall faelle[] = {
        {de,
         "q=Liebe&o=bibel",
         {"Johannes 13,34", "Johannes 13,35", "1.Johannes 4,8", "1.Johannes 4,19"}},
        {de,
         "q=lieben&o=bibel",
         {"Johannes 13,34", "Johannes 13,35", "1.Johannes 4,8", "1.Johannes 4,19"}},
        {de, "q=%22Liebe%22&o=bibel", {"Johannes 13,35", "1.Johannes 4,8"}},
        {ohneSprache, "q=lieben&o=bibel", {"Johannes 13,34", "1.Johannes 4,19"}},
    };
    for (const auto& f : faelle) {
        const auto a =
            SucheLesen(Dom("file://" + (f.site / "suche.html").string() + "?" + f.abfrage, 4000));
        EXPECT_EQ(Stellen(a), f.stellen) << f.abfrage << " " << f.site << "\n"
                                         << a.roh.substr(0, 500);
    }
}

// A translation declared UTF-8 with Greek letters, quotes, a backslash and a line separator
// in a verse: the index is read in full, a query in unaccented letters finds the accented
// word.
TEST_F(Browser, SucheInGriechischerUtf8Datei) {
    auto kopf = test::GriechischeTestbibel().kopf;
    test::TestbibelSchreiben(programm_ / "System" / "Bibeln", kopf, [](int n) {
        if (n == kanon::Kapitelnummer(43, 1))
            return std::string(
                "*1 Ἐν ἀρχῇ ἦν ὁ Λόγος, \"καὶ\" \\ ὁ λόγος\u2028ἦν πρὸς τὸν θεόν.# ");
        return std::string("*1 Βίβλος γενέσεως.# ");
    });
    const fs::path site = SiteErstellen("daten", "--suche", kopf.Kuerzel);
    const auto dom =
        Dom("file://" + (site / "suche.html").string() + "?q=%CE%BB%CE%BF%CE%B3%CE%BF%CF%82", 4000);
    const auto a = SucheLesen(dom);
    EXPECT_EQ(a.kopf, "1 Treffer für „λογος“") << a.roh;
    ASSERT_EQ(a.treffer.size(), 1u);
    EXPECT_EQ(a.treffer[0].stelle, "Johannes 1,1");
    EXPECT_EQ(a.treffer[0].verweis, "joha1.html#1");
    EXPECT_EQ(a.treffer[0].text,
              "Ἐν ἀρχῇ ἦν ὁ <b>Λόγος</b>, \"καὶ\" \\ ὁ <b>λόγος</b>\u2028ἦν πρὸς τὸν θεόν.");
}

// The search page's script folds every word of the table as the index writer does, and every
// character of the Basic Multilingual Plane that the Unicode 15 database assigns: folded form
// and whether it belongs to a word.
TEST_F(Browser, FaltungImBrowserWieImIndex) {
    const auto skript = Gebaut / "Seiten" / SuchskriptDateiname;
    ASSERT_TRUE(dateien::IstNormaleDatei(skript));
    fs::copy_file(skript, ordner_ / "suche.js");
    std::string woerter;
    for (const auto& fall : test::Faltfaelle)
        woerter += (woerter.empty() ? "" : ",") + JsZeichenkette(fall.wort);
    const std::string seite =
        "<html><head><meta charset=\"utf-8\"></head><body><pre id=\"aus\"></pre>\n"
        "<script charset=\"utf-8\" src=\"suche.js\"></script>\n<script>\n"
        "function hex(t) { return Array.from(t).map(function (c) {"
        " return c.codePointAt(0).toString(16); }).join('.'); }\n"
        "var zeilen = [" +
        woerter +
        "].map(function (w) { return hex(Suchindex.falten(w)); });\n"
        "for (var c = 0xA0; c <= 0xFFFF; c++) {\n"
        "  if (c >= 0xD800 && c <= 0xDFFF) continue;\n"
        "  var z = String.fromCodePoint(c);\n"
        "  zeilen.push(c.toString(16) + ' ' + hex(Suchindex.falten(z)) + ' ' +"
        " (/[\\p{L}\\p{M}\\p{N}]/u.test(z) ? 1 : 0));\n"
        "}\n"
        "document.getElementById('aus').textContent = zeilen.join('\\n');\n"
        "</script></body></html>";
    const auto datei = ordner_.Datei("falten.html", seite);
    const auto dom = Dom("file://" + datei.string(), 1000);
    const auto anfang = dom.find("<pre id=\"aus\">");
    ASSERT_NE(anfang, std::string::npos) << dom.substr(0, 500);
    std::vector<std::string> zeilen;
    {
        const auto ende = dom.find("</pre>", anfang);
        std::string text = dom.substr(anfang + 14, ende - anfang - 14);
        for (std::size_t von = 0; von < text.size();) {
            const auto bis = std::min(text.find('\n', von), text.size());
            zeilen.push_back(text.substr(von, bis - von));
            von = bis + 1;
        }
    }
    auto hex = [](std::string_view utf8) {
        std::string h;
        for (std::size_t i = 0; i < utf8.size();) {
            const auto z = Utf8Lesen(utf8, i);
            i += z.laenge;
            char puffer[16];
            std::snprintf(puffer, sizeof puffer, "%x", static_cast<unsigned>(z.wert));
            h += (h.empty() ? "" : ".") + std::string(puffer);
        }
        return h;
    };
    ASSERT_GT(zeilen.size(), test::Faltfaelle.size());
    for (std::size_t i = 0; i < test::Faltfaelle.size(); ++i)
        EXPECT_EQ(zeilen[i], hex(test::Faltfaelle[i].gefaltet)) << test::Faltfaelle[i].wort;

    // Characters assigned in the database the table was made from (a newer browser may know
    // more): single ones, and ranges such as the Hangul syllables and the ideographs.
    std::set<char32_t> zugewiesen;
    {
        const auto daten = dateien::Lesen("/usr/share/unicode/UnicodeData.txt").value_or("");
        ASSERT_FALSE(daten.empty());
        char32_t bereichsanfang = 0;
        for (std::size_t von = 0; von < daten.size();) {
            const auto bis = std::min(daten.find('\n', von), daten.size());
            const auto zeile = daten.substr(von, bis - von);
            von = bis + 1;
            const auto c =
                static_cast<char32_t>(std::stoul(zeile.substr(0, zeile.find(';')), nullptr, 16));
            if (zeile.find(", First>") != std::string::npos) {
                bereichsanfang = c;
            } else if (zeile.find(", Last>") != std::string::npos) {
                for (char32_t b = bereichsanfang; b <= c && b <= 0xFFFF; ++b) zugewiesen.insert(b);
            } else {
                zugewiesen.insert(c);
            }
        }
    }
    std::vector<std::string> abweichend;
    std::size_t verglichen = 0;
    for (std::size_t i = test::Faltfaelle.size(); i < zeilen.size(); ++i) {
        const auto& zeile = zeilen[i];
        const auto c =
            static_cast<char32_t>(std::stoul(zeile.substr(0, zeile.find(' ')), nullptr, 16));
        if (!zugewiesen.contains(c)) continue;
        std::string zeichen;
        Utf8Anhaengen(zeichen, c);
        const std::string erwartet = zeile.substr(0, zeile.find(' ')) + " " + hex(Falten(zeichen)) +
                                     " " + (IstWortzeichen(c) ? "1" : "0");
        ++verglichen;
        if (zeile != erwartet && abweichend.size() < 20)
            abweichend.push_back(zeile + " / " + erwartet);
    }
    EXPECT_GT(verglichen, 50000u);
    EXPECT_TRUE(abweichend.empty()) << ::testing::PrintToString(abweichend);
}

namespace {

// A translation's name that would run script on every page of its site if it became markup:
// it leaves an attribute and opens an image whose error handler, and a script, each set the
// document's title.
const std::string Schadname = "Markup \"><img src=x onerror=\"document.title='gehackt'\">"
                              "<script>document.title='gehackt'</script>";
const std::string Schadinfo = "Info <b onmouseover=\"document.title='gehackt'\">fett</b>";
// How the name reads as text in a page's DOM.
const std::string SchadnameAlsText = "Markup \"&gt;&lt;img src=x onerror=\"document.title='gehackt'"
                                     "\"&gt;&lt;script&gt;document.title='gehackt'&lt;/script&gt;";

std::string XmlText(std::string_view text) {
    std::string xml = AlleErsetzen(text, "&", "&amp;");
    xml = AlleErsetzen(xml, "<", "&lt;");
    xml = AlleErsetzen(xml, ">", "&gt;");
    return AlleErsetzen(xml, "\"", "&quot;");
}

// The books of the New Testament by their OSIS names and USFM codes, in canon order.
constexpr std::array<std::pair<const char*, const char*>, 27> NtBuecher = {{
    {"Matt", "MAT"}, {"Mark", "MRK"},  {"Luke", "LUK"},   {"John", "JHN"},   {"Acts", "ACT"},
    {"Rom", "ROM"},  {"1Cor", "1CO"},  {"2Cor", "2CO"},   {"Gal", "GAL"},    {"Eph", "EPH"},
    {"Phil", "PHP"}, {"Col", "COL"},   {"1Thess", "1TH"}, {"2Thess", "2TH"}, {"1Tim", "1TI"},
    {"2Tim", "2TI"}, {"Titus", "TIT"}, {"Phlm", "PHM"},   {"Heb", "HEB"},    {"Jas", "JAS"},
    {"1Pet", "1PE"}, {"2Pet", "2PE"},  {"1John", "1JN"},  {"2John", "2JN"},  {"3John", "3JN"},
    {"Jude", "JUD"}, {"Rev", "REV"},
}};

// Every chapter of the New Testament with one verse, by (book index, chapter).
template <typename F> void NtKapitelDurchgehen(F&& f) {
    for (std::size_t b = 0; b < NtBuecher.size(); ++b)
        for (int k = 1; k <= kanon::KapitelAnzahl(kanon::ErstesNtBuch + static_cast<int>(b)); ++k)
            f(b, k);
}

std::string ZefaniaQuelle() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<XMLBIBLE><INFORMATION><title>" +
                      XmlText(Schadname) + "</title><identifier>mz</identifier>" + "<description>" +
                      XmlText(Schadinfo) + "</description></INFORMATION>\n";
    int buch = 0;
    NtKapitelDurchgehen([&](std::size_t b, int k) {
        if (k == 1) {
            if (buch > 0) xml += "</BIBLEBOOK>\n";
            buch = kanon::ErstesNtBuch + static_cast<int>(b);
            xml += "<BIBLEBOOK bnumber=\"" + std::to_string(buch) + "\">";
        }
        xml += "<CHAPTER cnumber=\"" + std::to_string(k) +
               "\"><VERS vnumber=\"1\">Vers von Kapitel " + std::to_string(k) +
               ".</VERS></CHAPTER>";
    });
    return xml + "</BIBLEBOOK>\n</XMLBIBLE>\n";
}

// With a Greek word in its verses, so that its data file is UTF-8.
std::string OsisQuelle() {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osis><osisText osisIDWork=\"mo\">"
        "<header><work osisWork=\"mo\"><title>" +
        XmlText(Schadname) + "</title><description>" + XmlText(Schadinfo) +
        "</description></work></header>\n";
    NtKapitelDurchgehen([&](std::size_t b, int k) {
        const std::string kapitel = std::string(NtBuecher[b].first) + "." + std::to_string(k);
        if (k == 1) {
            if (b > 0) xml += "</div>\n";
            xml += "<div type=\"book\" osisID=\"" + std::string(NtBuecher[b].first) + "\">";
        }
        xml += "<chapter osisID=\"" + kapitel + "\"><verse osisID=\"" + kapitel +
               ".1\">Vers von Kapitel " + std::to_string(k) + ": λόγος.</verse></chapter>";
    });
    return xml + "</div>\n</osisText></osis>\n";
}

void UsfmQuelle(const fs::path& ordner) {
    fs::create_directories(ordner);
    std::string text;
    NtKapitelDurchgehen([&](std::size_t b, int k) {
        if (k == 1) {
            if (b > 0)
                dateien::Schreiben(ordner / (std::string(NtBuecher[b - 1].second) + ".usfm"), text);
            text = "\\id " + std::string(NtBuecher[b].second) + " " + Schadname + " (mu)\n";
        }
        text += "\\c " + std::to_string(k) + "\n\\p\n\\v 1 Vers von Kapitel " + std::to_string(k) +
                ".\n";
    });
    dateien::Schreiben(ordner / (std::string(NtBuecher.back().second) + ".usfm"), text);
}

// A SWORD library with one module whose configuration names it so; its text is that of a
// Debian module.
void SwordQuelle(const fs::path& ordner, const fs::path& daten) {
    fs::create_directories(ordner / "mods.d");
    fs::create_directories(ordner / "modules" / "texts" / "ztext");
    fs::create_directory_symlink(daten, ordner / "modules" / "texts" / "ztext" / "markup");
    dateien::Schreiben(ordner / "mods.d" / "markup.conf",
                       "[Markup]\nDescription=" + Schadname +
                           "\nAbbreviation=ms\nAbout=" + Schadinfo +
                           "\nLang=es\nSourceType=OSIS\nEncoding=UTF-8\nCompressType=ZIP\n"
                           "BlockType=BOOK\nVersification=KJV\n"
                           "DataPath=./modules/texts/ztext/markup/\nModDrv=zText\n");
}

// What of a page (its markup, or the DOM a browser made of it) came from the header's
// markup: event attributes, the image with the source "x", scripts that change the title.
std::vector<std::string> FremdesMarkup(const std::string& seite) {
    std::vector<std::string> funde;
    for (const auto& element : test::ElementeLesen(seite)) {
        for (const auto& attribut : element.attribute) {
            if (attribut.name.starts_with("on"))
                funde.push_back(element.name + " " + attribut.name);
            if (element.name == "img" && attribut.name == "src" && attribut.wert == "x")
                funde.push_back("img src=x");
        }
        if (element.skript.find("gehackt") != std::string::npos) funde.push_back("script");
    }
    return funde;
}

std::string Titel(const std::string& seite) {
    const auto anfang = seite.find("<title>");
    if (anfang == std::string::npos) return "(kein Titel)";
    return seite.substr(anfang + 7, seite.find("</title>", anfang) - anfang - 7);
}

} // namespace

// A translation whose name (and information) holds markup and double quotes, from each of
// the four kinds of source: imported and made a site with the search page and the option
// for phones, no page holds an element or attribute from it, neither as written nor as a
// browser reads it; the browser shows the name as text, and the documents keep their titles.
TEST_F(Browser, KopftexteMitMarkupAusJederQuelle) {
    const auto quellen = ordner_ / "quellen";
    fs::create_directories(quellen);
    const auto zefania = ordner_.Datei("quellen/markup.xml", ZefaniaQuelle());
    const auto osis = ordner_.Datei("quellen/markup.osis.xml", OsisQuelle());
    UsfmQuelle(quellen / "usfm");
    const fs::path swordDaten = "/usr/share/sword/modules/texts/ztext/spaRV1909eb";
    const bool mitSword = fs::is_directory(swordDaten);
    if (mitSword) SwordQuelle(quellen / "sword", swordDaten);

    struct Fall {
        const char* format;
        std::string quelle;
        const char* kuerzel;
    };
    std::vector<Fall> faelle = {{"zefania", zefania.string(), "mz"},
                                {"osis", osis.string(), "mo"},
                                {"usfm", (quellen / "usfm").string(), "mu"}};
    if (mitSword)
        faelle.push_back({"sword", "Markup", "ms"});
    else
        ADD_FAILURE() << "kein SWORD-Modul unter " << swordDaten;

    const auto daten = ordner_ / "daten";
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.format);
        const int import =
            Ausfuehren("SWORD_PATH=" + Gequotet((quellen / "sword").string()) + " " +
                       Gequotet(VERSKONTOR_CLI) + " --daten " + Gequotet(daten.string()) +
                       " importieren " + fall.format + " " + Gequotet(fall.quelle) +
                       " >/dev/null 2>" + Gequotet((ordner_ / "import.txt").string()));
        ASSERT_EQ(import, 0) << dateien::Lesen(ordner_ / "import.txt").value_or("");
        const fs::path site = SiteErstellen("daten", "--suche --mobil", fall.kuerzel);
        ASSERT_FALSE(site.empty());

        std::string kuerzel = fall.kuerzel;
        for (char& c : kuerzel) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const struct {
            const char* datei;
            std::string titel; // "" for the overview: its template's own
        } seiten[] = {{"matt1.html", "Bibel " + kuerzel + " Matthäus 1"},
                      {"uebersicht.html", ""},
                      {"suche.html?q=Vers", "Bibel " + kuerzel + " Suche"}};
        for (const auto& seite : seiten) {
            SCOPED_TRACE(seite.datei);
            const std::string datei =
                std::string(seite.datei).substr(0, std::string(seite.datei).find('?'));
            const auto geschrieben = dateien::Lesen(site / datei);
            ASSERT_TRUE(geschrieben);
            EXPECT_EQ(FremdesMarkup(*geschrieben), std::vector<std::string>{});

            const auto dom = Dom("file://" + (site / seite.datei).string(), 3000);
            ASSERT_NE(dom.find("</body>"), std::string::npos) << dom.substr(0, 300);
            EXPECT_EQ(FremdesMarkup(dom), std::vector<std::string>{});
            EXPECT_EQ(dom.find("gehackt</title>"), std::string::npos);
            if (!seite.titel.empty()) {
                EXPECT_EQ(Titel(dom), seite.titel);
            }
            EXPECT_NE(dom.find(SchadnameAlsText), std::string::npos) << Titel(dom);
        }
    }
}
