// The program on a Linux desktop: a selection the user clears, settings that survive an end
// without closing, a second start, German menus and messages, folders the desktop cannot
// open, and a window that fits a small screen. Offscreen, with the real browser.

#include "arbeitsplatz.h"
#include "browser.h"
#include "einstellungsregister.h"
#include "einzelinstanz.h"
#include "erstellenkarte.h"
#include "hauptfenster.h"
#include "plattform.h"
#include "sitzungsende.h"
#include "testkarte.h"

#include "dateien.h"

#include <QAbstractButton>
#include <QImage>
#include <QLockFile>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWheelEvent>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <memory>

using namespace verskontor;
using namespace verskontor::ui;
namespace fs = std::filesystem;

namespace {

struct Arbeitsplatz : fenstertest::Arbeitsplatz {
    int Eintraege() { return K().List1->count(); }
    // The settings file as the next start finds it: a new window, the old one gone without
    // being closed, as after a crash or a kill.
    bool NeuStarten() { return Starten(); }
};

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void abgewaehlteEinstellungGiltAlsNichtGewaehlt_data();
    void abgewaehlteEinstellungGiltAlsNichtGewaehlt();
    void schriftlisteBehaeltIhreWahl();
    void gespeicherteListeUeberlebtEinEndeOhneSchliessen();
    void sigtermNachSpeichernUnter();
    void signalLaesstErrnoStehen();
    void zweiterStartHoltDasFensterNachVorn();
    void zweiterStartOhneAntwort();
    void deutschesKontextmenueNurMitDemWasGeht();
    void deutscheFehlerseite();
    void meldungenZeigenIhrenTextWieGeschrieben();
    void erfolgNenntDenOrdner();
    void ordnerOhneDateimanagerWirdGenannt();
    void radWechseltKeineKarte();
    void passtAufEinenKleinenBildschirm();
    void symbolImProgramm();
};

void TestDesktop::abgewaehlteEinstellungGiltAlsNichtGewaehlt_data() {
    QTest::addColumn<bool>("taste"); // Ctrl+Space instead of Ctrl+click
    QTest::newRow("Strg+Klick") << false;
    QTest::newRow("Strg+Leertaste") << true;
}

void TestDesktop::abgewaehlteEinstellungGiltAlsNichtGewaehlt() {
    QFETCH(bool, taste);
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    a.fenster->show();
    auto* liste = a.K().List1;
    QCOMPARE(a.Gewaehlt(), QStringLiteral("z.B.: Lavendel"));
    const QRect zeile = liste->visualItemRect(liste->currentItem());
    if (taste) {
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Space, Qt::ControlModifier);
    } else {
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::ControlModifier, zeile.center());
    }
    QVERIFY(liste->selectedItems().isEmpty());
    QVERIFY(!a.fenster->Einstellungen().Auswahl());

    // Nothing is marked: "Löschen" asks nothing and deletes nothing; the save dialog
    // proposes no name.
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefLoeschen->click();
    QVERIFY(a.plattform.gezeigt.empty());
    QCOMPARE(a.Eintraege(), 22);
    a.K().BefSpeichern->click();
    QCOMPARE(a.plattform.vorschlaege.back(), QString());

    // A plain click on the same entry chooses it again.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, zeile.center());
    QCOMPARE(a.Gewaehlt(), QStringLiteral("z.B.: Lavendel"));
    QVERIFY(a.fenster->Einstellungen().Auswahl().has_value());
}

void TestDesktop::schriftlisteBehaeltIhreWahl() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    a.fenster->show();
    a.Waehlen(QStringLiteral("z.B.: Zeitung"));
    auto* schrift = a.R().ListSchriftLosung;
    const QRect zeile = schrift->visualItemRect(schrift->currentItem());
    QTest::mouseClick(schrift->viewport(), Qt::LeftButton, Qt::ControlModifier, zeile.center());
    QCOMPARE(schrift->selectedItems().size(), 1);
    QCOMPARE(schrift->selectedItems().front()->text(), QStringLiteral("Times New Roman"));
    QCOMPARE(a.fenster->Einstellungen().Aktuell().Schriftfamilie, 1);
}

void TestDesktop::gespeicherteListeUeberlebtEinEndeOhneSchliessen() {
    Arbeitsplatz a;
    test::TestbibelSchreiben(a.Bibeln(), test::TestbibelKopf("kw", 2), test::TestbibelStandardtext);
    QVERIFY(a.Starten());

    a.plattform.NaechsterName(QStringLiteral("Gemeinde"));
    a.K().BefSpeichern->click();
    QVERIFY(a.NeuStarten());
    QCOMPARE(a.Gewaehlt(), QStringLiteral("Gemeinde"));
    QCOMPARE(a.Eintraege(), 23);

    a.Waehlen(QStringLiteral("z.B.: Blau"));
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefLoeschen->click();
    QVERIFY(a.NeuStarten());
    QVERIFY(a.K().List1->findItems(QStringLiteral("z.B.: Blau"), Qt::MatchExactly).isEmpty());

    // The history entry is stored before the site is made.
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefErstellen->click();
    QVERIFY(a.NeuStarten());
    QCOMPARE(a.Gewaehlt(), QStringLiteral("KW Bibel erstellt am 11.12.2026 18:12:41"));
}

void TestDesktop::sigtermNachSpeichernUnter() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    Sitzungsende ende;
    QSignalSpy beenden(&ende, &Sitzungsende::Beenden);
    connect(&ende, &Sitzungsende::Beenden, a.fenster.get(), &Bibeltext::EinstellungenSichern);
    QTRY_COMPARE_WITH_TIMEOUT(a.K().WB1->url().fileName(), QStringLiteral("temp.html"), 15000);

    a.plattform.NaechsterName(QStringLiteral("Vor dem Ende"));
    a.K().BefSpeichern->click();
    // Written at once, not only when the window closes...
    const auto datei = a.Seiten() / "atntOptions2.dat";
    QVERIFY(dateien::IstNormaleDatei(datei));
    // ... and SIGTERM, which would otherwise end the process on the spot, is reported on
    // the window's thread, where the settings are written again.
    fs::remove(datei);
    QCOMPARE(::raise(SIGTERM), 0);
    QTRY_COMPARE(beenden.size(), 1);
    QCOMPARE(beenden.front().front().toInt(), SIGTERM);
    QVERIFY(dateien::IstNormaleDatei(datei));
    QVERIFY(a.NeuStarten());
    QCOMPARE(a.Gewaehlt(), QStringLiteral("Vor dem Ende"));
}

// The handler's write can fail (its pipe full while the window is busy): the code the signal
// interrupted must still find errno as it left it.
void TestDesktop::signalLaesstErrnoStehen() {
    Sitzungsende ende;
    QSignalSpy beenden(&ende, &Sitzungsende::Beenden);
    // Without the event loop nobody reads the pipe: it fills up.
    for (int i = 0; i < 5000; ++i) QCOMPARE(::raise(SIGHUP), 0);
    errno = EDOM;
    QCOMPARE(::raise(SIGHUP), 0);
    QCOMPARE(errno, EDOM);
    QTRY_VERIFY(!beenden.isEmpty());
}

void TestDesktop::zweiterStartHoltDasFensterNachVorn() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    a.fenster->show();
    a.fenster->setWindowState(Qt::WindowMinimized);
    Einzelinstanz erste;
    QVERIFY(erste.Erhalten());
    QSignalSpy wecken(&erste, &Einzelinstanz::Wecken);
    connect(&erste, &Einzelinstanz::Wecken, a.fenster.get(), &Bibeltext::NachVornHolen);

    // The real program, as a second start from the menu would run it.
    QProcess zweite;
    zweite.start(QStringLiteral(VERSKONTOR_PROGRAMM), {});
    QVERIFY(zweite.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(zweite.state() == QProcess::NotRunning, 20000);
    QCOMPARE(zweite.exitStatus(), QProcess::NormalExit);
    QCOMPARE(zweite.exitCode(), 0);
    QCOMPARE(wecken.size(), 1);
    QVERIFY(!(a.fenster->windowState() & Qt::WindowMinimized));
    QVERIFY(a.fenster->isVisible());
}

void TestDesktop::zweiterStartOhneAntwort() {
    // A copy that holds the lock but does not answer (busy creating a site, or without its
    // socket): the second start learns that it cannot bring the window forward.
    QTemporaryDir ordner;
    QLockFile gehalten(ordner.path() + QStringLiteral("/verskontor.lock"));
    QVERIFY(gehalten.tryLock(0));
    Einzelinstanz zweite(ordner.path());
    QVERIFY(!zweite.Erhalten());
    QVERIFY(!zweite.AnderenWecken(200));
    QVERIFY(MeldungLaeuftBereits.startsWith(QStringLiteral("Verskontor läuft bereits.")));
}

void TestDesktop::deutschesKontextmenueNurMitDemWasGeht() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    QWebEnginePage& seite = *a.T().WB2->page();
    QMenu menu;
    for (int i = 0; i < QWebEnginePage::WebActionCount; ++i) {
        menu.addAction(seite.action(static_cast<QWebEnginePage::WebAction>(i)));
        menu.addSeparator();
    }
    NurWasFunktioniert(menu, seite);
    QStringList texte;
    for (QAction* aktion : menu.actions()) {
        if (aktion->isSeparator()) continue;
        texte << aktion->text();
    }
    QVERIFY2(texte.contains(QStringLiteral("Zurück")), qPrintable(texte.join(u'|')));
    QVERIFY(texte.contains(QStringLiteral("Neu laden")));
    QVERIFY(texte.contains(QStringLiteral("Kopieren")));
    for (auto nie :
         {QWebEnginePage::ViewSource, QWebEnginePage::SavePage, QWebEnginePage::OpenLinkInNewWindow,
          QWebEnginePage::DownloadLinkToDisk, QWebEnginePage::InspectElement})
        QVERIFY(!menu.actions().contains(seite.action(nie)));
    // No separator is left at an edge or doubled.
    const auto aktionen = menu.actions();
    QVERIFY(!aktionen.front()->isSeparator() && !aktionen.back()->isSeparator());
    for (qsizetype i = 1; i < aktionen.size(); ++i)
        QVERIFY(!(aktionen[i]->isSeparator() && aktionen[i - 1]->isSeparator()));
}

void TestDesktop::deutscheFehlerseite() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    auto* browser = a.T().WB2;
    // Once the browsers started with the test frameset, a page that does not exist.
    QTRY_COMPARE_WITH_TIMEOUT(browser->url().fileName(), QStringLiteral("frameindex2.html"), 15000);
    // Its address stands from the start of its load; a load asked for before it has finished
    // may be given up on a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(!browser->page()->isLoading(), 30000);
    QSignalSpy geladen(browser, &QWebEngineView::loadFinished);
    const QUrl fehlt =
        QUrl::fromLocalFile(QString::fromStdString((a.daten / "fehlt.html").string()));
    browser->load(fehlt);
    // The failed load reports false; on a busy machine a report of the error page itself may
    // follow it before the next look, so any failure counts, not only the last report.
    auto gescheitert = [&] {
        return std::any_of(geladen.cbegin(), geladen.cend(),
                           [](const QList<QVariant>& signal) { return !signal.front().toBool(); });
    };
    auto bericht = [&] {
        QString text = QStringLiteral("Adresse: ") + browser->url().toString() +
                       QStringLiteral(", Meldungen:");
        for (const auto& signal : geladen) text += signal.front().toBool() ? u" ja" : u" nein";
        return text;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(gescheitert() && browser->url() == fehlt, qPrintable(bericht()),
                              30000);
    // Answers may come after this test ended: they write into a text they share.
    auto antwort = std::make_shared<QString>();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            browser->page()->toPlainText([antwort](const QString& t) { *antwort = t; });
            return !antwort->isEmpty();
        }(),
        15000);
    const QString text = *antwort;
    QVERIFY2(text.contains(QStringLiteral("Datei")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("file")), qPrintable(text));
}

void TestDesktop::meldungenZeigenIhrenTextWieGeschrieben() {
    QtPlattform plattform;
    Qt::TextFormat format = Qt::AutoText;
    QString gezeigt;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        format = box->textFormat();
        gezeigt = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    plattform.Meldung(nullptr, Symbol::Information, QStringLiteral("Verskontor"),
                      QStringLiteral("Info mit <i>kursiv</i>\r\nund <b>fett</b>"));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(gezeigt, QStringLiteral("Info mit <i>kursiv</i>\nund <b>fett</b>"));
}

void TestDesktop::erfolgNenntDenOrdner() {
    Arbeitsplatz a;
    test::TestbibelSchreiben(a.Bibeln(), test::TestbibelKopf("kw", 2), test::TestbibelStandardtext);
    QVERIFY(a.Starten());
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefErstellen->click();
    QCOMPARE(a.LetzteMeldung(), QStringLiteral("Die Vezevaza-Dirir wurde erstellt!"));
    QCOMPARE(a.plattform.gemeldeteOrdner.size(), std::size_t{1});
    QCOMPARE(a.plattform.gemeldeteOrdner.back(), a.Ausgabe() / "kw");
}

void TestDesktop::ordnerOhneDateimanagerWirdGenannt() {
    Arbeitsplatz a;
    test::TestbibelSchreiben(a.Bibeln(), test::TestbibelKopf("kw", 2), test::TestbibelStandardtext);
    fs::create_directories(a.Ausgabe() / "kw");
    QVERIFY(dateien::Schreiben(a.Ausgabe() / "kw" / "matt2.html", "<html></html>"));
    QVERIFY(a.Starten());
    a.fenster->RegisterEinrichten(2);
    a.plattform.oeffnenGelingt = false;
    a.T().BefOrdner->click();
    QCOMPARE(a.plattform.gezeigt.size(), std::size_t{1});
    const QString text = a.LetzteMeldung();
    QVERIFY2(text.contains(QStringLiteral("kein Dateimanager")), qPrintable(text));
    QVERIFY2(text.endsWith(QString::fromStdString(a.Ausgabe().string())), qPrintable(text));

    // A mail link names the address.
    OeffnenOderMelden(a.plattform, nullptr,
                      QUrl(QStringLiteral("mailto:partner@example.net?Subject=Verskontor")));
    QVERIFY(a.LetzteMeldung().endsWith(QStringLiteral("partner@example.net")));
}

void TestDesktop::radWechseltKeineKarte() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    a.fenster->show();
    for (QTabBar* leiste :
         {a.fenster->findChild<QTabBar*>(QStringLiteral("TabStrip1")), a.R().TabStrip3}) {
        QVERIFY(leiste);
        const int vorher = leiste->currentIndex();
        const QPointF stelle = leiste->tabRect(0).center();
        QWheelEvent rad(stelle, leiste->mapToGlobal(stelle), {}, QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(leiste, &rad);
        QCOMPARE(leiste->currentIndex(), vorher);
    }
    QCOMPARE(a.fenster->AktuellesRegister(), 1);
    QCOMPARE(a.R().AktuellesRegisterEinst(), 1);
}

void TestDesktop::passtAufEinenKleinenBildschirm() {
    // 1366 × 768 less a title bar and a panel: the cards fit without scrolling, whichever is
    // shown, so every button is on the screen.
    Arbeitsplatz a;
    test::TestbibelSchreiben(a.Bibeln(), test::TestbibelKopf("kw", 2), test::TestbibelStandardtext);
    QVERIFY(a.Starten());
    auto* flaeche = a.fenster->findChild<QWidget*>(QStringLiteral("Kartenflaeche"));
    QVERIFY(flaeche);
    const QSize noetig = flaeche->minimumSizeHint() + QSize(8, 8 + 32); // margins, tab strip
    QVERIFY2(noetig.width() <= 1366 && noetig.height() <= 768 - 30 - 40,
             qPrintable(QStringLiteral("%1×%2").arg(noetig.width()).arg(noetig.height())));
}

void TestDesktop::symbolImProgramm() {
    // The window's icon is built into the program, rendered from the drawn SVG.
    const QImage symbol(QStringLiteral(":/verskontor/verskontor.png"));
    QCOMPARE(symbol.size(), QSize(256, 256));
    QVERIFY(symbol.hasAlphaChannel());
    QCOMPARE(symbol.pixelColor(0, 0).alpha(), 0);           // the rounded corner
    QCOMPARE(symbol.pixelColor(128, 20).name(), "#1c4f8c"); // the blue ground
}

int main(int argc, char* argv[]) {
    TestDesktop tests;
    return fenstertest::TestsAusfuehren(tests, argc, argv,
                                        [](QApplication& app) { DeutschEinrichten(app); });
}

#include "test_desktop.moc"
