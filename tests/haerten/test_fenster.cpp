// The main window under faults and odd names: a creation whose site could not be written is
// reported as a failure, never with "erstellt"; a settings folder that cannot be written is
// told (file and reason) after "Speichern unter" and on closing, which ends normally and
// keeps the last good settings file, and at the end of a session without the window on
// standard error and in the next start's window; a site whose Kuerzel and output root hold
// "#", "%", "&", blanks and umlauts is created and shown in the test card.

#include "arbeitsplatz.h"
#include "erstellenkarte.h"
#include "haertung.h"
#include "hauptfenster.h"
#include "plattform.h"
#include "testkarte.h"

#include "dateien.h"
#include "erstellung.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

using namespace verskontor;
using namespace verskontor::ui;
namespace fs = std::filesystem;

namespace {

struct Arbeitsplatz : fenstertest::Arbeitsplatz {
    void Schliessen() {
        plattform.NaechsteAntwort(Antwort::Ja);
        fenster->show();
        K().BefAbbrechen->click();
    }
};

} // namespace

class TestFensterFehler : public QObject {
    Q_OBJECT
private slots:
    void nichtGeschriebeneSiteIstEinFehler();
    void nurLesbarerSeitenordnerBehaeltDieEinstellungen();
    void siteMitUngewoehnlichenNamenImTestkartenBrowser();
};

void TestFensterFehler::nichtGeschriebeneSiteIstEinFehler() {
    Arbeitsplatz a;
    test::TestbibelSchreiben(a.Bibeln(), test::TestbibelKopf("kw", 2), test::TestbibelStandardtext);
    fs::create_directories(a.Ausgabe());
    QVERIFY(dateien::Schreiben(a.Ausgabe() / "kw", "eine Datei, kein Ordner"));
    QVERIFY(a.Starten());

    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefErstellen->click();
    const auto& meldung = a.plattform.gezeigt.back();
    QVERIFY(meldung.symbol == Symbol::Fehler);
    QCOMPARE(meldung.titel, QStringLiteral("Vezevaza-Dirir erstellen"));
    // 260 pages, four arrows, two dots and the overview.
    QVERIFY2(meldung.text.startsWith(QString::fromStdString(MeldungNichtVollstaendig(260 + 7))),
             qPrintable(meldung.text));
    for (const auto& eintrag : a.plattform.gezeigt)
        QVERIFY(!eintrag.text.contains(QStringLiteral("wurde erstellt!")));
    QCOMPARE(a.Gewaehlt(), QStringLiteral("KW Bibel erstellt am 11.12.2026 18:12:41"));
    QVERIFY(a.K().isEnabled());
}

void TestFensterFehler::nurLesbarerSeitenordnerBehaeltDieEinstellungen() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    a.Waehlen(QStringLiteral("z.B.: Orange"));
    a.Schliessen();
    const auto datei = a.Seiten() / "atntOptions2.dat";
    const auto gut = dateien::Lesen(datei);
    QVERIFY(gut);
    const QString meldung = QStringLiteral("Die Einstellungen konnten nicht gespeichert werden."
                                           "\r\n\r\nDatei: ") +
                            QString::fromStdString(datei.string()) +
                            QStringLiteral("\r\nGrund: Der Datenträger ist schreibgeschützt (nur "
                                           "lesbar eingehängt).");
    auto gemeldet = [&a, &meldung](std::size_t ab) {
        std::vector<QString> texte;
        for (std::size_t i = ab; i < a.plattform.gezeigt.size(); ++i) {
            const auto& eintrag = a.plattform.gezeigt[i];
            if (eintrag.symbol == Symbol::Fehler &&
                eintrag.titel == QStringLiteral("Einstellungen speichern"))
                texte.push_back(eintrag.text);
        }
        return texte;
    };

    QVERIFY(a.Starten());
    a.Waehlen(QStringLiteral("z.B.: Blau"));
    {
        auto schutz = test::Einhaengung::NurLesbar(a.Seiten());
        if (!schutz.Gelungen())
            QSKIP(qPrintable(QStringLiteral("Nur lesbares Einhängen nicht erlaubt: ") +
                             QString::fromStdString(schutz.Fehler())));
        // "Speichern unter": the name is stored in the list, the file cannot be written.
        auto gezeigt = a.plattform.gezeigt.size();
        a.plattform.NaechsterName(QStringLiteral("Nicht gesichert"));
        a.K().BefSpeichern->click();
        QCOMPARE(gemeldet(gezeigt), std::vector<QString>{meldung});

        // Closing: the question, then the message; the window closes all the same.
        gezeigt = a.plattform.gezeigt.size();
        a.Schliessen();
        QCOMPARE(a.plattform.gezeigt.size(), gezeigt + 2);
        QCOMPARE(gemeldet(gezeigt), std::vector<QString>{meldung});
        QVERIFY(!a.fenster->isVisible());

        // The end of a session without the window (a signal, logout): no message box, but
        // standard error now and the next start's window. A failure the window has just
        // shown is not told again there.
        QVERIFY(!a.fenster->EinstellungenBeimEndeSichern());
        a.Waehlen(QStringLiteral("z.B.: Beige"));
        gezeigt = a.plattform.gezeigt.size();
        std::ostringstream fehlerausgabe;
        auto* vorher = std::cerr.rdbuf(fehlerausgabe.rdbuf());
        const bool gesichert = a.fenster->EinstellungenBeimEndeSichern();
        std::cerr.rdbuf(vorher);
        QVERIFY(!gesichert);
        QCOMPARE(a.plattform.gezeigt.size(), gezeigt);
        QCOMPARE(QString::fromStdString(fehlerausgabe.str()),
                 QStringLiteral("verskontor: ") +
                     QString(meldung).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                     QStringLiteral("\n"));
    }
    QCOMPARE(dateien::Lesen(datei), gut);
    const auto vorDemStart = a.plattform.gezeigt.size();
    QVERIFY(a.Starten());
    QCOMPARE(a.Gewaehlt(), QStringLiteral("z.B.: Orange"));
    QTRY_COMPARE(gemeldet(vorDemStart),
                 std::vector<QString>{
                     QStringLiteral("Beim letzten Beenden von Verskontor:\r\n\r\n") + meldung});
    // Told once.
    QVERIFY(a.Starten());
    QTest::qWait(50);
    QCOMPARE(gemeldet(vorDemStart).size(), std::size_t{1});
}

void TestFensterFehler::siteMitUngewoehnlichenNamenImTestkartenBrowser() {
    Arbeitsplatz a;
    a.daten = a.daten / "Eigene Dateien" / "Ärger & Öl #1 %20";
    fs::create_directories(a.daten);
    auto kopf = test::TestbibelKopf("a#b \xFC%", 2);
    kopf.Listenname = "Gr\xFC\xDF"
                      "e & \"Zitate\"";
    kopf.Dateiname = "BibleForHtmlAB.dat";
    test::TestbibelSchreiben(a.Bibeln(), kopf, test::TestbibelStandardtext);
    QVERIFY(a.Starten());
    a.fenster->show();
    QCOMPARE(a.K().List2->item(0)->text(), QStringLiteral("Grüße & \"Zitate\""));

    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefErstellen->click();
    QCOMPARE(a.LetzteMeldung(), QStringLiteral("Die Vezevaza-Dirir wurde erstellt!"));
    const fs::path site = a.Ausgabe() / "a#b ü%";
    QVERIFY(dateien::IstNormaleDatei(site / "matt2.html"));
    QCOMPARE(a.Gewaehlt(), QStringLiteral("A#B Ü% Bibel erstellt am 11.12.2026 18:12:41"));

    // The test card shows Matthäus 2,12 of that site: the page really loaded.
    a.fenster->RegisterEinrichten(2);
    QCOMPARE(a.T().List3->count(), 1);
    QCOMPARE(a.T().List3->item(0)->text(), QStringLiteral("Grüße & \"Zitate\""));
    QTRY_COMPARE_WITH_TIMEOUT(a.UntererFrame(QStringLiteral("document.title")),
                              QStringLiteral("Bibel A#B Ü% Matthäus 2"), 15000);
    const QUrl adresse(a.UntererFrame(QStringLiteral("location.href")));
    QCOMPARE(adresse.toLocalFile(), QString::fromStdString((site / "matt2.html").string()));
    QCOMPARE(adresse.fragment(), QStringLiteral("12"));
}

int main(int argc, char* argv[]) {
    TestFensterFehler tests;
    return fenstertest::TestsAusfuehren(tests, argc, argv);
}

#include "test_fenster.moc"
