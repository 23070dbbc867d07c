#pragma once
// "Bibeltexte herunterladen": the Bible text modules of a SWORD repository, listed by language
// and installed into the user's SWORD folder, from where "Importieren ..." reads them. The
// dialog asks once before the first connection to a server (remembered, revocable with
// CheckInternet); catalogues and modules are loaded in a worker, so the window keeps painting
// and "Abbrechen" stops a download. Everything it decides lies in the Qt-free import library
// (herunterladen.h).

#include "herunterladen.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace verskontor::ui {

class Hintergrund;
class Plattform;

class DlgHerunterladen : public QDialog {
    Q_OBJECT
public:
    DlgHerunterladen(Plattform& plattform, QWidget* eltern = nullptr);
    ~DlgHerunterladen() override;

    enum class Zustand {
        Bereit,       // a catalogue is shown (or none can be)
        Laden,        // a catalogue or the list of sources is loaded
        Installieren, // a module is downloaded
    };
    Zustand AktuellerZustand() const { return zustand_; }

    // The source.
    QComboBox* ComboQuelle;
    QPushButton* BefQuelleEntfernen;
    QPushButton* BefQuellenHolen; // the public list, from the internet
    QLineEdit* TextQuellname;
    QLineEdit* TextQuelladresse;
    QPushButton* BefOrdner;
    QPushButton* BefQuelleHinzufuegen;
    QCheckBox* CheckInternet; // the user's consent to connections to servers
    // Its Bible texts.
    QComboBox* ComboSprache; // "Alle Sprachen", the user's language, the others
    QLineEdit* TextSuche;
    QTreeWidget* ListAngebot;
    QLabel* BezModul; // about the chosen module
    // Running.
    QProgressBar* ProgressLaden;
    QLabel* BezStand;
    QPushButton* BefHerunterladen;
    QPushButton* BefEntfernen;
    QPushButton* BefAbbrechen;
    QPushButton* BefSchliessen;

signals:
    // The user wants the module just installed imported; the dialog has closed.
    void ImportGewuenscht(const QString& modul);

protected:
    void reject() override; // Escape and the close box: a download is stopped first

private:
    void QuellenEinlesen(const QString& auswahl);
    void QuelleGewaehlt();
    void KatalogLaden();
    void KatalogZeigen(std::vector<import::Angebotenesmodul> module);
    void FilterAnwenden();
    void ModulGewaehlt();
    void QuelleHinzufuegenGeklickt();
    void QuelleEntfernenGeklickt();
    void QuellenHolenGeklickt();
    void HerunterladenGeklickt();
    void EntfernenGeklickt();
    void ZustandSetzen(Zustand zustand, const QString& stand = {});
    // Whether `ziel` may be reached: a folder always, a server after the user's yes (asked
    // here once, if not given before).
    bool VerbindungErlaubt(const QString& ziel, bool aufServer);
    // A step that failed: its reason below the list, and a box unless it was cancelled; for a
    // certificate no authority vouches for, the question whether to trust it instead. True
    // when it was trusted (and kept), so that the step can run again.
    bool Fehlgeschlagen(const import::Netzfehler& fehler);
    bool ZertifikatFragen(const import::Netzfehler& fehler);
    const import::Angebotenesmodul* Gewaehlt() const;
    QString Quelle() const;

    Plattform& plattform_;
    import::Swordablage ablage_;
    std::vector<import::Swordquelle> quellen_;
    std::vector<import::Angebotenesmodul> angebot_;
    Zustand zustand_ = Zustand::Bereit;
    Hintergrund* lauf_;
};

} // namespace verskontor::ui
