#pragma once
// "verskontor-cli importieren": turns an open Bible text (USFM or OSIS) into a data file.

#include <string>
#include <vector>

namespace verskontor {

// Exit status of every command of verskontor-cli.
inline constexpr int ExitErfolg = 0;
inline constexpr int ExitFehler = 1; // with a German message on standard error
inline constexpr int ExitAufruf = 2; // wrong usage, with the usage text

// The arguments after the word "importieren". Prints the report on standard output and
// returns 0, or a message on standard error and 1 (input that cannot be read or used) or
// 2 (wrong usage).
int Importieren(const std::vector<std::string>& argumente);

} // namespace verskontor
