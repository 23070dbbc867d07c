#pragma once
// Card "Nutzungsbedingungen": the terms of use. Four words between straight double quotes
// act as links: pointing at one shows the hand and a tool tip, releasing the left button
// opens it.

#include "nutzungslinks.h"

#include <QString>
#include <QWidget>

#include <filesystem>

class QPushButton;
class QTextEdit;

namespace verskontor::ui {

class Plattform;

class Nutzungskarte : public QWidget {
    Q_OBJECT
public:
    Nutzungskarte(Plattform& plattform, QWidget* eltern = nullptr);

    void Laden(const std::filesystem::path& rtfDatei);

    // What the pointer at `position` (viewport pixels) means; sets pointer and tool tip.
    void MausBewegt(const QPoint& position);
    void MaustasteLosgelassen(Qt::MouseButton taste);

    // The link under the character with 0-based index c of the terms text.
    nutzungslinks::LinkZiel LinkBeiZeichen(qsizetype c) const;

    QTextEdit* RtfNutzung;
    QPushButton* BefAbbrechen;
    QString Nutzungstext;
    nutzungslinks::LinkZiel LinkZiel = nutzungslinks::LinkZiel::Keines;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    Plattform& plattform_;
};

} // namespace verskontor::ui
