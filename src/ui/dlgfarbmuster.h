#pragma once
// "Farbeinstellung speichern unter": asks for the name under which the current settings
// are stored. It closes only through its two buttons.

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;

namespace verskontor::ui {

class Plattform;

class DlgFarbmuster : public QDialog {
    Q_OBJECT
public:
    DlgFarbmuster(Plattform& plattform, std::function<bool(const QString&)> vorhanden,
                  QWidget* eltern = nullptr);

    // Shows the dialog modally with the proposal selected; afterwards EinstellName holds
    // the result (empty after "Abbrechen").
    void NamenAbfragen(const QString& vorschlag);

    QString EinstellName;

protected:
    void reject() override; // Escape behaves like "Abbrechen"

private:
    void BefOK();
    void BefAbbrechen();

    Plattform& plattform_;
    std::function<bool(const QString&)> vorhanden_;
    QLineEdit* Text1_;
};

} // namespace verskontor::ui
