#pragma once
// What the two colour pickers NetFarben and SbFarben share: a list of the colour table's
// entries, drawn once per resize into a kept image (BildP2) that the scrollbar BLf moves up
// and down, an inverting mark (FigurP) on the chosen entry, and the button BefListe ("<")
// that brings the chosen entry back into view.
//
// Entries are counted by their row from 0 at the top; the row of Farbindex k is
// k - ersterIndex. Below the last colour the list keeps one empty row.

#include <QWidget>

#include <memory>

class QPushButton;
class QScrollBar;

namespace verskontor::farben {

class Listenbild;
class Rueckwaertsleiste;

class Farbliste : public QWidget {
    Q_OBJECT
    // Written with any number (clamped, then rounded half to even); read as a whole index.
    Q_PROPERTY(double Colorindex READ Colorindex WRITE setColorindex)
    // The Farbwert (red + 256·green + 65536·blue) of the chosen entry, not its code text.
    Q_PROPERTY(quint32 ColorValueHex READ ColorValueHex)

public:
    ~Farbliste() override;

    int Colorindex() const { return m_colorindex; }
    // Chooses the entry: places the mark, scrolls it into view and raises ListClick, also
    // when the index does not change.
    void setColorindex(double newWert);
    quint32 ColorValueHex() const;

    // Height of one entry: the height of "Äg" in the control's font, plus 2.
    int Zeilenhoehe() const { return m_zeilenhoehe; }
    // The mark of the chosen entry, in BildP2's coordinates.
    QRect FigurP() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // After every choice by a click or a write of Colorindex, but not from the "<" button.
    void ListClick(int colorindex);

protected:
    struct Art {
        int ersterIndex;  // Farbindex of the top entry
        int musterbreite; // right edge of the swatch; the text starts two pixels further
    };

    Farbliste(Art art, QWidget* parent);

    // The text drawn in the entry and the tool tip over it, for ersterIndex <= index <= 140.
    virtual QString Eintragstext(int index) const = 0;
    virtual QString Tooltiptext(int index) const = 0;

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class Listenbild;

    int Zeilenzahl() const; // entries plus the empty row at the end
    void ZeilenhoeheMessen();
    void Anordnen();
    void EintragWaehlen();
    bool EintragSichtbar(int hoehe) const; // the chosen entry wholly inside 0..hoehe
    void EintragSichtbarHalten();
    void BefListeClick();
    // The entry under height y of BildP2, or -1 over the empty row and outside.
    int IndexBei(double y) const;
    void Zeigen(double y);
    void Druecken(double y);
    QImage ListenbildErstellen() const;

    const Art m_art;
    int m_colorindex;
    int m_zeilenhoehe = 0;
    QSize m_angeordnet;            // the size the children were last arranged for
    bool m_ereignissperre = false; // true while "<" re-applies the choice: no ListClick

    // Children, in stacking order. Owned here; Qt's parent link only places them.
    std::unique_ptr<Listenbild> m_bildP2;
    std::unique_ptr<Rueckwaertsleiste> m_blf;
    std::unique_ptr<QPushButton> m_befListe;
};

} // namespace verskontor::farben
