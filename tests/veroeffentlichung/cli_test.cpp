// "verskontor-cli veroeffentlichen" as a process against real servers on 127.0.0.1: sshd
// (password and key), vsftpd with explicit TLS and without, and a local folder.

#include <sys/wait.h>

#include <chrono>
#include <set>
#include <thread>

#include "veroeffentlichungstest.h"

namespace verskontor::test {
namespace {

enum class Zugangsart { SftpPasswort, SftpSchluessel, Ftps, Ftp, Ordner };

struct Fall {
    const char* name;
    Zugangsart art;
};

void PrintTo(const Fall& fall, std::ostream* aus) {
    *aus << fall.name;
}

// A server of the kind the case needs, and the target's address and options for it.
class Webspace {
public:
    Webspace(Zugangsart art, const fs::path& ordner, const fs::path& remote)
        : art_(art), remote_(remote) {
        if (art == Zugangsart::SftpPasswort || art == Zugangsart::SftpSchluessel)
            sshd_ = std::make_unique<Sshd>(ordner / "sshd");
        if (art == Zugangsart::Ftps || art == Zugangsart::Ftp)
            vsftpd_ = std::make_unique<Vsftpd>(ordner / "vsftpd", remote, art == Zugangsart::Ftps);
    }
    // The remote folder "site" below `remote`.
    std::string Ziel() const {
        const std::string benutzer = std::string(Pruefbenutzer) + "@127.0.0.1:";
        switch (art_) {
        case Zugangsart::SftpPasswort:
            return "sftp://" + benutzer + std::to_string(sshd_->Port()) +
                   (remote_ / "site").string() + " --host-annehmen";
        case Zugangsart::SftpSchluessel:
            return "sftp://" + benutzer + std::to_string(sshd_->Port()) +
                   (remote_ / "site").string() + " --host-annehmen --schluessel " +
                   Gequotet(sshd_->Benutzerschluessel().string());
        case Zugangsart::Ftps:
            return "ftps://" + benutzer + std::to_string(vsftpd_->Port()) + "/site --zertifikat " +
                   Gequotet(vsftpd_->Zertifikat().string());
        case Zugangsart::Ftp:
            return "ftp://" + benutzer + std::to_string(vsftpd_->Port()) + "/site";
        case Zugangsart::Ordner:
            return Gequotet((remote_ / "site").string());
        }
        return {};
    }
    std::string Passwort() const { return art_ == Zugangsart::SftpSchluessel ? "" : Pruefpasswort; }
    void Anhalten() {
        if (sshd_) sshd_->Anhalten();
        if (vsftpd_) vsftpd_->Anhalten();
    }
    void Starten() {
        if (sshd_) sshd_->Starten();
        if (vsftpd_) vsftpd_->Starten();
    }
    Sshd* ssh() { return sshd_.get(); }

private:
    Zugangsart art_;
    fs::path remote_;
    std::unique_ptr<Sshd> sshd_;
    std::unique_ptr<Vsftpd> vsftpd_;
};

class VeroeffentlichenJeZugang : public Veroeffentlichungstest,
                                 public ::testing::WithParamInterface<Fall> {};

// First run, a run after no change, a run after changes: only what changed goes, what the
// site lost goes remotely, a file of the user's own beside the site stays.
TEST_P(VeroeffentlichenJeZugang, UebertraegtNurWasSichGeaendertHat) {
    SiteErstellen();
    Webspace webspace(GetParam().art, ordner_, Remote());
    // Two folders of the site that a later creation no longer makes (as "suche/" when the
    // search page is switched off); in one of them the user keeps a file of his own.
    for (const char* ordner : {"alt", "alt2"}) {
        fs::create_directories(Site() / ordner);
        std::ofstream(Site() / ordner / "a.html") << ordner;
    }
    const auto site = Baum(Site());
    ASSERT_GT(site.size(), 1000u);
    // An old copy of a page, put there by hand earlier: replaced like the rest.
    fs::create_directories(Remote() / "site");
    std::ofstream(Remote() / "site" / "1mos2.html") << "alt";
    Shell("chown -R " + std::string(Pruefbenutzer) + " " + Gequotet(Remote().string()));

    auto lauf = Cli("veroeffentlichen web " + webspace.Ziel(), webspace.Passwort());
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.LetzteZeile(),
              std::to_string(site.size()) + " Dateien übertragen, 0 gelöscht, 0 unverändert");
    EXPECT_EQ(Baum(Remote() / "site"), site);
    EXPECT_TRUE(fs::exists(Remote() / "site" / ".verskontor-bestand"));

    lauf = Cli("veroeffentlichen web " + webspace.Ziel(), webspace.Passwort());
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.LetzteZeile(),
              "0 Dateien übertragen, 0 gelöscht, " + std::to_string(site.size()) + " unverändert");

    // As a new creation leaves it: three pages and the overview changed, one page new, one gone.
    for (const char* name : {"1mos1.html", "psal23.html", "offe22.html", "uebersicht.html"})
        std::ofstream(Site() / name, std::ios::app) << "<!-- neu -->\r\n";
    std::ofstream(Site() / "neu.html") << "neu";
    fs::remove(Site() / "juda1.html");
    fs::remove_all(Site() / "alt");
    fs::remove_all(Site() / "alt2");
    std::ofstream(Remote() / "site" / "alt2" / "meins.txt") << "meine";
    std::ofstream(Remote() / "site" / "eigene-seite.html") << "meine";
    std::ofstream(Remote() / "eigene-startseite.html") << "meine";
    Shell("chown -R " + std::string(Pruefbenutzer) + " " + Gequotet(Remote().string()));

    lauf = Cli("veroeffentlichen web " + webspace.Ziel(), webspace.Passwort());
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.LetzteZeile(), "5 Dateien übertragen, 3 gelöscht, " +
                                      std::to_string(site.size() - 7) + " unverändert");
    auto erwartet = Baum(Site());
    erwartet["eigene-seite.html"] = "meine";
    erwartet["alt2/meins.txt"] = "meine";
    EXPECT_EQ(Baum(Remote() / "site"), erwartet);
    EXPECT_FALSE(fs::exists(Remote() / "site" / "alt"));
    EXPECT_EQ(Lesen(Remote() / "eigene-startseite.html"), "meine");

    // The password lies in no file of the user's folders.
    EXPECT_NE(Shell("grep -rqF " + Gequotet(Pruefpasswort) + " " + Gequotet(ordner_ / "home") +
                    " " + Gequotet(Daten()) + " " + Gequotet(ordner_ / "config") + " 2>/dev/null"),
              0);
}

INSTANTIATE_TEST_SUITE_P(Zugaenge, VeroeffentlichenJeZugang,
                         ::testing::Values(Fall{"SftpPasswort", Zugangsart::SftpPasswort},
                                           Fall{"SftpSchluessel", Zugangsart::SftpSchluessel},
                                           Fall{"Ftps", Zugangsart::Ftps},
                                           Fall{"Ftp", Zugangsart::Ftp},
                                           Fall{"Ordner", Zugangsart::Ordner}),
                         [](const auto& fall) { return std::string(fall.param.name); });

class VeroeffentlichenAbgewiesen : public Veroeffentlichungstest,
                                   public ::testing::WithParamInterface<Fall> {};

// A wrong password: exit 1, a German message, nothing written.
TEST_P(VeroeffentlichenAbgewiesen, FalschesPasswort) {
    SiteErstellen();
    Webspace webspace(GetParam().art, ordner_, Remote());
    const auto lauf = Cli("veroeffentlichen web " + webspace.Ziel(), "falsch");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.fehler.find("Die Anmeldung bei 127.0.0.1 als \"vkpruef\" wurde abgelehnt"),
              std::string::npos)
        << lauf.fehler;
    EXPECT_TRUE(fs::is_empty(Remote()));
}

INSTANTIATE_TEST_SUITE_P(Zugaenge, VeroeffentlichenAbgewiesen,
                         ::testing::Values(Fall{"Sftp", Zugangsart::SftpPasswort},
                                           Fall{"Ftps", Zugangsart::Ftps}),
                         [](const auto& fall) { return std::string(fall.param.name); });

std::string SftpZiel(const Sshd& sshd, const fs::path& remote) {
    return "sftp://" + std::string(Pruefbenutzer) + "@127.0.0.1:" + std::to_string(sshd.Port()) +
           (remote / "site").string();
}

// An unknown host is refused without the user's yes (no terminal, no --host-annehmen), a
// changed key always: nothing is written, known_hosts stays as it was.
TEST_F(Veroeffentlichungstest, HostschluesselUnbekanntOderGeaendert) {
    SiteErstellen();
    Sshd sshd(ordner_ / "sshd");
    const auto knownHosts = ordner_ / "home" / ".ssh" / "known_hosts";

    auto lauf = Cli("veroeffentlichen web " + SftpZiel(sshd, Remote()));
    EXPECT_EQ(lauf.status, 1);
    std::string fingerabdruck;
    {
        // ssh-keygen shows the fingerprint the user is to compare.
        const auto datei = ordner_ / "fp.txt";
        Shell("ssh-keygen -lf " + Gequotet((ordner_ / "sshd" / "hostschluessel.pub").string()) +
              " > " + Gequotet(datei.string()));
        std::istringstream zeile(Lesen(datei));
        zeile >> fingerabdruck >> fingerabdruck;
    }
    ASSERT_TRUE(fingerabdruck.starts_with("SHA256:"));
    EXPECT_NE(lauf.fehler.find("Der Server 127.0.0.1 ist unbekannt (Schlüssel " + fingerabdruck),
              std::string::npos)
        << lauf.fehler;
    EXPECT_NE(lauf.fehler.find("--host-annehmen"), std::string::npos);
    EXPECT_FALSE(fs::exists(knownHosts));
    EXPECT_TRUE(fs::is_empty(Remote()));

    // Another server's key under this address.
    Sshd anderer(ordner_ / "anderer");
    fs::create_directories(knownHosts.parent_path());
    std::ofstream(knownHosts) << anderer.KnownHostsZeile();
    anderer.Anhalten();
    const auto vorher = Lesen(knownHosts);
    lauf = Cli("veroeffentlichen web " + SftpZiel(sshd, Remote()) + " --host-annehmen");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.fehler.find("WARNUNG: Der Schlüssel des Servers 127.0.0.1 hat sich geändert!"),
              std::string::npos)
        << lauf.fehler;
    EXPECT_EQ(Lesen(knownHosts), vorher);
    EXPECT_TRUE(fs::is_empty(Remote()));

    // With the right key known, the same call goes through.
    std::ofstream(knownHosts) << sshd.KnownHostsZeile();
    lauf = Cli("veroeffentlichen web " + SftpZiel(sshd, Remote()));
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
}

// The server stops in the middle of a run: exit 1 with what is missing; at no time is a
// file visible that is not whole; the next run completes.
class VeroeffentlichenUnterbrochen : public Veroeffentlichungstest,
                                     public ::testing::WithParamInterface<Fall> {};

TEST_P(VeroeffentlichenUnterbrochen, VerbindungsabbruchMittenImLauf) {
    SiteErstellen();
    Webspace webspace(GetParam().art, ordner_, Remote());
    const auto site = Baum(Site());

    const auto ausgabe = ordner_ / "abbruch.txt";
    std::string befehl = "HOME=" + Gequotet((ordner_ / "home").string()) +
                         " XDG_CONFIG_HOME=" + Gequotet((ordner_ / "config").string()) +
                         " VERSKONTOR_PASSWORT=" + Gequotet(webspace.Passwort()) + " " +
                         Gequotet(VERSKONTOR_CLI) + " --daten " + Gequotet(Daten().string()) +
                         " veroeffentlichen web " + webspace.Ziel() + " </dev/null >/dev/null 2>" +
                         Gequotet(ausgabe.string());
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", befehl.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Whatever is visible while the run goes on is a whole page of the site: each name is
    // read as soon as it shows (listing the folder is cheap; reading all of it each time is
    // not, and the server is to stop early in the run).
    std::set<std::string> gesehen;
    bool halb = false;
    // A busy machine uploads slowly: the limit is generous, the loop ends with the 100th file.
    const auto frist = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (gesehen.size() < 100 && std::chrono::steady_clock::now() < frist) {
        std::error_code fehler;
        for (fs::directory_iterator it(Remote() / "site", fehler), ende; !fehler && it != ende;
             it.increment(fehler)) {
            const auto name = it->path().filename().string();
            if (name.starts_with('.') || !gesehen.insert(name).second) continue;
            if (site.at(name) != Lesen(it->path())) halb = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GE(gesehen.size(), 100u);
    webspace.Anhalten();
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const auto meldung = Lesen(ausgabe);
    EXPECT_NE(meldung.find("Noch nicht übertragen oder gelöscht"), std::string::npos) << meldung;
    EXPECT_FALSE(halb);
    const auto danach = Baum(Remote() / "site");
    EXPECT_LT(danach.size(), site.size());
    for (const auto& [pfad, inhalt] : danach) EXPECT_EQ(site.at(pfad), inhalt) << pfad;

    webspace.Starten();
    const auto lauf = Cli("veroeffentlichen web " + webspace.Ziel(), webspace.Passwort());
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(Baum(Remote() / "site"), site);
}

INSTANTIATE_TEST_SUITE_P(Zugaenge, VeroeffentlichenUnterbrochen,
                         ::testing::Values(Fall{"Sftp", Zugangsart::SftpPasswort},
                                           Fall{"Ftps", Zugangsart::Ftps},
                                           Fall{"Ftp", Zugangsart::Ftp}),
                         [](const auto& fall) { return std::string(fall.param.name); });

TEST_F(Veroeffentlichungstest, FalscheAufrufe) {
    const struct {
        const char* argumente;
        int status;
        const char* meldung;
    } faelle[] = {
        {"veroeffentlichen web", 2, "KÜRZEL und ZIEL"},
        {"veroeffentlichen web sftp://nutzer:geheim@127.0.0.1/x", 2,
         "Das Passwort gehört nicht in die Zieladresse"},
        {"veroeffentlichen web http://127.0.0.1/x", 2, "Unbekannte Zieladresse"},
        {"veroeffentlichen web ftp://nutzer@127.0.0.1/x --schluessel k", 2,
         "--schluessel gilt nur für sftp://"},
        {"veroeffentlichen web /tmp/irgendwo", 1, "ist noch nicht erstellt"},
    };
    for (const auto& fall : faelle) {
        const auto lauf = Cli(fall.argumente);
        EXPECT_EQ(lauf.status, fall.status) << fall.argumente;
        EXPECT_NE(lauf.fehler.find(fall.meldung), std::string::npos) << fall.argumente << "\n"
                                                                     << lauf.fehler;
    }
}

// The transfer protocols come from a module loaded when a remote target is opened: without
// it a remote target fails with the reason, and a folder target still works.
TEST_F(Veroeffentlichungstest, OhneUebertragungsmodul) {
    SiteErstellen();
    const fs::path programm = fs::path(VERSKONTOR_CLI).parent_path();
    const fs::path allein = ordner_ / "allein" / "verskontor-cli";
    fs::create_directories(allein.parent_path());
    fs::copy_file(VERSKONTOR_CLI, allein);
    cli_ = allein.string();
    programmordner_ = " --programm " + Gequotet(programm.string());

    auto lauf = Cli("veroeffentlichen web sftp://" + std::string(Pruefbenutzer) + "@127.0.0.1:9/x");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.fehler.find("Das Übertragungsmodul für SFTP, FTPS und FTP fehlt"),
              std::string::npos)
        << lauf.fehler;

    lauf = Cli("veroeffentlichen web " + Gequotet((ordner_ / "kopie").string()));
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(Baum(ordner_ / "kopie"), Baum(Site()));
}

} // namespace
} // namespace verskontor::test
