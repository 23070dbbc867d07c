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
#include "cp1252.h"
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
    auto datei = ordner / std::filesystem::path(Cp1252ZuUtf8(kopf.Dateiname));
    std::filesystem::create_directories(ordner);
    dateien::Schreiben(datei, TestbibelErzeugen(kopf, std::move(text)));
    return datei;
}

} // namespace verskontor::test
