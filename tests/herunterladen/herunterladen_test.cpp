// "verskontor-cli quellen" and "herunterladen" as a user runs them, against a real web
// server on 127.0.0.1 serving repositories made from Debian's modules: the whole way from a
// source to a created site, every failure with exit status 1 and nothing left in the user's
// SWORD folder, and certificates no authority vouches for.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../cli/prozess.h"
#include "quellserver.h"
#include "testordner.h"

namespace verskontor::test {
namespace {

struct Lauf {
    int status = -1;
    std::string ausgabe, fehler;
};

// One user: a home folder of their own (their ~/.sword), settings and data folders.
class Benutzer {
public:
    fs::path Heim() const { return ordner_ / "heim"; }
    fs::path Sword() const { return Heim() / ".sword"; }

    Lauf Cli(const std::vector<std::string>& argumente) const {
        const auto heim = Heim();
        std::string befehl = "HOME=" + Gequotet(heim.string()) +
                             " XDG_CONFIG_HOME=" + Gequotet((heim / "config").string()) +
                             " XDG_DATA_HOME=" + Gequotet((heim / "daten").string()) + " " +
                             Gequotet(VERSKONTOR_CLI);
        for (const auto& a : argumente) befehl += " " + Gequotet(a);
        befehl += " >" + Gequotet((ordner_ / "aus.txt").string()) + " 2>" +
                  Gequotet((ordner_ / "fehler.txt").string());
        Lauf lauf;
        lauf.status = Ausfuehren(befehl);
        lauf.ausgabe = DateiText(ordner_ / "aus.txt");
        lauf.fehler = DateiText(ordner_ / "fehler.txt");
        return lauf;
    }

    // Everything in the user's SWORD folder but the installer's own folder.
    std::set<std::string> Swordinhalt() const {
        std::set<std::string> inhalt;
        std::error_code fehler;
        for (auto it = fs::recursive_directory_iterator(Sword(), fehler);
             !fehler && it != fs::recursive_directory_iterator(); it.increment(fehler)) {
            const auto relativ = it->path().lexically_relative(Sword()).string();
            if (relativ.starts_with("InstallMgr")) continue;
            inhalt.insert(relativ);
        }
        return inhalt;
    }

private:
    TestOrdner ordner_;
};

std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    std::istringstream ein(text);
    for (std::string zeile; std::getline(ein, zeile);) zeilen.push_back(zeile);
    return zeilen;
}

// Repositories below one folder, one server for all: "gut" (Testmodule), and catalogues
// with one fault each.
class Herunterladen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!DebianModuleDa()) return;
        wurzel_ = std::make_unique<TestOrdner>();
        RepositoriumAnlegen(*wurzel_ / "gut", Testmodule());
        // A catalogue that would put a file beside the installer's folder.
        const auto raus = *wurzel_ / "raus";
        fs::create_directories(raus / "mods.d");
        std::ofstream(raus / "mods.d" / "a.conf") << "[A]\nDataPath=./modules/texts/ztext/a/\n";
        ASSERT_EQ(
            std::system(("cd '" + raus.string() +
                         "' && tar czf mods.d.tar.gz --transform 's,^mods.d/a,../../../raus,' "
                         "mods.d/a.conf")
                            .c_str()),
            0);
        fs::create_directories(*wurzel_ / "muell");
        std::ofstream(*wurzel_ / "muell" / "mods.d.tar.gz") << "kein Archiv";
        fs::create_directories(*wurzel_ / "riesig");
        std::ofstream(*wurzel_ / "riesig" / "mods.d.tar.gz").close();
        fs::resize_file(*wurzel_ / "riesig" / "mods.d.tar.gz", 21 * 1024 * 1024);
        server_ = std::make_unique<Quellserver>(
            wurzel_->Pfad(), std::vector<std::string>{"--abschneiden", "/abgebrochen/"});
    }
    static void TearDownTestSuite() {
        server_.reset();
        wurzel_.reset();
    }
    void SetUp() override {
        if (!DebianModuleDa())
            GTEST_SKIP() << "Die Debian-Module (sword-text-kjv, -web, -sparv) fehlen.";
        ASSERT_TRUE(server_);
    }
    static std::string Adresse(const std::string& ordner) { return server_->Adresse(ordner); }

    static std::unique_ptr<TestOrdner> wurzel_;
    static std::unique_ptr<Quellserver> server_;
};
std::unique_ptr<TestOrdner> Herunterladen::wurzel_;
std::unique_ptr<Quellserver> Herunterladen::server_;

// A source added by name: listed, its Bible texts listed, one installed, imported and made a
// site of; the same module again replaces it.
TEST_F(Herunterladen, VonDerQuelleZurWebsite) {
    Benutzer b;
    EXPECT_EQ(b.Cli({"quellen"}).ausgabe, "");
    ASSERT_EQ(b.Cli({"quellen", "--hinzufuegen", "Prüfquelle", Adresse("gut")}).status, 0);
    auto lauf = b.Cli({"quellen"});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.ausgabe, "Prüfquelle\t" + Adresse("gut") + "\n");

    lauf = b.Cli({"herunterladen", "--liste", "Prüfquelle"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const auto zeilen = Zeilen(lauf.ausgabe);
    // Bible texts only, by name; the commentary is none.
    std::vector<std::string> namen;
    for (const auto& zeile : zeilen) namen.push_back(zeile.substr(0, zeile.find('\t')));
    EXPECT_EQ(namen, (std::vector<std::string>{"Abgebrochen", "Boese", "Fehlt", "Gesperrt",
                                               "Langsam", "deuPruef", "engKJV2006eb",
                                               "engWEB2015eb", "grcPruef", "spaPrueba"}));
    auto zeile = [&](const std::string& name) {
        for (const auto& z : zeilen)
            if (z.starts_with(name + "\t")) return z;
        return std::string();
    };
    EXPECT_EQ(zeile("spaPrueba"), "spaPrueba\tes\t2.60\tPublic Domain\tReina-Valera 1909 (Prueba)");
    EXPECT_TRUE(zeile("engWEB2015eb").starts_with("engWEB2015eb\ten\t999.0\tPublic Domain\t"))
        << zeile("engWEB2015eb");
    EXPECT_TRUE(
        zeile("Gesperrt").ends_with("(verschlüsselt: braucht einen Schlüssel vom Herausgeber)"))
        << zeile("Gesperrt");
    EXPECT_TRUE(zeile("Boese").ends_with(
        "(abgelehnt: der Pfad zeigt aus dem SWORD-Ordner hinaus: ../../etc)"))
        << zeile("Boese");

    lauf = b.Cli({"herunterladen", "Prüfquelle", "spaPrueba"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.ausgabe, "Installiert: spaPrueba (Version 2.60) in " + b.Sword().string() +
                                "\nÜbernehmen als Bibelübersetzung: verskontor-cli importieren "
                                "sword spaPrueba\n");
    EXPECT_EQ(b.Swordinhalt(),
              (std::set<std::string>{
                  "mods.d", "mods.d/spaprueba.conf", "modules", "modules/texts",
                  "modules/texts/ztext", "modules/texts/ztext/spaprueba",
                  "modules/texts/ztext/spaprueba/nt.bzs", "modules/texts/ztext/spaprueba/nt.bzv",
                  "modules/texts/ztext/spaprueba/nt.bzz", "modules/texts/ztext/spaprueba/ot.bzs",
                  "modules/texts/ztext/spaprueba/ot.bzv", "modules/texts/ztext/spaprueba/ot.bzz"}));
    EXPECT_EQ(DateiText(b.Sword() / "modules/texts/ztext/spaprueba/ot.bzz"),
              DateiText(DebianSword / "modules/texts/ztext/spaRV1909eb/ot.bzz"));

    lauf = b.Cli({"module"});
    EXPECT_NE(lauf.ausgabe.find("spaPrueba\tes\tKJV\tReina-Valera 1909 (Prueba)"),
              std::string::npos)
        << lauf.ausgabe;
    lauf = b.Cli({"importieren", "sword", "spaPrueba", "--kuerzel", "rvp"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    lauf = b.Cli({"erstellen", "rvp"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const auto seite = DateiText(fs::path(Zeilen(lauf.ausgabe).back()) / "joha3.html");
    EXPECT_NE(seite.find("Porque de tal manera"), std::string::npos);

    // Listed as installed now, and installed again over itself: one copy.
    lauf = b.Cli({"herunterladen", Adresse("gut"), "spaPrueba"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(b.Swordinhalt().size(), 12u);
    ASSERT_EQ(b.Cli({"quellen", "--entfernen", "Prüfquelle"}).status, 0);
    EXPECT_EQ(b.Cli({"quellen"}).ausgabe, "");
}

// What fails says what and where, ends with status 1 and leaves the user's SWORD folder as it
// was: no module, no half of one, no leftovers.
TEST_F(Herunterladen, FehlschlaegeHinterlassenNichts) {
    Benutzer b;
    ASSERT_EQ(b.Cli({"herunterladen", Adresse("gut"), "deuPruef"}).status, 0);
    const auto vorher = b.Swordinhalt();
    const std::string frei = "127.0.0.1:" + std::to_string(FreierPort());
    const std::string unerreichbar = "http://" + frei + "/gut/";
    const struct {
        const char* fall;
        std::vector<std::string> argumente;
        std::string meldung; // a part of the message
    } faelle[] = {
        {"Unerreichbar",
         {"herunterladen", unerreichbar, "spaPrueba"},
         "Der Katalog der Quelle „" + unerreichbar + "“ (" + unerreichbar +
             ") konnte nicht geladen werden: " + frei +
             " ist nicht erreichbar (Verbindung abgelehnt)."},
        {"ModulFehltAufDemServer",
         {"herunterladen", Adresse("gut"), "Fehlt"},
         "Das Modul „Fehlt“ konnte nicht von der Quelle „" + Adresse("gut") +
             "“ geladen werden: " + Adresse("gut") +
             "modules/texts/ztext/fehlt/ wurde auf dem Server nicht gefunden (HTTP 404). Es wurde "
             "nichts installiert."},
        {"DatenpfadHinaus",
         {"herunterladen", Adresse("gut"), "Boese"},
         "Das Modul „Boese“ der Quelle „" + Adresse("gut") +
             "“ wird abgelehnt: der Pfad zeigt aus dem SWORD-Ordner hinaus: ../../etc."},
        {"Abgeschnitten",
         {"herunterladen", Adresse("gut"), "Abgebrochen"},
         "die Verbindung brach während der Übertragung ab: " + Adresse("gut") +
             "modules/texts/ztext/abgebrochen/"},
        {"UnbekanntesModul",
         {"herunterladen", Adresse("gut"), "GibtsNicht"},
         "Die Quelle „" + Adresse("gut") + "“ bietet kein Modul „GibtsNicht“ an."},
        {"Kommentar",
         {"herunterladen", Adresse("gut"), "Kommentar"},
         "„Kommentar“ ist kein Bibeltext, sondern ein Kommentar."},
        {"UnbekannteQuelle",
         {"herunterladen", "--liste", "Nirgends"},
         "Eine Quelle „Nirgends“ ist nicht bekannt (siehe: verskontor-cli quellen), und eine "
         "Adresse ist es nicht."},
        {"KatalogLegtDateiHinaus",
         {"herunterladen", "--liste", Adresse("raus")},
         "konnte nicht geladen werden: der Katalog wird abgelehnt, das Archiv legt eine Datei "
         "außerhalb von mods.d/ ab: ../../../raus."},
        {"KatalogKeinArchiv",
         {"herunterladen", "--liste", Adresse("muell")},
         "der Katalog wird abgelehnt, das Archiv ist beschädigt oder abgeschnitten."},
        {"KatalogZuGross",
         {"herunterladen", "--liste", Adresse("riesig")},
         Adresse("riesig") + "mods.d.tar.gz ist größer als erlaubt (höchstens 20 MiB)."},
        {"KeinKatalog",
         {"herunterladen", "--liste", Adresse("gibtsnicht")},
         "wurde auf dem Server nicht gefunden (HTTP 404)."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const auto lauf = b.Cli(f.argumente);
        EXPECT_EQ(lauf.status, 1);
        EXPECT_NE(lauf.fehler.find(f.meldung), std::string::npos) << lauf.fehler;
        EXPECT_EQ(lauf.ausgabe, "");
        EXPECT_EQ(b.Swordinhalt(), vorher);
    }
    // Another install into the same folder (another process holds its lock) is waited for.
    {
        const int sperre = ::open((b.Sword() / "InstallMgr" / "verskontor.sperre").c_str(),
                                  O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(::flock(sperre, LOCK_EX), 0);
        const auto lauf = b.Cli({"herunterladen", Adresse("gut"), "spaPrueba"});
        ::close(sperre);
        EXPECT_EQ(lauf.status, 1);
        EXPECT_NE(lauf.fehler.find("In den SWORD-Ordner " + b.Sword().string() +
                                   " wird gerade schon etwas installiert"),
                  std::string::npos)
            << lauf.fehler;
        EXPECT_EQ(b.Swordinhalt(), vorher);
    }
    // The refused catalogue put nothing beside the installer's folder either.
    EXPECT_FALSE(fs::exists(b.Heim() / "raus"));
    EXPECT_FALSE(fs::exists(b.Sword() / "raus"));
    // Nor is a broken-off download kept among the installer's files.
    std::error_code fehler;
    for (const auto& eintrag : fs::recursive_directory_iterator(b.Sword() / "InstallMgr", fehler))
        EXPECT_EQ(eintrag.path().string().find("/modules/texts/ztext/"), std::string::npos)
            << eintrag.path();
}

// Usage errors: status 2 and the usage text.
TEST_F(Herunterladen, FalscherAufruf) {
    Benutzer b;
    for (const auto& argumente : std::vector<std::vector<std::string>>{
             {"herunterladen"},
             {"herunterladen", "--liste"},
             {"herunterladen", "a", "b", "c"},
             {"herunterladen", "a", "b", "--sofort"},
             {"quellen", "--hinzufuegen", "nur-name"},
         }) {
        const auto lauf = b.Cli(argumente);
        EXPECT_EQ(lauf.status, 2) << argumente.back();
        EXPECT_NE(lauf.fehler.find("Aufruf:"), std::string::npos);
    }
    const auto lauf = b.Cli({"quellen", "--hinzufuegen", "X", "gopher://127.0.0.1/"});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.fehler.find("Keine gültige Adresse"), std::string::npos) << lauf.fehler;
}

// The same over FTP, as many public repositories serve: the folder listings come through
// libsword's parser of FTP listings. vsftpd cannot follow the repository's links out of its
// root, so it serves a copy.
TEST_F(Herunterladen, UeberFtp) {
    TestOrdner ftp;
    fs::create_directories(ftp / "wurzel");
    fs::copy(*wurzel_ / "gut", ftp / "wurzel" / "gut",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    for (const char* name : {"spaprueba", "fehlt"}) {
        const auto ordner = ftp / "wurzel" / "gut" / "modules" / "texts" / "ztext" / name;
        if (!fs::is_symlink(ordner)) continue;
        const auto ziel = fs::read_symlink(ordner);
        fs::remove(ordner);
        fs::copy(ziel, ordner, fs::copy_options::recursive);
    }
    Ftpserver server(ftp / "wurzel", ftp / "arbeit");
    if (!server.Laeuft()) GTEST_SKIP() << "vsftpd fehlt, oder der Test läuft nicht als root.";
    Benutzer b;
    auto lauf = b.Cli({"herunterladen", "--liste", server.Adresse("gut")});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_NE(lauf.ausgabe.find("spaPrueba\tes\t2.60\t"), std::string::npos);
    lauf = b.Cli({"herunterladen", server.Adresse("gut"), "spaPrueba"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(DateiText(b.Sword() / "modules/texts/ztext/spaprueba/nt.bzz"),
              DateiText(DebianSword / "modules/texts/ztext/spaRV1909eb/nt.bzz"));
    lauf = b.Cli({"herunterladen", server.Adresse("gut"), "Fehlt"});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.fehler.find("modules/texts/ztext/fehlt/ wurde auf dem Server nicht gefunden"),
              std::string::npos)
        << lauf.fehler;
}

// HTTPS with a certificate the test made: refused with what it says, trusted on request and
// from then on, and a different one for the same server asked about again.
TEST_F(Herunterladen, SelbstAusgestelltesZertifikat) {
    TestOrdner tls;
    const auto zert = tls / "zert.pem", schluessel = tls / "schluessel.pem";
    const std::string erzeugen =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        Gequotet(schluessel.string()) + " -out " + Gequotet(zert.string()) + " 2>/dev/null";
    if (Ausfuehren(erzeugen) != 0) GTEST_SKIP() << "openssl fehlt";
    Quellserver https(wurzel_->Pfad(), {"--tls", zert.string(), schluessel.string()});
    const auto adresse = https.Adresse("gut", "https");
    Benutzer b;

    auto lauf = b.Cli({"herunterladen", "--liste", adresse});
    EXPECT_EQ(lauf.status, 1);
    const std::string server = "127.0.0.1:" + std::to_string(https.Port());
    EXPECT_NE(
        lauf.fehler.find("das Zertifikat von " + server +
                         " ist von keiner anerkannten Stelle bestätigt (selbst ausgestellt?)."),
        std::string::npos)
        << lauf.fehler;
    EXPECT_NE(lauf.fehler.find("Ausgestellt für: CN=127.0.0.1"), std::string::npos) << lauf.fehler;
    EXPECT_NE(lauf.fehler.find("SHA-256-Fingerabdruck: "), std::string::npos);
    EXPECT_NE(lauf.fehler.find("--zertifikat-annehmen"), std::string::npos);
    EXPECT_EQ(lauf.ausgabe, "");

    lauf = b.Cli({"herunterladen", "--liste", adresse, "--zertifikat-annehmen"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_NE(lauf.ausgabe.find("spaPrueba\tes"), std::string::npos);
    lauf = b.Cli({"herunterladen", adresse, "grcPruef"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;

    // Another certificate in its place: not the one the user accepted.
    const auto angenommen = b.Sword() / "InstallMgr" / "verskontor-zertifikate" /
                            ("127.0.0.1_" + std::to_string(https.Port()) + ".pem");
    ASSERT_TRUE(fs::exists(angenommen));
    ASSERT_EQ(Ausfuehren("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=anders "
                         "-keyout /dev/null -out " +
                         Gequotet(angenommen.string()) + " 2>/dev/null"),
              0);
    lauf = b.Cli({"herunterladen", "--liste", adresse});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.fehler.find("weder von einer anerkannten Stelle bestätigt noch das früher "
                               "angenommene"),
              std::string::npos)
        << lauf.fehler;
}

} // namespace
} // namespace verskontor::test
