/*
 * Supplies the two concrete pickers by giving Farbliste a top row, a swatch width and the two text
 * hooks; the base class does all drawing and choosing. Table strings pass through Text, which
 * reads them as CP1252 bytes before building a QString.
 */
#include "farblisten.h"

#include "cp1252.h"
#include "farbtabelle.h"

namespace verskontor::farben {

namespace {

const QString EintragStandard = QStringLiteral("[Std]");
const QString TooltipStandard = QStringLiteral("Windows-Standardfarben verwenden");

QString Text(std::string_view cp1252) {
    return QString::fromStdString(Cp1252ZuUtf8(cp1252));
}

// "007": the number as the entries show it.
QString Dreistellig(int index) {
    // Zero-padded to three places: 7 gives "007", 140 stays "140".
    return QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0'));
}

// "Khaki - #F0E68C"
QString NameUndCode(int index) {
    return Text(Farbname(index)) + QStringLiteral(" - ") + Text(Farbcode(index));
}

} // namespace

NetFarben::NetFarben(QWidget* parent) : Farbliste({.ersterIndex = 1, .musterbreite = 25}, parent) {}

QString NetFarben::Eintragstext(int index) const {
    return Dreistellig(index) + QLatin1Char(' ') + Text(Farbname(index));
}

QString NetFarben::Tooltiptext(int index) const {
    return NameUndCode(index);
}

SbFarben::SbFarben(QWidget* parent) : Farbliste({.ersterIndex = 0, .musterbreite = 15}, parent) {}

QString SbFarben::Eintragstext(int index) const {
    // Row 0 has no name or code in the table, so it gets its own fixed text.
    return index == 0 ? EintragStandard : Dreistellig(index);
}

QString SbFarben::Tooltiptext(int index) const {
    return index == 0 ? TooltipStandard
                      : QString::number(index) + QLatin1Char(' ') + NameUndCode(index);
}

} // namespace verskontor::farben
