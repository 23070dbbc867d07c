// "Importieren ..." on the create card, driven through the real window offscreen: the
// dialog reads real sources (Zefania files, SWORD modules through libsword) in its worker,
// writes into the user's own folder, and the window lists and creates what it wrote.

#include "arbeitsplatz.h"
#include "dlgimport.h"
#include "erstellenkarte.h"
#include "hauptfenster.h"
#include "plattform.h"
#include "swordtest.h"
#include "testkarte.h"

#include "dateien.h"
#include "kanon.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace verskontor;
using namespace verskontor::ui;
namespace fs = std::filesystem;

namespace {

using Zustand = DlgImport::Zustand;

constexpr int Wartezeit = 30000; // a whole module read twice on a busy machine

QString Fixture(const char* name) {
    return QStringLiteral(VERSKONTOR_FIXTURES "/import/") + QString::fromUtf8(name);
}

std::string Bytes(const fs::path& datei) {
    return dateien::Lesen(datei).value_or(std::string());
}

struct Arbeitsplatz : fenstertest::Arbeitsplatz {
    fs::path EigeneBibeln() const { return daten / "Vellmor" / "Verskontor" / "Bibeln"; }

    void StartenUndZeigen() {
        QVERIFY(Starten());
        fenster->show();
    }

    // The dialog "Importieren ..." opened; the one shown, while a closed one awaits deletion.
    DlgImport* Dialog() {
        for (auto* dialog : fenster->findChildren<DlgImport*>())
            if (dialog->isVisible()) return dialog;
        return nullptr;
    }
    void Oeffnen() {
        K().BefImportieren->click();
        QVERIFY(Dialog());
        QVERIFY(Dialog()->isModal());
    }

    // Chooses files through the file dialog and waits until they are read.
    void DateiWaehlen(const QString& pfad) {
        plattform.NaechsteAuswahl({pfad});
        Dialog()->BefDatei->click();
        QTRY_VERIFY_WITH_TIMEOUT(Dialog()->AktuellerZustand() != Zustand::Lesen, Wartezeit);
    }
    void Importieren() {
        QVERIFY(Dialog()->BefImportieren->isEnabled());
        Dialog()->BefImportieren->click();
        QTRY_VERIFY_WITH_TIMEOUT(Dialog()->AktuellerZustand() != Zustand::Importieren, Wartezeit);
    }

    QString Gewaehlt() {
        auto* zeile = K().List2->currentItem();
        return zeile && zeile->isSelected() ? zeile->text() : QString();
    }
    std::vector<fs::path> EigeneDateien() const {
        std::vector<fs::path> dateien;
        std::error_code fehler;
        for (const auto& eintrag : fs::directory_iterator(EigeneBibeln(), fehler))
            dateien.push_back(eintrag.path().filename());
        return dateien;
    }
};

// A whole Bible in Zefania XML, large enough that reading it takes a while.
QString GrosseQuelle(const fs::path& ordner) {
    fs::create_directories(ordner);
    const auto datei = ordner / "gross.xml";
    std::ofstream aus(datei, std::ios::binary);
    aus << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<XMLBIBLE biblename=\"Gross\">\n";
    std::string vers;
    for (int i = 0; i < 20; ++i) vers += "Und es begab sich zu der Zeit, dass ein Gebot ausging. ";
    for (int buch = 1; buch <= kanon::AnzahlBuecher; ++buch) {
        aus << "<BIBLEBOOK bnumber=\"" << buch << "\">\n";
        for (int k = 1; k <= kanon::KapitelAnzahl(buch); ++k) {
            aus << "<CHAPTER cnumber=\"" << k << "\">\n";
            for (int v = 1; v <= kanon::VersAnzahl(kanon::Kapitelnummer(buch, k)); ++v)
                aus << "<VERS vnumber=\"" << v << "\">" << vers << "</VERS>\n";
            aus << "</CHAPTER>\n";
        }
        aus << "</BIBLEBOOK>\n";
    }
    aus << "</XMLBIBLE>\n";
    return QString::fromStdString(datei.string());
}

} // namespace

class TestImport : public QObject {
    Q_OBJECT
private slots:
    void zefaniaImportierenUndErstellen();
    void kuerzelWirdGeprueft();
    void vorhandenesKuerzelFragtVorDemErsetzen();
    void abbrechenHinterlaesstNichts();
    void unbrauchbareQuellenWerdenGemeldet();
    void swordModulImportieren();
    void gesperrteUndLeereModule();
    void passtAufEinenKleinenBildschirm();
    void entfernenNurEigeneUebersetzungen();
    void lizenzFrageVorDerErstenWebsite();
    void erstellenkarteBleibtStehen();
};

// The whole way a user goes: the file chosen, the proposals from its INFORMATION, the
// import in the worker, the report, the new translation selected in the list with its info,
// and "Erstellen" making its site, which the test card's browser shows.
void TestImport::zefaniaImportierenUndErstellen() {
    Arbeitsplatz a;
    a.StartenUndZeigen();
    QCOMPARE(a.K().List2->count(), 0);
    a.Oeffnen();
    auto& d = *a.Dialog();
    QCOMPARE(d.AktuellerZustand(), Zustand::Waehlen);
    QVERIFY(!d.BefImportieren->isEnabled());

    a.DateiWaehlen(Fixture("zefania_nt.xml"));
    QCOMPARE(d.AktuellerZustand(), Zustand::Vorschlag);
    QCOMPARE(d.BezQuelle->text(), QStringLiteral("Erkannt: Zefania-XML, 27 Bücher"));
    QCOMPARE(d.TextKuerzel->text(), QStringLiteral("NTT"));
    QCOMPARE(d.TextName->text(), QStringLiteral("Neues Testament (Testtext)"));
    QCOMPARE(d.TextListenname->text(), QStringLiteral("Neues Testament (Testtext) (deutsch)"));
    QCOMPARE(d.TextInfo->toPlainText(),
             QStringLiteral("Selbst erstellter Testtext zum Import.\ngemeinfrei\nAus einer "
                            "Zefania-Quelle übernommen."));
    QVERIFY(d.OptionNurNt->isChecked());
    QCOMPARE(d.BezKuerzel->text(), QStringLiteral("Datei: BibleForHtmlNTT.dat"));

    // Edited before the import: the list name, and an information line added.
    d.TextListenname->setText(QStringLiteral("Testtext NT"));
    d.TextInfo->setPlainText(d.TextInfo->toPlainText() + QStringLiteral("\n  Zweite Fassung  \n"));
    a.Importieren();
    QCOMPARE(d.AktuellerZustand(), Zustand::Bericht);
    QVERIFY(d.isVisible());
    QVERIFY(d.BefSchliessen->isVisible());
    QVERIFY(!d.BefImportieren->isVisible());
    const QString bericht = d.TextBericht->toPlainText();
    const auto datei = a.EigeneBibeln() / "BibleForHtmlNTT.dat";
    QVERIFY2(bericht.startsWith(QStringLiteral("„Testtext NT“ wurde importiert und ist in der "
                                               "Liste der Bibelübersetzungen markiert.\nDatei: ") +
                                QString::fromStdString(datei.string()) + QStringLiteral("\n\n")),
             qPrintable(bericht));
    d.BefKopieren->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), bericht);
    QVERIFY(bericht.contains(QStringLiteral("Übernommen: 27 Bücher, 260 Kapitel")));
    QVERIFY(bericht.contains(QStringLiteral("Zeichensatz der Datendatei: Windows-1252.")));
    QVERIFY(a.plattform.gezeigt.empty());

    // Behind the dialog the window lists it already, selected, with its info beside it.
    QCOMPARE(a.K().List2->count(), 1);
    QCOMPARE(a.Gewaehlt(), QStringLiteral("Testtext NT"));
    QCOMPARE(a.K().BezInfo->text(),
             QStringLiteral("Selbst erstellter Testtext zum Import.\r\ngemeinfrei\r\nAus einer "
                            "Zefania-Quelle übernommen.\r\nZweite Fassung"));
    QCOMPARE(a.fenster->Katalog().front().Datei(), datei);
    d.BefSchliessen->click();
    QTRY_VERIFY(!a.Dialog());

    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefErstellen->click();
    QCOMPARE(a.LetzteMeldung(), QStringLiteral("Die Vezevaza-Dirir wurde erstellt!"));
    const auto seite = Bytes(a.Ausgabe() / "NTT" / "joha3.html");
    QVERIFY(seite.find("Also hat Gott die Welt geliebt, dass er seinen eingeborenen Sohn gab.") !=
            std::string::npos);
    QVERIFY(seite.find("Nikodemus") != std::string::npos);
    QVERIFY(seite.find("Anmerkung") == std::string::npos);
    QVERIFY(!fs::exists(a.Ausgabe() / "NTT" / "1mos1.html"));

    // The test card knows the new catalogue and shows the page in its browser.
    a.fenster->RegisterEinrichten(2);
    QCOMPARE(a.T().List3->count(), 1);
    QCOMPARE(a.T().List3->item(0)->text(), QStringLiteral("Testtext NT"));
    a.T().Command2->click();
    QTRY_COMPARE_WITH_TIMEOUT(a.UntererFrame(QStringLiteral("document.title")),
                              QStringLiteral("Bibel NTT Matthäus 2"), 15000);
    QVERIFY(a.UntererFrame(QStringLiteral("document.body.innerText"))
                .contains(QStringLiteral("Und Gott befahl ihnen im Traum")));
    // The verse mark stands beside verse 12.
    QTRY_VERIFY_WITH_TIMEOUT(a.UntererFrame(QStringLiteral("document.images['vers12'].src"))
                                 .endsWith(QStringLiteral("ein.gif")),
                             10000);
}

// The Kürzel is checked as it is typed: the reason stands beside it and "Importieren" stays
// disabled until it can name a folder and a file.
void TestImport::kuerzelWirdGeprueft() {
    Arbeitsplatz a;
    a.StartenUndZeigen();
    a.Oeffnen();
    auto& d = *a.Dialog();
    a.DateiWaehlen(Fixture("zefania_nt.xml"));
    const QString Regel = QStringLiteral(
        "Das Kürzel benennt einen Ordner in jeder Adresse der Website und darf nur Buchstaben "
        "A–Z und a–z, Ziffern, „-“ und „_“ enthalten, nicht ");
    const struct {
        QString kuerzel;
        QString hinweis; // beginning
    } ungueltig[] = {
        {QString(), QStringLiteral("Das Kürzel fehlt.")},
        {QStringLiteral("   "), QStringLiteral("Das Kürzel fehlt.")},
        {QStringLiteral("a/b"), Regel + QStringLiteral("„/“.")},
        {QStringLiteral("A#B"), Regel + QStringLiteral("„#“.")},
        {QStringLiteral("A?B"), Regel + QStringLiteral("„?“.")},
        {QStringLiteral("Gr NT"), Regel + QStringLiteral("das Leerzeichen.")},
        {QStringLiteral("Lü"), Regel + QStringLiteral("„ü“.")},
        {QStringLiteral(".."), Regel + QStringLiteral("„.“.")},
        {QStringLiteral("a\tb"), Regel + QStringLiteral("das Steuerzeichen U+0009.")},
        {QStringLiteral("Siebzehn-Zeichen1"), QStringLiteral("Das Kürzel hat mehr als 16 Zeichen")},
    };
    for (const auto& fall : ungueltig) {
        d.TextKuerzel->setText(fall.kuerzel);
        QVERIFY2(!d.BefImportieren->isEnabled(), qPrintable(fall.kuerzel));
        QVERIFY2(d.BezKuerzel->text().startsWith(fall.hinweis), qPrintable(d.BezKuerzel->text()));
    }
    d.TextKuerzel->setText(QStringLiteral(" Lu_1912 "));
    QVERIFY(d.BefImportieren->isEnabled());
    QCOMPARE(d.BezKuerzel->text(), QStringLiteral("Datei: BibleForHtmlLu_5F_1912.dat"));

    // An invalid Kürzel blocks Enter as it blocks the button: nothing is written.
    d.TextKuerzel->setText(QStringLiteral("a/b"));
    QTest::keyClick(d.TextKuerzel, Qt::Key_Return);
    QCOMPARE(d.AktuellerZustand(), Zustand::Vorschlag);
    QVERIFY(a.EigeneDateien().empty());

    d.TextKuerzel->setText(QStringLiteral(" Lu_1912 "));
    a.Importieren();
    QCOMPARE(d.AktuellerZustand(), Zustand::Bericht);
    QVERIFY(fs::exists(a.EigeneBibeln() / "BibleForHtmlLu_5F_1912.dat"));
    QCOMPARE(a.fenster->Katalog().front().Kuerzel, std::string("Lu_1912"));
}

// A Kürzel that is installed as one's own asks first. "Nein" leaves the file as it was, byte
// for byte; the program folder's file is never written.
void TestImport::vorhandenesKuerzelFragtVorDemErsetzen() {
    Arbeitsplatz a;
    test::TestbibelSchreiben(a.Bibeln(), test::TestbibelKopf("NTT"), test::TestbibelStandardtext);
    // The user's own file of that Kürzel, under a name of its own.
    auto eigene = test::TestbibelKopf("NTT", 2);
    eigene.Dateiname = "BibleForHtmlMeinNT.dat";
    eigene.Listenname = "Mein NT";
    test::TestbibelSchreiben(a.EigeneBibeln(), eigene, test::TestbibelStandardtext);
    const auto eigeneDatei = a.EigeneBibeln() / "BibleForHtmlMeinNT.dat";
    const auto mitgeliefert = a.Bibeln() / "BibleForHtmlNTT.dat";
    const auto vorher = Bytes(eigeneDatei);
    const auto mitgeliefertVorher = Bytes(mitgeliefert);
    a.StartenUndZeigen();
    QCOMPARE(a.K().List2->count(), 1); // the user's file hides the program folder's
    a.Oeffnen();
    auto& d = *a.Dialog();
    a.DateiWaehlen(Fixture("zefania_nt.xml"));
    QCOMPARE(d.BezKuerzel->text(),
             QStringLiteral("Schon installiert: Mein NT – wird nach Rückfrage ersetzt"));

    for (auto antwort : {Antwort::Nein, Antwort::Abbrechen}) {
        a.plattform.NaechsteAntwort(antwort);
        d.BefImportieren->click();
        QCOMPARE(d.AktuellerZustand(), Zustand::Vorschlag);
        QCOMPARE(a.plattform.gezeigt.back().titel, QStringLiteral("Bibeltext importieren"));
        QCOMPARE(a.LetzteMeldung(),
                 QStringLiteral("Eine Übersetzung mit dem Kürzel „NTT“ ist schon installiert:\r\n"
                                "Mein NT\r\n\r\nSoll sie durch den Import ersetzt werden?"));
        QCOMPARE(Bytes(eigeneDatei), vorher);
        QCOMPARE(a.EigeneDateien(), std::vector<fs::path>{"BibleForHtmlMeinNT.dat"});
    }

    // Replaced in its own file: one Kürzel keeps one file.
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.Importieren();
    QCOMPARE(d.AktuellerZustand(), Zustand::Bericht);
    QCOMPARE(a.EigeneDateien(), std::vector<fs::path>{"BibleForHtmlMeinNT.dat"});
    QVERIFY(Bytes(eigeneDatei) != vorher);
    QCOMPARE(Bytes(mitgeliefert), mitgeliefertVorher);
    QCOMPARE(a.K().List2->count(), 1);
    QCOMPARE(a.Gewaehlt(), QStringLiteral("Neues Testament (Testtext) (deutsch)"));
    d.BefSchliessen->click();
    QTRY_VERIFY(!a.Dialog());

    // Only the program folder holds the Kürzel, in other letter case: the source's own
    // "NTT" gives way to a free one, and the shipped one can be neither replaced nor hidden.
    fs::remove(eigeneDatei);
    fs::remove(mitgeliefert);
    test::TestbibelSchreiben(a.Bibeln(), test::TestbibelKopf("ntt"), test::TestbibelStandardtext);
    QVERIFY(a.Starten());
    a.fenster->show();
    a.Oeffnen();
    a.DateiWaehlen(Fixture("zefania_nt.xml"));
    QCOMPARE(a.Dialog()->TextKuerzel->text(), QStringLiteral("NTT-2"));
    a.Dialog()->TextKuerzel->setText(QStringLiteral("NTT"));
    QVERIFY(!a.Dialog()->BefImportieren->isEnabled());
    QVERIFY2(a.Dialog()->BezKuerzel->text().startsWith(
                 QStringLiteral("Das Kürzel „NTT“ ist vergeben: „ntt“")),
             qPrintable(a.Dialog()->BezKuerzel->text()));
    a.Dialog()->TextKuerzel->setText(QStringLiteral("NTT-2"));
    a.Importieren();
    QCOMPARE(a.EigeneDateien(), std::vector<fs::path>{"BibleForHtmlNTT-2.dat"});
    QCOMPARE(a.K().List2->count(), 2);
}

// "Abbrechen" while the worker runs, and closing the dialog, leave no file and no half file.
void TestImport::abbrechenHinterlaesstNichts() {
    Arbeitsplatz a;
    const QString gross = GrosseQuelle(a.daten);
    a.StartenUndZeigen();
    a.Oeffnen();
    auto* d = a.Dialog();

    // Cancelled while the proposals are read: back to choosing.
    a.plattform.NaechsteAuswahl({gross});
    d->BefDatei->click();
    QCOMPARE(d->AktuellerZustand(), Zustand::Lesen);
    QVERIFY(d->ProgressImport->isVisible());
    d->BefAbbrechen->click();
    QTRY_COMPARE_WITH_TIMEOUT(d->AktuellerZustand(), Zustand::Waehlen, Wartezeit);
    QCOMPARE(d->BezQuelle->text(), QStringLiteral("Das Lesen der Quelle wurde abgebrochen."));
    QVERIFY(d->isVisible());

    a.DateiWaehlen(gross);
    QCOMPARE(d->AktuellerZustand(), Zustand::Vorschlag);
    QCOMPARE(d->TextKuerzel->text(), QStringLiteral("gross"));
    d->BefImportieren->click();
    QCOMPARE(d->AktuellerZustand(), Zustand::Importieren);
    QVERIFY(!d->TextKuerzel->isEnabled());
    QVERIFY(!d->BefDatei->isEnabled());
    // The window stays responsive while the worker reads: the bar moves.
    QTRY_VERIFY_WITH_TIMEOUT(d->ProgressImport->value() > 0, Wartezeit);
    QVERIFY(d->ProgressImport->value() < 100);
    d->BefAbbrechen->click();
    QTRY_COMPARE_WITH_TIMEOUT(d->AktuellerZustand(), Zustand::Vorschlag, Wartezeit);
    QCOMPARE(d->BezStand->text(),
             QStringLiteral("Der Import wurde abgebrochen; es wurde nichts geschrieben."));
    QVERIFY(a.EigeneDateien().empty());
    QCOMPARE(a.K().List2->count(), 0);

    // Closing the dialog while the import runs stops it the same way.
    d->BefImportieren->click();
    QTRY_VERIFY_WITH_TIMEOUT(d->ProgressImport->value() > 0, Wartezeit);
    d->close(); // the close box
    QVERIFY(!d->isVisible());
    QTest::qWait(200);
    QVERIFY(a.EigeneDateien().empty());
    QVERIFY(a.plattform.gezeigt.empty());
}

// A file of no known format, a damaged one, and a source that does not hold what is asked
// of it: German messages naming the file (and the line), and nothing written.
void TestImport::unbrauchbareQuellenWerdenGemeldet() {
    Arbeitsplatz a;
    const auto brief = a.daten / "brief.xml";
    fs::create_directories(a.daten);
    std::ofstream(brief) << "<brief>Lieber Paulus</brief>\n";
    a.StartenUndZeigen();
    a.Oeffnen();
    auto& d = *a.Dialog();

    a.DateiWaehlen(QString::fromStdString(brief.string()));
    QCOMPARE(d.AktuellerZustand(), Zustand::Waehlen);
    QCOMPARE(d.BezQuelle->text(),
             QStringLiteral("Das ist weder Zefania-XML noch OSIS-XML noch USFM (auch kein Ordner "
                            "mit solchen Dateien): ") +
                 QString::fromStdString(brief.string()));
    QVERIFY(!d.BefImportieren->isEnabled());

    // Files of two formats are not one source.
    a.plattform.NaechsteAuswahl({Fixture("zefania_nt.xml"), Fixture("englisch.xml")});
    d.BefDatei->click();
    QCOMPARE(d.AktuellerZustand(), Zustand::Waehlen);
    QVERIFY(d.BezQuelle->text().startsWith(
        QStringLiteral("Die gewählten Quellen haben verschiedene Formate")));

    // A readable source first: its proposals go when the next one cannot be read.
    a.DateiWaehlen(Fixture("zefania_nt.xml"));
    QCOMPARE(d.TextKuerzel->text(), QStringLiteral("NTT"));
    a.DateiWaehlen(Fixture("kaputt.xml"));
    QCOMPARE(d.AktuellerZustand(), Zustand::Waehlen);
    for (auto* feld : {d.TextKuerzel, d.TextName, d.TextListenname, d.TextSprache})
        QVERIFY2(feld->text().isEmpty(), qPrintable(feld->objectName()));
    QVERIFY(d.TextInfo->toPlainText().isEmpty());
    QVERIFY(d.BezBuecher->text().isEmpty());
    QCOMPARE(a.plattform.gezeigt.size(), std::size_t{1});
    QVERIFY(a.plattform.gezeigt.back().symbol == Symbol::Fehler);
    QVERIFY2(a.LetzteMeldung().startsWith(
                 QStringLiteral("Die Quelle kann nicht gelesen werden:\r\n\r\nDatei kaputt.xml, "
                                "Zeile ")),
             qPrintable(a.LetzteMeldung()));
    QVERIFY(!d.BefImportieren->isEnabled());

    // Before "Importieren" the dialog names the books found and missing and what the import
    // will write. An Old Testament text cannot become a New Testament: the import says why,
    // and the proposals stay for another try.
    a.DateiWaehlen(Fixture("englisch.xml"));
    QVERIFY2(d.BezBuecher->text().startsWith(QStringLiteral("Gefunden: 2 Bücher (Joel, Maleachi). Fehlend: 64 Bücher")),
             qPrintable(d.BezBuecher->text()));
    QVERIFY(d.BezBuecher->text().endsWith(
        QStringLiteral("„Importieren“ legt eine Datendatei mit 2 von 66 Büchern an; die Kapitel "
                       "der fehlenden sind darin als fehlend vermerkt, ihre Seiten sagen das.")));
    QVERIFY(d.TextSprache->text().isEmpty()); // the source names no language
    d.OptionNurNt->setChecked(true);
    QVERIFY2(d.BezBuecher->text().startsWith(QStringLiteral("Gefunden: 0 Bücher. Fehlend: 27 Bücher (das ganze Neue Testament).")),
             qPrintable(d.BezBuecher->text()));
    const QString kuerzel = d.TextKuerzel->text();
    a.Importieren();
    QCOMPARE(d.AktuellerZustand(), Zustand::Vorschlag);
    QCOMPARE(a.plattform.gezeigt.size(), std::size_t{2});
    QCOMPARE(a.LetzteMeldung(),
             QStringLiteral("Der Bibeltext konnte nicht importiert werden; es wurde nichts "
                            "geschrieben.\r\n\r\nDie Quelle enthält kein Kapitel des Neuen "
                            "Testaments."));
    QCOMPARE(d.TextKuerzel->text(), kuerzel);
    QVERIFY(a.EigeneDateien().empty());

    // "Abbrechen" without anything running closes the dialog.
    a.plattform.NaechsteAuswahl({}); // the file dialog cancelled: nothing changes
    d.BefDatei->click();
    QCOMPARE(d.AktuellerZustand(), Zustand::Vorschlag);
    QCOMPARE(d.TextQuelle->text(), Fixture("englisch.xml"));
    d.BefAbbrechen->click();
    QVERIFY(!d.isVisible());
    QVERIFY(a.EigeneDateien().empty());
}

// One of Debian's modules, chosen from the list: libsword reads it in the worker.
void TestImport::swordModulImportieren() {
    if (!import::test::DebianModulDa("engWEB2015eb")) QSKIP("sword-text-web ist nicht installiert");
    Arbeitsplatz a;
    a.StartenUndZeigen();
    a.Oeffnen();
    auto& d = *a.Dialog();
    const auto treffer = d.ListModule->findItems(QStringLiteral("engWEB2015eb"), Qt::MatchExactly);
    QCOMPARE(treffer.size(), 1);
    QCOMPARE(treffer.front()->text(2), QStringLiteral("englisch"));
    QCOMPARE(treffer.front()->text(3), QStringLiteral("NRSVA"));
    QCOMPARE(treffer.front()->text(4), QStringLiteral("Public Domain"));
    d.ListModule->setCurrentItem(treffer.front());
    QTRY_VERIFY_WITH_TIMEOUT(d.AktuellerZustand() != Zustand::Lesen, Wartezeit);
    QCOMPARE(d.AktuellerZustand(), Zustand::Vorschlag);
    // The deuterocanonical books of the module are no books of the canon.
    QCOMPARE(d.BezQuelle->text(), QStringLiteral("Erkannt: SWORD-Modul engWEB2015eb, 66 Bücher"));
    QVERIFY(d.OptionGanzeBibel->isChecked());
    const QString kuerzel = d.TextKuerzel->text();
    QVERIFY(!kuerzel.isEmpty());
    a.Importieren();
    QCOMPARE(d.AktuellerZustand(), Zustand::Bericht);
    QVERIFY(d.TextBericht->toPlainText().contains(
        QStringLiteral("Versifikation des Moduls (laut libsword): NRSVA.")));
    QCOMPARE(a.K().List2->count(), 1);
    QCOMPARE(a.Gewaehlt(), d.TextListenname->text());
    QCOMPARE(hTextErmitteln(a.fenster->Katalog().front(), kanon::Kapitelnummer(43, 3))
                     .find("For God so loved the world") != std::string::npos,
             true);
}

// A SWORD library of the test's own: the locked module is listed with its reason and cannot
// be chosen; the empty one is refused with a message that names it; a description is text.
void TestImport::gesperrteUndLeereModule() {
    Arbeitsplatz a;
    const auto bibliothek = a.daten / "sword";
    import::test::SwordBibliothekAnlegen(bibliothek);
    // A description with markup characters, as a module's configuration may hold.
    std::ofstream(bibliothek / "mods.d" / "markup.conf")
        << "[Markup]\nDescription=<b>fett</b> & mehr\nLang=de\nSourceType=OSIS\n"
           "Encoding=UTF-8\nCompressType=ZIP\nBlockType=BOOK\n"
           "DataPath=./modules/texts/ztext/leer/\nModDrv=zText\n";
    qputenv("SWORD_PATH", QByteArray::fromStdString(bibliothek.string()));
    a.StartenUndZeigen();
    a.Oeffnen();
    auto& d = *a.Dialog();
    qunsetenv("SWORD_PATH");
    QCOMPARE(d.ListModule->topLevelItemCount(), 3);
    // Shown as written, also in the tool tip.
    auto* markup = d.ListModule->topLevelItem(2);
    QCOMPARE(markup->text(1), QStringLiteral("<b>fett</b> & mehr"));
    QCOMPARE(markup->toolTip(1), QStringLiteral("<qt>&lt;b&gt;fett&lt;/b&gt; &amp; mehr</qt>"));
    auto* gesperrt = d.ListModule->topLevelItem(0);
    QCOMPARE(gesperrt->text(0), QStringLiteral("Gesperrt"));
    QCOMPARE(gesperrt->text(1), QStringLiteral("Gesperrt (Test) (verschlüsselt: ohne Schlüssel "
                                               "nicht zu übernehmen)"));
    QVERIFY(!(gesperrt->flags() & Qt::ItemIsEnabled));
    QVERIFY(!(gesperrt->flags() & Qt::ItemIsSelectable));
    QCOMPARE(gesperrt->toolTip(0),
             QStringLiteral("verschlüsselt: ohne Schlüssel nicht zu übernehmen"));

    qputenv("SWORD_PATH", QByteArray::fromStdString(bibliothek.string()));
    d.ListModule->setCurrentItem(d.ListModule->topLevelItem(1));
    QTRY_VERIFY_WITH_TIMEOUT(d.AktuellerZustand() != Zustand::Lesen, Wartezeit);
    qunsetenv("SWORD_PATH");
    QCOMPARE(d.AktuellerZustand(), Zustand::Waehlen);
    QVERIFY(a.plattform.gezeigt.back().symbol == Symbol::Fehler);
    QVERIFY2(a.LetzteMeldung().contains(QStringLiteral("Das SWORD-Modul „Leer“")),
             qPrintable(a.LetzteMeldung()));
    QVERIFY(!d.BefImportieren->isEnabled());
    QVERIFY(a.EigeneDateien().empty());
}

// 1366 × 768 less a title bar and a panel: the dialog needs no more, with proposals filled,
// and every button stays on the screen.
void TestImport::passtAufEinenKleinenBildschirm() {
    Arbeitsplatz a;
    a.StartenUndZeigen();
    a.Oeffnen();
    auto& d = *a.Dialog();
    a.DateiWaehlen(Fixture("zefania_nt.xml"));
    QCOMPARE(d.AktuellerZustand(), Zustand::Vorschlag);
    const QSize noetig = d.minimumSizeHint();
    QVERIFY2(noetig.width() <= 1366 && noetig.height() <= 768 - 30 - 40,
             qPrintable(QStringLiteral("%1×%2").arg(noetig.width()).arg(noetig.height())));
    QVERIFY(d.width() <= d.screen()->availableGeometry().width());
    QVERIFY(d.height() <= d.screen()->availableGeometry().height());
}

// "Entfernen": disabled, with the reason as its tool tip, for a shipped translation; for an
// imported one it asks first, removes the file and keeps the site unless the box is ticked.
void TestImport::entfernenNurEigeneUebersetzungen() {
    Arbeitsplatz a;
    test::TestbibelSchreiben(a.Bibeln(), test::TestbibelKopf("mit"), test::TestbibelStandardtext);
    for (const char* kuerzel : {"eins", "zwei"})
        test::TestbibelSchreiben(a.EigeneBibeln(), test::TestbibelKopf(kuerzel),
                                 test::TestbibelStandardtext);
    for (const char* kuerzel : {"eins", "zwei"}) {
        fs::create_directories(a.Ausgabe() / kuerzel);
        std::ofstream(a.Ausgabe() / kuerzel / "matt1.html") << "Seite";
    }
    a.StartenUndZeigen();
    auto& k = a.K();
    QCOMPARE(k.List2->count(), 3);
    auto waehlen = [&](const QString& listenname) {
        const auto treffer = k.List2->findItems(listenname, Qt::MatchExactly);
        QVERIFY(!treffer.isEmpty());
        k.List2->setCurrentItem(treffer.front());
    };
    waehlen(QStringLiteral("Testbibel (mit)"));
    QVERIFY(!k.BefEntfernen->isEnabled());
    QCOMPARE(k.BefEntfernen->toolTip(),
             QStringLiteral("„mit“ gehört zu den mitgelieferten Übersetzungen und kann nicht "
                            "entfernt werden."));

    waehlen(QStringLiteral("Testbibel (eins)"));
    QVERIFY(k.BefEntfernen->isEnabled());
    a.plattform.NaechsteAntwort(Antwort::Abbrechen);
    k.BefEntfernen->click();
    QCOMPARE(a.LetzteMeldung(),
             QStringLiteral("Soll die importierte Übersetzung „Testbibel (eins)“ (Kürzel eins) "
                            "entfernt werden?\r\n\r\nIhre Datendatei und ihr Suchindex werden "
                            "gelöscht; die erstellte Website bleibt, wenn Sie es nicht anders "
                            "wählen.\n[ ] auch die erstellte Website löschen"));
    QCOMPARE(k.List2->count(), 3);

    a.plattform.NaechsteAntwort(Antwort::Ja);
    k.BefEntfernen->click();
    QCOMPARE(k.List2->count(), 2);
    QCOMPARE(a.EigeneDateien(), std::vector<fs::path>{"BibleForHtmlzwei.dat"});
    QVERIFY(fs::exists(a.Ausgabe() / "eins" / "matt1.html"));

    waehlen(QStringLiteral("Testbibel (zwei)"));
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.plattform.NaechsterHaken(true);
    k.BefEntfernen->click();
    QCOMPARE(k.List2->count(), 1);
    QVERIFY(a.EigeneDateien().empty());
    QVERIFY(!fs::exists(a.Ausgabe() / "zwei"));
    QVERIFY(fs::exists(a.Bibeln() / "BibleForHtmlmit.dat"));
}

// An imported text whose info names no free licence asks once before its first site: "Nein"
// creates nothing, "Ja" is kept for that translation. A free one and a shipped one never ask.
void TestImport::lizenzFrageVorDerErstenWebsite() {
    Arbeitsplatz a;
    auto verlag = test::TestbibelKopf("verlag");
    verlag.InfoText = "Copyright 2020 Ein Verlag|Alle Rechte vorbehalten";
    test::TestbibelSchreiben(a.EigeneBibeln(), verlag, test::TestbibelStandardtext);
    auto frei = test::TestbibelKopf("frei");
    frei.InfoText = "Lizenz: CC BY-SA 4.0";
    test::TestbibelSchreiben(a.EigeneBibeln(), frei, test::TestbibelStandardtext);
    test::TestbibelSchreiben(a.Bibeln(), test::TestbibelKopf("mit"), test::TestbibelStandardtext);
    a.StartenUndZeigen();
    auto& k = a.K();
    auto erstellen = [&](const QString& listenname, std::initializer_list<Antwort> antworten) {
        k.List2->setCurrentItem(k.List2->findItems(listenname, Qt::MatchExactly).front());
        for (auto antwort : antworten) a.plattform.NaechsteAntwort(antwort);
        const auto vorher = a.plattform.gezeigt.size();
        k.BefErstellen->click();
        QStringList gezeigt;
        for (auto i = vorher; i < a.plattform.gezeigt.size(); ++i)
            gezeigt << a.plattform.gezeigt[i].text.left(40);
        return gezeigt;
    };
    const QString lizenz = QStringLiteral("Die Angaben zu „Testbibel (verlag)“ nenn");
    QCOMPARE(erstellen(QStringLiteral("Testbibel (verlag)"), {Antwort::Nein}),
             QStringList{lizenz});
    QVERIFY(!fs::exists(a.Ausgabe() / "verlag" / "uebersicht.html"));
    QCOMPARE(erstellen(QStringLiteral("Testbibel (verlag)"), {Antwort::Ja, Antwort::Ja}).first(),
             lizenz);
    QVERIFY(fs::exists(a.Ausgabe() / "verlag" / "uebersicht.html"));
    // Asked once: the next run asks only what every run asks.
    for (const char* name : {"Testbibel (verlag)", "Testbibel (frei)", "Testbibel (mit)"}) {
        const auto gezeigt = erstellen(QString::fromUtf8(name), {Antwort::Ja});
        QVERIFY2(!gezeigt.isEmpty() && !gezeigt.first().startsWith(QStringLiteral("Die Angaben zu")),
                 name);
    }
}

// Choosing a translation with a long info text, and importing one, leave the create card's
// lower controls where they were: a click aimed at "Erstellen" lands on it.
void TestImport::erstellenkarteBleibtStehen() {
    Arbeitsplatz a;
    auto lang = test::TestbibelKopf("lang");
    lang.InfoText = "Zeile";
    for (int i = 0; i < 14; ++i) lang.InfoText += "|Eine weitere, recht lange Zeile der Informationen";
    test::TestbibelSchreiben(a.Bibeln(), lang, test::TestbibelStandardtext);
    test::TestbibelSchreiben(a.Bibeln(), test::TestbibelKopf("kurz"), test::TestbibelStandardtext);
    a.StartenUndZeigen();
    a.fenster->resize(1000, 760);
    QTest::qWait(50);
    auto& k = a.K();
    auto orte = [&] {
        return QList<QPoint>{k.List2->mapTo(a.fenster.get(), QPoint()),
                             k.BefErstellen->mapTo(a.fenster.get(), QPoint()),
                             k.BefAbbrechen->mapTo(a.fenster.get(), QPoint())};
    };
    k.List2->setCurrentItem(k.List2->findItems(QStringLiteral("Testbibel (kurz)"), Qt::MatchExactly).front());
    QCoreApplication::processEvents();
    const auto vorher = orte();
    k.List2->setCurrentItem(k.List2->findItems(QStringLiteral("Testbibel (lang)"), Qt::MatchExactly).front());
    QCoreApplication::processEvents();
    QCOMPARE(orte(), vorher);

    a.Oeffnen();
    a.DateiWaehlen(Fixture("zefania_nt.xml"));
    a.Importieren();
    a.Dialog()->BefSchliessen->click();
    QTRY_VERIFY(!a.Dialog());
    QCOMPARE(k.List2->count(), 3);
    QCOMPARE(orte(), vorher);
}

int main(int argc, char* argv[]) {
    TestImport tests;
    return fenstertest::TestsAusfuehren(tests, argc, argv);
}

#include "test_import.moc"
