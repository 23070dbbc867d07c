#pragma once
// "verskontor-cli veroeffentlichen": uploads a created site to the user's web space (SFTP,
// FTPS, FTP) or a local folder, only what changed.

#include <filesystem>
#include <string>
#include <vector>

namespace verskontor {

// The arguments after the word "veroeffentlichen". The last line on standard output is the
// report "N Dateien übertragen, M gelöscht, K unverändert". Returns 0, 1 (a German message
// on standard error) or 2 (wrong usage: the reason on standard error, the caller adds the
// usage text).
int VeroeffentlichenBefehl(const std::vector<std::string>& argumente,
                           const std::filesystem::path& programm,
                           const std::filesystem::path& daten);

} // namespace verskontor
