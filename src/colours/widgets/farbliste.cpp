#include "farbliste.h"

#include "farbtabelle.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace verskontor::farben {

namespace {

const QString TooltipBefListe = QStringLiteral("Zur aktuellen Auswahl");

// Rounds a half to the even neighbour, whatever the floating-point rounding mode is.
int GeradeGerundet(double wert) {
    const double unten = std::floor(wert);
    const double rest = wert - unten;
    auto ergebnis = static_cast<int>(unten);
    if (rest > 0.5 || (rest == 0.5 && ergebnis % 2 != 0)) {
        ++ergebnis;
    }
    return ergebnis;
}

QColor FarbeVon(std::uint32_t farbwert) {
    return QColor(static_cast<int>(farbwert & 0xFFu), static_cast<int>((farbwert >> 8) & 0xFFu),
                  static_cast<int>((farbwert >> 16) & 0xFFu));
}

} // namespace

// BLf: a vertical scrollbar whose values run from 0 at the top down to a negative value at
// the list's end, so that moving down makes the value smaller. QScrollBar wants minimum <=
// maximum: the range is [end, 0], shown upside down, and every step action is turned round
// so that the lower arrow, a click below the thumb, the keys and the wheel all move down.
class Rueckwaertsleiste final : public QScrollBar {
public:
    explicit Rueckwaertsleiste(QWidget* eltern) : QScrollBar(Qt::Vertical, eltern) {
        setObjectName(QStringLiteral("BLf"));
        setInvertedAppearance(true);
        setInvertedControls(true);
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int aktion) {
            // Runs before the action's position is applied; value() is still the old one.
            switch (aktion) {
            case SliderSingleStepAdd:
                setSliderPosition(value() - singleStep());
                break;
            case SliderSingleStepSub:
                setSliderPosition(value() + singleStep());
                break;
            case SliderPageStepAdd:
                setSliderPosition(value() - pageStep());
                break;
            case SliderPageStepSub:
                setSliderPosition(value() + pageStep());
                break;
            case SliderToMinimum:
                setSliderPosition(maximum());
                break;
            case SliderToMaximum:
                setSliderPosition(minimum());
                break;
            default:
                break;
            }
        });
    }

protected:
    void wheelEvent(QWheelEvent* event) override {
        // The wheel is not a step action; without the inverted controls it already turns
        // the right way for a range shown upside down.
        setInvertedControls(false);
        QScrollBar::wheelEvent(event);
        setInvertedControls(true);
    }
};

// BildP2: the drawing surface that keeps the list image. It is taller than the control and
// is moved up and down to scroll, so scrolling copies the kept image and draws no entry.
class Listenbild final : public QWidget {
public:
    explicit Listenbild(Farbliste& liste) : QWidget(&liste), m_liste(liste) {
        setObjectName(QStringLiteral("BildP2"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFocusPolicy(Qt::ClickFocus);
        // The surface is always white, so its text is black whatever the desktop theme's
        // window text colour is.
        QPalette farben = palette();
        farben.setColor(QPalette::Window, Qt::white);
        farben.setColor(QPalette::WindowText, Qt::black);
        setPalette(farben);
    }

    void BildSetzen(QImage bild) {
        m_bild = std::move(bild);
        update();
    }

    // The mark moved: repaint where it was and where it is.
    void MarkeVersetzen() {
        update(m_marke);
        m_marke = m_liste.FigurP();
        update(m_marke);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // Moved to a screen of another pixel ratio: the kept image would be blurred.
        if (!m_bild.isNull() && m_bild.devicePixelRatio() != devicePixelRatioF()) {
            m_bild = m_liste.ListenbildErstellen();
        }
        QPainter maler(this);
        maler.fillRect(event->rect(), palette().color(QPalette::Window));
        if (!m_bild.isNull()) {
            maler.drawImage(QPoint(0, 0), m_bild);
        }
        // FigurP is an opaque shape drawn in inverting mode: white becomes black and the
        // text white, over the text part of the chosen entry.
        m_marke = m_liste.FigurP();
        maler.setCompositionMode(QPainter::CompositionMode_Difference);
        maler.fillRect(m_marke, Qt::white);
    }

    void mouseMoveEvent(QMouseEvent* event) override { m_liste.Zeigen(event->position().y()); }
    void mousePressEvent(QMouseEvent* event) override { m_liste.Druecken(event->position().y()); }

    // The wheel over the list turns the scrollbar, as it does over the scrollbar itself.
    void wheelEvent(QWheelEvent* event) override {
        QCoreApplication::sendEvent(m_liste.m_blf.get(), event);
    }

private:
    Farbliste& m_liste;
    QImage m_bild;
    QRect m_marke;
};

Farbliste::Farbliste(Art art, QWidget* parent)
    : QWidget(parent), m_art(art), m_colorindex(art.ersterIndex) {
    m_bildP2 = std::make_unique<Listenbild>(*this);
    m_blf = std::make_unique<Rueckwaertsleiste>(this);
    m_befListe = std::make_unique<QPushButton>(QStringLiteral("<"), this);
    m_befListe->setObjectName(QStringLiteral("BefListe"));
    m_befListe->setToolTip(TooltipBefListe);

    connect(m_blf.get(), &QScrollBar::valueChanged, this,
            [this](int wert) { m_bildP2->move(0, wert * m_zeilenhoehe); });
    connect(m_befListe.get(), &QPushButton::clicked, this, &Farbliste::BefListeClick);

    ZeilenhoeheMessen();
    Anordnen();
    // Not yet connected to a container: this first choice reaches nobody.
    setColorindex(m_art.ersterIndex);
}

Farbliste::~Farbliste() = default;

void Farbliste::setColorindex(double newWert) {
    const auto unten = static_cast<double>(m_art.ersterIndex);
    const auto oben = static_cast<double>(Anzahl);
    if (std::isnan(newWert)) {
        newWert = unten; // a number that compares with nothing is no entry: take the first
    }
    m_colorindex = GeradeGerundet(std::clamp(newWert, unten, oben));
    EintragWaehlen();
}

quint32 Farbliste::ColorValueHex() const {
    return Farbwert(m_colorindex);
}

QRect Farbliste::FigurP() const {
    const int z = m_zeilenhoehe;
    const int oben = (m_colorindex - m_art.ersterIndex) * z;
    // An entry without a swatch ("[Std]") is marked over its full width.
    const int links = m_colorindex >= 1 ? m_art.musterbreite + 2 : 0;
    return {links, oben, std::max(0, m_bildP2->width() - links), z - 1};
}

QSize Farbliste::sizeHint() const {
    int textbreite = 0;
    for (int index = m_art.ersterIndex; index <= Anzahl; ++index) {
        textbreite = std::max(textbreite, fontMetrics().horizontalAdvance(Eintragstext(index)));
    }
    const int leiste = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_blf.get());
    return {m_art.musterbreite + 2 + textbreite + 6 + leiste, 10 * m_zeilenhoehe};
}

QSize Farbliste::minimumSizeHint() const {
    const int leiste = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_blf.get());
    return {m_art.musterbreite + 2 + leiste, 2 * leiste};
}

void Farbliste::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Qt gives a control its final size late (when its window is laid out and shown), often
    // after the container has chosen an entry: an entry that was in view stays in view.
    // (The event's old size is unknown when it was held back while the control was hidden.)
    const bool warSichtbar = EintragSichtbar(m_angeordnet.height());
    Anordnen();
    if (warSichtbar) {
        EintragSichtbarHalten();
    }
    m_bildP2->BildSetzen(ListenbildErstellen());
}

void Farbliste::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The entry height follows the font.
        ZeilenhoeheMessen();
        Anordnen();
        m_bildP2->BildSetzen(ListenbildErstellen());
        m_bildP2->MarkeVersetzen();
    }
}

int Farbliste::Zeilenzahl() const {
    return Anzahl - m_art.ersterIndex + 2;
}

void Farbliste::ZeilenhoeheMessen() {
    m_zeilenhoehe = fontMetrics().size(Qt::TextSingleLine, QStringLiteral("Äg")).height() + 2;
    m_bildP2->resize(m_bildP2->width(), Zeilenzahl() * m_zeilenhoehe);
}

void Farbliste::Anordnen() {
    m_angeordnet = size();
    const int breite = width();
    const int hoehe = height();
    const int z = m_zeilenhoehe;
    const int s = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_blf.get());

    // The list stays where the scrollbar says, so that the thumb and the list agree.
    m_bildP2->setGeometry(0, m_blf->value() * z, std::max(0, breite - s), m_bildP2->height());
    m_blf->setGeometry(breite - s, 0, s, std::max(0, hoehe - s));
    m_befListe->setGeometry(breite - s + 1, hoehe - s, std::max(0, s - 1), s);

    // Negative whenever the list is taller than the control (integer division truncates
    // toward zero). A list that fits needs no scrolling: the range is then 0 alone.
    const int ende = (hoehe - Zeilenzahl() * z) / z;
    m_blf->setRange(std::min(ende, 0), 0);
    m_blf->setSingleStep(1);
    // One page less one entry; a control lower than two entries keeps the old page.
    const int seite = GeradeGerundet(static_cast<double>(hoehe) / z - 1.0);
    if (seite >= 1) {
        m_blf->setPageStep(seite);
    }
}

void Farbliste::EintragWaehlen() {
    // A hidden control gets its resize event only when it is shown: arrange the children
    // for the size it already has, so that the scroll range fits it.
    if (m_angeordnet != size()) {
        Anordnen();
    }
    m_bildP2->MarkeVersetzen();
    EintragSichtbarHalten();
    if (!m_ereignissperre) {
        emit ListClick(m_colorindex);
    }
}

bool Farbliste::EintragSichtbar(int hoehe) const {
    const int t = FigurP().top() + m_bildP2->y();
    return t >= 0 && t <= hoehe - m_zeilenhoehe;
}

void Farbliste::EintragSichtbarHalten() {
    const int z = m_zeilenhoehe;
    const int zeile = m_colorindex - m_art.ersterIndex;
    const int hoehe = height();
    // t: the chosen entry's top in the visible area. Above it, the entry becomes the first
    // visible one (or the list stops at its end); cut off at the bottom, it becomes the last
    // whole one.
    const int t = FigurP().top() + m_bildP2->y();
    if (t < 0) {
        m_blf->setValue(std::max(-zeile, m_blf->minimum()));
    } else if (t > hoehe - z) {
        int ganze = hoehe / z;
        if (ganze * z > hoehe) {
            --ganze;
        }
        m_blf->setValue(ganze - zeile - 1);
    }
}

void Farbliste::BefListeClick() {
    m_ereignissperre = true;
    setColorindex(m_colorindex);
    m_ereignissperre = false;
    m_bildP2->setFocus(Qt::OtherFocusReason);
}

int Farbliste::IndexBei(double y) const {
    if (y < 0.0) {
        return -1;
    }
    const int index = static_cast<int>(y) / m_zeilenhoehe + m_art.ersterIndex;
    return index <= Anzahl ? index : -1;
}

void Farbliste::Zeigen(double y) {
    const int index = IndexBei(y);
    m_bildP2->setToolTip(index >= 0 ? Tooltiptext(index) : QString());
}

void Farbliste::Druecken(double y) {
    const int index = IndexBei(y);
    if (index >= 0) {
        setColorindex(index);
    }
}

QImage Farbliste::ListenbildErstellen() const {
    const QSize logisch = m_bildP2->size();
    if (logisch.isEmpty()) {
        return {};
    }
    const qreal verhaeltnis = m_bildP2->devicePixelRatioF();
    QImage bild(logisch * verhaeltnis, QImage::Format_RGB32);
    bild.setDevicePixelRatio(verhaeltnis);
    bild.fill(m_bildP2->palette().color(QPalette::Window));

    QPainter maler(&bild);
    maler.setFont(font());
    maler.setPen(m_bildP2->palette().color(QPalette::WindowText));
    const int z = m_zeilenhoehe;
    const int grundlinie = maler.fontMetrics().ascent();
    for (int index = m_art.ersterIndex; index <= Anzahl; ++index) {
        const int y = (index - m_art.ersterIndex) * z;
        int textLinks = 0;
        if (index >= 1) {
            // Swatch from x = 0 to musterbreite inclusive; its entry's last pixel row stays
            // white, so the entries are visibly apart.
            maler.fillRect(QRect(0, y, m_art.musterbreite + 1, z - 1), FarbeVon(Farbwert(index)));
            textLinks = m_art.musterbreite + 2;
        }
        maler.drawText(QPoint(textLinks, y + grundlinie), Eintragstext(index));
    }
    return bild;
}

} // namespace verskontor::farben
