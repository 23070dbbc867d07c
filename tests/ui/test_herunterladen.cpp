// "Bibeltexte herunterladen ..." on the create card, driven through the real window offscreen
// against a web server on 127.0.0.1 serving a repository made from Debian's modules: the
// question before the first connection, the list by language, a download with progress (and
// one cancelled), the import offered at once, removal, and a folder as a source.

#include "arbeitsplatz.h"
#include "dlgherunterladen.h"
#include "dlgimport.h"
#include "erstellenkarte.h"
#include "hauptfenster.h"
#include "plattform.h"
#include "quellserver.h"
#include "testordner.h"

#include "herunterladen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <memory>

using namespace verskontor;
using namespace verskontor::ui;
namespace fs = std::filesystem;

namespace {

using Zustand = DlgHerunterladen::Zustand;

constexpr int Wartezeit = 30000;

const QString InternetFrageAnfang =
    QStringLiteral("Zum Herunterladen verbindet sich Verskontor mit dem Server der SWORD-Quelle:");

struct Arbeitsplatz : fenstertest::Arbeitsplatz {
    import::Swordablage ablage = import::SwordablageDesBenutzers();

    void StartenUndZeigen() {
        QVERIFY(Starten());
        fenster->show();
    }
    DlgHerunterladen* Dialog() {
        for (auto* dialog : fenster->findChildren<DlgHerunterladen*>())
            if (dialog->isVisible()) return dialog;
        return nullptr;
    }
    DlgImport* Import() {
        for (auto* dialog : fenster->findChildren<DlgImport*>())
            if (dialog->isVisible()) return dialog;
        return nullptr;
    }
    // Opens the dialog and waits until the chosen source's catalogue is shown (or refused).
    DlgHerunterladen* Oeffnen() {
        K().BefHerunterladen->click();
        auto* dialog = Dialog();
        if (!dialog || !dialog->isModal()) return nullptr;
        QTest::qWait(50); // the catalogue is asked for once the dialog shows
        if (!QTest::qWaitFor([&] { return dialog->AktuellerZustand() == Zustand::Bereit; },
                             Wartezeit))
            return nullptr;
        return dialog;
    }
    QStringList Sichtbar(DlgHerunterladen& d) const {
        QStringList namen;
        for (int i = 0; i < d.ListAngebot->topLevelItemCount(); ++i)
            if (!d.ListAngebot->topLevelItem(i)->isHidden())
                namen << d.ListAngebot->topLevelItem(i)->text(0);
        return namen;
    }
    QTreeWidgetItem* Zeile(DlgHerunterladen& d, const QString& name) const {
        const auto treffer = d.ListAngebot->findItems(name, Qt::MatchExactly, 0);
        return treffer.isEmpty() ? nullptr : treffer.front();
    }
    bool Installiert(const QString& datenordner) const {
        return fs::exists(ablage.swordordner / "mods.d" / (datenordner.toStdString() + ".conf")) ||
               fs::exists(ablage.swordordner / "modules" / "texts" / "ztext" /
                          datenordner.toStdString());
    }
    int Fragen(const QString& anfang) const {
        int anzahl = 0;
        for (const auto& e : plattform.gezeigt) anzahl += e.text.startsWith(anfang) ? 1 : 0;
        return anzahl;
    }
};

// One repository and its server for all cases; "Langsam" comes slowly.
std::unique_ptr<verskontor::test::TestOrdner> repositorium;
std::unique_ptr<verskontor::test::Quellserver> server;

} // namespace

class TestHerunterladen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void herunterladenUndImportieren();
    void entfernenUndErlaubnisZuruecknehmen();
    void ordnerAlsQuelle();
};

void TestHerunterladen::initTestCase() {
    if (!verskontor::test::DebianModuleDa()) QSKIP("Die Debian-Module fehlen.");
    // The user's language is German: German texts come first.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    repositorium = std::make_unique<verskontor::test::TestOrdner>();
    verskontor::test::RepositoriumAnlegen(*repositorium / "gut", verskontor::test::Testmodule());
    server = std::make_unique<verskontor::test::Quellserver>(
        repositorium->Pfad(), std::vector<std::string>{"--langsam", "/langsam/"});
}

void TestHerunterladen::cleanupTestCase() {
    server.reset();
    repositorium.reset();
}

// Every case begins with one source known, no consent given and nothing downloaded.
void TestHerunterladen::init() {
    const auto ablage = import::SwordablageDesBenutzers();
    std::error_code fehler;
    fs::remove_all(ablage.swordordner, fehler);
    QSettings(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"))
        .remove(QStringLiteral("Herunterladen"));
    QVERIFY(!import::SwordquelleHinzufuegen(ablage, "Prüfquelle", server->Adresse("gut")));
}

// The whole way: asked once before the first connection, the list with the user's language
// first and filtered, a slow download cancelled (nothing left), one installed with progress,
// and its import offered and done.
void TestHerunterladen::herunterladenUndImportieren() {
    Arbeitsplatz a;
    a.StartenUndZeigen();
    a.plattform.NaechsteAntwort(Antwort::Ja); // may connect
    auto* geoeffnet = a.Oeffnen();
    QVERIFY(geoeffnet);
    auto& d = *geoeffnet;
    QCOMPARE(a.Fragen(InternetFrageAnfang), 1);
    // Usable at 1366 × 768, less a title bar and a panel.
    QVERIFY(d.minimumSizeHint().width() <= 1366 && d.minimumSizeHint().height() <= 768 - 70);
    QVERIFY(
        a.plattform.gezeigt.front().text.contains(QString::fromStdString(server->Adresse("gut"))));
    QVERIFY(d.CheckInternet->isChecked());
    QCOMPARE(d.ComboQuelle->currentText(),
             QStringLiteral("Prüfquelle – ") + QString::fromStdString(server->Adresse("gut")));

    // The user's language first, then the others by their German names, each by description;
    // the commentary is no Bible text.
    QCOMPARE(a.Sichtbar(d),
             (QStringList{"Langsam", "deuPruef", "Gesperrt", "grcPruef", "Abgebrochen",
                          "engKJV2006eb", "engWEB2015eb", "Boese", "Fehlt", "spaPrueba"}));
    QStringList sprachen;
    for (int i = 0; i < d.ComboSprache->count(); ++i) sprachen << d.ComboSprache->itemText(i);
    QCOMPARE(sprachen,
             (QStringList{"Alle Sprachen", "Deutsch", "Altgriechisch", "Englisch", "Spanisch"}));
    QCOMPARE(a.Zeile(d, "spaPrueba")->text(2), QStringLiteral("Spanisch"));
    QCOMPARE(d.BezStand->text(), QStringLiteral("10 von 10 Bibeltexten der Quelle gezeigt."));

    // What is installed, newer, locked or refused says so.
    QCOMPARE(a.Zeile(d, "engKJV2006eb")->text(6), QStringLiteral("installiert"));
    QCOMPARE(a.Zeile(d, "engWEB2015eb")->text(6),
             QStringLiteral("Aktualisierung (installiert: 426.0)"));
    QCOMPARE(a.Zeile(d, "Gesperrt")->text(6), QStringLiteral("verschlüsselt"));
    QCOMPARE(a.Zeile(d, "Gesperrt")->toolTip(6),
             QStringLiteral("Verschlüsselt: braucht einen Schlüssel vom Herausgeber, erst damit "
                            "lässt es sich lesen."));
    QCOMPARE(a.Zeile(d, "Boese")->text(6), QStringLiteral("abgelehnt"));
    QCOMPARE(a.Zeile(d, "Boese")->toolTip(6),
             QStringLiteral("Abgelehnt: der Pfad zeigt aus dem SWORD-Ordner hinaus: ../../etc."));
    QVERIFY(!(a.Zeile(d, "Boese")->flags() & Qt::ItemIsEnabled));
    d.ListAngebot->setCurrentItem(a.Zeile(d, "Gesperrt"));
    QVERIFY(d.BezModul->text().endsWith(QStringLiteral("braucht einen Schlüssel vom Herausgeber, "
                                                       "erst damit lässt es sich lesen.")));
    d.ListAngebot->setCurrentItem(a.Zeile(d, "engKJV2006eb"));
    QVERIFY(!d.BefHerunterladen->isEnabled());
    d.ListAngebot->setCurrentItem(a.Zeile(d, "engWEB2015eb"));
    QCOMPARE(d.BefHerunterladen->text(), QStringLiteral("Aktualisieren"));
    QVERIFY(d.BefHerunterladen->isEnabled());
    QVERIFY(!d.BefEntfernen->isEnabled()); // the system's copy stays

    // Filtered by language, then by what is typed.
    d.ComboSprache->setCurrentIndex(d.ComboSprache->findText(QStringLiteral("Deutsch")));
    QCOMPARE(a.Sichtbar(d), (QStringList{"Langsam", "deuPruef", "Gesperrt"}));
    d.TextSuche->setText(QStringLiteral("langsamer"));
    QCOMPARE(a.Sichtbar(d), QStringList{"Langsam"});
    QCOMPARE(d.BezStand->text(), QStringLiteral("1 von 10 Bibeltexten der Quelle gezeigt."));

    // A slow download shows its progress and is cancelled: nothing of it stays.
    d.ListAngebot->setCurrentItem(a.Zeile(d, "Langsam"));
    d.BefHerunterladen->click();
    QCOMPARE(d.AktuellerZustand(), Zustand::Installieren);
    QVERIFY(!d.ListAngebot->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(d.ProgressLaden->maximum() == 100 && d.ProgressLaden->value() > 0,
                             Wartezeit);
    QVERIFY(d.ProgressLaden->value() < 100);
    d.BefAbbrechen->click();
    QTRY_COMPARE_WITH_TIMEOUT(d.AktuellerZustand(), Zustand::Bereit, Wartezeit);
    QCOMPARE(d.BezStand->text(),
             QStringLiteral("Das Herunterladen wurde abgebrochen; es wurde nichts installiert."));
    QVERIFY(!a.Installiert(QStringLiteral("langsam")));

    // Installed, and its import offered at once: the import dialog opens with it chosen.
    d.TextSuche->clear();
    d.ListAngebot->setCurrentItem(a.Zeile(d, "deuPruef"));
    a.plattform.NaechsteAntwort(Antwort::Ja); // import now
    d.BefHerunterladen->click();
    QTRY_VERIFY_WITH_TIMEOUT(a.Import() != nullptr, Wartezeit);
    QVERIFY(a.Installiert(QStringLiteral("deupruef")));
    QVERIFY(a.plattform.gezeigt.back().text.startsWith(
        QStringLiteral("„deuPruef“ wurde heruntergeladen und im SWORD-Ordner ") +
        QString::fromStdString(a.ablage.swordordner.string()) + QStringLiteral(" installiert.")));
    QVERIFY(!a.Dialog());
    auto& import = *a.Import();
    QCOMPARE(import.ListModule->currentItem()->text(0), QStringLiteral("deuPruef"));
    QTRY_COMPARE_WITH_TIMEOUT(import.AktuellerZustand(), DlgImport::Zustand::Vorschlag, Wartezeit);
    QCOMPARE(import.TextName->text(), QStringLiteral("Prüftext auf Deutsch"));
    import.BefImportieren->click();
    QTRY_COMPARE_WITH_TIMEOUT(import.AktuellerZustand(), DlgImport::Zustand::Bericht, Wartezeit);
    QCOMPARE(a.K().List2->count(), 1);
    QCOMPARE(a.K().List2->currentItem()->text(), QStringLiteral("Prüftext auf Deutsch (deutsch)"));
    QCOMPARE(a.Fragen(InternetFrageAnfang), 1); // asked once
}

// A downloaded module is removed again; the consent is remembered, and taken back it is asked
// for again, and a no keeps every connection shut.
void TestHerunterladen::entfernenUndErlaubnisZuruecknehmen() {
    QSettings(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"))
        .setValue(QStringLiteral("Herunterladen/Internet"), QStringLiteral("erlaubt"));
    Arbeitsplatz a;
    const auto installiert =
        import::SwordmodulInstallieren(a.ablage, "Prüfquelle", "spaPrueba", true, {});
    QVERIFY2(installiert, installiert ? "" : installiert.Grund().c_str());
    QVERIFY(a.Installiert(QStringLiteral("spaprueba")));
    a.StartenUndZeigen();
    auto* geoeffnet = a.Oeffnen();
    QVERIFY(geoeffnet);
    auto& d = *geoeffnet;
    QCOMPARE(a.Fragen(InternetFrageAnfang), 0);
    QCOMPARE(a.Zeile(d, "spaPrueba")->text(6), QStringLiteral("installiert"));

    d.ListAngebot->setCurrentItem(a.Zeile(d, "spaPrueba"));
    QVERIFY(d.BefEntfernen->isEnabled());
    a.plattform.NaechsteAntwort(Antwort::Nein);
    d.BefEntfernen->click();
    QVERIFY(a.Installiert(QStringLiteral("spaprueba")));
    a.plattform.NaechsteAntwort(Antwort::Ja);
    d.BefEntfernen->click();
    QVERIFY(a.plattform.gezeigt.back().text.startsWith(
        QStringLiteral("Soll das Modul „spaPrueba“ aus dem SWORD-Ordner ")));
    QVERIFY(!a.Installiert(QStringLiteral("spaprueba")));
    QTRY_COMPARE_WITH_TIMEOUT(d.AktuellerZustand(), Zustand::Bereit, Wartezeit);
    QCOMPARE(a.Zeile(d, "spaPrueba")->text(6), QString());

    // Taken back: stored, and the next catalogue asks first; "Nein" loads nothing.
    d.CheckInternet->setChecked(false);
    QVERIFY(!QSettings(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"))
                 .contains(QStringLiteral("Herunterladen/Internet")));
    d.close();
    a.plattform.NaechsteAntwort(Antwort::Nein);
    auto* wiederGeoeffnet = a.Oeffnen();
    QVERIFY(wiederGeoeffnet);
    auto& wieder = *wiederGeoeffnet;
    QCOMPARE(a.Fragen(InternetFrageAnfang), 1);
    QCOMPARE(wieder.ListAngebot->topLevelItemCount(), 0);
    QCOMPARE(
        wieder.BezStand->text(),
        QStringLiteral("Ohne Ihre Erlaubnis baut Verskontor keine Verbindung ins Internet auf."));
    QVERIFY(!wieder.CheckInternet->isChecked());
}

// A folder holding a repository is a source that needs no connection: added in the dialog,
// listed without a question, and a module installed from it.
void TestHerunterladen::ordnerAlsQuelle() {
    Arbeitsplatz a;
    a.StartenUndZeigen();
    a.plattform.NaechsteAntwort(Antwort::Nein); // no connections at all
    auto* geoeffnet = a.Oeffnen();
    QVERIFY(geoeffnet);
    auto& d = *geoeffnet;
    a.plattform.NaechsteAuswahl({QString::fromStdString((*repositorium / "gut").string())});
    d.BefOrdner->click();
    QCOMPARE(d.TextQuellname->text(), QStringLiteral("gut"));
    d.TextQuellname->setText(QStringLiteral("Ordner"));
    d.BefQuelleHinzufuegen->click();
    QTRY_COMPARE_WITH_TIMEOUT(d.AktuellerZustand(), Zustand::Bereit, Wartezeit);
    QVERIFY(d.ComboQuelle->currentText().startsWith(QStringLiteral("Ordner – ")));
    QCOMPARE(a.Fragen(InternetFrageAnfang), 1); // only the server asked, before
    QCOMPARE(d.ListAngebot->topLevelItemCount(), 10);
    d.ListAngebot->setCurrentItem(a.Zeile(d, "grcPruef"));
    a.plattform.NaechsteAntwort(Antwort::Nein); // not imported now
    d.BefHerunterladen->click();
    QTRY_COMPARE_WITH_TIMEOUT(d.AktuellerZustand(), Zustand::Bereit, Wartezeit);
    QVERIFY(a.Installiert(QStringLiteral("grcpruef")));
    QCOMPARE(a.Zeile(d, "grcPruef")->text(6), QStringLiteral("installiert"));
    QCOMPARE(d.BezStand->text(), QStringLiteral("„grcPruef“ ist installiert."));
    QVERIFY(d.isVisible());
    QVERIFY(!a.Import());

    // A name without an address is refused with a message.
    d.TextQuellname->setText(QStringLiteral("Leer"));
    d.BefQuelleHinzufuegen->click();
    QVERIFY(a.plattform.gezeigt.back().symbol == Symbol::Fehler);
    QVERIFY(a.plattform.gezeigt.back().text.startsWith(QStringLiteral("Keine gültige Adresse")));
}

int main(int argc, char* argv[]) {
    TestHerunterladen tests;
    return fenstertest::TestsAusfuehren(tests, argc, argv);
}

#include "test_herunterladen.moc"
