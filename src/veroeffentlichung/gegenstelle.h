#pragma once
// The remote side of a publication: a connection that reads, uploads (under a temporary
// name, then renamed into place) and deletes files relative to the target folder. One
// implementation per kind of target; the run above them is the same for all.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "ergebnis.h"
#include "ziel.h"

namespace verskontor::veroeff {

enum class Fehlerart {
    Sonstiges,
    Verbindung,     // lost or not to be had: worth another try
    Anmeldung,      // user or password wrong
    Hostschluessel, // the server's key is unknown and not accepted, or has changed
    Zertifikat,     // the server's certificate is not trusted and not accepted
    Abgebrochen,    // the user cancelled
};

struct Uebertragungsfehler {
    std::string grund; // German, for the user
    Fehlerart art = Fehlerart::Sonstiges;
};

using Schritt = Ergebnis<std::monostate, Uebertragungsfehler>;

// Bytes of the current file that went up since the last call.
using Bytezaehler = std::function<void(std::uint64_t)>;

class Verbindung {
public:
    virtual ~Verbindung() = default;
    // The file's content, or nothing when there is no such file.
    virtual Ergebnis<std::optional<std::string>, Uebertragungsfehler>
    Holen(const std::string& pfad) = 0;
    // Uploads the local file to `pfad`, missing folders made. `vorhanden`: the target may hold
    // a file of that name already (a protocol that renames over no file removes it first).
    virtual Schritt Hochladen(const std::string& pfad, const fs::path& datei, bool vorhanden,
                              const Bytezaehler& gezaehlt) = 0;
    // Writes `text` to `pfad` as Hochladen does, even when the run is being cancelled: the
    // list of what the target holds is written at the end of every run.
    virtual Schritt Ablegen(const std::string& pfad, const std::string& text) = 0;
    // A file that is not there is no error.
    virtual Schritt Loeschen(const std::string& pfad) = 0;
    // Removes the folder `pfad` when it is empty; one that is not there, or still holds
    // something, stays and is no error.
    virtual Schritt OrdnerEntfernen(const std::string& pfad) = 0;
};

// What the user is asked during a connection; without an answer the server is not trusted.
struct Rueckfragen {
    // An SFTP server whose key is not in known_hosts: yes adds it there.
    std::function<bool(const std::string& host, const std::string& fingerabdruck)>
        hostschluesselAnnehmen;
    // An FTPS server whose certificate no known authority signed: yes keeps it for the target.
    std::function<bool(const std::string& host, const std::string& fingerabdruck,
                       const std::string& inhaber)>
        zertifikatAnnehmen;
};

struct Zugang {
    std::string passwort;
    fs::path schluesseldatei;        // SFTP: private key; then `passwort` is its passphrase
    fs::path knownHosts;             // SFTP: ~/.ssh/known_hosts
    fs::path zertifikat;             // FTPS: a certificate (or its authority) the user gave
    fs::path angenommenesZertifikat; // FTPS: where the certificate accepted for this target is kept
};

class Gegenstelle {
public:
    virtual ~Gegenstelle() = default;
    // A new connection; the first one of a run asks the questions (host key, certificate).
    virtual Ergebnis<std::unique_ptr<Verbindung>, Uebertragungsfehler> Oeffnen() = 0;
};

// The gegenstelle for the target. `abbruch` ends transfers under way when set.
std::unique_ptr<Gegenstelle> GegenstelleFuer(const Ziel& ziel, const Zugang& zugang,
                                             const Rueckfragen& fragen,
                                             const std::atomic<bool>& abbruch);

} // namespace verskontor::veroeff
