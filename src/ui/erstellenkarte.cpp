/*
 * Builds card 1 from its controls and layouts and connects no signals; behaviour comes from the
 * main window. The constructor creates the widgets with their object names and tooltips, then
 * places them into an upper half (step 1 and the preview) and a lower half (steps 2 to 4). It
 * hands the caller's settings record to the Einstellungsregister, which writes edits into it, so
 * that record must outlive the card. NummerierterHinweis makes the numbered label of each step.
 * The site-option check boxes are generated from Websitezusatzliste, and the progress row starts
 * hidden.
 */
#include "erstellenkarte.h"

#include "browser.h"
#include "einstellungsregister.h"
#include "qttext.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace verskontor::ui {

// Returns a row of a large bold number and a wrapping bold text. The text gets stretch 1 and so
// takes all spare width, while the number keeps only its own width. Both labels are children of
// the returned widget, which the caller places into a layout.
QWidget* NummerierterHinweis(const QString& nummer, const QString& text, QWidget* eltern) {
    auto* hinweis = new QWidget(eltern);
    auto* zahl = new QLabel(nummer, hinweis);
    QFont gross = zahl->font();
    // Doubles the inherited point size, so a 9-point default font gives an 18-point number.
    gross.setPointSizeF(gross.pointSizeF() * 2.0);
    gross.setBold(true);
    zahl->setFont(gross);
    zahl->setStyleSheet(QStringLiteral("color: #1c4f8c;"));
    auto* beschreibung = new QLabel(text, hinweis);
    QFont fett = beschreibung->font();
    fett.setBold(true);
    beschreibung->setFont(fett);
    beschreibung->setWordWrap(true);
    auto* layout = new QHBoxLayout(hinweis);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(zahl);
    layout->addWidget(beschreibung, 1);
    return hinweis;
}

ErstellenKarte::ErstellenKarte(Einstellung& aktuell, QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("Karte1"));
    // The card passes on the caller's record by reference and keeps no copy of it; edits in the
    // panels land directly in that record.
    Register = new Einstellungsregister(aktuell, this);

    Label5 = new QLabel(QStringLiteral("Vorschau - Markus 1,1-13"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setToolTip(
        QStringLiteral("(Hyperlinks zu anderen Seiten sind hier nicht verfügbar!) "));
    Command7 = new QPushButton(QStringLiteral("Akt."), this);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setToolTip(QStringLiteral("Anzeige der Vorschau aktualisieren"));
    WB1 = new QWebEngineView(this);
    WB1->setObjectName(QStringLiteral("WB1"));
    WB1->setMinimumSize(360, 250);
    KontextmenueEinrichten(WB1);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    BefSpeichern = new QPushButton(QStringLiteral("Speichern unter ..."), this);
    BefSpeichern->setObjectName(QStringLiteral("BefSpeichern"));
    BefSpeichern->setToolTip(QStringLiteral("Aktuelle Einstellung speichern unter ..."));
    BefLoeschen = new QPushButton(QStringLiteral("Löschen"), this);
    // The object name keeps the umlaut spelling, unlike the member name, so a lookup by object
    // name must use "BefLöschen".
    BefLoeschen->setObjectName(QStringLiteral("BefLöschen"));
    BefLoeschen->setToolTip(QStringLiteral("Markierte Einstellung aus der Liste löschen"));
    Command6 = new QPushButton(QStringLiteral("Std."), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setToolTip(QStringLiteral("Alle Einstellungen auf Standardwerte zurücksetzen"));

    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    BezInfo = new QLabel(this);
    BezInfo->setObjectName(QStringLiteral("BezInfo"));
    BezInfo->setWordWrap(true);
    // The info text comes from a data file: shown as written, never read as markup.
    BezInfo->setTextFormat(Qt::PlainText);
    BezInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BezInfo->setMinimumHeight(70);

    // CheckZusatz is declared with Websitezusatzliste.size() entries, so this loop fills every
    // slot, with index i matching entry i of the list.
    for (std::size_t i = 0; i < Websitezusatzliste.size(); ++i) {
        const auto& zusatz = Websitezusatzliste[i];
        CheckZusatz[i] = new QCheckBox(Utf8Text(zusatz.beschriftung), this);
        CheckZusatz[i]->setObjectName(Utf8Text(zusatz.objektname));
        CheckZusatz[i]->setToolTip(Utf8Text(zusatz.tooltip));
    }

    BefErstellen = new QPushButton(QStringLiteral("Erstellen"), this);
    BefErstellen->setObjectName(QStringLiteral("BefErstellen"));
    BefErstellen->setToolTip(QStringLiteral("Vezevaza-Dirir erstmals oder neu erstellen"));
    Progress1 = new QProgressBar(this);
    Progress1->setObjectName(QStringLiteral("Progress1"));
    // Whoever sets the bar's value must stay within this fixed range of 0 to 1190. With the text
    // turned off, only the bar itself shows progress.
    Progress1->setRange(0, 1190);
    Progress1->setTextVisible(false);
    BezWarten = new QLabel(QStringLiteral("Bitte warten - Vezevaza-Dirir wird erstellt"), this);
    BezWarten->setObjectName(QStringLiteral("BezWarten"));
    // The progress row keeps its room while hidden, so the card does not jump.
    for (QWidget* w : {static_cast<QWidget*>(Progress1), static_cast<QWidget*>(BezWarten)}) {
        // sizePolicy() returns a copy, so it is changed and then set back; changing the copy alone
        // would have no effect.
        auto platz = w->sizePolicy();
        platz.setRetainSizeWhenHidden(true);
        w->setSizePolicy(platz);
        w->hide();
    }
    BefAbbrechen = new QPushButton(QStringLiteral("Programm beenden"), this);
    BefAbbrechen->setObjectName(QStringLiteral("BefAbbrechen"));
    BefAbbrechen->setToolTip(QStringLiteral("Editor-Programm beenden"));

    // The card is disabled while a site is created: its busy text and bar keep the colours
    // of an enabled control, so they stay readable.
    for (QWidget* w : {static_cast<QWidget*>(Progress1), static_cast<QWidget*>(BezWarten)}) {
        QPalette farben = w->palette();
        // Copies each colour role's Active colour into the Disabled group. For example, the greyed
        // text a disabled label would show is replaced by its normal text colour.
        for (int rolle = 0; rolle < QPalette::NColorRoles; ++rolle) {
            const auto r = static_cast<QPalette::ColorRole>(rolle);
            farben.setColor(QPalette::Disabled, r, farben.color(QPalette::Active, r));
        }
        w->setPalette(farben);
    }
    QFont fett = BezWarten->font();
    fett.setBold(true);
    BezWarten->setFont(fett);

    // Above: step 1 with the settings panels on the left, the preview and the stored
    // settings on the right; these take the room a larger window gives. Below: step 2 (the
    // translations) and steps 3 and 4 (creating), which keep their height.
    auto* links = new QVBoxLayout;
    links->addWidget(NummerierterHinweis(
        QStringLiteral("1."), QStringLiteral("Wählen Sie die gewünschten Einstellungen"), this));
    // Stretch 1 lets the panels take all the height left below the hint.
    links->addWidget(Register, 1);

    auto* vorschauKopf = new QHBoxLayout;
    vorschauKopf->addWidget(Label5, 1);
    // Label5 has stretch 1, so the "Akt." button stays at its own width at the right edge.
    vorschauKopf->addWidget(Command7);
    auto* gespeichert = new QGridLayout;
    gespeichert->addWidget(new QLabel(QStringLiteral("Gespeicherte Einstellungen:"), this), 0, 0);
    // List1 spans rows 1 to 4 of column 0. The empty row 4 gets all the stretch, which keeps the
    // three buttons packed at the top beside the list.
    gespeichert->addWidget(List1, 1, 0, 4, 1);
    gespeichert->addWidget(BefSpeichern, 1, 1);
    gespeichert->addWidget(BefLoeschen, 2, 1);
    gespeichert->addWidget(Command6, 3, 1);
    gespeichert->setRowStretch(4, 1);
    // The list keeps room for at least five lines of text, whatever room the layout gives it.
    List1->setMinimumHeight(List1->fontMetrics().height() * 5);
    auto* rechts = new QVBoxLayout;
    rechts->addLayout(vorschauKopf);
    // Spare height on the right is split 3:1 between the preview and the stored settings; for
    // example, 400 extra pixels give 300 to WB1 and 100 to the list.
    rechts->addWidget(WB1, 3);
    rechts->addLayout(gespeichert, 1);

    auto* oben = new QHBoxLayout;
    // Spare width is split 3:2 between the panels and the preview; for example, 500 extra pixels
    // give 300 to the left and 200 to the right.
    oben->addLayout(links, 3);
    oben->addLayout(rechts, 2);

    // Step 2: the list, its info beside it, and a column for buttons that act on the list.
    UebersetzungKnoepfe = new QVBoxLayout;
    UebersetzungKnoepfe->setObjectName(QStringLiteral("UebersetzungKnoepfe"));
    // The stretch goes in first. Each insertWidget at count() - 1 then places a button just before
    // it, so the buttons stack from the top in insertion order and the stretch stays last. Later
    // buttons must be inserted the same way.
    UebersetzungKnoepfe->addStretch();
    BefImportieren = new QPushButton(QStringLiteral("Importieren ..."), this);
    BefImportieren->setObjectName(QStringLiteral("BefImportieren"));
    BefImportieren->setToolTip(
        QStringLiteral("Eine Bibelübersetzung aus einem SWORD-Modul oder einer Zefania-, OSIS- "
                       "oder USFM-Datei in die Liste übernehmen"));
    UebersetzungKnoepfe->insertWidget(UebersetzungKnoepfe->count() - 1, BefImportieren);
    BefEntfernen = new QPushButton(QStringLiteral("Entfernen ..."), this);
    BefEntfernen->setObjectName(QStringLiteral("BefEntfernen"));
    BefEntfernen->setEnabled(false); // until an imported translation is chosen
    UebersetzungKnoepfe->insertWidget(UebersetzungKnoepfe->count() - 1, BefEntfernen);
    BefHerunterladen = new QPushButton(QStringLiteral("Bibeltexte herunterladen ..."), this);
    BefHerunterladen->setObjectName(QStringLiteral("BefHerunterladen"));
    BefHerunterladen->setToolTip(
        QStringLiteral("Bibeltexte (SWORD-Module) aus dem Internet laden, um sie danach zu "
                       "importieren"));
    UebersetzungKnoepfe->insertWidget(UebersetzungKnoepfe->count() - 1, BefHerunterladen);
    auto* uebersetzung = new QGridLayout;
    uebersetzung->addWidget(NummerierterHinweis(QStringLiteral("2."),
                                                QStringLiteral("Wählen Sie die Bibelübersetzung:"),
                                                this),
                            0, 0, 1, 3);
    uebersetzung->addWidget(List2, 1, 0);
    // A long info text scrolls in a box of the list's height: picking another translation
    // never moves the controls below.
    auto* infoRahmen = new QScrollArea(this);
    infoRahmen->setObjectName(QStringLiteral("InfoRahmen"));
    infoRahmen->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    infoRahmen->setWidgetResizable(true);
    infoRahmen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    infoRahmen->setWidget(BezInfo);
    uebersetzung->addWidget(infoRahmen, 1, 1);
    uebersetzung->addLayout(UebersetzungKnoepfe, 1, 2);
    uebersetzung->setColumnStretch(0, 1);
    uebersetzung->setColumnStretch(1, 1);
    // Makes the list wide enough for this sample entry plus 24 pixels, measured in the list's own
    // font.
    List2->setMinimumWidth(List2->fontMetrics().horizontalAdvance(
                               QStringLiteral("World English Bible (englisch, gemeinfrei)")) +
                           24);
    // The lower half keeps its height; what a larger window offers goes to the upper half.
    List2->setFixedHeight(List2->fontMetrics().height() * 7);
    // After setFixedHeight, height() already returns the fixed value, so both boxes match. For
    // example, a 16-pixel line height gives 112 pixels for each.
    infoRahmen->setFixedHeight(List2->height());

    // Steps 3 and 4: rows of choices for the site stand between the hint and the button.
    ErstellenZusaetze = new QVBoxLayout;
    ErstellenZusaetze->setObjectName(QStringLiteral("ErstellenZusaetze"));
    auto* erstellen = new QVBoxLayout;
    erstellen->addWidget(NummerierterHinweis(
        QStringLiteral("3."), QStringLiteral("Erstellen Sie eine neue Version der Vezevaza-Dirir"),
        this));
    // The site options belong to what is created, not to the settings record.
    auto* zusatzzeile = new QHBoxLayout;
    // All site options share one row, and the trailing stretch keeps them packed to the left.
    for (auto* check : CheckZusatz) zusatzzeile->addWidget(check);
    zusatzzeile->addStretch();
    ErstellenZusaetze->addLayout(zusatzzeile);
    erstellen->addLayout(ErstellenZusaetze);
    auto* knopfzeile = new QHBoxLayout;
    knopfzeile->addWidget(BefErstellen);
    BefVeroeffentlichen = new QPushButton(QStringLiteral("Veröffentlichen …"), this);
    BefVeroeffentlichen->setObjectName(QStringLiteral("BefVeroeffentlichen"));
    BefVeroeffentlichen->setToolTip(
        QStringLiteral("Die erstellte Website per SFTP, FTPS oder FTP auf Ihren Webspace laden"));
    // The button starts disabled.
    BefVeroeffentlichen->setEnabled(false);
    knopfzeile->addWidget(BefVeroeffentlichen);
    // The bar takes all remaining width in the button row.
    knopfzeile->addWidget(Progress1, 1);
    erstellen->addLayout(knopfzeile);
    erstellen->addWidget(BezWarten);
    // The stretch pushes hint 4 and the quit button to the bottom of the column.
    erstellen->addStretch();
    auto* ende = new QHBoxLayout;
    ende->addWidget(NummerierterHinweis(
                        QStringLiteral("4."),
                        QStringLiteral("Wechseln Sie zum Register 'Vezevaza-Dirir testen'"), this),
                    1);
    // Aligns the quit button with the bottom of hint 4, even when the hint text wraps onto several
    // lines.
    ende->addWidget(BefAbbrechen, 0, Qt::AlignBottom);
    erstellen->addLayout(ende);

    auto* unten = new QHBoxLayout;
    // The lower half uses the same 3:2 split as the upper half.
    unten->addLayout(uebersetzung, 3);
    unten->addLayout(erstellen, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addLayout(unten);
}

} // namespace verskontor::ui
