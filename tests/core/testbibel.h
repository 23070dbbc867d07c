#pragma once
// Valid Bible text data files for tests of every layer, built in memory through the real
// writer. Header-only; link the test against `core`.
//
//   auto kopf = test::TestbibelKopf("kw");           // Dateiname "BibleForHtmlkw.dat"
//   test::TestbibelSchreiben(ordner, kopf, test::TestbibelStandardtext);

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "bibeldatei.h"
#include "dateien.h"
#include "kanon.h"

namespace verskontor::test {

// A header record with every text filled, so that a field read in the wrong place shows.
inline Bibeltextdaten TestbibelKopf(std::string_view kuerzel, std::int32_t umfang = 1) {
    Bibeltextdaten kopf;
    kopf.Kuerzel = std::string(kuerzel);
    kopf.Uebersetzungsname = "Testbibel " + kopf.Kuerzel;
    kopf.Umfang = umfang;
    kopf.InfoText = "Testbibel|zweite Zeile";
    kopf.Listenname = "Testbibel (" + kopf.Kuerzel + ")";
    kopf.Zusatzangabe = "zusatz";
    kopf.Dateiname = "BibleForHtml" + kopf.Kuerzel + ".dat";
    kopf.Info1 = "info1";
    kopf.Info2 = "info2";
    kopf.Info3 = "info3";
    kopf.Info4 = "info4";
    return kopf;
}

// A chapter in the stored markup: one verse line per verse, "*n Text#", CR LF between.
inline std::string TestbibelStandardtext(int kapitelnummer) {
    std::string text;
    const int verse = kanon::VersAnzahl(kapitelnummer);
    for (int v = 1; v <= verse; ++v) {
        if (v > 1) text += "\r\n";
        text += "*" + std::to_string(v) + " Vers " + std::to_string(v) + " von Kapitel " +
                std::to_string(kapitelnummer) + ".#";
    }
    return text;
}

// The whole data file. `text` is asked for every chapter the record's Umfang covers
// (1-1189, or 930-1189 for a New-Testament file); the other slots stay empty.
inline std::string TestbibelErzeugen(const Bibeltextdaten& kopf,
                                     std::function<std::string(int kapitelnummer)> text) {
    std::array<std::string, kanon::AnzahlKapitel> kapitel;
    const int erstes = kopf.NurNeuesTestament() ? kanon::ErstesKapitel(kanon::ErstesNtBuch) : 1;
    for (int k = erstes; k <= kanon::AnzahlKapitel; ++k)
        kapitel[static_cast<std::size_t>(k - 1)] = text(k);
    return BibeldateiErzeugen(kopf, kapitel);
}

// Writes TestbibelErzeugen's bytes into `ordner` (created if missing) under the record's
// Dateiname, as UTF-8, and returns the file's path.
inline std::filesystem::path
TestbibelSchreiben(const std::filesystem::path& ordner, const Bibeltextdaten& kopf,
                   std::function<std::string(int kapitelnummer)> text) {
    auto datei = ordner / std::filesystem::path(KopftextUtf8(kopf, kopf.Dateiname));
    std::filesystem::create_directories(ordner);
    dateien::Schreiben(datei, TestbibelErzeugen(kopf, std::move(text)));
    return datei;
}

// A translation in another script, declared UTF-8, with the words its chapters are made of.
// Every text holds characters whose UTF-8 bytes a Latin-1 step would take for letters of
// its own (lead bytes 0xC3-0xFF, continuation bytes 0x80-0xBF).
struct Schrifttestbibel {
    Bibeltextdaten kopf;
    std::string ueberschrift; // the heading above verse 1
    std::string vers1;        // the text of verse 1
    std::string kursiv;       // the italic word that opens the text of verses 2 and 3
    std::string wort;         // the word that opens every other verse text
};

// A New Testament in Greek: Greek Kuerzel, Dateiname and header texts, polytonic letters.
inline Schrifttestbibel GriechischeTestbibel() {
    Schrifttestbibel b;
    b.kopf.Kuerzel = "ελ";
    b.kopf.Uebersetzungsname = "Ἡ Καινὴ Διαθήκη & <Ἑλληνικά>";
    b.kopf.Umfang = 2;
    b.kopf.InfoText = "Ἑλληνικὸ κείμενο|δεύτερη γραμμή";
    b.kopf.Listenname = "Ἑλληνικά (ελ)";
    b.kopf.Zusatzangabe = std::string(bibelformat::ZeichensatzUtf8);
    b.kopf.Dateiname = "BibleForHtmlελ.dat";
    b.kopf.Info1 = "Ἐν ἀρχῇ ἦν ὁ λόγος";
    b.kopf.Info2 = "<b>Ἰωάννης</b>";
    b.kopf.Info3 = "ascii";
    b.kopf.Info4 = "";
    b.ueberschrift = "Ἡ γένεσις Ἰησοῦ Χριστοῦ";
    b.vers1 = "Βίβλος γενέσεως Ἰησοῦ Χριστοῦ υἱοῦ Δαυὶδ υἱοῦ Ἀβραάμ.";
    b.kursiv = "Ἀβραὰμ";
    b.wort = "λόγος";
    return b;
}

// A whole Bible in Hebrew (with vowel points), its Kuerzel plain ASCII.
inline Schrifttestbibel HebraeischeTestbibel() {
    Schrifttestbibel b;
    b.kopf.Kuerzel = "hebr";
    b.kopf.Uebersetzungsname = "תורה נביאים וכתובים";
    b.kopf.Umfang = 1;
    b.kopf.InfoText = "מקרא|שורה שנייה";
    b.kopf.Listenname = "עברית";
    b.kopf.Zusatzangabe = std::string(bibelformat::ZeichensatzUtf8);
    b.kopf.Dateiname = "BibleForHtmlHebr.dat";
    b.kopf.Info1 = "בְּרֵאשִׁית";
    b.kopf.Info2 = "שְׁמוֹת";
    b.kopf.Info3 = "";
    b.kopf.Info4 = "ויקרא";
    b.ueberschrift = "בְּרִיאַת הָעוֹלָם";
    b.vers1 = "בְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם וְאֵת הָאָרֶץ׃";
    b.kursiv = "אֱלֹהִים";
    b.wort = "דָּבָר";
    return b;
}

// A chapter in the stored markup, in the script of `b`: its heading, verse 1, verse 2
// joined to verse 3 ("/"), verses 4-6 as a range, a second heading right above verse 7, all
// other verses on their own lines; every verse number of the canon has its line.
inline std::string SchrifttestText(const Schrifttestbibel& b, int kapitelnummer) {
    const int verse = kanon::VersAnzahl(kapitelnummer);
    std::string text = "\x06" + b.ueberschrift + "\x05 \r\n*1 " + b.vers1 + "# ";
    for (int v = 2; v <= verse; ++v) {
        const auto nr = std::to_string(v);
        text += "\r\n";
        if (v == 2 && verse >= 3) {
            text += "*2 /# \r\n*3 {" + b.kursiv + "} " + b.wort + " 3# ";
            ++v;
        } else if (v == 4 && verse >= 6) {
            text += "*4-6 " + b.wort + " 4-6# ";
            v += 2;
        } else {
            if (v == 7) text += "\x06" + b.wort + "\x05 \r\n";
            text += "*" + nr + " " + b.wort + " " + nr + "# ";
        }
    }
    return text;
}

} // namespace verskontor::test
