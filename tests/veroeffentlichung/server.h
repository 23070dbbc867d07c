#pragma once
// OpenSSH's sshd and vsftpd as the tests' web space: started on 127.0.0.1 on a free port with
// a configuration, host key and certificate written here, stopped by process id (their
// session processes too). They log in a test account made for them (as root only). Nothing
// here reaches beyond this machine.

#include <arpa/inet.h>
#include <crypt.h>
#include <netinet/in.h>
#include <pwd.h>
#include <shadow.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../core/freierport.h"

namespace verskontor::test {

namespace fs = std::filesystem;

inline constexpr const char* Pruefbenutzer = "vkpruef";
inline constexpr const char* Pruefpasswort = "Pruef-Passwort-7q";

inline int Shell(const std::string& befehl) {
    const int rueck = std::system(befehl.c_str());
    return WIFEXITED(rueck) ? WEXITSTATUS(rueck) : -1;
}

// The account both servers log in: a password (sshd refuses locked accounts), a shell that
// /etc/shells lists (vsftpd's PAM asks), a home that exists (vsftpd enters it first). Tests
// run side by side: what is already so is left alone, and the account tools, which refuse
// while another one holds the lock of the account files, are tried again.
inline bool PruefbenutzerEinrichten() {
    if (::geteuid() != 0) return false;
    const std::string name = Pruefbenutzer;
    auto versuchen = [](const std::string& befehl) {
        for (int i = 0; i < 50; ++i) {
            if (Shell(befehl + " >/dev/null 2>&1") == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    };
    const passwd* konto = ::getpwnam(name.c_str());
    if (konto == nullptr &&
        !versuchen("id " + name + " || useradd -M -d /tmp -s /bin/bash " + name))
        return false;
    konto = ::getpwnam(name.c_str());
    if (konto == nullptr) return false;
    if (std::string(konto->pw_dir) != "/tmp" && !versuchen("usermod -d /tmp " + name)) return false;
    const spwd* schatten = ::getspnam(name.c_str());
    if (schatten != nullptr && schatten->sp_pwdp != nullptr) {
        const char* verschluesselt = ::crypt(Pruefpasswort, schatten->sp_pwdp);
        if (verschluesselt != nullptr && std::string(verschluesselt) == schatten->sp_pwdp)
            return true;
    }
    return versuchen("echo '" + name + ":" + Pruefpasswort + "' | chpasswd");
}

inline bool Erreichbar(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    adresse.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
    ::close(s);
    return ok;
}

// The processes whose parent is `pid`, from /proc.
inline std::vector<pid_t> Kinder(pid_t pid) {
    std::vector<pid_t> kinder;
    for (const auto& eintrag : fs::directory_iterator("/proc")) {
        const auto name = eintrag.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(eintrag.path() / "stat");
        std::string zeile;
        std::getline(stat, zeile);
        const auto klammer = zeile.rfind(')');
        if (klammer == std::string::npos) continue;
        std::istringstream rest(zeile.substr(klammer + 2));
        char zustand = 0;
        pid_t eltern = 0;
        rest >> zustand >> eltern;
        if (eltern == pid) kinder.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return kinder;
}

// Stops the process and every process below it, by id.
inline void BaumBeenden(pid_t pid) {
    std::vector<pid_t> alle{pid};
    for (std::size_t i = 0; i < alle.size(); ++i)
        for (pid_t kind : Kinder(alle[i])) alle.push_back(kind);
    for (auto it = alle.rbegin(); it != alle.rend(); ++it) ::kill(*it, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// A server process started from `argumente`, listening on `port` once Starten returns.
class Serverprozess {
public:
    Serverprozess() = default;
    Serverprozess(const Serverprozess&) = delete;
    Serverprozess& operator=(const Serverprozess&) = delete;
    ~Serverprozess() { Anhalten(); }

    void Starten(const std::vector<std::string>& argumente, int port) {
        pid_ = ::fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        for (int i = 0; i < 200 && !Erreichbar(port); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (!Erreichbar(port)) throw std::runtime_error("Server startet nicht: " + argumente[0]);
    }
    void Anhalten() {
        if (pid_ > 0) BaumBeenden(pid_);
        pid_ = -1;
    }
    bool Laeuft() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// sshd with its own host key, password and key login for the test account, SFTP inside.
class Sshd {
public:
    explicit Sshd(const fs::path& ordner) : ordner_(ordner), port_(FreierPort()) {
        fs::create_directories(ordner_);
        fs::create_directories("/run/sshd");
        Shell("ssh-keygen -q -t ed25519 -N '' -C '' -f '" + (ordner_ / "hostschluessel").string() +
              "'");
        Shell("ssh-keygen -q -t ed25519 -N '' -C '' -f '" +
              (ordner_ / "benutzerschluessel").string() + "'");
        fs::copy_file(ordner_ / "benutzerschluessel.pub", ordner_ / "authorized_keys");
        std::ofstream(ordner_ / "sshd_config")
            << "Port " << port_ << "\nListenAddress 127.0.0.1\nHostKey "
            << (ordner_ / "hostschluessel").string() << "\nPidFile "
            << (ordner_ / "sshd.pid").string()
            << "\nUsePAM no\nPasswordAuthentication yes\nKbdInteractiveAuthentication no\n"
               "PubkeyAuthentication yes\nAuthorizedKeysFile "
            << (ordner_ / "authorized_keys").string()
            << "\nStrictModes no\nSubsystem sftp internal-sftp\nAllowUsers " << Pruefbenutzer
            << "\n";
        Starten();
    }
    void Starten() {
        prozess_.Starten({"/usr/sbin/sshd", "-D", "-f", (ordner_ / "sshd_config").string(), "-E",
                          (ordner_ / "sshd.log").string()},
                         port_);
    }
    void Anhalten() { prozess_.Anhalten(); }
    int Port() const { return port_; }
    fs::path Benutzerschluessel() const { return ordner_ / "benutzerschluessel"; }
    // The host key's line for known_hosts, as OpenSSH writes it for this address.
    std::string KnownHostsZeile() const {
        std::ifstream ein(ordner_ / "hostschluessel.pub");
        std::string art, schluessel;
        ein >> art >> schluessel;
        return "127.0.0.1 " + art + " " + schluessel + "\n";
    }

private:
    fs::path ordner_;
    int port_;
    Serverprozess prozess_;
};

// vsftpd for the test account; the login folder is `wurzel`. With TLS: a self-signed
// certificate for 127.0.0.1, and TLS required for login and data.
class Vsftpd {
public:
    Vsftpd(const fs::path& ordner, const fs::path& wurzel, bool tls)
        : ordner_(ordner), port_(FreierPort()) {
        fs::create_directories(ordner_ / "leer");
        if (tls)
            Shell("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                  "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                  (ordner_ / "schluessel.pem").string() + "' -out '" + Zertifikat().string() +
                  "' 2>/dev/null");
        std::ofstream konfiguration(ordner_ / "vsftpd.conf");
        konfiguration
            << "listen=YES\nlisten_address=127.0.0.1\nlisten_port=" << port_
            << "\nbackground=NO\nanonymous_enable=NO\nlocal_enable=YES\nwrite_enable=YES\n"
               "local_umask=022\nlocal_root="
            << wurzel.string() << "\nsecure_chroot_dir=" << (ordner_ / "leer").string()
            << "\nseccomp_sandbox=NO\npasv_enable=YES\npasv_address=127.0.0.1\n"
               "pam_service_name=vsftpd\nmax_per_ip=0\nvsftpd_log_file="
            << (ordner_ / "vsftpd.log").string() << "\n";
        if (tls)
            konfiguration << "ssl_enable=YES\nrsa_cert_file=" << Zertifikat().string()
                          << "\nrsa_private_key_file=" << (ordner_ / "schluessel.pem").string()
                          << "\nforce_local_logins_ssl=YES\nforce_local_data_ssl=YES\n";
        konfiguration.close();
        Starten();
    }
    void Starten() {
        prozess_.Starten({"/usr/sbin/vsftpd", (ordner_ / "vsftpd.conf").string()}, port_);
    }
    void Anhalten() { prozess_.Anhalten(); }
    int Port() const { return port_; }
    fs::path Zertifikat() const { return ordner_ / "zertifikat.pem"; }

private:
    fs::path ordner_;
    int port_;
    Serverprozess prozess_;
};

} // namespace verskontor::test
