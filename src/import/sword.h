#pragma once
// SWORD modules through libsword: the installed Bible text modules, and one of them read
// into a Quelle. libsword finds modules through SWORD_PATH, ~/.sword and /usr/share/sword
// (and what its configuration names). Nothing of libsword shows in this header, and its own
// messages go to a log of this program, not onto standard error. The reader that uses libsword is
// loaded on the first call (swordleser.h); where it cannot be, no module is listed and
// reading one fails with the reason.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ergebnis.h"
#include "quelle.h"
#include "xml.h"

namespace verskontor::import {

struct Swordmodul {
    std::string name;            // "engKJV2006eb": what an import names
    std::string beschreibung;    // Description
    std::string sprache;         // Lang
    std::string versifikation;   // Versification (KJV where the module names none)
    std::string lizenz;          // DistributionLicense, as the module gives it
    bool verschluesselt = false; // enciphered, and no key given: cannot be read
};

// Loads the SWORD reader if that has not happened yet; why it cannot be loaded (German), or
// nothing.
std::optional<Fehler> SwordPruefen();

// The installed Bible text modules (no commentaries, dictionaries or books), by name.
std::vector<Swordmodul> SwordBibelmodule();

// Why a listed module cannot be imported (German, to stand beside its name), or nothing.
std::optional<std::string> NichtImportierbar(const Swordmodul& modul);

// Reads the Bible text module `modul`. The verses come in the module's versification; for
// each chapter the Quelle records whether it is counted the English way, from the
// structure libsword knows of that versification (books whose structure is neither the
// tool's nor the English one are first moved onto the KJV numbering by libsword, where its
// tables allow). Headings become headings, Psalm titles Psalm titles; notes, cross
// references, Strong's numbers and morphology are left out. A Fehler names the module.
std::optional<Fehler> SwordLesen(std::string_view modul, Quelle& quelle,
                                 const Lesefortschritt& fortschritt = {});

inline constexpr std::string_view MeldungEinModul =
    "Eine SWORD-Quelle ist genau ein Modulname (siehe: verskontor-cli module).";

} // namespace verskontor::import
