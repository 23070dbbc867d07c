#pragma once
// The one import that the window and the command line share: sources and header choices
// in, the data file's bytes and the report out. Nothing is written here; the caller puts
// the bytes where they belong (DatendateiAblegen), so a cancelled or failed import leaves
// nothing behind.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "datendatei.h"
#include "ergebnis.h"
#include "importierung.h"

namespace verskontor::import {

struct Importauftrag {
    Quellformat format = Quellformat::Usfm;
    // Files and folders (USFM, OSIS, Zefania), or the one name of a SWORD module.
    std::vector<std::string> quellen;
    // UTF-8; an empty one is taken from the source's proposal.
    std::string kuerzel, name, listenname, info;
    std::string sprache; // language tag; empty: the source's
    std::optional<bool> nurNeuesTestament; // unset: from what the source holds
    std::string dateiname;                 // empty: DateinameFuerKuerzel(Kürzel)
    // The installed translations, when the Kürzel is to stay unique among them
    // (KuerzelVergeben): a Kürzel given that is taken fails the import before the source is
    // read; a proposed one that is taken gives way to a free one (FreiesKuerzel).
    const Ordner* ordner = nullptr;
    const std::vector<Katalogeintrag>* katalog = nullptr;
};

struct Import {
    Kopfangaben angaben; // what was written into the header (UTF-8)
    Datendatei datei;    // the bytes, and the header record as written
    Importbericht bericht;
    std::string berichtText; // for the user, German, one item per line
};

// Called now and then with the share done, 0 to 100, never falling; false cancels the
// import, which then fails with MeldungAbgebrochen.
using Importfortschritt = std::function<bool(int prozent)>;

Ergebnis<Import> Importieren(const Importauftrag& auftrag,
                             const Importfortschritt& fortschritt = {});

} // namespace verskontor::import
