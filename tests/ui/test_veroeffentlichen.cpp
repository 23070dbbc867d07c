// "Veröffentlichen …" on the create card, driven through the real window offscreen against
// sshd and vsftpd on 127.0.0.1: enabled once the site exists, the unknown server asked about, the
// connection checked, a first upload, a second that transfers nothing, a cancelled one and
// the run that completes it, a wrong password, plain FTP only after its warning; the password
// in no settings file.

#include "arbeitsplatz.h"
#include "dlgveroeffentlichen.h"
#include "erstellenkarte.h"
#include "hauptfenster.h"
#include "plattform.h"
#include "server.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <filesystem>
#include <fstream>

using namespace verskontor;
using namespace verskontor::ui;
namespace fs = std::filesystem;

namespace {

// A busy machine (tests side by side) makes an upload to the local servers slow, not wrong.
constexpr int Wartezeit = 240000;

std::map<std::string, std::string> Sichtbar(const fs::path& ordner) {
    std::map<std::string, std::string> baum;
    std::error_code fehler;
    for (fs::directory_iterator it(ordner, fehler), ende; !fehler && it != ende;
         it.increment(fehler)) {
        if (it->path().filename().string().starts_with('.')) continue;
        QFile datei(QString::fromStdString(it->path().string()));
        datei.open(QIODevice::ReadOnly);
        baum[it->path().filename().string()] = datei.readAll().toStdString();
    }
    return baum;
}

struct Arbeitsplatz : fenstertest::Arbeitsplatz {
    DlgVeroeffentlichen* Dialog() {
        for (auto* dialog : fenster->findChildren<DlgVeroeffentlichen*>())
            if (dialog->isVisible()) return dialog;
        return nullptr;
    }
    int Fragen(const QString& anfang) const {
        int n = 0;
        for (const auto& eintrag : plattform.gezeigt)
            if (eintrag.symbol == Symbol::Frage && eintrag.text.startsWith(anfang)) ++n;
        return n;
    }
};

} // namespace

class TestVeroeffentlichen : public QObject {
    Q_OBJECT
private slots:
    void ueberDasFensterAufSftpUndFtp();
};

void TestVeroeffentlichen::ueberDasFensterAufSftpUndFtp() {
    if (!test::PruefbenutzerEinrichten()) QSKIP("braucht root (Testkonto für sshd)");
    Arbeitsplatz a;
    test::TestbibelSchreiben(a.programm / "System" / "Bibeln", test::TestbibelKopf("kw"),
                             test::TestbibelStandardtext);
    QVERIFY(a.Starten());
    a.fenster->show();
    QVERIFY(!a.K().BefVeroeffentlichen->isEnabled());
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefErstellen->click();
    const fs::path site = a.Ausgabe() / "kw";
    QVERIFY(fs::exists(site / "uebersicht.html"));
    QVERIFY(a.K().BefVeroeffentlichen->isEnabled());

    const fs::path wurzel = fs::path(a.wurzel.path().toStdString());
    const fs::path remote = wurzel / "remote";
    fs::create_directories(remote);
    // The test account must reach its folder through the temporary one (made for us alone).
    fs::permissions(wurzel, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
    test::Shell(std::string("chown ") + test::Pruefbenutzer + " '" + remote.string() + "'");
    test::Sshd sshd(wurzel / "sshd");

    a.K().BefVeroeffentlichen->click();
    auto* d = a.Dialog();
    QVERIFY(d);
    QVERIFY(d->isModal());
    d->ComboArt->setCurrentIndex(0); // SFTP
    d->TextServer->setText(QStringLiteral("127.0.0.1"));
    d->SpinPort->setValue(sshd.Port());
    d->TextBenutzer->setText(QString::fromLatin1(test::Pruefbenutzer));
    d->TextPfad->setText(QString::fromStdString((remote / "site").string()));
    d->TextPasswort->setText(QString::fromLatin1(test::Pruefpasswort));
    d->TextAdresse->setText(QStringLiteral("https://www.gemeinde.example/bibel/"));

    // The unknown server, refused and then accepted.
    const QString hostfrage = QStringLiteral("Der Server 127.0.0.1 ist unbekannt.");
    a.plattform.NaechsteAntwort(Antwort::Nein);
    d->BefPruefen->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d->Laeuft(), Wartezeit);
    QCOMPARE(a.Fragen(hostfrage), 1);
    QVERIFY(a.plattform.gezeigt.end()[-2].text.contains(QStringLiteral("SHA256:")));
    QCOMPARE(a.plattform.gezeigt.back().symbol, Symbol::Fehler);
    QVERIFY(a.LetzteMeldung().contains(QStringLiteral("ist unbekannt")));
    a.plattform.NaechsteAntwort(Antwort::Ja);
    d->BefPruefen->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d->Laeuft(), Wartezeit);
    QCOMPARE(a.Fragen(hostfrage), 2);
    QCOMPARE(a.LetzteMeldung(),
             QStringLiteral("Die Verbindung zu sftp://vkpruef@127.0.0.1:%1%2/ ist in Ordnung.")
                 .arg(sshd.Port())
                 .arg(QString::fromStdString((remote / "site").string())));
    QVERIFY(fs::is_empty(remote)); // checking writes nothing

    const auto dateien = Sichtbar(site);
    const auto n = static_cast<qsizetype>(dateien.size());
    d->BefVeroeffentlichen->click();
    QVERIFY(d->BefAbbrechen->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!d->Laeuft(), Wartezeit);
    QCOMPARE(a.LetzteMeldung(),
             QStringLiteral("%1 Dateien übertragen, 0 gelöscht, 0 unverändert.\r\n\r\n"
                            "Ihre Website: https://www.gemeinde.example/bibel/")
                 .arg(n));
    QCOMPARE(d->ProgressDateien->value(), d->ProgressDateien->maximum());
    QVERIFY(Sichtbar(remote / "site") == dateien);
    QCOMPARE(a.Fragen(hostfrage), 2); // known now

    d->BefVeroeffentlichen->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d->Laeuft(), Wartezeit);
    QVERIFY(a.LetzteMeldung().startsWith(
        QStringLiteral("0 Dateien übertragen, 0 gelöscht, %1 unverändert.").arg(n)));

    // Every page changed, the run cancelled at once: what is visible is whole, old or new.
    for (const auto& [name, inhalt] : dateien)
        std::ofstream(site / name, std::ios::app) << "<!-- neu -->";
    const auto neu = Sichtbar(site);
    d->BefVeroeffentlichen->click();
    QTRY_VERIFY_WITH_TIMEOUT(d->ProgressDateien->value() > 0, Wartezeit);
    d->BefAbbrechen->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d->Laeuft(), Wartezeit);
    QVERIFY2(
        a.LetzteMeldung().startsWith(QStringLiteral("Abgebrochen.\r\n\r\nNoch nicht übertragen")),
        qPrintable(a.LetzteMeldung()));
    for (const auto& [name, inhalt] : Sichtbar(remote / "site"))
        QVERIFY2(inhalt == dateien.at(name) || inhalt == neu.at(name), name.c_str());
    d->BefVeroeffentlichen->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d->Laeuft(), Wartezeit);
    QVERIFY2(a.LetzteMeldung().contains(QStringLiteral(" übertragen, 0 gelöscht, ")),
             qPrintable(a.LetzteMeldung()));
    QVERIFY(Sichtbar(remote / "site") == neu);

    // A wrong password: a German message, and the dialog stays for another try.
    d->TextPasswort->setText(QStringLiteral("falsch"));
    d->BefVeroeffentlichen->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d->Laeuft(), Wartezeit);
    QCOMPARE(a.plattform.gezeigt.back().symbol, Symbol::Fehler);
    QVERIFY(a.LetzteMeldung().startsWith(
        QStringLiteral("Die Anmeldung bei 127.0.0.1 als \"vkpruef\" wurde abgelehnt")));
    QVERIFY(d->isVisible());
    d->BefSchliessen->click();
    QTRY_VERIFY(!a.Dialog());

    // The target is kept for the translation, the password is not.
    a.K().BefVeroeffentlichen->click();
    d = a.Dialog();
    QVERIFY(d);
    QCOMPARE(d->TextServer->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(d->SpinPort->value(), sshd.Port());
    QCOMPARE(d->TextPasswort->text(), QString());

    // Plain FTP only after the warning; a no leaves the server untouched.
    test::Vsftpd vsftpd(wurzel / "vsftpd", remote, false);
    d->ComboArt->setCurrentIndex(2);
    d->SpinPort->setValue(vsftpd.Port());
    d->TextPfad->setText(QStringLiteral("ftp-site"));
    d->TextPasswort->setText(QString::fromLatin1(test::Pruefpasswort));
    const QString ftpWarnung = QStringLiteral("Bei FTP gehen Passwort und Seiten unverschlüsselt");
    a.plattform.NaechsteAntwort(Antwort::Nein);
    d->BefPruefen->click();
    QCOMPARE(a.Fragen(ftpWarnung), 1);
    QVERIFY(!d->Laeuft());
    a.plattform.NaechsteAntwort(Antwort::Ja);
    d->BefVeroeffentlichen->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d->Laeuft(), Wartezeit);
    QCOMPARE(a.Fragen(ftpWarnung), 2);
    QVERIFY2(a.LetzteMeldung().startsWith(QStringLiteral("%1 Dateien übertragen").arg(n)),
             qPrintable(a.LetzteMeldung()));
    QVERIFY(Sichtbar(remote / "ftp-site") == neu);
    d->BefVeroeffentlichen->click(); // warned once for this target
    QTRY_VERIFY_WITH_TIMEOUT(!d->Laeuft(), Wartezeit);
    QCOMPARE(a.Fragen(ftpWarnung), 2);
    d->BefSchliessen->click();
    const QString konfiguration = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY(test::Shell("grep -rq 127.0.0.1 '" + konfiguration.toStdString() + "'") == 0);
    QVERIFY(test::Shell("grep -rqF '" + std::string(test::Pruefpasswort) + "' '" +
                        konfiguration.toStdString() + "' '" + a.daten.string() + "' '" +
                        a.programm.string() + "'") != 0);
}

int main(int argc, char* argv[]) {
    TestVeroeffentlichen tests;
    return fenstertest::TestsAusfuehren(tests, argc, argv);
}

#include "test_veroeffentlichen.moc"
