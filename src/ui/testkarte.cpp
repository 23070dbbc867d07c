/*
 * Shows the created sites in a web view that holds the tool's test frameset, with a list of sites
 * and buttons that open the overview or Matthäus 2,12 in the frameset's lower frame. Einrichten
 * stores the folders and the catalogue, and InternetBibelListeAktualisieren rebuilds the list from
 * them. The list's selection leads through List3Geklickt to SeiteZeigen, which builds a file URL
 * inside the chosen site. InUnteremFrameZeigen either sets the lower frame's location through
 * JavaScript or keeps the URL in ausstehend_, and the loadFinished handler passes it on once the
 * frameset has loaded. framesetLaedt_ covers the gap between a load call and the moment the view
 * itself reports that it is loading.
 */
#include "testkarte.h"

#include "browser.h"
#include "dateien.h"
#include "erstellung.h"
#include "plattform.h"
#include "qttext.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace verskontor::ui {

namespace {
// The view's current file name is compared with this name to tell whether the frameset is shown.
constexpr auto Frameset = "frameindex2.html";

QUrl DateiUrl(const fs::path& pfad) {
    return QUrl::fromLocalFile(Pfadtext(pfad));
}

// A text as a JavaScript string literal, whatever quotes or backslashes it holds.
QString AlsSkriptText(const QString& text) {
    // The text becomes a compact one-element JSON array: a"b gives ["a\"b"]. mid() strips the
    // brackets and leaves "a\"b" with its quotes, a JSON string that is also a valid JavaScript
    // literal.
    const QByteArray feld = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(feld.mid(1, feld.size() - 2));
}
} // namespace

Testkarte::Testkarte(Plattform& plattform, QWidget* eltern)
    : QWidget(eltern), plattform_(plattform) {
    setObjectName(QStringLiteral("Karte2"));
    WB2 = new QWebEngineView(this);
    WB2->setObjectName(QStringLiteral("WB2"));
    WB2->setMinimumSize(480, 360);
    KontextmenueEinrichten(WB2);
    List3 = new QListWidget(this);
    List3->setObjectName(QStringLiteral("List3"));
    BefZurUebersicht = new QPushButton(QStringLiteral("Zur Buch- und Kapitelübersicht"), this);
    BefZurUebersicht->setObjectName(QStringLiteral("BefZurÜbersicht"));
    BefZurUebersicht->setToolTip(QStringLiteral("Übersichtsseite anzeigen"));
    Command2 = new QPushButton(QStringLiteral("Zu Matthäus 2,12"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Beispielkapitel - \"matt2.html#12\""));
    BefOrdner = new QPushButton(QStringLiteral("Datenordner zeigen"), this);
    BefOrdner->setObjectName(QStringLiteral("BefOrdner"));
    Label15 = new QLabel(this);
    Label15->setObjectName(QStringLiteral("Label15"));
    Label15->setWordWrap(true);
    Label15->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label15->setText(QStringLiteral(
        "Damit eine Seitenanzeige erfolgt, muss die Vezevaza-Dirir schon erstellt worden sein."
        "\r\n\r\nKlicken Sie zur Aktualisierung ggf. auf eine der Schaltflächen 'Zu ...'."
        "\r\n\r\nHyperlinks, die nicht auf die Vezevaza-Dirir verweisen, sind hier nicht "
        "verfügbar.\r\n\r\nÜber die Schaltfläche 'Datenordner zeigen' wird der Datei-Explorer "
        "gestartet und der Ordner mit den erzeugten Bibeldaten angezeigt. "));
    BefAbbrechen = new QPushButton(QStringLiteral("Programm beenden"), this);
    BefAbbrechen->setObjectName(QStringLiteral("BefAbbrechen"));
    BefAbbrechen->setToolTip(QStringLiteral("Editor-Programm beenden"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Zuletzt erstellte Version der Vezevaza-Dirir:"), this), 0, 0);
    // The view spans rows 1 to 7 of the left column. The stretch on the empty row 6 keeps the
    // buttons at the top and the quit button at the bottom.
    layout->addWidget(WB2, 1, 0, 7, 1);
    layout->addWidget(new QLabel(QStringLiteral("Wählen Sie eine erstellte Vezevaza-Dirir:"), this),
                      0, 1);
    layout->addWidget(List3, 1, 1);
    layout->addWidget(BefZurUebersicht, 2, 1);
    layout->addWidget(Command2, 3, 1);
    layout->addWidget(BefOrdner, 4, 1);
    layout->addWidget(Label15, 5, 1);
    layout->addWidget(BefAbbrechen, 7, 1, Qt::AlignRight | Qt::AlignBottom);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(6, 1);

    // A change of row shows the page for the newly selected site.
    connect(List3, &QListWidget::currentRowChanged, this, &Testkarte::List3Geklickt);
    connect(BefZurUebersicht, &QPushButton::clicked, this,
            [this] { SeiteZeigen("uebersicht.html", 1); });
    connect(Command2, &QPushButton::clicked, this, [this] { SeiteZeigen("matt2.html#12", 0); });
    connect(BefOrdner, &QPushButton::clicked, this,
            [this] { OeffnenOderMelden(plattform_, this, DateiUrl(ordner_.Ausgabepfad)); });
    // Any navigation sets the flag, including one the page starts by itself, so a frame target
    // that comes during it is held back.
    connect(WB2, &QWebEngineView::loadStarted, this, [this] { framesetLaedt_ = true; });
    connect(WB2, &QWebEngineView::loadFinished, this, [this](bool) {
        framesetLaedt_ = false;
        // If the load ended on some other page, the pending URL is kept for a later frameset load.
        if (ausstehend_.isEmpty() || WB2->url().fileName() != QLatin1String(Frameset)) return;
        const QUrl ziel = ausstehend_;
        ausstehend_.clear();
        InUnteremFrameZeigen(ziel);
    });
}

// This must come before the list refresh and the frameset load, which read ordner_ and katalog_.
void Testkarte::Einrichten(const Ordner& ordner, const std::vector<Katalogeintrag>& katalog) {
    ordner_ = ordner;
    katalog_ = katalog;
}

void Testkarte::InternetBibelListeAktualisieren() {
    // Row and count are taken before the rebuild, to decide below whether the selection can stay
    // where it was.
    const int position = List3->currentRow();
    const int anzahl = List3->count();
    {
        // Without the blocker, clear() and every addItem could emit currentRowChanged and show a
        // page each time.
        const QSignalBlocker still(List3);
        List3->clear();
        for (std::size_t i = 0; i < katalog_.size(); ++i) {
            if (!dateien::IstNormaleDatei(Bibelordner(ordner_, katalog_[i]) / "matt2.html"))
                continue;
            auto* zeile = new QListWidgetItem(
                QString::fromStdString(KopftextUtf8(katalog_[i], katalog_[i].Listenname)));
            // The catalogue index is stored plus one, so 0 can mean no site; SeiteZeigen rejects
            // values of 0 or less.
            zeile->setData(Qt::UserRole, static_cast<int>(i + 1));
            List3->addItem(zeile);
        }
    }
    // Selecting shows the selected site's page, as a click does: once, whether or not the
    // row differs from the one before.
    if (List3->count() > 0) {
        // Example: three rows before with row 2 selected and three rows after keeps row 2; four
        // rows after selects row 0.
        const bool gleich = List3->count() == anzahl && position >= 0;
        {
            const QSignalBlocker still(List3);
            // The row is set silently and List3Geklickt is then called once, so a page is shown
            // even when the row has not changed.
            List3->setCurrentRow(gleich ? position : 0);
        }
        List3Geklickt();
    }
    const bool mitSite = List3->count() > 0;
    for (auto* knopf : {BefZurUebersicht, Command2, BefOrdner}) knopf->setEnabled(mitSite);
}

// If the frameset file is missing, the view is left as it is.
void Testkarte::FramesetLaden() {
    const fs::path frameset = ordner_.SeitenPfad / Frameset;
    if (dateien::IstNormaleDatei(frameset)) {
        // The flag is set before load(), because the view does not report loading until its
        // navigation has begun.
        framesetLaedt_ = true;
        WB2->load(DateiUrl(frameset));
    }
}

void Testkarte::Neuladen() {
    // The reload replaces the frames, so a target for the lower frame that comes meanwhile must be
    // held back.
    framesetLaedt_ = true;
    WB2->reload();
}

// The page of the same kind as last time is shown for the newly selected site.
void Testkarte::List3Geklickt() {
    if (LetzteTestseite == 1)
        SeiteZeigen("uebersicht.html", 1);
    else
        SeiteZeigen("matt2.html#12", 0);
}

void Testkarte::SeiteZeigen(const char* datei, int testseite) {
    if (WB2->url().fileName() != QLatin1String(Frameset)) {
        framesetLaedt_ = true;
        // After this load, framesetLaedt_ makes InUnteremFrameZeigen hold the target until
        // loadFinished.
        WB2->load(DateiUrl(ordner_.SeitenPfad / Frameset));
        QCoreApplication::processEvents();
    }
    auto* zeile = List3->currentItem();
    const int b = zeile ? zeile->data(Qt::UserRole).toInt() : 0;
    // With no selection or an invalid index nothing is shown, and LetzteTestseite keeps its value.
    if (b <= 0 || static_cast<std::size_t>(b) > katalog_.size()) return;
    const QString name = QString::fromLatin1(datei);
    // "matt2.html#12" splits into the file "matt2.html" and the fragment "12"; a name without '#'
    // gives a single part.
    const auto teile = name.split(QLatin1Char('#'));
    QUrl ziel = DateiUrl(Bibelordner(ordner_, katalog_[static_cast<std::size_t>(b - 1)]) /
                         teile.front().toStdString());
    if (teile.size() > 1) ziel.setFragment(teile.back());
    InUnteremFrameZeigen(ziel);
    // Remembered so that a later change of site shows a page of the same kind.
    LetzteTestseite = testseite;
}

void Testkarte::InUnteremFrameZeigen(const QUrl& ziel) {
    // While the frameset is still loading its frame does not exist yet: load it afterwards.
    if (WB2->url().fileName() != QLatin1String(Frameset) || framesetLaedt_ ||
        WB2->page()->isLoading()) {
        // Only the latest target is kept; a newer one replaces any earlier one that is still
        // pending.
        ausstehend_ = ziel;
        return;
    }
    // The fully encoded URL is quoted as a script literal, so characters in the path cannot break
    // the statement.
    WB2->page()->runJavaScript(QStringLiteral("window.frames['Frame_Unten'].location.href = %1;")
                                   .arg(AlsSkriptText(ziel.toString(QUrl::FullyEncoded))));
}

} // namespace verskontor::ui
