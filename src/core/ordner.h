#pragma once
// The folder layout: where the tool finds its installed files and where it writes sites.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace verskontor {

namespace fs = std::filesystem;

struct Ordner {
    fs::path Programmpfad; // folder of the running program
    fs::path Hilfeordner;  // Programmpfad/Hilfe: the two RTF texts
    fs::path SeitenPfad;   // Programmpfad/System/Seiten: templates, preview, settings file
    fs::path BibelnPfad;   // Programmpfad/System/Bibeln: Bible text data files
    fs::path BilderPfad;   // Programmpfad/System/Bilder: navigation and verse-mark images
    fs::path Ausgabepfad;  // <application data>/Vellmor/Verskontor/Internet/bibel
    // <application data>/Vellmor/Verskontor/Bibeln: translations the user imported. The
    // program folder need not be writable, so imports never go to BibelnPfad.
    fs::path EigeneBibelnPfad;
};

// Computes the folders only; creates nothing.
Ordner OrdnerBerechnen(const fs::path& programmordner, const fs::path& anwendungsdaten);

// Computes the folders and creates them, in this order: Hilfe, System, System/Seiten,
// System/Bibeln, System/Bilder, then the missing levels of the application-data folder
// itself, then Vellmor, Vellmor/Verskontor, …/Internet, …/bibel, and last …/Bibeln.
// A folder that cannot be created is passed over.
Ordner OrdnerEinrichten(const fs::path& programmordner, const fs::path& anwendungsdaten);

// The same, with the step that creates one folder given by the caller (tests watch the
// order with it). `anlegen` reports whether the folder exists afterwards.
Ordner OrdnerEinrichten(const fs::path& programmordner, const fs::path& anwendungsdaten,
                        const std::function<bool(const fs::path&)>& anlegen);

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
