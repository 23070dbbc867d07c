#pragma once
// What the publishing tests share: a folder of their own, a created site, verskontor-cli run
// as a process with its own HOME and data folders, and trees of files compared whole.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "server.h"

namespace verskontor::test {

namespace fs = std::filesystem;

inline std::string Lesen(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    std::stringstream puffer;
    puffer << ein.rdbuf();
    return puffer.str();
}

inline std::string Gequotet(const std::string& text) {
    std::string ergebnis = "'";
    for (char c : text) ergebnis += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return ergebnis + "'";
}

// The visible files below `ordner` (no hidden ones: what visitors of the site can fetch),
// by relative path, with their content.
inline std::map<std::string, std::string> Baum(const fs::path& ordner) {
    std::map<std::string, std::string> baum;
    std::error_code fehler;
    for (fs::recursive_directory_iterator it(ordner, fehler), ende; !fehler && it != ende;
         it.increment(fehler)) {
        if (it->path().filename().string().starts_with('.') || !it->is_regular_file()) continue;
        baum[it->path().lexically_relative(ordner).generic_string()] = Lesen(it->path());
    }
    return baum;
}

struct Lauf {
    int status = -1;
    std::string aus, fehler;
    std::string LetzteZeile() const {
        auto text = aus;
        while (text.ends_with('\n')) text.pop_back();
        return text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    }
};

class Veroeffentlichungstest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PruefbenutzerEinrichten()) GTEST_SKIP() << "braucht root (Testkonto für sshd/vsftpd)";
        ordner_ = fs::temp_directory_path() /
                  ("verskontor-veroeff-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner_);
        fs::create_directories(Remote());
        fs::create_directories(ordner_ / "home");
        Shell("chown -R " + std::string(Pruefbenutzer) + " " + Gequotet(Remote().string()));
    }
    void TearDown() override {
        if (!ordner_.empty() && !HasFailure()) fs::remove_all(ordner_);
    }

    fs::path Remote() const { return ordner_ / "remote"; }
    fs::path Daten() const { return ordner_ / "daten"; }
    fs::path Site() const {
        return Daten() / "Vellmor" / "Verskontor" / "Internet" / "bibel" / "web";
    }

    Lauf Cli(const std::string& argumente, const std::string& passwort = Pruefpasswort) {
        const auto aus = ordner_ / "aus.txt", fehler = ordner_ / "fehler.txt";
        std::string befehl = "HOME=" + Gequotet((ordner_ / "home").string()) +
                             " XDG_CONFIG_HOME=" + Gequotet((ordner_ / "config").string()) +
                             " XDG_DATA_HOME=" + Gequotet((ordner_ / "xdgdaten").string()) +
                             " DBUS_SESSION_BUS_ADDRESS=" + Gequotet(sitzungsbus_) + " ";
        if (!passwort.empty()) befehl += "VERSKONTOR_PASSWORT=" + Gequotet(passwort) + " ";
        befehl += Gequotet(cli_) + programmordner_ + " --daten " + Gequotet(Daten().string()) + " " +
                  argumente + " </dev/null >" + Gequotet(aus.string()) + " 2>" +
                  Gequotet(fehler.string());
        Lauf lauf;
        lauf.status = Shell(befehl);
        lauf.aus = Lesen(aus);
        lauf.fehler = Lesen(fehler);
        return lauf;
    }

    void SiteErstellen() {
        const auto lauf = Cli("erstellen web");
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    }

    fs::path ordner_;
    // The program run, and its program folder when it is not the one beside it.
    std::string cli_ = VERSKONTOR_CLI;
    std::string programmordner_;
    // The desktop's session bus for the programs the test starts: none unless a test makes one.
    std::string sitzungsbus_ = "unix:path=/nonexistent";
};

} // namespace verskontor::test
