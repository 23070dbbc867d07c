// The colour pickers NetFarben and SbFarben, driven through their properties, the mouse and
// their child widgets BildP2, BLf and BefListe.

#include "farblisten.h"
#include "farbtabelle.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <memory>

using verskontor::farben::Farbliste;
using verskontor::farben::NetFarben;
using verskontor::farben::SbFarben;

namespace {

bool IstSb(const QByteArray& art) {
    return art == "SbFarben";
}

// Any art other than "SbFarben", also an unknown one, yields a NetFarben, so a misspelt data row
// silently runs as NetFarben.
std::unique_ptr<Farbliste> Erzeugen(const QByteArray& art) {
    if (IstSb(art)) {
        return std::make_unique<SbFarben>();
    }
    return std::make_unique<NetFarben>();
}

// Index of the entry in the top row, so row r shows index r plus this: SbFarben starts with its
// standard-colours entry at index 0, NetFarben with Black at index 1.
int ErsterIndex(const QByteArray& art) {
    return IstSb(art) ? 0 : 1;
}
// NetFarben has 140 colour rows plus the empty one, 141; SbFarben adds its index-0 row, 142.
int Zeilenzahl(const QByteArray& art) {
    return IstSb(art) ? 142 : 141;
} // with the empty one

// findChild looks the child up by object name and yields null when none matches; aufbau checks all
// three once, and the other tests dereference the result directly.
QWidget* BildP2(Farbliste& liste) {
    return liste.findChild<QWidget*>(QStringLiteral("BildP2"));
}
QScrollBar* BLf(Farbliste& liste) {
    return liste.findChild<QScrollBar*>(QStringLiteral("BLf"));
}
QPushButton* BefListe(Farbliste& liste) {
    return liste.findChild<QPushButton*>(QStringLiteral("BefListe"));
}

// Sized to show exactly ten entries, and shown.
void ZehnEintraege(Farbliste& liste, const QByteArray& art) {
    // A height of exactly ten rows makes the scroll numbers in the data tables exact: for
    // NetFarben BLf then runs down to 10 - 141 = -131, which shows rows 131 to 140.
    liste.resize(IstSb(art) ? 80 : 200, 10 * liste.Zeilenhoehe());
    liste.show();
    // A failing QVERIFY here returns only from this helper; the calling test goes on, but it is
    // already marked failed.
    QVERIFY(QTest::qWaitForWindowExposed(&liste));
}

// A plain move with no button, sent straight to BildP2, so y is in BildP2's own coordinates and
// does not depend on how far the list is scrolled.
void Zeigen(Farbliste& liste, int y) {
    QWidget* bild = BildP2(liste);
    QMouseEvent bewegung(QEvent::MouseMove, QPointF(10, y), bild->mapToGlobal(QPointF(10, y)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bild, &bewegung);
}

// Presses and releases in the middle of row zeile, in BildP2's coordinates, so a row that is
// scrolled out of view can be pressed too; with a row height of 20, row 37 is hit at y 750. x 30
// lies right of both swatch widths used below, 15 and 25.
void Druecken(Farbliste& liste, Qt::MouseButton taste, int zeile) {
    const int z = liste.Zeilenhoehe();
    const QPoint stelle(30, zeile * z + z / 2);
    QTest::mousePress(BildP2(liste), taste, {}, stelle);
    QTest::mouseRelease(BildP2(liste), taste, {}, stelle);
}

// The chosen entry's mark lies wholly inside the control.
bool AuswahlSichtbar(Farbliste& liste) {
    // FigurP is in BildP2's coordinates; shifting it by BildP2's position, which is negative when
    // scrolled, gives control coordinates. Example with z 20: NetFarben index 50 has its mark at
    // 980, BildP2 sits at -800, so the mark spans 180 to 198 inside the height of 200.
    return liste.rect().contains(liste.FigurP().translated(BildP2(liste)->pos()));
}

// First argument of each recorded ListClick, in the order the signal was raised.
QList<int> Werte(const QSignalSpy& spion) {
    QList<int> werte;
    for (const auto& argumente : spion) {
        werte.append(argumente.at(0).toInt());
    }
    return werte;
}

} // namespace

class FarblistenTest : public QObject {
    Q_OBJECT

private slots:
    void aufbau_data();
    void aufbau();
    void colorindexKlemmtUndRundet_data();
    void colorindexKlemmtUndRundet();
    void mausdruckWaehlt_data();
    void mausdruckWaehlt();
    void auswahlBleibtSichtbar_data();
    void auswahlBleibtSichtbar();
    void befListeOhneListClick_data();
    void befListeOhneListClick();
    void tooltips_data();
    void tooltips();
    void colorValueHex_data();
    void colorValueHex();
    void listenbild_data();
    void listenbild();
    void scrollleisteLaeuftAbwaerts_data();
    void scrollleisteLaeuftAbwaerts();
    void auswahlVorDerEndgueltigenGroesse_data();
    void auswahlVorDerEndgueltigenGroesse();
};

void FarblistenTest::aufbau_data() {
    QTest::addColumn<QByteArray>("art");
    QTest::newRow("NetFarben") << QByteArray("NetFarben");
    QTest::newRow("SbFarben") << QByteArray("SbFarben");
}

void FarblistenTest::aufbau() {
    QFETCH(QByteArray, art);
    auto liste = Erzeugen(art);
    ZehnEintraege(*liste, art);
    QWidget* bild = BildP2(*liste);
    QScrollBar* leiste = BLf(*liste);
    QPushButton* knopf = BefListe(*liste);
    QVERIFY(bild && leiste && knopf);

    const int z = liste->Zeilenhoehe();
    const int breite = liste->width();
    const int hoehe = liste->height();
    const int s = leiste->width();
    QCOMPARE(liste->Colorindex(), ErsterIndex(art));
    // BildP2 holds every row at once and is far taller than the control: with z 20, NetFarben
    // gives 141 * 20 = 2820 pixels against a height of 200. Scrolling moves BildP2, as the later
    // comparisons of its y with BLf's value show.
    QCOMPARE(bild->geometry(), QRect(0, 0, breite - s, Zeilenzahl(art) * z));
    QCOMPARE(leiste->geometry(), QRect(breite - s, 0, s, hoehe - s));
    // The button fills the square below the scrollbar, starting one pixel to its right, so it is s
    // - 1 wide.
    QCOMPARE(knopf->geometry(), QRect(breite - s + 1, hoehe - s, s - 1, s));
    QCOMPARE(knopf->text(), QStringLiteral("<"));
    QCOMPARE(knopf->toolTip(), QStringLiteral("Zur aktuellen Auswahl"));
    // Scroll range from 0 at the top down to the list's end; one page is a screen less one.
    QCOMPARE(leiste->maximum(), 0);
    // NetFarben: 10 - 141 = -131, SbFarben: -132; the value is minus the number of the row shown
    // at the top.
    QCOMPARE(leiste->minimum(), 10 - Zeilenzahl(art));
    // A page of nine rows out of the ten visible ones.
    QCOMPARE(leiste->pageStep(), 9);
    QCOMPARE(leiste->singleStep(), 1);
    QCOMPARE(leiste->value(), 0);

    // The entry height follows the font.
    QFont gross = liste->font();
    gross.setPointSizeF(gross.pointSizeF() * 2);
    liste->setFont(gross);
    // The font change alone, with no resize, has to reach the row height and the height of BildP2.
    QVERIFY(liste->Zeilenhoehe() > z);
    QCOMPARE(bild->height(), Zeilenzahl(art) * liste->Zeilenhoehe());
}

void FarblistenTest::colorindexKlemmtUndRundet_data() {
    QTest::addColumn<QByteArray>("art");
    QTest::addColumn<double>("wert");
    QTest::addColumn<int>("erwartet");
    const QByteArray netz("NetFarben");
    const QByteArray sb("SbFarben");
    // The valid range is 1 to 140 for NetFarben and 0 to 140 for SbFarben; values outside are
    // clamped, and a half rounds to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("Netz 0") << netz << 0.0 << 1;
    QTest::newRow("Netz -5") << netz << -5.0 << 1;
    QTest::newRow("Netz 0.4") << netz << 0.4 << 1;
    QTest::newRow("Netz 141") << netz << 141.0 << 140;
    QTest::newRow("Netz 1000") << netz << 1000.0 << 140;
    QTest::newRow("Netz 2.5 zur geraden 2") << netz << 2.5 << 2;
    QTest::newRow("Netz 3.5 zur geraden 4") << netz << 3.5 << 4;
    QTest::newRow("Netz 139.5 zur geraden 140") << netz << 139.5 << 140;
    QTest::newRow("Netz 38.49") << netz << 38.49 << 38;
    QTest::newRow("Netz 38.51") << netz << 38.51 << 39;
    // NaN lands on the lowest index, like any value below the range.
    QTest::newRow("Netz NaN") << netz << std::nan("") << 1;
    QTest::newRow("Sb -1") << sb << -1.0 << 0;
    QTest::newRow("Sb 141") << sb << 141.0 << 140;
    QTest::newRow("Sb 0.5 zur geraden 0") << sb << 0.5 << 0;
    QTest::newRow("Sb 1.5 zur geraden 2") << sb << 1.5 << 2;
    QTest::newRow("Sb 0.4") << sb << 0.4 << 0;
}

void FarblistenTest::colorindexKlemmtUndRundet() {
    QFETCH(QByteArray, art);
    QFETCH(double, wert);
    QFETCH(int, erwartet);
    auto liste = Erzeugen(art);
    ZehnEintraege(*liste, art);
    QSignalSpy spion(liste.get(), &Farbliste::ListClick);

    // Through the property system as a container would, then the same value again: a
    // write raises ListClick every time, also when the index stays.
    QVERIFY(liste->setProperty("Colorindex", wert));
    QCOMPARE(liste->Colorindex(), erwartet);
    // Reading the property back gives the clamped, rounded value, not the one written.
    QCOMPARE(liste->property("Colorindex").toInt(), erwartet);
    liste->setColorindex(wert);
    // Both emissions carry the clamped value, never the raw input such as 1000 or -5.
    QCOMPARE(Werte(spion), QList<int>({erwartet, erwartet}));
}

void FarblistenTest::mausdruckWaehlt_data() {
    QTest::addColumn<QByteArray>("art");
    QTest::addColumn<Qt::MouseButton>("taste");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("erwartet"); // -1: the press chooses nothing
    const QByteArray netz("NetFarben");
    const QByteArray sb("SbFarben");
    // For NetFarben row r shows index r + 1, for SbFarben index r; the last row is empty in both.
    // Every mouse button chooses.
    QTest::newRow("Netz links oben") << netz << Qt::LeftButton << 0 << 1;
    QTest::newRow("Netz rechts Khaki") << netz << Qt::RightButton << 37 << 38;
    QTest::newRow("Netz Mitte letzte") << netz << Qt::MiddleButton << 139 << 140;
    QTest::newRow("Netz leere Zeile") << netz << Qt::LeftButton << 140 << -1;
    QTest::newRow("Netz rechts leere Zeile") << netz << Qt::RightButton << 140 << -1;
    QTest::newRow("Sb links Std") << sb << Qt::LeftButton << 0 << 0;
    QTest::newRow("Sb rechts White") << sb << Qt::RightButton << 9 << 9;
    QTest::newRow("Sb links letzte") << sb << Qt::LeftButton << 140 << 140;
    QTest::newRow("Sb leere Zeile") << sb << Qt::LeftButton << 141 << -1;
}

void FarblistenTest::mausdruckWaehlt() {
    QFETCH(QByteArray, art);
    QFETCH(Qt::MouseButton, taste);
    QFETCH(int, zeile);
    QFETCH(int, erwartet);
    auto liste = Erzeugen(art);
    ZehnEintraege(*liste, art);
    // Set before the spy exists, so its own ListClick is not recorded; 70 differs from every
    // expected index, so a press that chose nothing is visible.
    liste->setColorindex(70);
    QSignalSpy spion(liste.get(), &Farbliste::ListClick);

    // Twice: pressing the chosen entry again reports it again.
    Druecken(*liste, taste, zeile);
    Druecken(*liste, taste, zeile);
    if (erwartet < 0) {
        QCOMPARE(spion.count(), 0);
        // A press on the empty row neither emits nor changes the index.
        QCOMPARE(liste->Colorindex(), 70);
    } else {
        QCOMPARE(Werte(spion), QList<int>({erwartet, erwartet}));
        QCOMPARE(liste->Colorindex(), erwartet);
        // Rows such as 139 lie out of view at first, so the choice has to scroll its entry into
        // view.
        QVERIFY(AuswahlSichtbar(*liste));
    }
}

void FarblistenTest::auswahlBleibtSichtbar_data() {
    QTest::addColumn<QByteArray>("art");
    QTest::addColumn<QList<int>>("folge");
    QTest::addColumn<QList<int>>("werte"); // BLf after each choice
    const QByteArray netz("NetFarben");
    const QByteArray sb("SbFarben");
    // Ten whole entries fit. Cut off at the bottom: the entry becomes the last visible one
    // (value ten minus its row minus one); above: the first one (value minus its row).
    QTest::newRow("Netz 140 dann 1") << netz << QList<int>{140, 1} << QList<int>{-130, 0};
    // NetFarben 50 is row 49: 10 - 49 - 1 = -40; 45 is row 44, inside the visible rows 40 to 49,
    // so the value stays; 30 is row 29, above them: -29.
    QTest::newRow("Netz 50, 45 sichtbar, 30")
        << netz << QList<int>{50, 45, 30} << QList<int>{-40, -40, -29};
    // Index 10 is row 9, the last visible one at value 0, so nothing moves; 11 is row 10: 10 - 10
    // - 1 = -1.
    QTest::newRow("Netz 10 letzte, 11") << netz << QList<int>{10, 11} << QList<int>{0, -1};
    // From the end, rows 131 to 140 show; index 1 is row 1 above them, giving -1, then index 0
    // gives 0.
    QTest::newRow("Sb 140, 1, 0") << sb << QList<int>{140, 1, 0} << QList<int>{-131, -1, 0};
    QTest::newRow("Sb 50, 45 sichtbar, 30")
        << sb << QList<int>{50, 45, 30} << QList<int>{-41, -41, -30};
    QTest::newRow("Sb 9 letzte, 10") << sb << QList<int>{9, 10} << QList<int>{0, -1};
}

void FarblistenTest::auswahlBleibtSichtbar() {
    QFETCH(QByteArray, art);
    QFETCH(QList<int>, folge);
    QFETCH(QList<int>, werte);
    auto liste = Erzeugen(art);
    ZehnEintraege(*liste, art);
    const int z = liste->Zeilenhoehe();
    for (qsizetype i = 0; i < folge.size(); ++i) {
        liste->setColorindex(folge.at(i));
        QCOMPARE(BLf(*liste)->value(), werte.at(i));
        // The list follows the scrollbar: BildP2 sits at value times row height.
        QCOMPARE(BildP2(*liste)->y(), werte.at(i) * z);
        QVERIFY(AuswahlSichtbar(*liste));
    }
    // From the list's end, the top entry scrolls back to the top.
    BLf(*liste)->setValue(BLf(*liste)->minimum());
    liste->setColorindex(ErsterIndex(art));
    QCOMPARE(BLf(*liste)->value(), 0);
    QCOMPARE(BildP2(*liste)->y(), 0);
}

void FarblistenTest::befListeOhneListClick_data() {
    QTest::addColumn<QByteArray>("art");
    QTest::addColumn<int>("wertVonOben");  // "<" with the list at the top
    QTest::addColumn<int>("wertVonUnten"); // "<" with the list at its end
    // Index 100 is row 99 in NetFarben: from the top it lies below the view, 10 - 99 - 1 = -90;
    // from the end at -131 it lies above, giving -99. SbFarben's row 100 gives -91 and -100.
    QTest::newRow("NetFarben") << QByteArray("NetFarben") << -90 << -99;
    QTest::newRow("SbFarben") << QByteArray("SbFarben") << -91 << -100;
}

void FarblistenTest::befListeOhneListClick() {
    QFETCH(QByteArray, art);
    QFETCH(int, wertVonOben);
    QFETCH(int, wertVonUnten);
    auto liste = Erzeugen(art);
    ZehnEintraege(*liste, art);
    // The choice already scrolls the entry into view; moving BLf back to 0 afterwards hides it
    // again.
    liste->setColorindex(100);
    QScrollBar* leiste = BLf(*liste);
    QSignalSpy spion(liste.get(), &Farbliste::ListClick);

    leiste->setValue(0);
    QVERIFY(!AuswahlSichtbar(*liste));
    // "<" scrolls exactly as a choice would, and also gives BildP2 the focus.
    QTest::mouseClick(BefListe(*liste), Qt::LeftButton);
    QCOMPARE(leiste->value(), wertVonOben);
    QVERIFY(AuswahlSichtbar(*liste));
    QCOMPARE(liste->focusWidget(), BildP2(*liste));

    leiste->setValue(leiste->minimum());
    QTest::mouseClick(BefListe(*liste), Qt::LeftButton);
    QCOMPARE(leiste->value(), wertVonUnten);
    // Neither click raised ListClick or changed the index.
    QCOMPARE(spion.count(), 0);
    QCOMPARE(liste->Colorindex(), 100);

    // The lock is off again afterwards.
    liste->setColorindex(100);
    // The one emission is from this write, so the write after the button clicks is reported again.
    QCOMPARE(Werte(spion), QList<int>({100}));
}

void FarblistenTest::tooltips_data() {
    QTest::addColumn<QByteArray>("art");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<bool>("unterstePixelzeile");
    QTest::addColumn<QString>("text");
    const QByteArray netz("NetFarben");
    const QByteArray sb("SbFarben");
    // NetFarben shows "name - #RRGGBB", SbFarben puts the index in front, SbFarben's row 0 shows
    // its own text and the empty row shows no text at all.
    QTest::newRow("Netz 1") << netz << 0 << false << QStringLiteral("Black - #000000");
    // With the bottom pixel row, y = zeile * z + z - 1 must still count as row zeile; with z 20,
    // row 8 is hit at y 179 and must not turn into row 9.
    QTest::newRow("Netz 9") << netz << 8 << true << QStringLiteral("White - #FFFFFF");
    QTest::newRow("Netz 38") << netz << 37 << false << QStringLiteral("Khaki - #F0E68C");
    QTest::newRow("Netz 140") << netz << 139 << true << QStringLiteral("Lavenderblush - #FFF0F5");
    QTest::newRow("Netz unter 140") << netz << 140 << false << QString();
    QTest::newRow("Sb Std") << sb << 0 << true
                            << QStringLiteral("Windows-Standardfarben verwenden");
    QTest::newRow("Sb 9") << sb << 9 << false << QStringLiteral("9 White - #FFFFFF");
    QTest::newRow("Sb 38") << sb << 38 << true << QStringLiteral("38 Khaki - #F0E68C");
    QTest::newRow("Sb 140") << sb << 140 << false << QStringLiteral("140 Lavenderblush - #FFF0F5");
    QTest::newRow("Sb unter 140") << sb << 141 << false << QString();
}

void FarblistenTest::tooltips() {
    QFETCH(QByteArray, art);
    QFETCH(int, zeile);
    QFETCH(bool, unterstePixelzeile);
    QFETCH(QString, text);
    auto liste = Erzeugen(art);
    ZehnEintraege(*liste, art);
    const int z = liste->Zeilenhoehe();

    Zeigen(*liste, 3 * z); // first somewhere else, so the text has to change
    // Row 3 is a colour entry in both kinds, so its text is never empty.
    QVERIFY(!BildP2(*liste)->toolTip().isEmpty());
    Zeigen(*liste, zeile * z + (unterstePixelzeile ? z - 1 : 0));
    QCOMPARE(BildP2(*liste)->toolTip(), text);
}

void FarblistenTest::colorValueHex_data() {
    QTest::addColumn<QByteArray>("art");
    QTest::addColumn<int>("index");
    QTest::addColumn<quint32>("wert");
    const QByteArray netz("NetFarben");
    const QByteArray sb("SbFarben");
    // The value holds red in the low byte and blue in the high one: Khaki #F0E68C gives 0x8CE6F0,
    // and SbFarben's standard entry gives 0.
    QTest::newRow("Netz 1 Black") << netz << 1 << quint32{0};
    QTest::newRow("Netz 38 Khaki") << netz << 38 << quint32{0x8CE6F0};
    QTest::newRow("Netz 140") << netz << 140 << quint32{0xF5F0FF};
    QTest::newRow("Sb 0 Std") << sb << 0 << quint32{0};
    QTest::newRow("Sb 1 Black") << sb << 1 << quint32{0};
    QTest::newRow("Sb 38 Khaki") << sb << 38 << quint32{0x8CE6F0};
}

void FarblistenTest::colorValueHex() {
    QFETCH(QByteArray, art);
    QFETCH(int, index);
    QFETCH(quint32, wert);
    auto liste = Erzeugen(art);
    // Neither shown nor sized: the value depends only on the index.
    liste->setColorindex(index);
    QCOMPARE(liste->ColorValueHex(), wert);
    QCOMPARE(liste->property("ColorValueHex").value<quint32>(), wert);
}

void FarblistenTest::listenbild_data() {
    QTest::addColumn<QByteArray>("art");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("farbe"); // of the swatch; none for "[Std]"
    const QByteArray netz("NetFarben");
    const QByteArray sb("SbFarben");
    QTest::newRow("Netz 1 Black") << netz << 1 << QStringLiteral("#000000");
    QTest::newRow("Netz 38 Khaki") << netz << 38 << QStringLiteral("#F0E68C");
    QTest::newRow("Netz 116 Indigo") << netz << 116 << QStringLiteral("#4B0082");
    QTest::newRow("Sb Std") << sb << 0 << QString();
    QTest::newRow("Sb 12 Red") << sb << 12 << QStringLiteral("#FF0000");
    QTest::newRow("Sb 140 Lavenderblush") << sb << 140 << QStringLiteral("#FFF0F5");
}

// What the list image shows at the chosen entry and its neighbour: the swatch in the
// entry's colour up to the swatch width with a white last pixel row, text, and the mark
// inverting the text part of the chosen entry only.
void FarblistenTest::listenbild() {
    QFETCH(QByteArray, art);
    QFETCH(int, index);
    QFETCH(QString, farbe);
    auto liste = Erzeugen(art);
    ZehnEintraege(*liste, art);
    liste->setColorindex(index);
    const int z = liste->Zeilenhoehe();
    const int musterbreite = IstSb(art) ? 15 : 25;
    const int breite = BildP2(*liste)->width();
    // Text starts two pixels right of the swatch; index 0, SbFarben's standard entry, has no
    // swatch and starts at 0.
    const auto textLinks = [&](int i) { return i == 0 ? 0 : musterbreite + 2; };
    // Top of the chosen row, for NetFarben 38 with z 20: 37 * 20 = 740.
    const int oben = (index - ErsterIndex(art)) * z;
    // The mark covers only the text part and stops one pixel above the next row.
    QCOMPARE(liste->FigurP(), QRect(textLinks(index), oben, breite - textLinks(index), z - 1));

    // In logical pixels; at a higher pixel ratio the first device pixel of each.
    const QImage bild = BildP2(*liste)->grab().toImage();
    // grab renders at the screen's pixel ratio; punkt maps a logical point to the first device
    // pixel of it with qRound.
    const qreal verhaeltnis = bild.devicePixelRatio();
    QCOMPARE(bild.width(), qRound(breite * verhaeltnis));
    const auto punkt = [&](int x, int y) {
        return bild.pixelColor(qRound(x * verhaeltnis), qRound(y * verhaeltnis));
    };
    if (!farbe.isEmpty()) {
        QCOMPARE(punkt(0, oben), QColor(farbe));
        // The swatch covers x 0 up to and including musterbreite; the pixel after it is white, and
        // the text begins one further on.
        QCOMPARE(punkt(musterbreite, oben + z - 2), QColor(farbe));
        QCOMPARE(punkt(musterbreite + 1, oben + 1), QColor(Qt::white));
        QCOMPARE(punkt(0, oben + z - 1), QColor(Qt::white));
    }
    // The row below when the chosen one is at the top, else the row above.
    const int nachbar = oben == 0 ? z : oben - z; // an entry that is not chosen
    for (const int y : {oben, nachbar}) {
        const int i = y / z + ErsterIndex(art);
        // The chosen row's text part is black under the inverting mark, every other one white.
        const QColor grund = y == oben ? QColor(Qt::black) : QColor(Qt::white);
        int tinte = 0;
        // Counts pixels that differ from the background in the left half of the text part, where
        // the name is drawn; more than ten means text was painted.
        for (int x = textLinks(i); x < breite / 2; ++x) {
            for (int dy = 0; dy < z - 1; ++dy) {
                tinte += punkt(x, y + dy) != grund ? 1 : 0;
            }
        }
        QVERIFY2(tinte > 10, qPrintable(QStringLiteral("Eintrag %1 ohne Text").arg(i)));
        // Past the end of the text: white, inverted to black under the mark.
        QCOMPARE(punkt(breite - 2, y + 1), grund);
    }
}

void FarblistenTest::scrollleisteLaeuftAbwaerts_data() {
    QTest::addColumn<QString>("aktion");
    QTest::addColumn<int>("erwartet"); // from -50, page 9, three lines per wheel notch
    // From -50: one step of 1 per arrow, a page of 9 per click beside the slider (-59, -41), one
    // wheel notch of three lines (-53), End to the minimum -131 and Home to 0.
    QTest::newRow("Pfeil unten") << QStringLiteral("Pfeil unten") << -51;
    QTest::newRow("Pfeil oben") << QStringLiteral("Pfeil oben") << -49;
    QTest::newRow("unter dem Schieber") << QStringLiteral("unter dem Schieber") << -59;
    QTest::newRow("ueber dem Schieber") << QStringLiteral("ueber dem Schieber") << -41;
    QTest::newRow("Rad abwaerts ueber der Liste") << QStringLiteral("Rad") << -53;
    QTest::newRow("Taste Ende") << QStringLiteral("Ende") << -131;
    QTest::newRow("Taste Pos1") << QStringLiteral("Pos1") << 0;
}

// BLf runs from 0 at the top down to a negative end: everything that moves down on the
// screen makes its value smaller, and the list follows.
void FarblistenTest::scrollleisteLaeuftAbwaerts() {
    QFETCH(QString, aktion);
    QFETCH(int, erwartet);
    NetFarben liste;
    ZehnEintraege(liste, "NetFarben");
    QScrollBar* leiste = BLf(liste);
    leiste->setValue(-50);
    // Fixes the lines per wheel notch, so the wheel row does not depend on the system setting.
    QApplication::setWheelScrollLines(3);

    // The style needs the scrollbar's range, position and direction to tell where its arrows and
    // slider lie; with upsideDown from the scrollbar, the areas match what it paints.
    QStyleOptionSlider option;
    option.initFrom(leiste);
    option.orientation = Qt::Vertical;
    option.minimum = leiste->minimum();
    option.maximum = leiste->maximum();
    option.sliderPosition = leiste->sliderPosition();
    option.sliderValue = leiste->value();
    option.singleStep = leiste->singleStep();
    option.pageStep = leiste->pageStep();
    option.upsideDown = leiste->invertedAppearance();
    const auto teil = [&](QStyle::SubControl steuerteil) {
        return leiste->style()->subControlRect(QStyle::CC_ScrollBar, &option, steuerteil, leiste);
    };
    const QRect schieber = teil(QStyle::SC_ScrollBarSlider);
    // Since the slider's top is below 20, its centre minus 15 stays more than five pixels from the
    // scrollbar's top, and the same holds at the bottom, so the page clicks stay away from the
    // ends.
    QVERIFY(schieber.top() > 20 && schieber.bottom() < leiste->height() - 20);

    if (aktion == QStringLiteral("Pfeil unten")) {
        QTest::mouseClick(leiste, Qt::LeftButton, {}, teil(QStyle::SC_ScrollBarAddLine).center());
    } else if (aktion == QStringLiteral("Pfeil oben")) {
        QTest::mouseClick(leiste, Qt::LeftButton, {}, teil(QStyle::SC_ScrollBarSubLine).center());
    } else if (aktion == QStringLiteral("unter dem Schieber")) {
        QTest::mouseClick(leiste, Qt::LeftButton, {}, schieber.center() + QPoint(0, 15));
    } else if (aktion == QStringLiteral("ueber dem Schieber")) {
        QTest::mouseClick(leiste, Qt::LeftButton, {}, schieber.center() - QPoint(0, 15));
    } else if (aktion == QStringLiteral("Rad")) {
        QWidget* bild = BildP2(liste);
        // -bild->y() is the control's top in BildP2's coordinates, so the wheel acts 20 pixels
        // below the visible top.
        const QPointF stelle(10, -bild->y() + 20);
        // A delta of -120 is one notch towards the user, that is downward.
        QWheelEvent rad(stelle, bild->mapToGlobal(stelle), {}, QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bild, &rad);
    } else if (aktion == QStringLiteral("Ende")) {
        QTest::keyClick(leiste, Qt::Key_End);
    } else {
        QTest::keyClick(leiste, Qt::Key_Home);
    }
    QCOMPARE(leiste->value(), erwartet);
    // The list follows the wheel and the keys too, not only the mouse on the scrollbar.
    QCOMPARE(BildP2(liste)->y(), erwartet * liste.Zeilenhoehe());
}

void FarblistenTest::auswahlVorDerEndgueltigenGroesse_data() {
    QTest::addColumn<QByteArray>("art");
    QTest::addColumn<int>("index");
    QTest::newRow("Netz 140") << QByteArray("NetFarben") << 140;
    QTest::newRow("Netz 60") << QByteArray("NetFarben") << 60;
    QTest::newRow("Sb 140") << QByteArray("SbFarben") << 140;
    QTest::newRow("Sb 25") << QByteArray("SbFarben") << 25;
}

// A container chooses before its layout has given the control its size: the chosen entry
// is in view when the control appears.
void FarblistenTest::auswahlVorDerEndgueltigenGroesse() {
    QFETCH(QByteArray, art);
    QFETCH(int, index);
    {
        auto liste = Erzeugen(art); // still at Qt's default size
        // The choice is made while the size is still Qt's default, before the control is shown.
        liste->setColorindex(index);
        ZehnEintraege(*liste, art);
        QVERIFY(AuswahlSichtbar(*liste));
        // After the final size BildP2 and BLf still agree.
        QCOMPARE(BildP2(*liste)->y(), BLf(*liste)->value() * liste->Zeilenhoehe());
    }
    {
        auto liste = Erzeugen(art); // resized while hidden: the resize event comes later
        liste->resize(IstSb(art) ? 80 : 200, 10 * liste->Zeilenhoehe());
        // The new size is set but not yet delivered as an event when the choice is made.
        liste->setColorindex(index);
        ZehnEintraege(*liste, art);
        QVERIFY(AuswahlSichtbar(*liste));
    }
}

// QTEST_MAIN builds the application object the widgets need and runs every slot with its data
// table.
QTEST_MAIN(FarblistenTest)
#include "farblisten_test.moc"
