/*
 * Removes an imported translation. NichtEntfernbar decides from the entry's folder alone whether
 * it may go. UebersetzungEntfernen finds the entry by its UTF-8 Kuerzel, checks that, and deletes
 * the data file. After that it removes the kept search index and, if asked, the site folder;
 * failures in those two steps are ignored.
 */
#include "entfernen.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "dateien.h"
#include "erstellung.h"
#include "suchablage.h"

namespace verskontor {

std::optional<std::string> NichtEntfernbar(const Ordner& ordner, const Katalogeintrag& bibel) {
    // An entry counts as imported only when its Dateiordner equals EigeneBibelnPfad exactly. Any
    // other folder gives the refusal text.
    if (bibel.Dateiordner == ordner.EigeneBibelnPfad) return std::nullopt;
    return "„" + KopftextUtf8(bibel, bibel.Kuerzel) +
           "“ gehört zu den mitgelieferten Übersetzungen und kann nicht entfernt werden.";
}

std::optional<Fehler> UebersetzungEntfernen(const Ordner& ordner,
                                            const std::vector<Katalogeintrag>& katalog,
                                            std::string_view kuerzel, bool mitWebsite) {
    // The first entry whose UTF-8 header text equals `kuerzel` byte for byte is chosen. No case
    // folding is done.
    const auto bibel = std::find_if(katalog.begin(), katalog.end(), [&](const Katalogeintrag& b) {
        return KopftextUtf8(b, b.Kuerzel) == kuerzel;
    });
    if (bibel == katalog.end())
        return Fehler{"Es ist keine Übersetzung mit dem Kürzel „" + std::string(kuerzel) +
                      "“ installiert."};
    if (auto grund = NichtEntfernbar(ordner, *bibel)) return Fehler{*grund};
    std::error_code fehler;
    // remove returns false both when the file is already gone and on a real failure. Only a set
    // error code stops the removal, so a data file that is already missing still lets the index
    // and the site go.
    if (!std::filesystem::remove(bibel->Datei(), fehler) && fehler)
        return Fehler{"Die Datei " + bibel->Datei().string() +
                      " kann nicht gelöscht werden: " + dateien::Fehlertext(fehler.value())};
    // What is kept for it goes with it; what cannot go harms nothing.
    std::filesystem::remove(SuchablageDatei(ordner, *bibel), fehler);
    // A link in place of the folder goes, never what it points to.
    if (mitWebsite) std::filesystem::remove_all(Bibelordner(ordner, *bibel), fehler);
    return std::nullopt;
}

} // namespace verskontor
