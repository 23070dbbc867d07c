#pragma once
// Reading and writing the settings file in SeitenPfad. The window loads once at start-up
// and saves once when it is unloaded; the command line loads the same way and never writes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "dateien.h"
#include "einstellungsliste.h"

namespace verskontor {

namespace fs = std::filesystem;

struct Ladeergebnis {
    enum class Herkunft {
        Datei,            // "atntOptions2.dat" as found
        AlteDatei,        // converted from "atntOptions.dat"
        Voreinstellungen, // no usable file: the 22 presets
    };
    Einstellungsliste liste; // selection and current record as the file left them
    Herkunft herkunft = Herkunft::Voreinstellungen;
};

// Loads "atntOptions2.dat"; when it does not exist, the old "atntOptions.dat" is converted
// first, and its converted file is written only if `konvertierteDateiSchreiben` is set (the
// window writes it, the command line does not). A file that cannot be used gives the presets.
Ladeergebnis EinstellungLaden(const fs::path& seitenPfad, bool konvertierteDateiSchreiben);

// Converts "atntOptions.dat" into the bytes of a new settings file (old list position and
// n kept, privacy fields 0, empty, 2, no load check) and, if `schreiben` is set, writes
// them as "atntOptions2.dat". Nothing when the old file is missing or unusable.
std::optional<std::string> AlteEinstelldateiUmschreiben(const fs::path& seitenPfad, bool schreiben);

// Writes the current record, the selected position and the records as "atntOptions2.dat".
// The new file is written beside the old one and takes its place in one step, so a failed
// save keeps the last good file. False (with the reason) when it could not be written.
dateien::Schreibausgang EinstellungSpeichern(const fs::path& seitenPfad,
                                             const Einstellungsliste& liste);

// The message of a settings file that could not be saved: the file and the reason (German).
std::string MeldungNichtGespeichert(const fs::path& seitenPfad, std::string_view grund);

} // namespace verskontor
