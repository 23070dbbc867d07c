// The password from the desktop's secret store: a session bus and GNOME's keyring of the
// test's own (started by process id, stopped by it), the password stored through the same
// module the window uses, and verskontor-cli taking it from there.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "schluesselbund.h"
#include "veroeffentlichungstest.h"

namespace verskontor::test {
namespace {

// A program in the foreground, with `eingabe` on its standard input and its standard output
// in `ausgabe`; stopped by its id.
class Hintergrundprozess {
public:
    Hintergrundprozess(const std::vector<std::string>& argumente, const std::string& eingabe,
                       const fs::path& ausgabe) {
        int rohr[2];
        if (::pipe(rohr) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(rohr[0], STDIN_FILENO);
            ::close(rohr[1]);
            std::FILE* aus = std::fopen(ausgabe.c_str(), "w");
            if (aus != nullptr) ::dup2(fileno(aus), STDOUT_FILENO);
            std::vector<char*> argv;
            for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(rohr[0]);
        if (!eingabe.empty() && ::write(rohr[1], eingabe.data(), eingabe.size()) < 0) {
        }
        ::close(rohr[1]);
    }
    ~Hintergrundprozess() {
        if (pid_ > 0) BaumBeenden(pid_);
    }
    Hintergrundprozess(const Hintergrundprozess&) = delete;
    Hintergrundprozess& operator=(const Hintergrundprozess&) = delete;

private:
    pid_t pid_ = -1;
};

// Sets a variable of this process's environment for as long as it lives.
class Umgebungswert {
public:
    Umgebungswert(const char* name, const std::string& wert) : name_(name) {
        if (const char* alt = std::getenv(name)) alt_ = alt;
        ::setenv(name, wert.c_str(), 1);
    }
    ~Umgebungswert() {
        if (alt_)
            ::setenv(name_, alt_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    Umgebungswert(const Umgebungswert&) = delete;
    Umgebungswert& operator=(const Umgebungswert&) = delete;

private:
    const char* name_;
    std::optional<std::string> alt_;
};

TEST_F(Veroeffentlichungstest, PasswortAusDemSchluesselbund) {
#ifndef VERSKONTOR_MIT_SCHLUESSELBUND
    GTEST_SKIP() << "ohne Oberfläche gebaut: kein Schlüsselbund-Modul";
#endif
    if (!fs::exists("/usr/bin/dbus-daemon") || !fs::exists("/usr/bin/dbus-send") ||
        !fs::exists("/usr/bin/gnome-keyring-daemon"))
        GTEST_SKIP() << "dbus-daemon, dbus-send oder gnome-keyring-daemon fehlt";
    SiteErstellen();
    Sshd sshd(ordner_ / "sshd");

    // The bus and the keyring live in the test's folder; everything they keep stays there.
    const auto heim = ordner_ / "home", laufzeit = ordner_ / "laufzeit";
    fs::create_directories(laufzeit);
    fs::permissions(laufzeit, fs::perms::owner_all);
    const std::string bus = "unix:path=" + (laufzeit / "bus").string();
    const Umgebungswert umgebung[] = {{"HOME", heim.string()},
                                      {"XDG_DATA_HOME", (heim / ".local" / "share").string()},
                                      {"XDG_RUNTIME_DIR", laufzeit.string()},
                                      {"DBUS_SESSION_BUS_ADDRESS", bus}};
    Hintergrundprozess busprozess({"dbus-daemon", "--session", "--nofork", "--address=" + bus}, "",
                                  ordner_ / "bus.txt");
    for (int i = 0; i < 200 && !fs::exists(laufzeit / "bus"); ++i) ::usleep(25000);
    ASSERT_TRUE(fs::exists(laufzeit / "bus"));
    Hintergrundprozess schluesselbund(
        {"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"}, "leer",
        ordner_ / "schluesselbund.txt");
    // Only once our keyring owns the secrets name may the store be asked: before that the bus
    // would start a second keyring of its own, a locked one that cannot ask for its password.
    const std::string namensfrage =
        "dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
        "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null "
        "| grep -q 'boolean true'";
    bool bereit = false;
    for (int i = 0; i < 400 && !bereit; ++i) {
        bereit = Shell(namensfrage) == 0;
        if (!bereit) ::usleep(25000);
    }
    ASSERT_TRUE(bereit) << "der Schlüsselbund meldet sich nicht am Bus";

    const std::string ziel = "sftp://" + std::string(Pruefbenutzer) +
                             "@127.0.0.1:" + std::to_string(sshd.Port()) +
                             (Remote() / "site").string();
    // As the window stores it: under the target's address.
    ASSERT_TRUE(schluesselbund::PasswortSpeichern(ziel + "/", Pruefpasswort));
    EXPECT_EQ(schluesselbund::PasswortLesen(ziel + "/"), std::optional<std::string>(Pruefpasswort));

    sitzungsbus_ = bus;
    auto lauf = Cli("veroeffentlichen web " + ziel + " --host-annehmen", "");
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(Baum(Remote() / "site"), Baum(Site()));
    // Kept by the keyring, encrypted: in no file as it is.
    EXPECT_NE(Shell("grep -rqF " + Gequotet(Pruefpasswort) + " " + Gequotet(ordner_.string()) +
                    " 2>/dev/null"),
              0);

    EXPECT_TRUE(schluesselbund::PasswortLoeschen(ziel + "/"));
    EXPECT_EQ(schluesselbund::PasswortLesen(ziel + "/"), std::nullopt);
    lauf = Cli("veroeffentlichen web " + ziel, "");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.fehler.find("ist kein Passwort bekannt"), std::string::npos) << lauf.fehler;
}

} // namespace
} // namespace verskontor::test
