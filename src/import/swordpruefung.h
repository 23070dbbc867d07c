#pragma once
// What the SWORD installer checks before a repository's words become paths or files on this
// machine: names, DataPath entries, the catalogue archive libsword unpacks, the list of
// repositories, and the addresses of sources. Nothing here touches libsword or the network;
// every check says why it refuses (German, to follow "… wird abgelehnt: ").

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ergebnis.h"

namespace verskontor::import {

// Bounds of what a repository may make this machine hold. A larger download is stopped
// where it passes the bound, not first filled into memory or onto the disk.
inline constexpr std::uint64_t MiB = 1024 * 1024;
inline constexpr std::uint64_t GroessterKatalog = 20 * MiB;       // mods.d.tar.gz as loaded
inline constexpr std::uint64_t GroessterKatalogInhalt = 64 * MiB; // its files unpacked
inline constexpr std::size_t MeisteKatalogeintraege = 20000;
inline constexpr std::uint64_t GroesstesModul = 200 * MiB;     // all files of one module
inline constexpr std::uint64_t GroessteVerzeichnisseite = MiB; // a folder listing, in memory
inline constexpr std::size_t MeisteVerzeichnisseiten = 200;    // listings in one download
inline constexpr std::size_t MeisteDateienJeModul = 1000;

// A bound in words: "200 MiB".
std::string MibText(std::uint64_t bytes);

// A module name, a repository's key or a file name as one plain path element: letters,
// digits and "_", "-", "+", "." (not first), at most 100 characters.
bool SchlichterName(std::string_view name);

// A module's DataPath: relative, below "modules/", of plain elements ("./" in front and "/"
// at the end allowed); why not, or nothing.
std::optional<std::string> DatenpfadPruefen(std::string_view datenpfad);

// A File entry of a module's configuration: relative, of plain elements.
std::optional<std::string> DateipfadPruefen(std::string_view pfad);

// The catalogue as libsword's unpacker will read it: a gzip'd tar of regular files (and
// folders) below "mods.d/", each named plainly, within the bounds above. Reads the whole file
// block by block.
std::optional<std::string> KatalogarchivPruefen(const std::filesystem::path& archiv);

// The list of public repositories (masterRepoList.conf): each key of its [Repos] section
// becomes a folder of the installer, so each must be a plain name.
std::optional<std::string> QuellenlistePruefen(std::string_view text);

// A source's address, split as libsword's installer keeps it.
struct Quelladresse {
    std::string art;    // "HTTP", "HTTPS", "FTP"; empty for a local folder
    std::string server; // host[:port]
    std::string ordner; // "/pfad" on the server (no "/" at the end), or the local folder
};
Ergebnis<Quelladresse> AdresseLesen(std::string_view url);
std::string AdresseText(const Quelladresse& adresse);

// A plain name for a source's own folder of the installer, the same for the same address.
std::string KennungFuer(const Quelladresse& adresse);

} // namespace verskontor::import
