#pragma once
// "Bibeltext importieren": a SWORD module, or Zefania, OSIS or USFM files, into a data file
// of the user's own folder. The source is read in a worker thread, first for the proposals
// of the header and then for the import itself, so the window keeps painting and
// "Abbrechen" can stop either. Everything it decides lies in the Qt-free import library.

#include "bibeldatei.h"
#include "ordner.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

namespace verskontor::import {
enum class Quellformat;
}

namespace verskontor::ui {

class Hintergrund;
class Plattform;

class DlgImport : public QDialog {
    Q_OBJECT
public:
    // `katalog` is the window's, to tell an installed Kürzel.
    DlgImport(Plattform& plattform, const Ordner& ordner,
              const std::vector<Katalogeintrag>& katalog, QWidget* eltern = nullptr);
    ~DlgImport() override;

    enum class Zustand {
        Waehlen,     // no usable source yet
        Lesen,       // the source is read for its proposals
        Vorschlag,   // the header can be edited; "Importieren" starts
        Importieren, // the import runs
        Bericht,     // the file is written; its report is shown
    };
    Zustand AktuellerZustand() const { return zustand_; }

    // Chooses the installed SWORD module `name` in the list, which reads it as a click does;
    // false where the list has no such module to choose.
    bool ModulWaehlen(const QString& name);

    // Step 1: the source.
    QTreeWidget* ListModule; // installed SWORD Bible modules
    QLabel* BezModule;
    QLineEdit* TextQuelle; // the chosen files or folder
    QPushButton* BefDatei;
    QPushButton* BefOrdner;
    QLabel* BezQuelle; // what was recognised, or why nothing was
    // Step 2: the header.
    QLineEdit* TextKuerzel;
    QLabel* BezKuerzel; // the live check of the Kürzel
    QLineEdit* TextName;
    QLineEdit* TextListenname;
    QPlainTextEdit* TextInfo; // one line of the information text per line
    QLineEdit* TextSprache; // the text's language tag ("he"), empty when not known
    QRadioButton* OptionGanzeBibel;
    QRadioButton* OptionNurNt;
    QLabel* BezBuecher; // the books found and missing, and what "Importieren" will write
    // Running and the report.
    QProgressBar* ProgressImport;
    QLabel* BezStand;
    QPlainTextEdit* TextBericht;
    QPushButton* BefImportieren;
    QPushButton* BefAbbrechen;
    QPushButton* BefSchliessen;
    QPushButton* BefKopieren; // the report onto the clipboard

signals:
    // The data file was written: the window reads the catalogue again and selects it.
    void Importiert(const QString& datei);

protected:
    void reject() override; // Escape and the close box: as "Abbrechen"

private:
    QGroupBox* QuelleAufbauen();
    QGroupBox* AngabenAufbauen();
    QWidget* BerichtAufbauen();
    QPushButton* Knopf(const QString& text, const QString& name, const QString& tipp);
    void ModuleEinlesen();
    void ModulGewaehlt();
    void DateienGewaehlt(const QStringList& pfade);
    void QuelleLesen(import::Quellformat format, std::vector<std::string> quellen,
                     const QString& beschreibung);
    void KuerzelGeaendert();
    void ImportierenGeklickt();
    void AbbrechenGeklickt();
    void ZustandSetzen(Zustand zustand);
    void ImportKnopfSetzen();
    void BuecherZeigen();
    void VorschlagLeeren();
    void QuelleMelden(const QString& text, bool fehler);

    Plattform& plattform_;
    Ordner ordner_;
    std::vector<Katalogeintrag> katalog_;
    Zustand zustand_ = Zustand::Waehlen;
    std::optional<import::Quellformat> format_;
    std::vector<std::string> quellen_;
    std::vector<int> gefundeneBuecher_; // of the source read last

    QStackedWidget* seiten_;
    QGroupBox* angaben_;
    Hintergrund* lauf_;
};

} // namespace verskontor::ui
