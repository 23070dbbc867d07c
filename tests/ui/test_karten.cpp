// The test, terms and help cards with the real browser, the shipped RTF texts and the
// clipboard.

#include "arbeitsplatz.h"
#include "erstellung.h"
#include "hauptfenster.h"
#include "hilfekarte.h"
#include "nutzungskarte.h"
#include "plattform.h"
#include "testkarte.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <filesystem>
#include <memory>

using namespace verskontor;
using namespace verskontor::ui;
namespace fs = std::filesystem;

namespace {

// Adds to the shared fixture helpers that write test translations into the program folder and, if
// asked, small site pages into the output folder.
struct Arbeitsplatz : fenstertest::Arbeitsplatz {
    // A translation whose site exists as far as the test card cares ("matt2.html").
    void Uebersetzung(const char* kuerzel, bool mitSite) {
        // Each call writes one test bible under programm/System/Bibeln, with a header built from
        // the abbreviation and the standard test text.
        auto kopf = verskontor::test::TestbibelKopf(kuerzel);
        verskontor::test::TestbibelSchreiben(programm / "System" / "Bibeln", kopf,
                                             verskontor::test::TestbibelStandardtext);
        // Without a site only the bible exists, and the test card leaves such a translation out of
        // its list.
        if (!mitSite) return;
        fs::create_directories(Ausgabe() / kuerzel);
        // Both pages hold an anchor named 12, so "matt2.html#12" has a target. The body names the
        // file and the abbreviation, so pages of different sites differ.
        for (const char* datei : {"matt2.html", "uebersicht.html"}) {
            QFile seite(QString::fromStdString((Ausgabe() / kuerzel / datei).string()));
            // QVERIFY returns only from this helper, but the failure is still recorded for the
            // running test.
            QVERIFY(seite.open(QIODevice::WriteOnly));
            seite.write(QByteArray("<html><body><a name=\"12\"></a>") + datei + " " + kuerzel +
                        "</body></html>");
        }
    }

    void StartenUndZeigen() {
        // The window is shown only after Starten succeeds. A failed start returns from here, and
        // the test goes on to its own checks.
        QVERIFY(Starten());
        fenster->show();
    }
};

} // namespace

// QtTest runs these private slots in declaration order. Each builds its own Arbeitsplatz, so no
// state passes between them.
class TestKarten : public QObject {
    Q_OBJECT
private slots:
    void testkarteOhneSite();
    void testkarteZeigtSeitenImUnterenFrame();
    void hilfeSpringtZuDoppeltenThemen();
    void hilfeBaumBleibtOffen();
    void allesKopierenLegtBeideFormateAb();
    // Supplies the rows for the slot of the same name without the suffix. That slot then runs once
    // per row.
    void nutzungslinksAnDenAnfuehrungszeichen_data();
    void nutzungslinksAnDenAnfuehrungszeichen();
    void nutzungslinkOeffnetNurMitLinkerTaste();
};

void TestKarten::testkarteOhneSite() {
    Arbeitsplatz a;
    a.Uebersetzung("kw", false);
    a.StartenUndZeigen();
    a.fenster->RegisterEinrichten(2);
    // With no site at all the list is empty and all three buttons stay disabled.
    QCOMPARE(a.T().List3->count(), 0);
    for (auto* knopf : {a.T().BefZurUebersicht, a.T().Command2, a.T().BefOrdner})
        QVERIFY(!knopf->isEnabled());
    // QTRY polls the event loop for up to 10 s, because the upper frame loads in the browser
    // asynchronously.
    QTRY_COMPARE_WITH_TIMEOUT(a.T().WB2->url().fileName(), QStringLiteral("frameindex2.html"),
                              10000);
}

// Three translations are written. Only aa and cc get a site, so the list must show exactly those
// two in that order.
void TestKarten::testkarteZeigtSeitenImUnterenFrame() {
    Arbeitsplatz a;
    a.Uebersetzung("aa", true);
    a.Uebersetzung("bb", false); // no "matt2.html": not listed
    a.Uebersetzung("cc", true);
    a.StartenUndZeigen();
    a.fenster->RegisterEinrichten(2);
    QCOMPARE(a.T().List3->count(), 2);
    QCOMPARE(a.T().List3->item(1)->text(), QStringLiteral("Testbibel (cc)"));
    // cc sits in list row 1 but carries 3, its place among all three translations written with bb
    // counted.
    QCOMPARE(a.T().List3->item(1)->data(Qt::UserRole).toInt(), 3);
    QVERIFY(a.T().Command2->isEnabled());

    // Entering the card showed Matthäus 2,12 of the first site in the lower frame.
    QTRY_VERIFY_WITH_TIMEOUT(a.UntererFrame().endsWith(QStringLiteral("/aa/matt2.html#12")), 10000);
    // The overview button changes only the lower frame. The check below confirms the upper frame
    // keeps frameindex2.html.
    a.T().BefZurUebersicht->click();
    QTRY_VERIFY_WITH_TIMEOUT(a.UntererFrame().endsWith(QStringLiteral("/aa/uebersicht.html")),
                             10000);
    QCOMPARE(a.T().WB2->url().fileName(), QStringLiteral("frameindex2.html"));

    // Another site shows the same kind of page.
    a.T().List3->setCurrentRow(1);
    // Picking cc while the overview is shown loads cc's overview, so the kind of page chosen
    // carries over to the new site.
    QTRY_VERIFY_WITH_TIMEOUT(a.UntererFrame().endsWith(QStringLiteral("/cc/uebersicht.html")),
                             10000);
    a.T().Command2->click();
    QTRY_VERIFY_WITH_TIMEOUT(a.UntererFrame().endsWith(QStringLiteral("/cc/matt2.html#12")), 10000);

    // Leaving and coming back keeps the choice while the count is unchanged.
    a.fenster->RegisterEinrichten(1);
    // Going to card 1 and back to card 2 must not reset the selection, because the number of sites
    // has not changed.
    a.fenster->RegisterEinrichten(2);
    QCOMPARE(a.T().List3->currentRow(), 1);

    // BefOrdner hands the output folder to the platform stub, whose geoeffnet records every URL
    // opened.
    a.T().BefOrdner->click();
    QCOMPARE(a.plattform.geoeffnet.back(),
             QUrl::fromLocalFile(QString::fromStdString(a.Ausgabe().string())));
}

void TestKarten::hilfeSpringtZuDoppeltenThemen() {
    Arbeitsplatz a;
    a.StartenUndZeigen();
    // Card 5 is the help card. Switching to it below fills Hilfetext.
    auto& h = *a.fenster->Karte5();
    a.fenster->RegisterEinrichten(4);
    QVERIFY(!h.Hilfetext.isEmpty());
    // A heading in the help text ends with "·". Topics that share a title are found by searching
    // again from one past the first hit.
    const QString allgemein = QStringLiteral("Allgemein·");
    const QString schriftfarbe = QStringLiteral("\"Schriftfarbe\"·");
    const struct {
        int knoten;
        qsizetype erwartet;
    } faelle[] = {
        {2, h.Hilfetext.indexOf(allgemein)},
        {9, h.Hilfetext.indexOf(allgemein, h.Hilfetext.indexOf(allgemein) + 1)},
        {12, h.Hilfetext.indexOf(schriftfarbe)},
        {19, h.Hilfetext.indexOf(schriftfarbe, h.Hilfetext.indexOf(schriftfarbe) + 1)},
        {37, h.Hilfetext.indexOf(QStringLiteral("Hinweis·"))},
        {40, h.Hilfetext.indexOf(QStringLiteral("Quelle und Angaben·"))},
    };
    for (const auto& fall : faelle) {
        // indexOf gives -1 for a missing heading, so this guards the expected positions before
        // they are compared.
        QVERIFY(fall.erwartet > 0);
        h.KnotenGeklickt(fall.knoten);
        // The cursor lands one past the heading's start. For example, a heading found at 500 gives
        // position 501, with no selection.
        QCOMPARE(h.RtfHilfe->textCursor().position(), fall.erwartet + 1);
        QVERIFY(!h.RtfHilfe->textCursor().hasSelection());
        // The heading's line is the first one shown.
        const QRect zeile = h.RtfHilfe->cursorRect();
        // The heading line must start within two line heights of the top of the view. Node 37 is
        // exempt from this check.
        QVERIFY2(zeile.top() < zeile.height() * 2 || fall.knoten == 37,
                 qPrintable(QString::number(zeile.top())));
    }
    // A heading that is missing leaves the view alone.
    h.Hilfetext.replace(QStringLiteral("Hinweis·"), QStringLiteral("Hinweis:"));
    // Node 2 first puts the cursor at a known heading.
    h.KnotenGeklickt(2);
    const int vorher = h.RtfHilfe->textCursor().position();
    // After "·" is replaced, node 37 finds no heading, and the cursor must stay where node 2 put
    // it.
    h.KnotenGeklickt(37);
    QCOMPARE(h.RtfHilfe->textCursor().position(), vorher);
}

void TestKarten::hilfeBaumBleibtOffen() {
    Arbeitsplatz a;
    a.StartenUndZeigen();
    auto& h = *a.fenster->Karte5();
    // Knoten is indexed by topic number from 1 to AnzahlHilfethemen. Five of those nodes sit at
    // the top level.
    QCOMPARE(h.TreeView1->topLevelItemCount(), 5);
    QCOMPARE(h.Knoten[30]->parent(), h.Knoten[8]);
    QCOMPARE(h.Knoten[8]->indexOfChild(h.Knoten[30]), h.Knoten[8]->indexOfChild(h.Knoten[28]) + 1);
    QCOMPARE(h.Knoten[33]->parent(), h.Knoten[31]);
    // The import topics follow "Vezevaza-Dirir erstellen", as their text does; "Hinweis" stays
    // last.
    QCOMPARE(h.TreeView1->indexOfTopLevelItem(h.Knoten[38]), 2);
    QCOMPARE(h.TreeView1->indexOfTopLevelItem(h.Knoten[37]), 4);
    QCOMPARE(h.Knoten[38]->childCount(), 6);
    QCOMPARE(h.Knoten[38]->child(1), h.Knoten[44]); // downloading, after where texts come from
    QCOMPARE(h.Knoten[38]->child(5), h.Knoten[43]);
    // These topic nodes are shown in bold. Node 2 is a plain child.
    for (int k : {1, 8, 29, 30, 37, 38})
        QVERIFY(h.Knoten[static_cast<std::size_t>(k)]->font(0).bold());
    QVERIFY(!h.Knoten[2]->font(0).bold());
    for (int k = 1; k <= AnzahlHilfethemen; ++k)
        if (h.Knoten[static_cast<std::size_t>(k)]->childCount() > 0)
            QVERIFY(h.Knoten[static_cast<std::size_t>(k)]->isExpanded());
    // The tree undoes a collapse, so every node with children stays expanded.
    h.TreeView1->collapseItem(h.Knoten[10]);
    QVERIFY(h.Knoten[10]->isExpanded());
    // The first topic is current after start.
    QCOMPARE(h.TreeView1->currentItem(), h.Knoten[1]);
}

void TestKarten::allesKopierenLegtBeideFormateAb() {
    Arbeitsplatz a;
    a.StartenUndZeigen();
    auto& h = *a.fenster->Karte5();
    // Command4 copies the whole help text. The clipboard must then hold RTF data and plain text.
    h.Command4->click();
    const QMimeData* daten = QGuiApplication::clipboard()->mimeData();
    QVERIFY(daten);
    QVERIFY(daten->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
    QCOMPARE(daten->text(), h.RtfHilfe->toPlainText());
    // The plain text must be the widget's text, not RTF source with control words.
    QVERIFY(!daten->text().contains(QStringLiteral("\\par")));
    // No override cursor may be left behind after copying.
    QVERIFY(!QApplication::overrideCursor());
}

void TestKarten::nutzungslinksAnDenAnfuehrungszeichen_data() {
    QTest::addColumn<QString>("wort");
    // For the 19-character address, offsets 1 to 19 are its characters, 0 is the opening quote, 20
    // the closing quote and 21 the first character after it.
    QTest::addColumn<int>("versatz"); // from the opening quote
    QTest::addColumn<bool>("link");
    const QString wort = QStringLiteral("partner@example.net");
    QTest::newRow("öffnendes Anführungszeichen") << wort << 0 << false;
    QTest::newRow("erstes Zeichen") << wort << 1 << true;
    QTest::newRow("letztes Zeichen") << wort << static_cast<int>(wort.size()) << true;
    // The closing quote still counts as part of the link, while the opening one does not.
    QTest::newRow("schließendes Anführungszeichen")
        << wort << static_cast<int>(wort.size()) + 1 << true;
    QTest::newRow("dahinter") << wort << static_cast<int>(wort.size()) + 2 << false;
}

void TestKarten::nutzungslinksAnDenAnfuehrungszeichen() {
    QFETCH(QString, wort);
    QFETCH(int, versatz);
    QFETCH(bool, link);
    Arbeitsplatz a;
    a.StartenUndZeigen();
    auto& n = *a.fenster->Karte4();
    const qsizetype anfang = n.Nutzungstext.indexOf(QLatin1Char('"') + wort + QLatin1Char('"'));
    QVERIFY(anfang > 0);
    // Position anfang is the opening quote, so anfang + versatz picks the character the row
    // describes.
    const auto ziel = n.LinkBeiZeichen(anfang + versatz);
    QCOMPARE(ziel == nutzungslinks::LinkZiel::PartnerMail, link);
    // Together the two checks require every linked character to give PartnerMail and every other
    // character to give Keines.
    QCOMPARE(ziel != nutzungslinks::LinkZiel::Keines, link);
}

void TestKarten::nutzungslinkOeffnetNurMitLinkerTaste() {
    Arbeitsplatz a;
    a.StartenUndZeigen();
    a.fenster->RegisterEinrichten(3);
    auto& n = *a.fenster->Karte4();
    auto* box = n.RtfNutzung;
    const qsizetype anfang = n.Nutzungstext.indexOf(QStringLiteral("\"www.example.net\""));
    QTextCursor cursor(box->document());
    // Three characters past the opening quote puts the cursor inside "www", and cursorRect then
    // gives a point over the link text.
    cursor.setPosition(static_cast<int>(anfang + 3));
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    const QRect rechteck = box->cursorRect(cursor);
    // The point is 2 pixels right of the cursor's left edge, at mid-height, so it falls on that
    // character.
    const QPoint punkt(rechteck.left() + 2, rechteck.center().y());

    // The events the viewport gets from the pointer, sent as the window system would.
    auto senden = [box, punkt](QEvent::Type art, Qt::MouseButton taste) {
        // Moves carry no pressed button. Press and release events carry the button itself in the
        // buttons state as well.
        QMouseEvent ereignis(art, punkt, box->viewport()->mapToGlobal(punkt), taste,
                             art == QEvent::MouseMove ? Qt::NoButton : taste, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &ereignis);
    };
    // A release with no earlier move has no link target yet, so nothing is opened.
    senden(QEvent::MouseButtonRelease, Qt::LeftButton);
    QVERIFY(a.plattform.geoeffnet.empty()); // no move over a link before

    // Moving over the link sets LinkZiel and changes both the pointer shape and the tooltip.
    senden(QEvent::MouseMove, Qt::NoButton);
    QCOMPARE(n.LinkZiel, nutzungslinks::LinkZiel::PartnerSeite);
    QCOMPARE(box->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(box->viewport()->toolTip(), QStringLiteral("Verbindung herstellen"));
    senden(QEvent::MouseButtonRelease, Qt::RightButton);
    QVERIFY(a.plattform.geoeffnet.empty());
    // Only the left button opens the link. The URL opened gets the http scheme that the quoted
    // text does not have.
    senden(QEvent::MouseButtonRelease, Qt::LeftButton);
    QCOMPARE(a.plattform.geoeffnet.size(), std::size_t{1});
    QCOMPARE(a.plattform.geoeffnet.back(),
             QUrl(QStringLiteral("http://www.example.net")));
}

int main(int argc, char* argv[]) {
    TestKarten tests;
    // fenstertest::TestsAusfuehren runs the test object with the command line and returns its exit
    // code.
    return fenstertest::TestsAusfuehren(tests, argc, argv);
}

#include "test_karten.moc"
