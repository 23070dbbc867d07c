#pragma once
// The two colour pickers of the settings panels.
//
// NetFarben: the 140 web colours, each entry a swatch, its three-digit number and its name;
// Colorindex 1 to 140, 1 after creation.
// SbFarben: the narrow twin for the scrollbar colours, with "[Std]" (index 0, the standard
// colours) on top and only the number beside each swatch; Colorindex 0 to 140, 0 after
// creation.
//
// Both report every choice (a press of any mouse button on an entry, or a write of
// Colorindex from code) by ListClick(int). Child widgets: BildP2 (the list), BLf (its
// scrollbar), BefListe (the "<" button).

#include "farbliste.h"

namespace verskontor::farben {

class NetFarben final : public Farbliste {
    Q_OBJECT

public:
    explicit NetFarben(QWidget* parent = nullptr);

protected:
    QString Eintragstext(int index) const override;
    QString Tooltiptext(int index) const override;
};

class SbFarben final : public Farbliste {
    Q_OBJECT

public:
    explicit SbFarben(QWidget* parent = nullptr);

protected:
    QString Eintragstext(int index) const override;
    QString Tooltiptext(int index) const override;
};

} // namespace verskontor::farben
