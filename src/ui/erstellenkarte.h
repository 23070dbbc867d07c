#pragma once
// Card 1, "Vezevaza-Dirir erstellen": the settings panels, the preview, the stored
// settings, the translation list and the "Erstellen" button. Only controls and layout
// live here; the main window gives them their behaviour.

#include <QWidget>

#include <array>

#include "websitezusaetze.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWebEngineView;

namespace verskontor {
struct Einstellung;
}

namespace verskontor::ui {

class Einstellungsregister;

class ErstellenKarte : public QWidget {
    Q_OBJECT
public:
    ErstellenKarte(Einstellung& aktuell, QWidget* eltern = nullptr);

    Einstellungsregister* Register;
    QWebEngineView* WB1;
    QLabel* Label5;
    QPushButton* Command7; // "Akt."
    QListWidget* List1;    // stored settings, visible names only
    QPushButton* BefSpeichern;
    QPushButton* BefLoeschen;
    QPushButton* Command6; // "Std."
    QListWidget* List2;    // installed translations
    QLabel* BezInfo;
    QPushButton* BefImportieren;   // a translation from a SWORD module or a file, into List2
    QPushButton* BefEntfernen;     // the imported translation selected in List2
    QPushButton* BefHerunterladen; // SWORD modules from the internet, for BefImportieren
    // The site options, in the order of Websitezusatzliste.
    std::array<QCheckBox*, Websitezusatzliste.size()> CheckZusatz{};
    QPushButton* BefErstellen;
    // Uploads the selected translation's site to the web space; enabled once it is created.
    QPushButton* BefVeroeffentlichen;
    QProgressBar* Progress1;
    QLabel* BezWarten;
    QPushButton* BefAbbrechen;

    // Room for later controls, so that they fit the card as it grows and shrinks:
    // buttons that act on the translation list go into UebersetzungKnoepfe (a column right
    // of BezInfo, above its closing stretch); rows of choices for the created site go into
    // ErstellenZusaetze (between hint 3 and the "Erstellen" button).
    QVBoxLayout* UebersetzungKnoepfe;
    QVBoxLayout* ErstellenZusaetze;
};

// The large numbered hint beside each step of card 1.
QWidget* NummerierterHinweis(const QString& nummer, const QString& text, QWidget* eltern);

} // namespace verskontor::ui
