#include "dateien.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <span>
#include <system_error>
#include <utility>

#include "dateischritte.h"
#include "text.h"

namespace verskontor::dateien {

namespace {

// Writes every byte to an open file and closes it. A whole site is some thousand files: the
// file steps below use the system calls directly, one open, write and close per file.
// On failure errno tells why: the write's reason where a write failed.
bool AllesSchreibenUndSchliessen(int datei, std::span<const std::string_view> stuecke) {
    bool ok = true;
    int fehler = 0;
    for (std::string_view bytes : stuecke) {
        while (ok && !bytes.empty()) {
            const auto geschrieben = ::write(datei, bytes.data(), bytes.size());
            if (geschrieben > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(geschrieben));
            } else { // nothing written without an error would only repeat forever
                ok = geschrieben < 0 && errno == EINTR;
                if (!ok) fehler = geschrieben < 0 ? errno : EIO;
            }
        }
    }
    const bool geschlossen = ::close(datei) == 0;
    if (!ok) errno = fehler;
    return geschlossen && ok;
}

bool AllesSchreibenUndSchliessen(int datei, std::string_view bytes) {
    return AllesSchreibenUndSchliessen(datei, std::span<const std::string_view>(&bytes, 1));
}

int NeuAnlegen(int ordner, const char* name) {
    return ::openat(ordner, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// Deletes what stands under the name: a file, a link, an empty folder; false when nothing
// stood there. A read-only file needs no change of its mode first: deleting it is a matter
// of the folder's rights.
bool Wegraeumen(int ordner, const char* name) {
    if (::unlinkat(ordner, name, 0) == 0) return true;
    if (errno == EISDIR) ::unlinkat(ordner, name, AT_REMOVEDIR);
    return errno != ENOENT;
}

// Writes over an old page of the same name in place, as long as that is the same as deleting
// it and making it anew: a regular file of this user, writable, with no other name (a second
// name, as a backup made of links has, would see the new bytes too). Its blocks stay where
// they are; a site made anew costs no freeing and taking of blocks: 11.9 ms for the KJV's 1189
// pages against 139.6 ms deleted and made anew (erstellung_bench). Nothing is done (-1)
// when no such file is there; 0 when the file could not be written whole, and is gone.
int Ueberschreiben(int ordner, const char* name, std::string_view bytes) {
    // Not following a link, not waiting on a pipe.
    const int alt = ::openat(ordner, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (alt < 0) return -1;
    struct stat angaben {};
    if (::fstat(alt, &angaben) != 0 || !S_ISREG(angaben.st_mode) || angaben.st_nlink != 1 ||
        angaben.st_uid != ::geteuid() || (angaben.st_mode & S_IWUSR) == 0) {
        ::close(alt);
        return -1;
    }
    const auto laenge = static_cast<off_t>(bytes.size());
    bool ok = true;
    // A longer old page keeps no tail.
    if (angaben.st_size > laenge) ok = ::ftruncate(alt, laenge) == 0;
    if (ok && AllesSchreibenUndSchliessen(alt, bytes)) return 1;
    if (!ok) ::close(alt);
    // Neither the old page nor the new one: a missing file is the honest result.
    ::unlinkat(ordner, name, 0);
    return 0;
}

} // namespace

bool SchreibenIn(int ordner, const char* name, std::string_view bytes, bool& vorhanden) {
    if (vorhanden) {
        const int ueberschrieben = Ueberschreiben(ordner, name, bytes);
        if (ueberschrieben >= 0) return ueberschrieben == 1;
        vorhanden = Wegraeumen(ordner, name);
    }
    int neu = NeuAnlegen(ordner, name);
    if (neu < 0 && errno == EEXIST) {
        vorhanden = true;
        const int ueberschrieben = Ueberschreiben(ordner, name, bytes);
        if (ueberschrieben >= 0) return ueberschrieben == 1;
        Wegraeumen(ordner, name);
        neu = NeuAnlegen(ordner, name);
    }
    if (neu >= 0 && AllesSchreibenUndSchliessen(neu, bytes)) return true;
    // A write cut short (disk full) leaves the start of the file: a missing file is the
    // honest result. Only a file this call made is deleted.
    if (neu >= 0) ::unlinkat(ordner, name, 0);
    return false;
}

std::optional<std::string> Lesen(const fs::path& datei) {
    // Not blocking on opening: a named pipe in the place of a file is no file to wait for.
    const int offen = ::open(datei.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (offen < 0) return std::nullopt;
    struct stat angaben {};
    std::optional<std::string> inhalt;
    if (::fstat(offen, &angaben) == 0 && S_ISREG(angaben.st_mode)) {
        // One read for the size the file has; a file that grows meanwhile is read on.
        std::string bytes(static_cast<std::size_t>(angaben.st_size) + 1, '\0');
        std::size_t gelesen = 0;
        bool ok = true;
        while (true) {
            if (gelesen == bytes.size()) bytes.resize(bytes.size() * 2);
            const auto n = ::read(offen, bytes.data() + gelesen, bytes.size() - gelesen);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                ok = false;
                break;
            }
            gelesen += static_cast<std::size_t>(n);
        }
        if (ok) {
            bytes.resize(gelesen);
            inhalt = std::move(bytes);
        }
    }
    ::close(offen);
    return inhalt;
}

bool Schreiben(const fs::path& datei, std::string_view bytes) {
    // Where nothing is in the way, as for every page of a new site, nothing needs to be
    // cleared or deleted: the file is made fresh in one step.
    bool vorhanden = false;
    return SchreibenIn(AT_FDCWD, datei.c_str(), bytes, vorhanden);
}

fs::path EigenerNebenname(const fs::path& datei) {
    static std::atomic<std::uint64_t> aufrufe{0};
    fs::path neu = datei;
    neu += "." + std::to_string(::getpid()) + "." + std::to_string(++aufrufe) + ".neu~";
    return neu;
}

Schreibausgang Ersetzen(const fs::path& datei, std::string_view bytes) {
    return Ersetzen(datei, std::span<const std::string_view>(&bytes, 1));
}

Schreibausgang Ersetzen(const fs::path& datei, std::span<const std::string_view> stuecke) {
    const fs::path neu = EigenerNebenname(datei);
    // Made fresh, never through a link. Under a name of its own only a file left by an
    // ended process of the same id can stand: nobody else's, so it goes.
    auto anlegen = [&neu] {
        return ::open(neu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    };
    int offen = anlegen();
    if (offen < 0 && errno == EEXIST && ::unlink(neu.c_str()) == 0) offen = anlegen();
    if (offen < 0) return {Fehlertext(errno)};
    if (!AllesSchreibenUndSchliessen(offen, stuecke)) {
        const int fehler = errno;
        ::unlink(neu.c_str());
        return {Fehlertext(fehler)};
    }
    if (::rename(neu.c_str(), datei.c_str()) != 0) {
        const int fehler = errno;
        ::unlink(neu.c_str());
        return {Fehlertext(fehler)};
    }
    return {};
}

std::string Fehlertext(int fehlernummer) {
    switch (fehlernummer) {
    case ENOSPC:
        return "Auf dem Datenträger ist kein Platz mehr.";
    case EDQUOT:
        return "Ihr Speicherplatz auf dem Datenträger ist ausgeschöpft.";
    case EROFS:
        return "Der Datenträger ist schreibgeschützt (nur lesbar eingehängt).";
    case EACCES:
        return "Es fehlt die Berechtigung, hier zu schreiben.";
    case EPERM:
        return "Das System erlaubt diese Änderung nicht (etwa eine unveränderliche Datei).";
    case ENOENT:
        return "Der Ordner existiert nicht.";
    case ENOTDIR:
        return "Ein Teil des Pfads ist kein Ordner.";
    case EISDIR:
        return "An der Stelle der Datei steht ein Ordner.";
    case ELOOP:
        return "An der Stelle steht ein symbolischer Link.";
    case ENAMETOOLONG:
        return "Der Name ist zu lang.";
    case EIO:
        return "Der Datenträger meldet einen Ein-/Ausgabefehler.";
    case EMFILE:
    case ENFILE:
        return "Es sind zu viele Dateien geöffnet.";
    case ENOMEM:
        return "Der Arbeitsspeicher reicht nicht aus.";
    case EBUSY:
        return "Die Datei oder der Ordner ist belegt.";
    case EFBIG:
        return "Die Datei ist zu groß.";
    default:
        return "Systemfehler " + std::to_string(fehlernummer) + " (" + std::strerror(fehlernummer) +
               ").";
    }
}

bool IstNormaleDatei(const fs::path& datei) {
    std::error_code fehler;
    auto name = datei.filename().string();
    return !name.empty() && name.front() != '.' && fs::is_regular_file(datei, fehler);
}

std::optional<std::uintmax_t> Groesse(const fs::path& datei) {
    // One look at the file for type and size: a data file is asked for before every chapter.
    struct stat angaben {};
    if (::stat(datei.c_str(), &angaben) != 0 || !S_ISREG(angaben.st_mode)) return std::nullopt;
    return static_cast<std::uintmax_t>(angaben.st_size);
}

bool Loeschen(const fs::path& datei) {
    std::error_code fehler;
    auto status = fs::symlink_status(datei, fehler);
    if (fs::is_directory(status)) return false;
    fs::remove(datei, fehler);
    return !fs::exists(fs::symlink_status(datei, fehler));
}

bool OrdnerAnlegen(const fs::path& ordner) {
    std::error_code fehler;
    fs::create_directory(ordner, fehler);
    return fs::is_directory(ordner, fehler);
}

Ordnersperre::Ordnersperre(const fs::path& ordner) {
    ordner_ = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordner_ < 0) return;
    int ergebnis = 0;
    do {
        ergebnis = ::flock(ordner_, LOCK_EX | LOCK_NB);
    } while (ergebnis != 0 && errno == EINTR);
    besetzt_ = ergebnis != 0 && errno == EWOULDBLOCK;
}

Ordnersperre::~Ordnersperre() {
    if (ordner_ >= 0) ::close(ordner_);
}

bool NameVor(std::string_view a, std::string_view b) {
    // Alphabetical as the user reads it: letter case decides only between otherwise equal
    // names, so that the order does not depend on the directory's own order. Bytes compared
    // unsigned: names with umlauts (UTF-8) come after the plain letters on every platform,
    // whatever the signedness of char.
    auto klein = [](char x, char y) {
        return static_cast<unsigned char>(AsciiKlein(x)) <
               static_cast<unsigned char>(AsciiKlein(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), klein)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), klein)) return false;
    return a < b;
}

std::vector<std::string> DateienPassend(const fs::path& ordner, std::string_view anfang,
                                        std::string_view ende) {
    std::vector<std::string> namen;
    std::error_code fehler;
    for (fs::directory_iterator it(ordner, fehler), schluss; !fehler && it != schluss;
         it.increment(fehler)) {
        std::error_code artFehler;
        if (!it->is_regular_file(artFehler)) continue;
        std::string name = it->path().filename().string();
        if (name.size() < anfang.size() + ende.size()) continue;
        std::string_view n = name;
        if (GleichOhneGrossschreibung(n.substr(0, anfang.size()), anfang) &&
            GleichOhneGrossschreibung(n.substr(n.size() - ende.size()), ende))
            namen.push_back(std::move(name));
    }
    std::sort(namen.begin(), namen.end(), NameVor);
    return namen;
}

} // namespace verskontor::dateien
