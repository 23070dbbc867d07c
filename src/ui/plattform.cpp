/*
 * Implements Plattform with Qt: message and question boxes, the name dialog, the desktop opener
 * and the file dialogs, each run modally on the caller's stack. Each box is set to plain text and
 * gets its text with CR LF turned into LF. OeffnenOderMelden works on any Plattform: it tries
 * Oeffnen and, when that fails, shows the folder, mail address or page to open by hand, chosen by
 * the kind of URL.
 */
#include "plattform.h"

#include "dlgfarbmuster.h"
#include "qttext.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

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
    // A value outside the three cases falls through to no icon.
    return QMessageBox::NoIcon;
}
// Message texts keep the system's CR LF; the label wants plain line feeds.
QString Anzeigetext(const QString& text) {
    // The copy is needed because replace works in place; "a\r\n\r\nb" becomes "a\n\nb".
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Texts from data files (a translation's info text, a file name) stand in the boxes as
// written: never read as markup.
void KlartextBox(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
}

// Where the created site lies, below the specified first line of the success message.
const QString SiteLiegtIn = QStringLiteral("Die Seiten liegen im Ordner:");
const QString OrdnerOeffnen = QStringLiteral("Ordner öffnen");

// What the desktop could not open, with the path or address to open by hand.
const QString TitelOeffnen = QStringLiteral("Verskontor");
const QString OrdnerNichtGeoeffnet =
    QStringLiteral("Der Ordner kann nicht angezeigt werden: Es ist kein Dateimanager "
                   "eingerichtet, der ihn öffnet.\r\n\r\nDer Ordner liegt hier:\r\n");
const QString MailNichtGeoeffnet =
    QStringLiteral("Es ist kein E-Mail-Programm eingerichtet, das die Nachricht "
                   "beginnen kann.\r\n\r\nDie Adresse lautet:\r\n");
const QString SeiteNichtGeoeffnet =
    QStringLiteral("Es ist kein Browser eingerichtet, der die Seite öffnet.\r\n\r\nDie Adresse "
                   "lautet:\r\n");
} // namespace

void QtPlattform::Meldung(QWidget* eltern, Symbol symbol, const QString& titel,
                          const QString& text) {
    QMessageBox box(QtSymbol(symbol), titel, Anzeigetext(text), QMessageBox::Ok, eltern);
    KlartextBox(box);
    box.exec();
}

void QtPlattform::MeldungMitOrdner(QWidget* eltern, const QString& titel, const QString& text,
                                   const std::filesystem::path& ordner) {
    // The same text is shown in the box and used for the URL of "Ordner öffnen".
    const QString pfad = Pfadtext(ordner);
    QMessageBox box(QMessageBox::Information, titel,
                    Anzeigetext(text) + QStringLiteral("\n\n") + SiteLiegtIn + QLatin1Char('\n') +
                        pfad,
                    QMessageBox::Ok, eltern);
    KlartextBox(box);
    // Selectable, so that the path can be copied by hand.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The action button also closes the box; after exec, clickedButton tells whether it was
    // chosen. Ok stays the default, so Enter does not open the folder.
    QAbstractButton* oeffnen = box.addButton(OrdnerOeffnen, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    if (box.clickedButton() == oeffnen) OeffnenOderMelden(*this, eltern, QUrl::fromLocalFile(pfad));
}

Antwort QtPlattform::Frage(QWidget* eltern, const QString& titel, const QString& text) {
    QMessageBox box(QMessageBox::Question, titel, Anzeigetext(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, eltern);
    KlartextBox(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Antwort::Ja;
    case QMessageBox::No:
        return Antwort::Nein;
    // Closing the box or pressing Escape gives Cancel, and any answer other than Yes or No is
    // treated as Abbrechen.
    default:
        return Antwort::Abbrechen;
    }
}

Antwort QtPlattform::FrageMitHaken(QWidget* eltern, const QString& titel, const QString& text,
                                   const QString& haken, bool& angehakt) {
    QMessageBox box(QMessageBox::Question, titel, Anzeigetext(text),
                    QMessageBox::Yes | QMessageBox::Cancel, eltern);
    KlartextBox(box);
    auto* feld = new QCheckBox(haken, &box);
    box.setCheckBox(feld);
    const bool ja = box.exec() == QMessageBox::Yes;
    // The tick counts only with Yes: after Cancel or closing the box, angehakt is false even when
    // ticked.
    angehakt = ja && feld->isChecked();
    return ja ? Antwort::Ja : Antwort::Abbrechen;
}

QString QtPlattform::NamenAbfragen(QWidget* eltern, const QString& vorschlag,
                                   const std::function<bool(const QString&)>& vorhanden) {
    // The dialog gets `vorhanden` to test proposed names; whatever EinstellName holds after the
    // dialog is returned.
    DlgFarbmuster dialog(*this, vorhanden, eltern);
    dialog.NamenAbfragen(vorschlag);
    return dialog.EinstellName;
}

bool QtPlattform::Oeffnen(const QUrl& ziel) {
    return QDesktopServices::openUrl(ziel);
}

QStringList QtPlattform::DateienWaehlen(QWidget* eltern, const QString& titel,
                                        const QString& filter) {
    // Starts in the home folder; a cancelled dialog gives an empty list.
    return QFileDialog::getOpenFileNames(eltern, titel, QDir::homePath(), filter);
}

QString QtPlattform::OrdnerWaehlen(QWidget* eltern, const QString& titel) {
    // A cancelled dialog gives an empty text.
    return QFileDialog::getExistingDirectory(eltern, titel, QDir::homePath());
}

void OeffnenOderMelden(Plattform& plattform, QWidget* eltern, const QUrl& ziel) {
    if (plattform.Oeffnen(ziel)) return;
    QString text;
    // A local file gets the folder text with its local path. For a mailto URL the path is the
    // address without the scheme; any other URL is shown in full after the browser text.
    if (ziel.isLocalFile())
        text = OrdnerNichtGeoeffnet + ziel.toLocalFile();
    else if (ziel.scheme() == QLatin1String("mailto"))
        text = MailNichtGeoeffnet + ziel.path();
    else
        text = SeiteNichtGeoeffnet + ziel.toString();
    plattform.Meldung(eltern, Symbol::Information, TitelOeffnen, text);
}

Antwort UeberschreibenFragen(Plattform& plattform, QWidget* eltern) {
    // All three answers, Ja, Nein and Abbrechen, are passed back to the caller.
    return plattform.Frage(eltern, QStringLiteral("Farbeinstellung speichern"),
                           QStringLiteral("Es ist bereits eine Farbeinstellung unter diesem Namen "
                                          "gespeichert!\r\n\r\nSoll die Farbeinstellung "
                                          "überschrieben werden?"));
}

} // namespace verskontor::ui
