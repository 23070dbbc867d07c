#pragma once
// Where a site is published: a web space reached by SFTP, FTP over explicit TLS or plain
// FTP, or a local folder (a mounted web root). Written as the user types it:
// sftp://USER@HOST[:PORT]/PFAD, ftps://…, ftp://… or a folder path.

#include <filesystem>
#include <string>
#include <string_view>

#include "ergebnis.h"

namespace verskontor::veroeff {

namespace fs = std::filesystem;

enum class Art { Sftp, Ftps, Ftp, Ordner };

struct Ziel {
    Art art = Art::Ordner;
    std::string benutzer;
    std::string host;
    int port = 0;     // 0: the protocol's own (22, 21)
    std::string pfad; // the address's path, with a leading and a trailing "/"
    fs::path ordner;  // Art::Ordner only
};

// The target written in `text`. A text without "scheme://" is a local folder.
Ergebnis<Ziel> ZielLesen(std::string_view text);

// The target as an address, without any password: sftp://user@host:port/pfad/.
std::string ZielText(const Ziel& ziel);

// A name for files kept about this target (its list of uploaded files, an accepted
// certificate): the same for the same target on every run, letters and digits only.
std::string ZielKennung(const Ziel& ziel);

// The port used: the one given or the protocol's own.
int WirksamerPort(const Ziel& ziel);

} // namespace verskontor::veroeff
