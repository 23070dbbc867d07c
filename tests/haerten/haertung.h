#pragma once
// Shared pieces of the hardening tests: a small complete installation made in a temporary
// folder, faults of the file system that also hold for root (a read-only or tiny mount, the
// immutable attribute), and verskontor-cli run as a process.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../cli/prozess.h"
#include "../cli/testinstallation.h"
#include "dateien.h"
#include "ordner.h"

namespace verskontor::test {

// Stand-in images, the test frameset pages and two overview templates long enough for the
// installation check, each with the anchors a site links to.
inline bool KleineInstallation(const Ordner& ordner) {
    bool gut = BilderAnlegen(ordner.BilderPfad);
    for (const char* name : {"frameindex2.html", "oben2.html", "unten2.html"})
        gut = dateien::Schreiben(ordner.SeitenPfad / name, "<html></html>") && gut;
    std::string anker;
    for (int buch = 1; buch <= 66; ++buch)
        anker += "<a name=\"b" + std::to_string(buch) + "\"></a>";
    const std::string vorlage = "<html><head></head><body bgcolor=\"#E0FFFF\">" + anker +
                                "[#Info1#]<a name=\"info\"></a>" + std::string(40000, ' ') +
                                "</body></html>";
    for (const char* name : {"übersichtatnt01.dat", "übersichtnt01.dat"})
        gut = dateien::Schreiben(ordner.SeitenPfad / name, vorlage) && gut;
    return gut;
}

// A mount on an existing folder, undone when the object goes. Root is needed; `fehler`
// tells why it could not be made (the test then skips).
class Einhaengung {
public:
    // A tmpfs of the given size ("64k"): a disk that is full after a few files.
    static Einhaengung Tmpfs(const std::filesystem::path& ziel, const std::string& groesse) {
        Einhaengung e;
        const std::string optionen = "size=" + groesse + ",mode=0755";
        if (::mount("tmpfs", ziel.c_str(), "tmpfs", 0, optionen.c_str()) == 0)
            e.ziel_ = ziel;
        else
            e.fehler_ = std::strerror(errno);
        return e;
    }
    // The folder itself again, read-only: its files stay readable, nothing can be written.
    static Einhaengung NurLesbar(const std::filesystem::path& ziel) {
        Einhaengung e;
        if (::mount(ziel.c_str(), ziel.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            e.fehler_ = std::strerror(errno);
            return e;
        }
        e.ziel_ = ziel;
        if (::mount(nullptr, ziel.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            e.fehler_ = std::strerror(errno);
        return e;
    }
    Einhaengung(Einhaengung&& andere) noexcept
        : ziel_(std::move(andere.ziel_)), fehler_(std::move(andere.fehler_)) {
        andere.ziel_.clear();
    }
    Einhaengung& operator=(Einhaengung&&) = delete;
    ~Einhaengung() { Aushaengen(); }

    void Aushaengen() {
        if (!ziel_.empty()) ::umount2(ziel_.c_str(), MNT_DETACH);
        ziel_.clear();
    }
    bool Gelungen() const { return fehler_.empty() && !ziel_.empty(); }
    const std::string& Fehler() const { return fehler_; }

private:
    Einhaengung() = default;
    std::filesystem::path ziel_;
    std::string fehler_;
};

// The immutable attribute of a file or folder (ext2/3/4 and others): not even root may
// change, delete or rename it, or create entries in such a folder. Cleared again when the
// object goes, so that the test folder can be removed.
class Unveraenderlich {
public:
    explicit Unveraenderlich(const std::filesystem::path& pfad) : pfad_(pfad) {
        if (!Setzen(true, fehler_)) pfad_.clear();
    }
    Unveraenderlich(const Unveraenderlich&) = delete;
    Unveraenderlich& operator=(const Unveraenderlich&) = delete;
    ~Unveraenderlich() {
        std::string egal;
        if (!pfad_.empty()) Setzen(false, egal);
    }
    bool Gelungen() const { return !pfad_.empty(); }
    const std::string& Fehler() const { return fehler_; }

private:
    bool Setzen(bool an, std::string& fehler) const {
        const int fd = ::open(pfad_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) {
            fehler = std::strerror(errno);
            return false;
        }
        int flags = 0;
        bool gut = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (gut) {
            flags = an ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            gut = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (!gut) fehler = std::strerror(errno);
        ::close(fd);
        return gut;
    }

    std::filesystem::path pfad_;
    std::string fehler_;
};

struct Prozesslauf {
    int status = -1;
    std::string aus;
    std::string fehler;
};

#ifdef VERSKONTOR_CLI
// verskontor-cli with the arguments; standard output and error go to files in `ablage`
// (so neither is a terminal).
inline Prozesslauf CliStarten(const std::filesystem::path& ablage,
                              const std::vector<std::string>& argumente) {
    std::string befehl = EigenerBenutzerspeicher(ablage) + Gequotet(VERSKONTOR_CLI);
    for (const auto& a : argumente) befehl += " " + Gequotet(a);
    const auto aus = ablage / "stdout.txt";
    const auto fehler = ablage / "stderr.txt";
    befehl += " </dev/null >" + Gequotet(aus.string()) + " 2>" + Gequotet(fehler.string());
    Prozesslauf lauf;
    lauf.status = Ausfuehren(befehl);
    lauf.aus = dateien::Lesen(aus).value_or("");
    lauf.fehler = dateien::Lesen(fehler).value_or("");
    return lauf;
}
#endif

} // namespace verskontor::test
