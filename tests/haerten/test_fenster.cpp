// The main window under faults: a creation whose site could not be written is reported as
// a failure, never with "erstellt"; closing with a settings folder that cannot be written
// ends normally and keeps the last good settings file.

#include "arbeitsplatz.h"
#include "erstellenkarte.h"
#include "haertung.h"
#include "hauptfenster.h"
#include "plattform.h"

#include "dateien.h"
#include "erstellung.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>

using namespace verskontor;
using namespace verskontor::ui;
namespace fs = std::filesystem;

namespace {

struct Arbeitsplatz : fenstertest::Arbeitsplatz {
    ErstellenKarte& K() { return *fenster->Karte1(); }
    QString Gewaehlt() {
        auto* zeile = K().List1->currentItem();
        return zeile && zeile->isSelected() ? zeile->text() : QString();
    }
    void Waehlen(const QString& name) {
        auto treffer = K().List1->findItems(name, Qt::MatchExactly);
        QVERIFY(!treffer.isEmpty());
        K().List1->setCurrentItem(treffer.front());
    }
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

    QVERIFY(a.Starten());
    a.Waehlen(QStringLiteral("z.B.: Blau"));
    {
        auto schutz = test::Einhaengung::NurLesbar(a.Seiten());
        if (!schutz.Gelungen())
            QSKIP(qPrintable(QStringLiteral("Nur lesbares Einhängen nicht erlaubt: ") +
                             QString::fromStdString(schutz.Fehler())));
        const auto gezeigt = a.plattform.gezeigt.size();
        a.Schliessen();
        // Saving errors are not reported: only the closing question was shown.
        QCOMPARE(a.plattform.gezeigt.size(), gezeigt + 1);
    }
    QCOMPARE(dateien::Lesen(datei), gut);
    QVERIFY(a.Starten());
    QCOMPARE(a.Gewaehlt(), QStringLiteral("z.B.: Orange"));
}

int main(int argc, char* argv[]) {
    TestFensterFehler tests;
    return fenstertest::TestsAusfuehren(tests, argc, argv);
}

#include "test_fenster.moc"
