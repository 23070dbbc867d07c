// Both colour pickers side by side, as the settings panels show them.
// farblisten_demo [--wahl NETZ SB] [--bild DATEI.png]: --wahl chooses the two entries (5 and 3
// otherwise); --bild saves a picture of the window and ends.

#include "farblisten.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using verskontor::farben::NetFarben;
using verskontor::farben::SbFarben;

int main(int argc, char* argv[]) {
    QApplication anwendung(argc, argv);

    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Farblisten"));
    auto* spalten = new QHBoxLayout(&fenster);

    auto* netz = new NetFarben;
    auto* schriftzeile = new QLabel;
    auto* sb = new SbFarben;
    auto* sbzeile = new QLabel;
    // Connected before the choices further down, so both labels already show the entries chosen at
    // start.
    QObject::connect(netz, &NetFarben::ListClick, schriftzeile, [schriftzeile, netz](int index) {
        schriftzeile->setText(QStringLiteral("Schriftfarbe %1 (%2)")
                                  .arg(index)
                                  .arg(netz->ColorValueHex(), 6, 16, QLatin1Char('0')));
    });
    QObject::connect(sb, &SbFarben::ListClick, sbzeile, [sbzeile](int index) {
        sbzeile->setText(QStringLiteral("Scrollbar %1").arg(index));
    });

    auto* links = new QVBoxLayout;
    links->addWidget(netz);
    links->addWidget(schriftzeile);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(sb);
    rechts->addWidget(sbzeile);
    spalten->addLayout(links);
    spalten->addLayout(rechts);

    // A fixed size makes each picker as wide as its widest entry plus the scrollbar, and ten
    // entries high, as sizeHint computes.
    netz->setFixedSize(netz->sizeHint());
    sb->setFixedSize(sb->sizeHint());
    const QStringList argumente = QApplication::arguments();
    const auto wahl = argumente.indexOf(QStringLiteral("--wahl"));
    // Both numbers must follow --wahl; with only one, neither is used and the defaults apply.
    const bool mitWahl = wahl >= 0 && wahl + 2 < argumente.size();
    netz->setColorindex(mitWahl ? argumente.at(wahl + 1).toDouble() : 5.0);
    sb->setColorindex(mitWahl ? argumente.at(wahl + 2).toDouble() : 3.0);

    const auto stelle = argumente.indexOf(QStringLiteral("--bild"));
    fenster.show();
    if (stelle >= 0 && stelle + 1 < argumente.size()) {
        // Lets the shown window lay out and paint before it is grabbed. The exit code is 0 only
        // when the picture was saved.
        QApplication::processEvents();
        return fenster.grab().save(argumente.at(stelle + 1)) ? 0 : 1;
    }
    return QApplication::exec();
}
