/*
 * Modal dialog that asks for the visible name under which the current settings are saved.
 * NamenAbfragen fills the field with the proposal and blocks in exec. Afterwards the caller reads
 * EinstellName, which holds the trimmed name after OK and is empty after cancelling. vorhanden_
 * decides whether the user is asked before an existing name is overwritten.
 */
#include "dlgfarbmuster.h"

#include "plattform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace verskontor::ui {

DlgFarbmuster::DlgFarbmuster(Plattform& plattform, std::function<bool(const QString&)> vorhanden,
                             QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      plattform_(plattform), vorhanden_(std::move(vorhanden)), Text1_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("DlgFarbmuster"));
    setWindowTitle(QStringLiteral("Farbeinstellung speichern unter"));
    setModal(true);

    auto* hinweis = new QLabel(QStringLiteral("Geben Sie den Namen ein, unter dem die aktuelle "
                                              "Farbeinstellung in der Liste gespeichert werden "
                                              "soll:"),
                               this);
    hinweis->setWordWrap(true);
    Text1_->setObjectName(QStringLiteral("Text1"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BefOK"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("BefAbbrechen"));
    connect(ok, &QPushButton::clicked, this, &DlgFarbmuster::BefOK);
    connect(abbrechen, &QPushButton::clicked, this, &DlgFarbmuster::BefAbbrechen);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hinweis);
    layout->addWidget(Text1_);
    layout->addLayout(knoepfe);
    setFixedWidth(420);
    // The height is fixed to the size hint only after every widget is in the layout.
    setFixedHeight(sizeHint().height());
}

void DlgFarbmuster::NamenAbfragen(const QString& vorschlag) {
    Text1_->setText(vorschlag);
    Text1_->selectAll();
    Text1_->setFocus();
    exec();
}

void DlgFarbmuster::BefOK() {
    EinstellName = Text1_->text().trimmed();
    // An empty name is accepted without asking and reaches the caller as an empty EinstellName.
    // Any answer but Ja keeps the dialog open with the focus back in the field.
    if (!EinstellName.isEmpty() && vorhanden_(EinstellName) &&
        UeberschreibenFragen(plattform_, this) != Antwort::Ja) {
        Text1_->setFocus();
        return;
    }
    accept();
}

void DlgFarbmuster::BefAbbrechen() {
    EinstellName.clear();
    QDialog::reject();
}

// Escape and every other reject go through BefAbbrechen, so EinstellName is cleared on every way
// out except OK.
void DlgFarbmuster::reject() {
    BefAbbrechen();
}

} // namespace verskontor::ui
