/*
 * A modal dialog that takes Bible texts from a SWORD source into the user's own SWORD folder.
 * After the dialog is shown, QuellenEinlesen fills the source list and preselects the source
 * remembered in QSettings. QuelleGewaehlt stores the choice and calls KatalogLaden, which asks
 * before any server connection and runs the catalogue load through lauf_. KatalogZeigen builds the
 * table, FilterAnwenden hides rows, and ModulGewaehlt enables the buttons for the chosen row.
 * zustand_ (Bereit, Laden, Installieren) is set only through ZustandSetzen and gates every action.
 * After a certificate failure that the user accepts, the same load is started again from the
 * beginning.
 */
#include "dlgherunterladen.h"

#include "hintergrund.h"
#include "plattform.h"
#include "qttext.h"

#include "sword.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace verskontor::ui {

namespace {

// The dialog's German texts.
const QString TitelHerunterladen = QStringLiteral("Bibeltexte herunterladen");
// %1 is the address of the source or the public list, as VerbindungErlaubt passes it in.
const QString InternetFrage = QStringLiteral(
    "Zum Herunterladen verbindet sich Verskontor mit dem Server der SWORD-Quelle:\r\n%1\r\n\r\n"
    "Der Server erfährt dabei Ihre IP-Adresse und welche Bibeltexte Sie abrufen; wer die "
    "Verbindung beobachten kann, womöglich auch. Wo das für Sie gefährlich sein kann, "
    "antworten Sie mit Nein.\r\n\r\n"
    "Was eine Quelle anbietet, prüft niemand für Sie: Texte anderer Quellen als der des "
    "SWORD-Projekts können fehlerhaft sein oder dürfen vielleicht nicht weitergegeben "
    "werden.\r\n\r\n"
    "Sollen Verbindungen ins Internet erlaubt werden? Die Antwort wird gespeichert; der "
    "Haken „Verbindungen ins Internet erlaubt“ nimmt sie zurück.");
const QString OhneErlaubnis =
    QStringLiteral("Ohne Ihre Erlaubnis baut Verskontor keine Verbindung ins Internet auf.");
// %1 is the failure reason and %2 the certificate details (fehler.angaben), filled in by
// ZertifikatFragen.
const QString ZertifikatFrage = QStringLiteral(
    "%1\r\n\r\n%2\r\n\r\nVertrauen Sie diesem Zertifikat nur, wenn Sie sicher sind, dass es das "
    "des Servers ist (etwa weil sein Betreiber Ihnen den Fingerabdruck genannt hat).\r\n\r\n"
    "Soll Verskontor diesem Zertifikat für den Server vertrauen? Die Antwort wird gespeichert; "
    "zeigt der Server später ein anderes, fragt Verskontor wieder.");
const QString KeineQuelle = QStringLiteral(
    "Es ist noch keine Quelle bekannt: „Öffentliche Quellen holen“ lädt die Liste der "
    "SWORD-Quellen aus dem Internet, unten nehmen Sie eine eigene auf.");
const QString KatalogWirdGeladen = QStringLiteral("Der Katalog der Quelle wird geladen …");
const QString QuellenWerdenGeladen =
    QStringLiteral("Die Liste der öffentlichen Quellen wird geladen …");
const QString ModulWirdGeladen = QStringLiteral("„%1“ wird heruntergeladen …");
const QString WirdAbgebrochen = QStringLiteral("Wird abgebrochen …");
// %1 is the number of rows the filter leaves visible and %2 the size of angebot_; for example "14
// von 120 Bibeltexten der Quelle gezeigt."
const QString Angeboten = QStringLiteral("%1 von %2 Bibeltexten der Quelle gezeigt.");
const QString KeinAngebot = QStringLiteral("Die Quelle bietet keine Bibeltexte an.");
const QString QuellenGeholt = QStringLiteral("%1 Quellen bekannt.");
const QString Installiert = QStringLiteral(
    "„%1“ wurde heruntergeladen und im SWORD-Ordner %2 installiert.\r\n\r\nSoll der Bibeltext "
    "jetzt als Übersetzung importiert werden?");
const QString InstalliertStand = QStringLiteral("„%1“ ist installiert.");
const QString EntfernenFrage = QStringLiteral(
    "Soll das Modul „%1“ aus dem SWORD-Ordner %2 gelöscht werden?\r\n\r\nÜbersetzungen, die "
    "schon daraus importiert wurden, bleiben erhalten.");
const QString QuelleEntfernenFrage = QStringLiteral(
    "Soll die Quelle „%1“ aus der Liste entfernt werden? Installierte Module bleiben erhalten.");
const QString AlleSprachen = QStringLiteral("Alle Sprachen");
// The state column, short; its tool tip and the text below the list say more.
const QString StandInstalliert = QStringLiteral("installiert");
// %1 is the installed version, for example "Aktualisierung (installiert: 1.2)".
const QString StandNeuer = QStringLiteral("Aktualisierung (installiert: %1)");
const QString StandVerschluesselt = QStringLiteral("verschlüsselt");
const QString StandAbgelehnt = QStringLiteral("abgelehnt");
const QString Abgelehnt = QStringLiteral("Abgelehnt: %1.");
const QString ImSystem = QStringLiteral(
    " Die installierte Fassung gehört dem System; eine heruntergeladene tritt im eigenen "
    "SWORD-Ordner an ihre Stelle.");
const QString Neuer = QStringLiteral(" Installiert ist Version %1; die Quelle bietet eine neuere.");
const QString OeffentlicheListe = QStringLiteral("die Liste der Quellen des SWORD-Projekts");
const QString Verschluesselt = QStringLiteral(
    "Verschlüsselt: braucht einen Schlüssel vom Herausgeber, erst damit lässt es sich lesen.");
// The widest the license and state columns grow; the text below the list shows them whole.
constexpr int BreitesteSpalte = 180;

// Per user, in the window's settings store.
const QString SchluesselInternet = QStringLiteral("Herunterladen/Internet");
// This exact string is the only stored value that InternetErlaubt counts as consent; a missing key
// or any other value means no consent.
const QString WertErlaubt = QStringLiteral("erlaubt");
const QString SchluesselQuelle = QStringLiteral("Herunterladen/Quelle");

// Column indices in the same order as the header labels set in the constructor; Spalten is the
// number of columns.
enum Spalte {
    SpalteName,
    SpalteBeschreibung,
    SpalteSprache,
    SpalteVersion,
    SpalteGroesse,
    SpalteLizenz,
    SpalteStand,
    Spalten
};

// Each call makes a new QSettings on the same per-user store, so every caller reads and writes the
// same keys.
QSettings Speicher() {
    return QSettings(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"));
}

bool InternetErlaubt() {
    return Speicher().value(SchluesselInternet).toString() == WertErlaubt;
}

// Taking the consent back removes the key instead of storing a refusal, so the next server
// connection asks again. sync writes the change at once.
void InternetSpeichern(bool erlaubt) {
    auto speicher = Speicher();
    if (erlaubt)
        speicher.setValue(SchluesselInternet, WertErlaubt);
    else
        speicher.remove(SchluesselInternet);
    speicher.sync();
}

// QLocale().name() gives codes such as "de_DE"; NachSpracheOrdnen uses it to put the user's
// language first.
std::string Benutzersprache() {
    return QLocale().name().toStdString();
}

// A size of zero gives an empty cell instead of "0 B". Otherwise the SI units and German decimal
// comma apply, so 1500000 bytes becomes "1,5 MB".
QString Groesse(std::uint64_t bytes) {
    if (bytes == 0) return {};
    return QLocale(QLocale::German)
        .formattedDataSize(static_cast<qint64>(bytes), 1, QLocale::DataSizeSIFormat);
}

} // namespace

DlgHerunterladen::DlgHerunterladen(Plattform& plattform, QWidget* eltern)
    : QDialog(eltern), plattform_(plattform), ablage_(import::SwordablageDesBenutzers()) {
    setObjectName(QStringLiteral("DlgHerunterladen"));
    setWindowTitle(TitelHerunterladen);
    setModal(true);
    // autoDefault is off, so Enter in a line edit does not press whichever button last had focus.
    // Only BefHerunterladen becomes the default button, and ModulGewaehlt decides when.
    auto knopf = [this](const QString& text, const char* name, const QString& tipp) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setToolTip(tipp);
        k->setAutoDefault(false);
        return k;
    };
    auto feld = [this](const char* name, const QString& platzhalter) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setPlaceholderText(platzhalter);
        return f;
    };

    // The source: chosen, removed, fetched from the public list, or added.
    ComboQuelle = new QComboBox(this);
    ComboQuelle->setObjectName(QStringLiteral("ComboQuelle"));
    // The width is based on 30 characters instead of the longest entry, because each entry shows
    // "name – address".
    ComboQuelle->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboQuelle->setMinimumContentsLength(30);
    BefQuelleEntfernen = knopf(QStringLiteral("Aus der Liste nehmen"), "BefQuelleEntfernen",
                               QStringLiteral("Die gewählte Quelle aus der Liste entfernen"));
    BefQuellenHolen = knopf(QStringLiteral("Öffentliche Quellen holen"), "BefQuellenHolen",
                            QStringLiteral("Die Liste der öffentlichen SWORD-Quellen aus dem "
                                           "Internet laden"));
    TextQuellname = feld("TextQuellname", QStringLiteral("Name"));
    TextQuelladresse =
        feld("TextQuelladresse", QStringLiteral("https://…, ftp://… oder ein Ordner"));
    BefOrdner = knopf(QStringLiteral("Ordner ..."), "BefOrdner",
                      QStringLiteral("Einen Ordner mit einer SWORD-Quelle wählen (mit mods.d)"));
    BefQuelleHinzufuegen = knopf(QStringLiteral("Hinzufügen"), "BefQuelleHinzufuegen",
                                 QStringLiteral("Die Quelle mit diesem Namen und dieser Adresse "
                                                "in die Liste aufnehmen"));
    CheckInternet = new QCheckBox(QStringLiteral("Verbindungen ins Internet erlaubt"), this);
    CheckInternet->setObjectName(QStringLiteral("CheckInternet"));
    CheckInternet->setToolTip(QStringLiteral(
        "Ohne Haken baut Verskontor keine Verbindung zu einem Server auf (Ordner als Quelle "
        "gehen immer)"));
    // The box is set before its toggled signal is connected below, so reading the stored answer
    // does not write it back or start a load.
    CheckInternet->setChecked(InternetErlaubt());

    auto* quelle = new QGroupBox(QStringLiteral("1. Quelle wählen"), this);
    auto* raster = new QGridLayout(quelle);
    raster->addWidget(new QLabel(QStringLiteral("Quelle:"), this), 0, 0);
    raster->addWidget(ComboQuelle, 0, 1, 1, 3);
    raster->addWidget(BefQuelleEntfernen, 0, 4);
    raster->addWidget(BefQuellenHolen, 0, 5);
    raster->addWidget(new QLabel(QStringLiteral("Neue Quelle:"), this), 1, 0);
    raster->addWidget(TextQuellname, 1, 1);
    raster->addWidget(TextQuelladresse, 1, 2, 1, 2);
    raster->addWidget(BefOrdner, 1, 4);
    raster->addWidget(BefQuelleHinzufuegen, 1, 5);
    raster->addWidget(CheckInternet, 2, 1, 1, 5);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(2, 2);

    // Its Bible texts, filtered by language and by what is typed.
    ComboSprache = new QComboBox(this);
    ComboSprache->setObjectName(QStringLiteral("ComboSprache"));
    ComboSprache->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    TextSuche = feld("TextSuche", QStringLiteral("Name oder Beschreibung"));
    TextSuche->setClearButtonEnabled(true);
    ListAngebot = new QTreeWidget(this);
    ListAngebot->setObjectName(QStringLiteral("ListAngebot"));
    ListAngebot->setRootIsDecorated(false);
    ListAngebot->setHeaderLabels({QStringLiteral("Modul"), QStringLiteral("Beschreibung"),
                                  QStringLiteral("Sprache"), QStringLiteral("Version"),
                                  QStringLiteral("Größe"), QStringLiteral("Lizenz"),
                                  QStringLiteral("Stand")});
    // The description column takes whatever width is left, and the other columns keep their
    // measured sizes.
    ListAngebot->header()->setStretchLastSection(false);
    ListAngebot->header()->setSectionResizeMode(SpalteBeschreibung, QHeaderView::Stretch);
    ListAngebot->setMinimumHeight(ListAngebot->fontMetrics().height() * 8);
    BezModul = new QLabel(this);
    BezModul->setObjectName(QStringLiteral("BezModul"));
    // Catalogue text is shown as plain text, so markup in a module description is not interpreted.
    BezModul->setTextFormat(Qt::PlainText);
    BezModul->setWordWrap(true);
    BezModul->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Three lines are reserved so the layout does not jump when a module with a longer description
    // is chosen.
    BezModul->setMinimumHeight(BezModul->fontMetrics().lineSpacing() * 3);
    BezModul->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* angebot = new QGroupBox(QStringLiteral("2. Bibeltext wählen"), this);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Sprache:"), this));
    filter->addWidget(ComboSprache);
    filter->addSpacing(12);
    filter->addWidget(new QLabel(QStringLiteral("Suchen:"), this));
    filter->addWidget(TextSuche, 1);
    auto* angebotLayout = new QVBoxLayout(angebot);
    angebotLayout->addLayout(filter);
    angebotLayout->addWidget(ListAngebot, 1);
    angebotLayout->addWidget(BezModul);

    ProgressLaden = new QProgressBar(this);
    ProgressLaden->setObjectName(QStringLiteral("ProgressLaden"));
    ProgressLaden->setRange(0, 100);
    auto platz = ProgressLaden->sizePolicy();
    // The hidden progress bar keeps its space, so the status line does not change width between
    // Bereit and a running task.
    platz.setRetainSizeWhenHidden(true);
    ProgressLaden->setSizePolicy(platz);
    BezStand = new QLabel(this);
    BezStand->setObjectName(QStringLiteral("BezStand"));
    BezStand->setTextFormat(Qt::PlainText);
    BezStand->setWordWrap(true);
    BefHerunterladen = knopf(QStringLiteral("Herunterladen"), "BefHerunterladen",
                             QStringLiteral("Den gewählten Bibeltext in den eigenen SWORD-Ordner "
                                            "laden; danach lässt er sich importieren"));
    BefEntfernen = knopf(QStringLiteral("Entfernen"), "BefEntfernen",
                         QStringLiteral("Den heruntergeladenen Bibeltext aus dem eigenen "
                                        "SWORD-Ordner löschen"));
    BefAbbrechen = knopf(QStringLiteral("Abbrechen"), "BefAbbrechen",
                         QStringLiteral("Das Laden abbrechen; es bleibt nichts halb installiert"));
    BefSchliessen = knopf(QStringLiteral("Schließen"), "BefSchliessen", {});

    auto* standzeile = new QHBoxLayout;
    standzeile->addWidget(BezStand, 1);
    standzeile->addWidget(ProgressLaden, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BefEntfernen);
    knoepfe->addStretch();
    knoepfe->addWidget(BefHerunterladen);
    knoepfe->addWidget(BefAbbrechen);
    knoepfe->addWidget(BefSchliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(quelle);
    layout->addWidget(angebot, 1);
    layout->addLayout(standzeile);
    layout->addLayout(knoepfe);

    lauf_ = new Hintergrund(this);
    // A negative percentage sets the range to 0..0, which QProgressBar shows as a busy indicator.
    // A value of 0 or more shows a real percentage out of 100.
    connect(lauf_, &Hintergrund::Fortschritt, this, [this](int prozent) {
        ProgressLaden->setRange(0, prozent < 0 ? 0 : 100);
        if (prozent >= 0) ProgressLaden->setValue(prozent);
    });
    // QuellenEinlesen blocks this signal while it refills the combo box and then calls
    // QuelleGewaehlt itself, so the handler runs once per refill.
    connect(ComboQuelle, &QComboBox::currentIndexChanged, this, &DlgHerunterladen::QuelleGewaehlt);
    connect(BefQuelleEntfernen, &QPushButton::clicked, this,
            &DlgHerunterladen::QuelleEntfernenGeklickt);
    connect(BefQuellenHolen, &QPushButton::clicked, this, &DlgHerunterladen::QuellenHolenGeklickt);
    // An empty result means the folder dialog was cancelled. The folder's last path component
    // becomes the name only when no name has been typed.
    connect(BefOrdner, &QPushButton::clicked, this, [this] {
        const QString ordner =
            plattform_.OrdnerWaehlen(this, QStringLiteral("Ordner mit einer SWORD-Quelle wählen"));
        if (ordner.isEmpty()) return;
        TextQuelladresse->setText(ordner);
        if (TextQuellname->text().trimmed().isEmpty())
            TextQuellname->setText(QDir(ordner).dirName());
    });
    connect(BefQuelleHinzufuegen, &QPushButton::clicked, this,
            &DlgHerunterladen::QuelleHinzufuegenGeklickt);
    // Unticking only removes the stored consent. A load starts only when no catalogue is shown and
    // no task runs.
    connect(CheckInternet, &QCheckBox::toggled, this, [this](bool an) {
        InternetSpeichern(an);
        // Allowed now: the chosen source is loaded, as if chosen anew.
        if (an && angebot_.empty() && zustand_ == Zustand::Bereit) KatalogLaden();
    });
    connect(ComboSprache, &QComboBox::currentIndexChanged, this, &DlgHerunterladen::FilterAnwenden);
    connect(TextSuche, &QLineEdit::textChanged, this, &DlgHerunterladen::FilterAnwenden);
    connect(ListAngebot, &QTreeWidget::itemSelectionChanged, this,
            &DlgHerunterladen::ModulGewaehlt);
    // A double click is checked against the button's state, so it downloads only under the same
    // conditions as the button.
    connect(ListAngebot, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (BefHerunterladen->isEnabled()) HerunterladenGeklickt();
    });
    connect(BefHerunterladen, &QPushButton::clicked, this,
            &DlgHerunterladen::HerunterladenGeklickt);
    connect(BefEntfernen, &QPushButton::clicked, this, &DlgHerunterladen::EntfernenGeklickt);
    // The button is disabled so it cannot be pressed twice. The text stays until the task's result
    // handler calls ZustandSetzen; Fehlgeschlagen shows no message box for a failure of kind
    // Abgebrochen.
    connect(BefAbbrechen, &QPushButton::clicked, this, [this] {
        lauf_->Abbrechen();
        BezStand->setText(WirdAbgebrochen);
        BefAbbrechen->setEnabled(false);
    });
    // Schließen goes through reject, so it also gives up a running task.
    connect(BefSchliessen, &QPushButton::clicked, this, &QDialog::reject);

    ZustandSetzen(Zustand::Bereit);
    // The dialog is at least 900×620, but stays inside the screen's available area minus a 40×60
    // margin.
    QSize groesse = sizeHint().expandedTo(QSize(900, 620));
    if (auto* bildschirm = eltern ? eltern->screen() : screen())
        groesse = groesse.boundedTo(bildschirm->availableGeometry().size() - QSize(40, 60));
    resize(groesse);
    // When the SWORD check fails, only its reason is shown; no sources are read and the dialog
    // stays empty.
    if (auto fehler = import::SwordPruefen()) {
        BezStand->setText(Utf8Text(fehler->grund));
        return;
    }
    // Once shown: a question about connecting then stands over the dialog.
    QTimer::singleShot(0, this,
                       [this] { QuellenEinlesen(Speicher().value(SchluesselQuelle).toString()); });
}

DlgHerunterladen::~DlgHerunterladen() {
    // The dialog's task is given up here as well, for when the dialog is destroyed without reject.
    lauf_->Aufgeben();
}

void DlgHerunterladen::reject() {
    // Closing while a download runs stops it first: nothing is installed after the dialog.
    lauf_->Aufgeben();
    QDialog::reject();
}

QString DlgHerunterladen::Quelle() const {
    // This is the item data, the bare source name used as the key in settings and library calls,
    // not the shown "name – address" text. It is empty when the list is empty.
    return ComboQuelle->currentData().toString();
}

// import::SwordquellenLesen rereads the source list, which is then rebuilt. findData returns -1
// for an empty or unknown auswahl, and std::max turns that into the first entry.
void DlgHerunterladen::QuellenEinlesen(const QString& auswahl) {
    quellen_ = import::SwordquellenLesen(ablage_);
    {
        const QSignalBlocker still(ComboQuelle);
        ComboQuelle->clear();
        for (const auto& q : quellen_) {
            ComboQuelle->addItem(Utf8Text(q.name) + QStringLiteral(" – ") + Utf8Text(q.adresse),
                                 Utf8Text(q.name));
            ComboQuelle->setItemData(ComboQuelle->count() - 1, Utf8Text(q.adresse),
                                     Qt::ToolTipRole);
        }
        ComboQuelle->setCurrentIndex(std::max(0, ComboQuelle->findData(auswahl)));
    }
    // With no sources, the table is emptied and no load is attempted.
    if (quellen_.empty()) {
        KatalogZeigen({});
        BezStand->setText(KeineQuelle);
        ZustandSetzen(Zustand::Bereit, KeineQuelle);
        return;
    }
    // Needed because the combo box's signals were blocked during the refill.
    QuelleGewaehlt();
}

void DlgHerunterladen::QuelleGewaehlt() {
    // Any load still running for the previous source is given up before its table is cleared.
    lauf_->Aufgeben();
    KatalogZeigen({});
    if (ComboQuelle->currentIndex() < 0) return;
    auto speicher = Speicher();
    speicher.setValue(SchluesselQuelle, Quelle());
    speicher.sync();
    KatalogLaden();
}

// Folder sources and an already ticked box go through without a question. A "Ja" ticks the box,
// and the box's toggled handler stores the consent.
bool DlgHerunterladen::VerbindungErlaubt(const QString& ziel, bool aufServer) {
    if (!aufServer || CheckInternet->isChecked()) return true;
    if (plattform_.Frage(this, TitelHerunterladen, InternetFrage.arg(ziel)) != Antwort::Ja) {
        ZustandSetzen(Zustand::Bereit, OhneErlaubnis);
        return false;
    }
    CheckInternet->setChecked(true); // stored by its signal
    return true;
}

// Sets Bereit with the reason first. Returns true only when the user accepted a certificate and it
// was stored; callers then start the same task again.
bool DlgHerunterladen::Fehlgeschlagen(const import::Netzfehler& fehler) {
    ZustandSetzen(Zustand::Bereit, Utf8Text(fehler.grund));
    if (fehler.art == import::Netzfehler::Art::Abgebrochen) return false;
    if (fehler.art == import::Netzfehler::Art::Zertifikat && !fehler.zertifikat.empty())
        return ZertifikatFragen(fehler);
    plattform_.Meldung(this, Symbol::Fehler, TitelHerunterladen, Utf8Text(fehler.grund));
    return false;
}

// The certificate is accepted for the currently chosen source. A refusal, or a failure to store
// the certificate, returns false so nothing is retried.
bool DlgHerunterladen::ZertifikatFragen(const import::Netzfehler& fehler) {
    if (plattform_.Frage(this, TitelHerunterladen,
                         ZertifikatFrage.arg(Utf8Text(fehler.grund), Utf8Text(fehler.angaben))) !=
        Antwort::Ja)
        return false;
    if (auto nicht =
            import::ZertifikatAnnehmen(ablage_, Quelle().toStdString(), fehler.zertifikat)) {
        plattform_.Meldung(this, Symbol::Fehler, TitelHerunterladen, Utf8Text(nicht->grund));
        return false;
    }
    return true;
}

void DlgHerunterladen::KatalogLaden() {
    const int index = ComboQuelle->currentIndex();
    // This guards against the combo box and quellen_ being out of step.
    if (index < 0 || static_cast<std::size_t>(index) >= quellen_.size()) return;
    const auto& gewaehlt = quellen_[static_cast<std::size_t>(index)];
    if (!VerbindungErlaubt(Utf8Text(gewaehlt.adresse), gewaehlt.aufServer)) return;
    const std::string quelle = Quelle().toStdString();
    ZustandSetzen(Zustand::Laden, KatalogWirdGeladen);
    auto ergebnis = std::make_shared<
        std::optional<Ergebnis<std::vector<import::Angebotenesmodul>, import::Netzfehler>>>();
    // The work closure captures copies of ablage_ and the source name plus the shared result, not
    // this. Only the second closure touches the dialog.
    lauf_->Starten(
        [ergebnis, ablage = ablage_, quelle](Hintergrund::Stand& stand) {
            // The catalogue load reports no percentage. Its callback ignores both numbers and
            // keeps going only while stand.abbrechen is unset.
            stand.prozent = -1;
            *ergebnis = import::SwordkatalogLaden(
                ablage, quelle, [&stand](auto, auto) { return !stand.abbrechen; });
        },
        [this, ergebnis](const Hintergrund::Stand&) {
            auto& katalog = **ergebnis;
            if (!katalog) {
                // After an accepted certificate the whole load starts again, with the permission
                // check included.
                if (Fehlgeschlagen(katalog.Fehlschlag())) KatalogLaden();
                return;
            }
            // An empty status text is replaced with the row count by FilterAnwenden, which
            // KatalogZeigen calls.
            ZustandSetzen(Zustand::Bereit, katalog.Wert().empty() ? KeinAngebot : QString());
            KatalogZeigen(std::move(katalog).Wert());
        });
}

// Each row keeps its index into angebot_ in the UserRole of the name column, so angebot_ must not
// be reordered or replaced without calling this again. Signals are blocked so clearing does not
// call ModulGewaehlt while the table is half built.
void DlgHerunterladen::KatalogZeigen(std::vector<import::Angebotenesmodul> module) {
    import::NachSpracheOrdnen(module, Benutzersprache());
    angebot_ = std::move(module);
    const QSignalBlocker stillListe(ListAngebot);
    ListAngebot->clear();
    std::vector<std::string> sprachen;
    for (std::size_t i = 0; i < angebot_.size(); ++i) {
        const auto& m = angebot_[i];
        auto* zeile = new QTreeWidgetItem(ListAngebot);
        zeile->setData(SpalteName, Qt::UserRole, static_cast<int>(i));
        zeile->setText(SpalteName, Utf8Text(m.name));
        zeile->setText(SpalteBeschreibung, Utf8Text(m.beschreibung));
        // A description from the catalogue is text, also in its tool tip.
        zeile->setToolTip(
            SpalteBeschreibung,
            QStringLiteral("<qt>%1</qt>").arg(Utf8Text(m.beschreibung).toHtmlEscaped()));
        zeile->setText(SpalteSprache, Utf8Text(import::Sprachname(m.sprache)));
        zeile->setText(SpalteVersion, Utf8Text(m.version));
        zeile->setText(SpalteGroesse, Groesse(m.groesse));
        zeile->setTextAlignment(SpalteGroesse, Qt::AlignRight | Qt::AlignVCenter);
        zeile->setText(SpalteLizenz, Utf8Text(m.lizenz));
        QStringList stand, erklaerung;
        // A rejected module becomes a disabled row that cannot be chosen. Update and installed
        // exclude each other, and encryption is added after them. Example: a newer, encrypted
        // module installed as 1.2 reads "Aktualisierung (installiert: 1.2), verschlüsselt".
        if (!m.abgelehnt.empty()) {
            stand << StandAbgelehnt;
            erklaerung << Abgelehnt.arg(Utf8Text(m.abgelehnt));
            zeile->setFlags(zeile->flags() & ~Qt::ItemIsEnabled);
        } else if (m.neuer) {
            stand << StandNeuer.arg(Utf8Text(m.installierteVersion));
        } else if (m.installiert) {
            stand << StandInstalliert;
        }
        if (m.verschluesselt) {
            stand << StandVerschluesselt;
            erklaerung << Verschluesselt;
        }
        zeile->setText(SpalteStand, stand.join(QStringLiteral(", ")));
        zeile->setToolTip(SpalteStand, erklaerung.join(QLatin1Char(' ')));
        zeile->setToolTip(SpalteLizenz, Utf8Text(m.lizenz));
        // Languages are collected in order of first appearance, so the filter list follows the
        // sorted table. They are keyed by the same Sprachkern value that FilterAnwenden compares.
        const auto sprache = import::Sprachkern(m.sprache);
        if (std::find(sprachen.begin(), sprachen.end(), sprache) == sprachen.end())
            sprachen.push_back(sprache);
    }
    // The stretched description column is skipped. The cap applies only to Lizenz and Stand, the
    // two columns from SpalteLizenz onward.
    for (int spalte :
         {SpalteName, SpalteSprache, SpalteVersion, SpalteGroesse, SpalteLizenz, SpalteStand}) {
        ListAngebot->resizeColumnToContents(spalte);
        if (spalte >= SpalteLizenz)
            ListAngebot->setColumnWidth(
                spalte, std::min(ListAngebot->columnWidth(spalte), BreitesteSpalte));
    }

    // The languages in the list's order: the user's first, then by their German names.
    const QString vorher = ComboSprache->currentData().toString();
    const QSignalBlocker stillSprache(ComboSprache);
    ComboSprache->clear();
    ComboSprache->addItem(AlleSprachen, QString());
    for (const auto& sprache : sprachen)
        ComboSprache->addItem(Utf8Text(import::Sprachname(sprache)), Utf8Text(sprache));
    ComboSprache->setCurrentIndex(std::max(0, ComboSprache->findData(vorher)));
    FilterAnwenden();
}

// A row stays visible when its language matches, or no language is chosen, and the trimmed search
// text is empty or occurs in its name or description, ignoring case.
void DlgHerunterladen::FilterAnwenden() {
    const std::string sprache = ComboSprache->currentData().toString().toStdString();
    const QString gesucht = TextSuche->text().trimmed();
    int gezeigt = 0;
    for (int i = 0; i < ListAngebot->topLevelItemCount(); ++i) {
        auto* zeile = ListAngebot->topLevelItem(i);
        const auto& m =
            angebot_[static_cast<std::size_t>(zeile->data(SpalteName, Qt::UserRole).toInt())];
        const bool passt =
            (sprache.empty() || import::Sprachkern(m.sprache) == sprache) &&
            (gesucht.isEmpty() || zeile->text(SpalteName).contains(gesucht, Qt::CaseInsensitive) ||
             zeile->text(SpalteBeschreibung).contains(gesucht, Qt::CaseInsensitive));
        zeile->setHidden(!passt);
        gezeigt += passt ? 1 : 0;
    }
    // The count is shown only when no task runs and something is offered, so a loading or error
    // text is not overwritten.
    if (zustand_ == Zustand::Bereit && !angebot_.empty())
        BezStand->setText(Angeboten.arg(gezeigt).arg(angebot_.size()));
    ModulGewaehlt();
}

// A selected row that the filter hides counts as no choice, so no button acts on an invisible
// module. The pointer stays valid only until angebot_ is replaced.
const import::Angebotenesmodul* DlgHerunterladen::Gewaehlt() const {
    const auto auswahl = ListAngebot->selectedItems();
    if (auswahl.isEmpty() || auswahl.front()->isHidden()) return nullptr;
    return &angebot_[static_cast<std::size_t>(
        auswahl.front()->data(SpalteName, Qt::UserRole).toInt())];
}

void DlgHerunterladen::ModulGewaehlt() {
    const auto* m = Gewaehlt();
    // Download needs no running task, a visible row, no rejection, and either no installed copy or
    // a newer version. Entfernen needs a copy in the user's own folder.
    const bool bereit = zustand_ == Zustand::Bereit;
    BefHerunterladen->setText(m && m->neuer ? QStringLiteral("Aktualisieren")
                                            : QStringLiteral("Herunterladen"));
    BefHerunterladen->setEnabled(bereit && m && m->abgelehnt.empty() &&
                                 (!m->installiert || m->neuer));
    // The default button follows the enabled state, so Enter downloads only when downloading is
    // possible.
    BefHerunterladen->setDefault(BefHerunterladen->isEnabled());
    BefEntfernen->setEnabled(bereit && m && m->imBenutzerordner);
    if (!m) {
        BezModul->clear();
        return;
    }
    // The text is built as description, " – license", a period, then the notes that apply. For
    // example: "Lutherbibel – Public Domain. Installiert ist Version 1.2; die Quelle bietet eine
    // neuere."
    QString text = Utf8Text(m->beschreibung);
    if (!m->lizenz.empty()) text += QStringLiteral(" – ") + Utf8Text(m->lizenz);
    text += QLatin1Char('.');
    if (m->neuer) text += Neuer.arg(Utf8Text(m->installierteVersion));
    if (m->installiert && !m->imBenutzerordner) text += ImSystem;
    if (m->verschluesselt) text += QLatin1Char(' ') + Verschluesselt;
    if (!m->abgelehnt.empty()) text += QLatin1Char(' ') + Abgelehnt.arg(Utf8Text(m->abgelehnt));
    BezModul->setText(text);
}

void DlgHerunterladen::HerunterladenGeklickt() {
    const auto* m = Gewaehlt();
    if (!m || zustand_ != Zustand::Bereit) return;
    const std::string quelle = Quelle().toStdString();
    // The name is copied because m points into angebot_, which is replaced after the install.
    const std::string name = m->name;
    const auto& gewaehlt = quellen_[static_cast<std::size_t>(ComboQuelle->currentIndex())];
    if (!VerbindungErlaubt(Utf8Text(gewaehlt.adresse), gewaehlt.aufServer)) return;
    ZustandSetzen(Zustand::Installieren, ModulWirdGeladen.arg(Utf8Text(name)));
    auto ergebnis =
        std::make_shared<std::optional<Ergebnis<import::Angebotenesmodul, import::Netzfehler>>>();
    lauf_->Starten(
        [ergebnis, ablage = ablage_, quelle, name](Hintergrund::Stand& stand) {
            stand.prozent = -1;
            *ergebnis = import::SwordmodulInstallieren(
                ablage, quelle, name, false, [&stand](std::uint64_t geladen, std::uint64_t gesamt) {
                    // Progress is capped at 99 until the result arrives: 3000 of 4000 bytes gives
                    // 75. When the total is 0, -1 is reported, which shows the busy bar. The
                    // return value of stand.Melden goes back to the library as its answer.
                    return stand.Melden(gesamt ? static_cast<int>(std::min<std::uint64_t>(
                                                     99, geladen * 100 / gesamt))
                                               : -1);
                });
        },
        [this, ergebnis, name](const Hintergrund::Stand&) {
            const auto& ausgang = **ergebnis;
            if (!ausgang) {
                // The retry reads the selection again. The table was disabled during the install,
                // so the same row is still chosen.
                if (Fehlgeschlagen(ausgang.Fehlschlag())) HerunterladenGeklickt();
                return;
            }
            // Instead of loading the catalogue again, every entry with this name is marked as
            // installed in the user's folder at the offered version.
            for (auto& angeboten : angebot_) {
                if (angeboten.name != name) continue;
                angeboten.installiert = true;
                angeboten.imBenutzerordner = true;
                angeboten.neuer = false;
                angeboten.installierteVersion = angeboten.version;
            }
            const QString auswahl = Utf8Text(name);
            // The table is rebuilt from the updated entries, and the module is selected again by
            // its exact name.
            KatalogZeigen(std::move(angebot_));
            for (auto* zeile : ListAngebot->findItems(auswahl, Qt::MatchExactly, SpalteName))
                ListAngebot->setCurrentItem(zeile);
            ZustandSetzen(Zustand::Bereit, InstalliertStand.arg(auswahl));
            if (plattform_.Frage(this, TitelHerunterladen,
                                 Installiert.arg(auswahl, Pfadtext(ablage_.swordordner))) ==
                Antwort::Ja) {
                // The dialog closes first, and then the module's name is handed on for the import.
                accept();
                emit ImportGewuenscht(auswahl);
            }
        });
}

void DlgHerunterladen::EntfernenGeklickt() {
    const auto* m = Gewaehlt();
    // Only copies in the user's own folder are removed here. The deletion runs directly, not
    // through lauf_.
    if (!m || !m->imBenutzerordner || zustand_ != Zustand::Bereit) return;
    const std::string name = m->name;
    if (plattform_.Frage(this, TitelHerunterladen,
                         EntfernenFrage.arg(Utf8Text(name), Pfadtext(ablage_.swordordner))) !=
        Antwort::Ja)
        return;
    if (auto fehler = import::SwordmodulEntfernen(ablage_, name)) {
        plattform_.Meldung(this, Symbol::Fehler, TitelHerunterladen, Utf8Text(fehler->grund));
        return;
    }
    // What libsword now finds of it: a copy of the system's may remain.
    KatalogLaden();
}

void DlgHerunterladen::QuelleHinzufuegenGeklickt() {
    // Name and address are trimmed. Checking them is left to SwordquelleHinzufuegen; on an error
    // the fields keep their text so it can be corrected.
    const QString name = TextQuellname->text().trimmed();
    const QString adresse = TextQuelladresse->text().trimmed();
    if (auto fehler =
            import::SwordquelleHinzufuegen(ablage_, name.toStdString(), adresse.toStdString())) {
        plattform_.Meldung(this, Symbol::Fehler, TitelHerunterladen, Utf8Text(fehler->grund));
        return;
    }
    TextQuellname->clear();
    TextQuelladresse->clear();
    // Selecting the new source by name through QuellenEinlesen also loads its catalogue.
    QuellenEinlesen(name);
}

void DlgHerunterladen::QuelleEntfernenGeklickt() {
    if (ComboQuelle->currentIndex() < 0) return;
    const QString name = Quelle();
    if (plattform_.Frage(this, TitelHerunterladen, QuelleEntfernenFrage.arg(name)) != Antwort::Ja)
        return;
    // Any running task is given up before the source it may be using is removed.
    lauf_->Aufgeben();
    if (auto fehler = import::SwordquelleEntfernen(ablage_, name.toStdString())) {
        plattform_.Meldung(this, Symbol::Fehler, TitelHerunterladen, Utf8Text(fehler->grund));
        return;
    }
    // With an empty selection, QuellenEinlesen falls back to the first remaining source.
    QuellenEinlesen({});
}

void DlgHerunterladen::QuellenHolenGeklickt() {
    // Fetching the public list always means a server connection.
    if (!VerbindungErlaubt(OeffentlicheListe, true)) return;
    const QString vorher = Quelle();
    ZustandSetzen(Zustand::Laden, QuellenWerdenGeladen);
    auto ergebnis = std::make_shared<std::optional<Ergebnis<std::size_t, import::Netzfehler>>>();
    lauf_->Starten(
        [ergebnis, ablage = ablage_](Hintergrund::Stand& stand) {
            stand.prozent = -1;
            *ergebnis = import::SwordquellenAktualisieren(
                ablage, [&stand](auto, auto) { return !stand.abbrechen; });
        },
        [this, ergebnis, vorher](const Hintergrund::Stand&) {
            const auto& ausgang = **ergebnis;
            if (!ausgang) {
                Fehlgeschlagen(ausgang.Fehlschlag());
                return;
            }
            // The previous source stays selected if it still exists, and its catalogue is loaded
            // again.
            QuellenEinlesen(vorher);
            // QuellenEinlesen may already have started a catalogue load; the count is shown only
            // if it left the dialog Bereit.
            if (zustand_ == Zustand::Bereit) BezStand->setText(QuellenGeholt.arg(ausgang.Wert()));
        });
}

// Every change of zustand_ goes through here, so the widgets, the progress bar and the buttons
// always match the state.
void DlgHerunterladen::ZustandSetzen(Zustand zustand, const QString& stand) {
    zustand_ = zustand;
    const bool laeuft = zustand != Zustand::Bereit;
    // While a module comes, nothing of the order may change; a catalogue that loads gives way
    // to another source.
    for (QWidget* w : std::initializer_list<QWidget*>{BefQuelleEntfernen, BefQuellenHolen,
                                                      TextQuellname, TextQuelladresse, BefOrdner,
                                                      BefQuelleHinzufuegen, ListAngebot})
        w->setEnabled(zustand == Zustand::Bereit);
    // During Laden the source list stays usable, because QuelleGewaehlt gives up the running load
    // when another source is chosen.
    ComboQuelle->setEnabled(zustand != Zustand::Installieren);
    // This overrides the value set in the loop above, because removing a source also needs at
    // least one source in the list.
    BefQuelleEntfernen->setEnabled(!laeuft && ComboQuelle->count() > 0);
    ProgressLaden->setVisible(laeuft);
    if (laeuft) {
        // Each task starts with the busy indicator until lauf_ reports a percentage.
        ProgressLaden->setRange(0, 0);
        ProgressLaden->setValue(0);
    }
    BefAbbrechen->setEnabled(laeuft);
    BezStand->setText(stand);
    // Called last, so the button states are computed from the new zustand_.
    ModulGewaehlt();
}

} // namespace verskontor::ui
