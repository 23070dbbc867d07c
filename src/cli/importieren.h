#pragma once
// "verskontor-cli importieren" and "verskontor-cli module": open Bible texts (USFM, OSIS,
// Zefania XML, SWORD modules) into data files, and the installed SWORD Bible modules.

#include <filesystem>
#include <string>
#include <vector>

namespace verskontor {

// Exit status of every command of verskontor-cli.
inline constexpr int ExitErfolg = 0;
inline constexpr int ExitFehler = 1; // with a German message on standard error
inline constexpr int ExitAufruf = 2; // wrong usage, with the usage text

// The arguments after the word "importieren"; `programm` and `daten` as the global options
// give them (the default destination is the user's Bibeln folder below `daten`). Prints
// the report on standard output and returns 0, or a message on standard error and 1
// (input that cannot be read or used) or 2 (wrong usage).
int Importieren(const std::vector<std::string>& argumente, const std::filesystem::path& programm,
                const std::filesystem::path& daten);

// "module": one line per installed SWORD Bible module, NAME TAB Sprache TAB Versifikation
// TAB Beschreibung TAB Lizenz.
int ModuleAuflisten();

} // namespace verskontor
