/*
 * Shows the terms of use from an RTF file in a read-only box and watches the box's viewport
 * through an event filter. Each mouse move maps the pointer to a character of Nutzungstext, the
 * plain text taken by Laden. LinkBeiZeichen then checks whether that character lies in a quoted
 * word listed in nutzungslinks::NutzungsLinks. The result is kept in LinkZiel, which chooses the
 * pointer shape and the tool tip. A left-button release opens the address of each listed link
 * whose target equals LinkZiel.
 */
#include "nutzungskarte.h"

#include "plattform.h"
#include "qttext.h"
#include "rtfqt.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace verskontor::ui {

namespace {
using nutzungslinks::LinkZiel;

// Keines, or any unlisted value, gives an empty text.
QString Tooltip(LinkZiel ziel) {
    switch (ziel) {
    case LinkZiel::PartnerSeite:
        return QStringLiteral("Verbindung herstellen");
    case LinkZiel::PartnerMail:
        return QStringLiteral("E-Mail-Programm starten");
    case LinkZiel::Keines:
        break;
    }
    return {};
}

} // namespace

Nutzungskarte::Nutzungskarte(Plattform& plattform, QWidget* eltern)
    : QWidget(eltern), plattform_(plattform) {
    setObjectName(QStringLiteral("Karte4"));
    RtfNutzung = new QTextEdit(this);
    RtfNutzung->setObjectName(QStringLiteral("RtfNutzung"));
    RtfNutzung->setReadOnly(true);
    // With tracking on, MouseMove arrives without a button held, so merely pointing updates the
    // pointer and the tool tip.
    RtfNutzung->viewport()->setMouseTracking(true);
    RtfNutzung->viewport()->installEventFilter(this);
    BefAbbrechen = new QPushButton(QStringLiteral("Programm beenden"), this);
    BefAbbrechen->setObjectName(QStringLiteral("BefAbbrechen"));
    BefAbbrechen->setToolTip(QStringLiteral("Editor-Programm beenden"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RtfNutzung, 1);
    layout->addWidget(BefAbbrechen, 0, Qt::AlignRight);
}

void Nutzungskarte::Laden(const std::filesystem::path& rtfDatei) {
    rtf::RtfDateiLaden(rtfDatei, *RtfNutzung->document());
    RtfNutzung->moveCursor(QTextCursor::Start);
    Nutzungstext = RtfNutzung->toPlainText();
}

LinkZiel Nutzungskarte::LinkBeiZeichen(qsizetype c) const {
    const QString& t = Nutzungstext;
    // Example with the text a "xy" b (quotes at 2 and 5): c = 4 finds q1 = 2 and q2 = 5, giving
    // the word xy. c = 5 still counts, c = 2 finds no opening quote, and c = 6 finds no closing
    // quote after 5.
    if (c <= 0 || c > t.size() || t.isEmpty()) return LinkZiel::Keines;
    // The opening quote lies among the first c characters, the closing one at or behind
    // the character under the pointer: so the closing quote counts, the opening one not.
    const qsizetype q1 = t.lastIndexOf(QLatin1Char('"'), c - 1);
    if (q1 < 0) return LinkZiel::Keines;
    const qsizetype q2 = t.indexOf(QLatin1Char('"'), q1 + 1);
    // A closing quote before c means the quoted pair ends ahead of the pointer's character.
    if (q2 < 0 || q2 < c) return LinkZiel::Keines;
    const QString wort = t.mid(q1 + 1, q2 - q1 - 1);
    for (const auto& link : nutzungslinks::NutzungsLinks)
        if (wort == Utf8Text(link.wort)) return link.ziel;
    return LinkZiel::Keines;
}

void Nutzungskarte::MausBewegt(const QPoint& position) {
    LinkZiel = LinkZiel::Keines;
    // The character whose cell holds the pointer: the cursor lies before it, or behind it
    // when the pointer is in the character's right half.
    QTextCursor cursor = RtfNutzung->cursorForPosition(position);
    qsizetype c = cursor.position();
    // Example: the pointer is over the right half of character 4; cursorForPosition gives 5, whose
    // rect starts right of the pointer, so c goes back to 4.
    if (c > 0 && RtfNutzung->cursorRect(cursor).left() > position.x()) --c;
    auto* flaeche = RtfNutzung->viewport();
    LinkZiel = LinkBeiZeichen(c);
    if (LinkZiel != LinkZiel::Keines) {
        if (flaeche->toolTip() != Tooltip(LinkZiel)) flaeche->setToolTip(Tooltip(LinkZiel));
        if (flaeche->cursor().shape() != Qt::PointingHandCursor)
            flaeche->setCursor(Qt::PointingHandCursor);
        return;
    }
    flaeche->setCursor(Qt::IBeamCursor);
    flaeche->setToolTip(QString());
}

void Nutzungskarte::MaustasteLosgelassen(Qt::MouseButton taste) {
    // LinkZiel is the value from the last mouse move, not a fresh test at the release position.
    if (taste != Qt::LeftButton) return;
    for (const auto& link : nutzungslinks::NutzungsLinks)
        if (link.ziel == LinkZiel)
            OeffnenOderMelden(plattform_, this, QUrl(Utf8Text(link.adresse)));
}

bool Nutzungskarte::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == RtfNutzung->viewport()) {
        if (ereignis->type() == QEvent::MouseMove)
            MausBewegt(static_cast<QMouseEvent*>(ereignis)->position().toPoint());
        else if (ereignis->type() == QEvent::MouseButtonRelease)
            MaustasteLosgelassen(static_cast<QMouseEvent*>(ereignis)->button());
    }
    // The base implementation returns false, so the viewport still gets each event for selection
    // and scrolling.
    return QWidget::eventFilter(objekt, ereignis);
}

} // namespace verskontor::ui
