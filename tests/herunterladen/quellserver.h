#pragma once
// A SWORD repository made from Debian's installed modules, and the web server that serves it
// on 127.0.0.1 (quellserver.py): started on a port the system chooses, stopped by its
// process id. Nothing here reaches beyond this machine.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../core/freierport.h"

namespace verskontor::test {

namespace fs = std::filesystem;

inline const fs::path DebianSword = "/usr/share/sword";

inline bool DebianModuleDa() {
    for (const char* name : {"engKJV2006eb", "engWEB2015eb", "spaRV1909eb"})
        if (!fs::exists(DebianSword / "mods.d" / (std::string(name) + ".conf"))) return false;
    return true;
}

inline std::string DateiText(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    std::stringstream puffer;
    puffer << ein.rdbuf();
    return puffer.str();
}

// One module of a test repository: a Debian module's configuration under another name, with
// entries replaced or added, and its data in a folder of its own (a link to Debian's).
struct Testmodul {
    std::string name;
    std::string vorlage; // the Debian module whose configuration and data it takes
    std::map<std::string, std::string> setzen; // entries replaced or added
    bool daten = true; // false: the catalogue names a folder that is not there
};

inline std::string Konfiguration(const Testmodul& modul, const std::string& datenordner) {
    std::istringstream vorlage(DateiText(DebianSword / "mods.d" / (modul.vorlage + ".conf")));
    auto setzen = modul.setzen;
    if (!setzen.count("DataPath"))
        setzen["DataPath"] = "./modules/texts/ztext/" + datenordner + "/";
    std::string text = "[" + modul.name + "]\n", zeile;
    while (std::getline(vorlage, zeile)) {
        if (zeile.starts_with('[')) continue;
        const auto schluessel = zeile.substr(0, zeile.find('='));
        if (!setzen.count(schluessel)) text += zeile + "\n";
    }
    for (const auto& [schluessel, wert] : setzen) text += schluessel + "=" + wert + "\n";
    return text;
}

// Writes a repository into `ordner`: mods.d/ with a configuration per module, mods.d.tar.gz
// made from it, and modules/texts/ztext/<name in lower case>/ for each module's data.
inline void RepositoriumAnlegen(const fs::path& ordner, const std::vector<Testmodul>& module) {
    fs::create_directories(ordner / "mods.d");
    fs::create_directories(ordner / "modules" / "texts" / "ztext");
    for (const auto& modul : module) {
        std::string datenordner;
        for (char z : modul.name) datenordner.push_back(static_cast<char>(std::tolower(z)));
        std::ofstream(ordner / "mods.d" / (datenordner + ".conf"))
            << Konfiguration(modul, datenordner);
        if (modul.daten)
            fs::create_directory_symlink(DebianSword / "modules" / "texts" / "ztext" /
                                             modul.vorlage,
                                         ordner / "modules" / "texts" / "ztext" / datenordner);
    }
    const std::string befehl = "cd '" + ordner.string() + "' && tar czf mods.d.tar.gz mods.d";
    if (std::system(befehl.c_str()) != 0) throw std::runtime_error("tar: " + befehl);
}

// The repository most tests use: Debian's modules (the Spanish one renamed, so that it is not
// installed yet), German, Greek, locked and damaged ones, a commentary.
inline std::vector<Testmodul> Testmodule() {
    return {
        {"engKJV2006eb", "engKJV2006eb", {}, true},
        {"engWEB2015eb", "engWEB2015eb", {{"Version", "999.0"}}, true},
        {"spaPrueba", "spaRV1909eb", {{"Description", "Reina-Valera 1909 (Prueba)"}}, true},
        {"deuPruef",
         "spaRV1909eb",
         {{"Lang", "de"}, {"Description", "Prüftext auf Deutsch"}, {"Version", "1.2"}},
         true},
        {"grcPruef",
         "engKJV2006eb",
         {{"Lang", "grc"}, {"Description", "Prüftext auf Altgriechisch"}},
         true},
        {"Gesperrt", "spaRV1909eb", {{"Lang", "de"}, {"CipherKey", ""}}, true},
        {"Kommentar", "spaRV1909eb", {{"ModDrv", "zCom"}}, true},
        {"Boese", "spaRV1909eb", {{"DataPath", "../../etc"}}, false},
        {"Fehlt", "spaRV1909eb", {}, false},
        {"Abgebrochen", "engKJV2006eb", {}, true},
        {"Langsam", "engKJV2006eb", {{"Lang", "de"}, {"Description", "Langsamer Prüftext"}}, true},
    };
}

// quellserver.py serving `ordner`, with its fault options.
class Quellserver {
public:
    explicit Quellserver(const fs::path& ordner, std::vector<std::string> zusatz = {}) {
        std::vector<std::string> argumente = {VERSKONTOR_PYTHON, VERSKONTOR_QUELLSERVER,
                                              ordner.string()};
        argumente.insert(argumente.end(), zusatz.begin(), zusatz.end());
        std::vector<char*> argv;
        for (auto& a : argumente) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rohr[2];
        if (::pipe(rohr) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(rohr[1], STDOUT_FILENO);
            ::close(rohr[0]);
            ::close(rohr[1]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(rohr[1]);
        std::string zeile;
        pollfd warten{rohr[0], POLLIN, 0};
        char zeichen = 0;
        while (::poll(&warten, 1, 20000) == 1 && ::read(rohr[0], &zeichen, 1) == 1 &&
               zeichen != '\n')
            zeile.push_back(zeichen);
        ::close(rohr[0]);
        port_ = std::atoi(zeile.c_str());
        if (port_ <= 0) throw std::runtime_error("quellserver.py nennt keinen Port");
    }
    ~Quellserver() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Quellserver(const Quellserver&) = delete;
    Quellserver& operator=(const Quellserver&) = delete;

    int Port() const { return port_; }
    std::string Adresse(const std::string& ordner, const std::string& art = "http") const {
        return art + "://127.0.0.1:" + std::to_string(port_) + "/" + ordner + "/";
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// vsftpd serving `ordner` to anonymous users on 127.0.0.1 (only root can start it: it
// changes into the folder as its root); Laeuft() is false where it cannot start.
class Ftpserver {
public:
    Ftpserver(const fs::path& ordner, const fs::path& arbeitsordner) {
        const fs::path programm = "/usr/sbin/vsftpd";
        if (::geteuid() != 0 || !fs::exists(programm)) return;
        port_ = FreierPort();
        fs::create_directories(arbeitsordner / "leer");
        const auto konfiguration = arbeitsordner / "vsftpd.conf";
        std::ofstream(konfiguration)
            << "listen=YES\nlisten_address=127.0.0.1\nlisten_port=" << port_
            << "\nbackground=NO\nanonymous_enable=YES\nno_anon_password=YES\nlocal_enable=NO"
               "\nwrite_enable=NO\nanon_root="
            << ordner.string()
            << "\nftp_username=daemon\nsecure_chroot_dir=" << (arbeitsordner / "leer").string()
            << "\nseccomp_sandbox=NO\npasv_enable=YES\npasv_address=127.0.0.1"
               "\nxferlog_enable=NO\n";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl(programm.c_str(), programm.c_str(), konfiguration.c_str(), nullptr);
            ::_exit(127);
        }
        // Ready once it answers.
        for (int versuch = 0; versuch < 100; ++versuch) {
            const int s = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in adresse{};
            adresse.sin_family = AF_INET;
            adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            adresse.sin_port = htons(static_cast<std::uint16_t>(port_));
            const bool offen =
                ::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
            ::close(s);
            if (offen) return;
            ::usleep(50000);
        }
    }
    ~Ftpserver() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Ftpserver(const Ftpserver&) = delete;
    Ftpserver& operator=(const Ftpserver&) = delete;

    bool Laeuft() const { return pid_ > 0; }
    std::string Adresse(const std::string& ordner) const {
        return "ftp://127.0.0.1:" + std::to_string(port_) + "/" + ordner + "/";
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace verskontor::test
