// The publishing run itself, against sshd and vsftpd on 127.0.0.1: the questions about an
// unknown server, cancelling midway.

#include <atomic>

#include "veroeffentlichung.h"
#include "veroeffentlichungstest.h"

namespace verskontor::test {
namespace {

using namespace veroeff;

// Fixture whose helper runs one whole publishing pass against a target given as text, with files
// kept in the test's own folder.
class Lauftest : public Veroeffentlichungstest {
protected:
    Bericht Veroeffentlichen(const std::string& zieltext, const Rueckfragen& fragen,
                             const Fortschrittsmelder& melden = {},
                             std::atomic<bool>* abbruch = nullptr) {
        // With no cancel flag given, this local flag stands in and stays false, so the run is
        // never stopped; the connection and the run share the same flag through `halt`.
        std::atomic<bool> nie{false};
        auto& halt = abbruch != nullptr ? *abbruch : nie;
        const auto ziel = ZielLesen(zieltext);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void,
        // and this one returns a Bericht.
        EXPECT_TRUE(ziel) << ziel.Grund();
        Zugang zugang;
        zugang.passwort = Pruefpasswort;
        // Host keys are read from and added to this file under the test's home, so each test
        // starts with no known host.
        zugang.knownHosts = ordner_ / "home" / ".ssh" / "known_hosts";
        zugang.angenommenesZertifikat = ordner_ / "ablage" / "ziel.pem";
        auto gegenstelle = GegenstelleFuer(ziel.Wert(), zugang, fragen, halt);
        Auftrag auftrag;
        auftrag.site = Site();
        // The cancel test checks that this file is not on the server after a cancelled run.
        auftrag.zuletzt = {"uebersicht.html"};
        // Record of what the server holds, kept locally, so a later run can send only what
        // changed.
        auftrag.lokalerBestand = ordner_ / "ablage" / "ziel.bestand";
        return veroeff::Veroeffentlichen(*gegenstelle, auftrag, melden, halt);
    }
};

TEST_F(Lauftest, UnbekannterHostNurMitJa) {
    SiteErstellen();
    Sshd sshd(ordner_ / "sshd");
    const std::string ziel = "sftp://" + std::string(Pruefbenutzer) +
                             "@127.0.0.1:" + std::to_string(sshd.Port()) +
                             (Remote() / "site").string();
    int gefragt = 0;
    std::string gezeigt;
    bool antwort = false;
    Rueckfragen fragen;
    fragen.hostschluesselAnnehmen = [&](const std::string& host, const std::string& fingerabdruck) {
        ++gefragt;
        gezeigt = fingerabdruck;
        EXPECT_EQ(host, "127.0.0.1");
        return antwort;
    };
    auto bericht = Veroeffentlichen(ziel, fragen);
    // The first run is refused: exactly one question, a SHA256 fingerprint shown, and nothing
    // written to the web space.
    ASSERT_FALSE(bericht.Ok());
    EXPECT_EQ(bericht.fehler->art, Fehlerart::Hostschluessel);
    EXPECT_EQ(gefragt, 1);
    EXPECT_TRUE(gezeigt.starts_with("SHA256:")) << gezeigt;
    EXPECT_TRUE(fs::is_empty(Remote()));

    antwort = true;
    bericht = Veroeffentlichen(ziel, fragen);
    ASSERT_TRUE(bericht.Ok()) << bericht.fehler->grund;
    EXPECT_EQ(gefragt, 2);
    // Added to known_hosts: the next run asks nothing.
    EXPECT_NE(Lesen(ordner_ / "home" / ".ssh" / "known_hosts")
                  .find(sshd.KnownHostsZeile().substr(10, 40)),
              std::string::npos);
    // A third run with the key now known must not ask again, so the count stays at 2.
    bericht = Veroeffentlichen(ziel, fragen);
    EXPECT_TRUE(bericht.Ok());
    EXPECT_EQ(gefragt, 2);
}

TEST_F(Lauftest, SelbstAusgestelltesZertifikatNurMitJaUndDannGemerkt) {
    SiteErstellen();
    Vsftpd vsftpd(ordner_ / "vsftpd", Remote(), true);
    const std::string ziel = "ftps://" + std::string(Pruefbenutzer) +
                             "@127.0.0.1:" + std::to_string(vsftpd.Port()) + "/site";
    int gefragt = 0;
    std::string gezeigt;
    bool antwort = false;
    Rueckfragen fragen;
    fragen.zertifikatAnnehmen = [&](const std::string&, const std::string& fingerabdruck,
                                    const std::string& inhaber) {
        ++gefragt;
        gezeigt = fingerabdruck;
        EXPECT_NE(inhaber.find("127.0.0.1"), std::string::npos) << inhaber;
        return antwort;
    };
    auto bericht = Veroeffentlichen(ziel, fragen);
    ASSERT_FALSE(bericht.Ok());
    EXPECT_EQ(bericht.fehler->art, Fehlerart::Zertifikat);
    EXPECT_EQ(gefragt, 1);
    EXPECT_TRUE(fs::is_empty(Remote()));
    // Refusing leaves no accepted certificate behind.
    EXPECT_FALSE(fs::exists(ordner_ / "ablage" / "ziel.pem"));
    // What openssl shows of the certificate.
    Shell("openssl x509 -noout -fingerprint -sha256 -in " + Gequotet(vsftpd.Zertifikat().string()) +
          " > " + Gequotet((ordner_ / "fp.txt").string()));
    // The fingerprint shown in the question must appear in openssl's own SHA256 fingerprint line.
    EXPECT_NE(Lesen(ordner_ / "fp.txt").find(gezeigt), std::string::npos) << gezeigt;

    antwort = true;
    bericht = Veroeffentlichen(ziel, fragen);
    ASSERT_TRUE(bericht.Ok()) << bericht.fehler->grund;
    EXPECT_EQ(Baum(Remote() / "site"), Baum(Site()));
    // Saying yes stores the certificate, and later runs are checked against it.
    EXPECT_TRUE(fs::exists(ordner_ / "ablage" / "ziel.pem"));
    const int bisher = gefragt;
    std::ofstream(Site() / "neu.html") << "neu";
    bericht = Veroeffentlichen(ziel, fragen);
    EXPECT_TRUE(bericht.Ok());
    // Only the one new file is sent, and no question is asked, because the stored certificate
    // matches.
    EXPECT_EQ(bericht.uebertragen, 1u);
    EXPECT_EQ(gefragt, bisher);
}

// Cancelled midway: every visible file is whole, the report names what is missing, and the
// next run completes the site.
TEST_F(Lauftest, AbbrechenLaesstNichtsHalbesZurueck) {
    SiteErstellen();
    Sshd sshd(ordner_ / "sshd");
    // known_hosts is filled in beforehand, so the run needs no questions and gets an empty
    // Rueckfragen.
    std::ofstream(ordner_ / "home" / "known_hosts_vorlage") << sshd.KnownHostsZeile();
    fs::create_directories(ordner_ / "home" / ".ssh");
    fs::copy_file(ordner_ / "home" / "known_hosts_vorlage",
                  ordner_ / "home" / ".ssh" / "known_hosts");
    const std::string ziel = "sftp://" + std::string(Pruefbenutzer) +
                             "@127.0.0.1:" + std::to_string(sshd.Port()) +
                             (Remote() / "site").string();
    std::atomic<bool> abbruch{false};
    auto bericht = Veroeffentlichen(
        ziel, {},
        [&](const Stand& stand) {
            // The progress callback raises the shared flag once 100 files are done, which stops
            // the same run.
            if (stand.dateienFertig >= 100) abbruch = true;
        },
        &abbruch);
    ASSERT_FALSE(bericht.Ok());
    EXPECT_EQ(bericht.fehler->art, Fehlerart::Abgebrochen);
    const auto site = Baum(Site());
    const auto remote = Baum(Remote() / "site");
    EXPECT_GE(remote.size(), 100u);
    // Each site file is either on the server or listed as missing, never both and never neither.
    EXPECT_EQ(remote.size() + bericht.fehlend.size(), site.size());
    for (const auto& [pfad, inhalt] : remote) EXPECT_EQ(site.at(pfad), inhalt) << pfad;
    EXPECT_FALSE(remote.count("uebersicht.html")) << "die Übersicht vor ihren Seiten";
    // No temporary ".verskontor-neu" file may be left in the site folder.
    for (const auto& eintrag : fs::directory_iterator(Remote() / "site"))
        EXPECT_FALSE(eintrag.path().string().ends_with(".verskontor-neu")) << eintrag.path();

    abbruch = false;
    bericht = Veroeffentlichen(ziel, {});
    ASSERT_TRUE(bericht.Ok()) << bericht.fehler->grund;
    // The follow-up run sends exactly the files the cancelled run left out.
    EXPECT_EQ(bericht.uebertragen, site.size() - remote.size());
    EXPECT_EQ(Baum(Remote() / "site"), site);
}

} // namespace
} // namespace verskontor::test
