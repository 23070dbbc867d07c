#pragma once
// The network under libsword's installer: HTTP(S) and FTP through libcurl, as transports the
// installer asks for (InstallMgr::createHTTPTransport, createFTPTransport). libsword's own
// transports send a login to every web server, allow any certificate unless told otherwise,
// give up on any file that takes more than ten seconds, cannot stop within a file and hold
// folder listings of any size in memory; these check certificates, bound what they load,
// stop when asked, write only below the folders of the step and check a catalogue before
// libsword unpacks it. Inside the SWORD module only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "herunterladen.h"

namespace sword {
class RemoteTransport;
}

namespace verskontor::import {

// One step of the installer (a catalogue, a module, the list of repositories) and what its
// transports share.
struct Ladeauftrag {
    std::string quelle;         // the source's name, for messages
    std::uint64_t grenze = 0;   // bytes the step may load in all
    std::uint64_t erwartet = 0; // bytes the step is expected to load (0: not known)
    std::vector<std::filesystem::path> schreibordner; // files are written below these only
    std::filesystem::path zertifikate;                // folder of the certificates the user trusts
    Ladefortschritt fortschritt;                      // called outside libsword's silence

    // Filled as the step goes.
    std::uint64_t geladen = 0; // bytes of the files finished
    std::size_t seiten = 0;    // folder listings loaded
    bool abgebrochen = false;
    bool gesperrt = false;            // a refusal ends the step: no further file is loaded
    std::optional<Netzfehler> fehler; // the last failure
};

// Transports for the server `server` (host[:port]); the installer deletes them.
sword::RemoteTransport* HttpTransport(const char* server, Ladeauftrag& auftrag);
sword::RemoteTransport* FtpTransport(const char* server, Ladeauftrag& auftrag);

// The SHA-256 fingerprint of a certificate (PEM) as "AB:CD:…", or "" if it is none.
std::string Fingerabdruck(const std::string& pem);

// Where the certificate accepted for `server` is kept.
std::filesystem::path Zertifikatsdatei(const std::filesystem::path& ordner,
                                       const std::string& server);

} // namespace verskontor::import
