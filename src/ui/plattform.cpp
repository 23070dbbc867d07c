#include "plattform.h"

#include "dlgfarbmuster.h"

#include <QDesktopServices>
#include <QMessageBox>

namespace verskontor::ui {

namespace {
QMessageBox::Icon QtSymbol(Symbol symbol) {
    switch (symbol) {
    case Symbol::Information:
        return QMessageBox::Information;
    case Symbol::Frage:
        return QMessageBox::Question;
    case Symbol::Fehler:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}
// Message texts keep the system's CR LF; the label wants plain line feeds.
QString Anzeigetext(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

void QtPlattform::Meldung(QWidget* eltern, Symbol symbol, const QString& titel,
                          const QString& text) {
    QMessageBox box(QtSymbol(symbol), titel, Anzeigetext(text), QMessageBox::Ok, eltern);
    box.exec();
}

Antwort QtPlattform::Frage(QWidget* eltern, const QString& titel, const QString& text) {
    QMessageBox box(QMessageBox::Question, titel, Anzeigetext(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, eltern);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Antwort::Ja;
    case QMessageBox::No:
        return Antwort::Nein;
    default:
        return Antwort::Abbrechen;
    }
}

QString QtPlattform::NamenAbfragen(QWidget* eltern, const QString& vorschlag,
                                   const std::function<bool(const QString&)>& vorhanden) {
    DlgFarbmuster dialog(*this, vorhanden, eltern);
    dialog.NamenAbfragen(vorschlag);
    return dialog.EinstellName;
}

void QtPlattform::Oeffnen(const QUrl& ziel) {
    QDesktopServices::openUrl(ziel);
}

Antwort UeberschreibenFragen(Plattform& plattform, QWidget* eltern) {
    return plattform.Frage(eltern, QStringLiteral("Farbeinstellung speichern"),
                           QStringLiteral("Es ist bereits eine Farbeinstellung unter diesem Namen "
                                          "gespeichert!\r\n\r\nSoll die Farbeinstellung "
                                          "überschrieben werden?"));
}

} // namespace verskontor::ui
