#pragma once
// The list of files a target holds from us, with size and checksum: kept locally and as a
// small hidden file in the remote folder, so that a run knows what changed since the last
// one, whichever computer made it, and never touches a remote file that is not ours.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ergebnis.h"

namespace verskontor {
class Pruefsumme;
}

namespace verskontor::veroeff {

namespace fs = std::filesystem;

// Name of the list in the remote folder (hidden: it is no part of the site).
inline constexpr std::string_view BestandsdateiName = ".verskontor-bestand";
// A file on its way up is written under its name with this ending and a leading dot, and
// renamed into place when whole.
inline constexpr std::string_view Teilendung = ".verskontor-neu";

struct Eintrag {
    std::uint64_t groesse = 0;
    // 32 hex digits; empty: the remote file is ours but its content is not known (a run
    // was cut off while it replaced it), so the next run uploads it again.
    std::string pruefsumme;
    bool operator==(const Eintrag&) const = default;
};

// Relative paths with "/" as separator, in the site folder and the remote folder alike.
using Bestand = std::map<std::string, Eintrag>;

std::string BestandText(const Bestand& bestand);
// Nothing when the text is not such a list (another program's file, damaged).
std::optional<Bestand> BestandLesen(std::string_view text);

// The site's files (every regular file below `ordner`, without our own hidden files).
Ergebnis<Bestand> SiteErfassen(const fs::path& ordner);

struct Plan {
    std::vector<std::string> hochladen; // in this order; `zuletzt` files at the end
    std::size_t zuletztAb = 0;          // index in `hochladen` of the first `zuletzt` file
    std::vector<std::string> loeschen;  // ours earlier, no longer part of the site
    std::size_t unveraendert = 0;
};

// What a run does. `zuletzt`: names of the pages that link the others (the overview), uploaded
// after everything else so that they never point at a page that is not there yet.
Plan PlanMachen(const Bestand& site, const Bestand& frueher,
                const std::vector<std::string>& zuletzt);

// The folders a run's deletions may have emptied: those of the deleted files and the ones
// above them, short of the target folder itself, that hold no file of `site`; deepest first,
// so that a folder goes before the one it lies in.
std::vector<std::string> GeleerteOrdner(const std::vector<std::string>& geloescht,
                                        const Bestand& site);

// The temporary name beside `pfad` under which it is uploaded.
std::string Teilname(const std::string& pfad);

// A checksum as 32 hex digits, as the list of uploaded files keeps it.
std::string PruefsummeHex(const Pruefsumme& summe);

} // namespace verskontor::veroeff
