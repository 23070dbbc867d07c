#pragma once
// The folder layout: where the tool finds its installed files and where it writes sites.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace verskontor {

namespace fs = std::filesystem;

// Where the tool finds its installed data and keeps what it writes.
enum class Aufstellung {
    // Run from its own folder (the build folder): System/ and Hilfe/ lie beside the program,
    // and the settings file and the preview page are written into System/Seiten.
    Programmordner,
    // Installed below a prefix: the data is read from <prefix>/share/verskontor, and the
    // settings file and the preview page live in the user's data folder.
    Installiert,
};

// The installed data of an installed program, relative to the folder of its executables.
inline constexpr std::string_view InstallierteDatenRelativ = "../share/verskontor";

// The folder of the running executable (from /proc/self/exe), or empty where it is unknown.
fs::path OrdnerDesProgramms();

// Installed when <programmordner>/../share/verskontor holds System/ and the program folder
// either cannot be written or holds no System/ of its own (root may write to /usr/bin, but
// the data is not there).
Aufstellung AufstellungErkennen(const fs::path& programmordner);

struct Ordner {
    fs::path Programmpfad; // folder of the running program
    // Holds System/ and Hilfe/: Programmpfad, or <prefix>/share/verskontor when installed.
    fs::path Datenpfad;
    fs::path Hilfeordner; // Datenpfad/Hilfe: the two RTF texts
    fs::path SeitenPfad;  // Datenpfad/System/Seiten: templates and the test frameset
    fs::path BibelnPfad;  // Datenpfad/System/Bibeln: Bible text data files
    fs::path BilderPfad;  // Datenpfad/System/Bilder: navigation and verse-mark images
    // The settings file and the preview page "temp.html": SeitenPfad, or when installed
    // <application data>/Vellmor/Verskontor/Seiten. The preview names its images
    // "../Bilder/…", so an installed program keeps EigeneBilderPfad beside it.
    fs::path EigeneSeitenPfad;
    // Empty, or when installed <application data>/Vellmor/Verskontor/Bilder: a link to
    // BilderPfad (a copy where no link can be made).
    fs::path EigeneBilderPfad;
    fs::path Ausgabepfad; // <application data>/Vellmor/Verskontor/Internet/bibel
    // <application data>/Vellmor/Verskontor/Bibeln: translations the user imported. The
    // program folder need not be writable, so imports never go to BibelnPfad.
    fs::path EigeneBibelnPfad;
    // <application data>/Vellmor/Verskontor/Zwischenspeicher: what a run keeps for later
    // ones (the search index of each translation). Made when first needed, not by
    // OrdnerEinrichten; deleting it loses nothing but time.
    fs::path ZwischenspeicherPfad;
    Aufstellung aufstellung = Aufstellung::Programmordner;
};

// Computes the folders only, for the layout AufstellungErkennen finds; creates nothing.
Ordner OrdnerBerechnen(const fs::path& programmordner, const fs::path& anwendungsdaten);
Ordner OrdnerBerechnen(const fs::path& programmordner, const fs::path& anwendungsdaten,
                       Aufstellung aufstellung);

// Computes the folders and creates them, in this order: Hilfe, System, System/Seiten,
// System/Bibeln, System/Bilder (only when run from the program folder), then the missing
// levels of the application-data folder itself, then Vellmor, Vellmor/Verskontor,
// …/Internet, …/bibel, …/Bibeln, and when installed …/Seiten; last the link …/Bilder.
// A folder that cannot be created is passed over.
Ordner OrdnerEinrichten(const fs::path& programmordner, const fs::path& anwendungsdaten);

// The same, with the step that creates one folder (and the layout) given by the caller;
// tests watch the order with it. `anlegen` reports whether the folder exists afterwards.
Ordner OrdnerEinrichten(const fs::path& programmordner, const fs::path& anwendungsdaten,
                        const std::function<bool(const fs::path&)>& anlegen);
Ordner OrdnerEinrichten(const fs::path& programmordner, const fs::path& anwendungsdaten,
                        Aufstellung aufstellung,
                        const std::function<bool(const fs::path&)>& anlegen);

// Makes `link` lead to the folder `ziel`: a symbolic link, replaced when it leads elsewhere;
// where none can be made, a folder that receives a copy of every file of `ziel` it lacks or
// holds older. True when the images can be found through `link` afterwards.
bool BilderVerknuepfen(const fs::path& link, const fs::path& ziel);

// The user's application-data folder: $XDG_DATA_HOME (when absolute), else
// $HOME/.local/share; empty if neither is known (the output root then hangs below the
// root folder).
fs::path Anwendungsdatenordner();

// The file of the per-user settings store of the application "Verskontor", where the
// window's settings library keeps it: $XDG_CONFIG_HOME (when absolute), else
// $HOME/.config, then Verskontor/Verskontor.conf. Empty if neither is known.
fs::path Benutzerspeicherdatei();

// The installed files, checked in their fixed order. Returns the message of the first
// failure (UTF-8, lines joined by CR LF, "[Programmpfad]" literally), or an empty text.
std::string InstallationPruefen(const Ordner& ordner);

// Minimum size of each overview template.
inline constexpr std::uintmax_t MindestgroesseVorlage = 40000;

} // namespace verskontor
