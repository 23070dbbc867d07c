#pragma once
// Bible text modules from SWORD repositories, through libsword's installer: the sources the
// user knows, the Bible text modules a source offers, and installing one into the user's
// SWORD folder, which the SWORD import reads (never a folder of the system, also not as
// root). The window and the command line share these calls; what goes onto the network
// runs in the SWORD module (swordleser.h), loaded on the first call. Nothing here goes out
// unless a call asks for a source that lies there: asking the user first is the caller's.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ergebnis.h"
#include "swordpruefung.h"

namespace verskontor::import {

// Where installed modules and the installer's own files lie.
struct Swordablage {
    std::filesystem::path swordordner;   // the user's SWORD folder: modules go here
    std::filesystem::path quellenordner; // sources, their catalogues, accepted certificates
};

// ~/.sword and ~/.sword/InstallMgr of the user running the program (libsword's own places,
// shared with other SWORD programs), from HOME or else the user database.
Swordablage SwordablageDesBenutzers();

struct Swordquelle {
    std::string name;
    std::string adresse;   // http://…, https://…, ftp://… or a local folder
    bool aufServer = true; // false: a local folder, read without any connection
};

struct Angebotenesmodul {
    std::string name;
    std::string beschreibung;
    std::string sprache; // the catalogue's code ("de", "grc", "en-US")
    std::string version;
    std::string lizenz;          // DistributionLicense
    std::uint64_t groesse = 0;   // InstallSize, 0 where the catalogue does not say
    bool verschluesselt = false; // needs a key from its publisher
    // Installed anywhere libsword looks, with the version installed ("" where none is given).
    bool installiert = false;
    std::string installierteVersion;
    bool imBenutzerordner = false; // installed in the user's SWORD folder (removable)
    bool neuer = false;            // installed, and this one is newer
    std::string abgelehnt;         // why it cannot be installed (German), or empty
};

// Why a network step failed. A certificate that no authority vouches for is told apart, so
// that the user can be asked to trust it.
struct Netzfehler {
    enum class Art { Fehler, Zertifikat, Abgebrochen };
    Art art = Art::Fehler;
    std::string grund;      // German, names the source and what failed
    std::string zertifikat; // Zertifikat: the certificate (PEM), for ZertifikatAnnehmen
    std::string angaben;    // Zertifikat: subject, issuer, validity and fingerprint (German)
};

// Bytes loaded so far and in all (0: not known); false stops the download.
using Ladefortschritt = std::function<bool(std::uint64_t geladen, std::uint64_t gesamt)>;

// The sources of the installer's configuration and those added by the user, by name.
std::vector<Swordquelle> SwordquellenLesen(const Swordablage& ablage);

// Adds a source, or gives an existing one of that name a new address; stored at once.
std::optional<Fehler> SwordquelleHinzufuegen(const Swordablage& ablage, std::string_view name,
                                             std::string_view adresse);
std::optional<Fehler> SwordquelleEntfernen(const Swordablage& ablage, std::string_view name);

// Fetches the list of public repositories that libsword knows (from the internet) and
// takes its sources in; the number of sources known afterwards.
Ergebnis<std::size_t, Netzfehler> SwordquellenAktualisieren(const Swordablage& ablage,
                                                            const Ladefortschritt& fortschritt);

// The Bible text modules a source offers (a source's name, or an address), by name; the
// catalogue is loaded anew (from a folder: read). Commentaries, dictionaries and books are
// left out.
Ergebnis<std::vector<Angebotenesmodul>, Netzfehler>
SwordkatalogLaden(const Swordablage& ablage, std::string_view quelle,
                  const Ladefortschritt& fortschritt);

// Installs the Bible text module `modul` of `quelle` into the user's SWORD folder, replacing
// an older copy there; with `katalogLaden` its catalogue is loaded first, else the one last
// loaded is used. Either the whole module is installed, or nothing is left of the attempt.
Ergebnis<Angebotenesmodul, Netzfehler>
SwordmodulInstallieren(const Swordablage& ablage, std::string_view quelle, std::string_view modul,
                       bool katalogLaden, const Ladefortschritt& fortschritt);

// Removes a module installed in the user's SWORD folder (none of the system's).
std::optional<Fehler> SwordmodulEntfernen(const Swordablage& ablage, std::string_view modul);

// Trusts the certificate `zertifikat` (PEM, as a Netzfehler gave it) for the server of
// `quelle` from now on: only that certificate, so a changed one is asked about again.
std::optional<Fehler> ZertifikatAnnehmen(const Swordablage& ablage, std::string_view quelle,
                                         std::string_view zertifikat);

// The language of a code, in lower case: "de" of "de-DE" or "DE_at".
std::string Sprachkern(std::string_view code);

// The German name of a language code ("Deutsch", "Altgriechisch"), or the code itself.
std::string Sprachname(std::string_view code);

// The user's language first (`benutzersprache` as "de" or "de_DE"), then the others by
// their German names; within a language by description.
void NachSpracheOrdnen(std::vector<Angebotenesmodul>& module, std::string_view benutzersprache);

} // namespace verskontor::import
