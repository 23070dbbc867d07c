#pragma once
// The four settings panels of the create card ("Bibeltext", "Titelzeilen", "Hyperlinks",
// "Scrollbar") with the tab strip TabStrip3. Every control edits one field of the current
// settings record; the panel says after each edit what the window must do about it.

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace verskontor {
struct Einstellung;
}
namespace verskontor::farben {
class NetFarben;
class SbFarben;
} // namespace verskontor::farben

namespace verskontor::ui {

// What an edit asks of the window when Aktualisierungssperre is not set.
enum class Wirkung {
    Vorschau,  // render the preview, then clear the settings list's selection
    Abwaehlen, // only clear the selection
};

class Einstellungsregister : public QWidget {
    Q_OBJECT
public:
    // `aktuell` is the window's current record; the controls write into it.
    Einstellungsregister(Einstellung& aktuell, QWidget* eltern = nullptr);

    // Shows panel 1-4 and selects its tab; the same number again does nothing.
    void RegisterEinrichtenEinst(int neuindex);
    int AktuellesRegisterEinst() const { return aktuellesRegisterEinst_; }

    // Pushes the current record into the controls, in the fixed order whose events the
    // window's locks expect.
    void ControlsAktualisierenZuEinst();

    // "Alle Std": every scrollbar list to "[Std]".
    void ScrollbarlistenAufStandard();

    QTabBar* TabStrip3;
    std::array<QWidget*, 5> KarteE{};                   // 1-4
    std::array<farben::NetFarben*, 9> NetFarbenListe{}; // NetFarben1 … NetFarben8 at 1-8
    std::array<farben::SbFarben*, 8> SbFarben1{};       // SbFarben1(0) … SbFarben1(7)
    QListWidget* ListSchriftLosung;
    QCheckBox* Check6;                      // Schrift groß
    std::array<QRadioButton*, 2> Option3{}; // Schwarz, Weiß
    QCheckBox* Check1;                      // Datenschutz
    QCheckBox* Check2;                      // Frameset
    QCheckBox* Check3;                      // Startseite
    QComboBox* Combo1;                      // Startseite: Fensterart
    QComboBox* Combo2;                      // Datenschutz: Fensterart
    QLineEdit* TextStartseite;
    QLineEdit* TextFrameset;
    QLineEdit* TextDatenschutz;
    QLabel* Label14;
    QLabel* Label22;
    QLabel* Label23;
    std::array<QLabel*, 10> Label19{}; // "Fensterart:" at 1 and 9
    QPushButton* BefAlleStd;

signals:
    void Geaendert(verskontor::ui::Wirkung wirkung);
    void AlleStdGeklickt();

private:
    void PanelsAufbauen();
    void Verbinden();

    Einstellung& aktuell_;
    int aktuellesRegisterEinst_ = 0;
};

// The mouse wheel over a tab strip scrolls nothing and switches nothing: without this it
// would switch cards or panels under a pointer that only passes by.
void RadSperren(QTabBar* leiste);

} // namespace verskontor::ui
