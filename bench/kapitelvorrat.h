#pragma once
// What the benchmarks of pages and index start from: the data file named on their command
// line, and all its chapters prepared as the creation run prepares them.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "bibeldatei.h"
#include "kanon.h"
#include "textaufbereitung.h"

namespace verskontor::messung {

// The catalogue entry of the data file argv[1]; nothing (and why, on stderr) when there is
// none or it is not one. The catalogue makes an output folder for each file: one that is
// removed again.
inline std::optional<Katalogeintrag> DatendateiAusAufruf(int argc, char** argv,
                                                         const char* aufruf) {
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: %s\n", aufruf);
        return std::nullopt;
    }
    const std::filesystem::path datei = argv[1];
    const auto ausgabe = std::filesystem::temp_directory_path() / "verskontor-bench-katalog";
    std::optional<Katalogeintrag> bibel;
    for (const auto& eintrag : BibeltextdatenErmitteln(datei.parent_path(), ausgabe))
        if (eintrag.Dateiname == datei.filename().string()) bibel = eintrag;
    std::filesystem::remove_all(ausgabe);
    if (!bibel) std::fprintf(stderr, "Datendatei wurde nicht erkannt\n");
    return bibel;
}

struct Kapitelstelle {
    int buch, kapitel;
    AufbereitetesKapitel aufbereitet;
};

// Every chapter of the file that can be prepared, in canon order.
inline std::vector<Kapitelstelle> AlleKapitelAufbereiten(const Katalogeintrag& bibel) {
    std::vector<Kapitelstelle> kapitel;
    Kapitelquelle quelle(bibel.Datei());
    for (int buch = 1; buch <= kanon::AnzahlBuecher; ++buch)
        for (int kap = 1; kap <= kanon::KapitelAnzahl(buch); ++kap)
            if (auto a = KapitelAufbereiten(quelle.Text(kanon::Kapitelnummer(buch, kap)),
                                            bibel.Textzeichensatz()))
                kapitel.push_back({buch, kap, std::move(a).Wert()});
    return kapitel;
}

} // namespace verskontor::messung
