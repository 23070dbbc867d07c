/*
 * Imports a Bible text into a data file, from an installed SWORD module picked in the list or from
 * files or a folder chosen on disk. Choosing a source runs `QuelleLesen`, which reads the whole
 * source in the `Hintergrund` worker into a proposal and fills the fields in group 2. The user
 * checks the Kürzel, name and range, and "Importieren" runs the import in the same worker, writes
 * the file on the GUI thread and switches to the report page. `format_`, `quellen_` and
 * `gefundeneBuecher_` carry what the read found over to the import. `zustand_` (Waehlen, Lesen,
 * Vorschlag, Importieren, Bericht) is changed only through `ZustandSetzen`, which derives every
 * button, page and enabled flag from it.
 */
#include "dlgimport.h"

#include "hintergrund.h"
#include "plattform.h"
#include "qttext.h"

#include "datendatei.h"
#include "importauftrag.h"
#include "importziel.h"
#include "kanon.h"
#include "sword.h"
#include "vorschlag.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace verskontor::ui {

namespace {

// The dialog's German texts.
const QString TitelImport = QStringLiteral("Bibeltext importieren");
const QString ModuleDa =
    QStringLiteral("Installierte SWORD-Module (von Bibelprogrammen in ~/.sword oder "
                   "/usr/share/sword abgelegt):");
const QString KeineModule =
    QStringLiteral("Es sind keine SWORD-Bibelmodule installiert. Bibelprogramme unter Linux "
                   "legen sie in ~/.sword oder /usr/share/sword ab.");
const QString OderDatei =
    QStringLiteral("Oder eine Datei oder einen Ordner (Zefania-XML, OSIS-XML, USFM):");
const QString TitelDateiWaehlen = QStringLiteral("Bibeltext-Datei wählen");
const QString TitelOrdnerWaehlen = QStringLiteral("Ordner mit Bibeltext-Dateien wählen");
const QString DateiFilter =
    QStringLiteral("Bibeltexte (*.xml *.osis *.usfm *.sfm *.txt);;Alle Dateien (*)");
const QString InfoHinweis =
    QStringLiteral("Eine Zeile je Absatz; die ersten drei stehen auch auf der Übersichtsseite.");
// Completed with the format (and module) and the number of books.
const QString Erkannt = QStringLiteral("Erkannt: %1, %2 Bücher");
const QString ErkanntEinBuch = QStringLiteral("Erkannt: %1, %2 Buch");
const QString WirdGelesen = QStringLiteral("Die Quelle wird gelesen …");
const QString WirdImportiert = QStringLiteral("Der Bibeltext wird importiert …");
const QString WirdAbgebrochen = QStringLiteral("Wird abgebrochen …");
const QString LesenAbgebrochen = QStringLiteral("Das Lesen der Quelle wurde abgebrochen.");
const QString ImportAbgebrochen =
    QStringLiteral("Der Import wurde abgebrochen; es wurde nichts geschrieben.");
const QString QuelleUnlesbar = QStringLiteral("Die Quelle kann nicht gelesen werden:\r\n\r\n");
const QString ImportFehlgeschlagen =
    QStringLiteral("Der Bibeltext konnte nicht importiert werden; es wurde nichts "
                   "geschrieben.\r\n\r\n");
// Completed with the Kürzel, the list name and what replacing means.
const QString SchonInstalliert =
    QStringLiteral("Eine Übersetzung mit dem Kürzel „%1“ ist schon installiert:\r\n%2\r\n\r\n");
const QString EigeneErsetzen = QStringLiteral("Soll sie durch den Import ersetzt werden?");
const QString MitgelieferteVerdecken =
    QStringLiteral("Soll der Import an ihre Stelle treten? Die mitgelieferte Datei bleibt "
                   "erhalten; in der Liste steht dann die importierte Übersetzung.");
const QString DateiSchonDa = QStringLiteral("Die Datei %1 gibt es schon.\r\n\r\nSoll sie durch "
                                            "den Import ersetzt werden?");
const QString KuerzelDatei = QStringLiteral("Datei: %1");
const QString SpracheTipp =
    QStringLiteral("Sprachkürzel des Bibeltextes (etwa he, ar, de, grc); die Seiten nennen es, "
                   "und Hebräisch, Arabisch und andere Schriften von rechts nach links laufen "
                   "auf ihnen von rechts nach links");
const QString ImportGanz = QStringLiteral("„Importieren“ legt eine Datendatei mit allen %1 Büchern an.");
const QString ImportTeilweise =
    QStringLiteral("„Importieren“ legt eine Datendatei mit %1 von %2 Büchern an; die Kapitel der "
                   "fehlenden sind darin als fehlend vermerkt, ihre Seiten sagen das.");
const QString KuerzelInstalliert =
    QStringLiteral("Schon installiert: %1 – wird nach Rückfrage ersetzt");
const QString ImportiertText =
    QStringLiteral("„%1“ wurde importiert und ist in der Liste der Bibelübersetzungen "
                   "markiert.\nDatei: %2\n\n");

// Gives the name of a format as the status line and the module description show it. An enum value
// outside the four cases yields an empty text.
QString FormatText(import::Quellformat format) {
    switch (format) {
    case import::Quellformat::Usfm:
        return QStringLiteral("USFM");
    case import::Quellformat::Osis:
        return QStringLiteral("OSIS-XML");
    case import::Quellformat::Zefania:
        return QStringLiteral("Zefania-XML");
    case import::Quellformat::Sword:
        return QStringLiteral("SWORD-Modul");
    }
    return {};
}

// A hint beside a field: grey, or red where it says what is wrong.
void HinweisSetzen(QLabel* label, const QString& text, bool fehler) {
    label->setText(text);
    // The non-error colour is a palette role, not a fixed grey, so it follows the style's light or
    // dark palette.
    label->setStyleSheet(fehler ? QStringLiteral("color: #b00020;")
                                : QStringLiteral("color: palette(dark);"));
}

// Column 0 holds the module name that `ModulWaehlen` searches and `ModulGewaehlt` reads back. The
// other columns are written by their numbers.
constexpr int SpalteModul = 0;

} // namespace

// Builds both pages before any `connect`, because the connections use widgets that
// `QuelleAufbauen` and `AngabenAufbauen` create. Page 0 of `seiten_` is the selection and page 1
// is the report. The status row and the buttons below are shared by both pages.
DlgImport::DlgImport(Plattform& plattform, const Ordner& ordner,
                     const std::vector<Katalogeintrag>& katalog, QWidget* eltern)
    : QDialog(eltern), plattform_(plattform), ordner_(ordner), katalog_(katalog) {
    setObjectName(QStringLiteral("DlgImport"));
    setWindowTitle(TitelImport);
    setModal(true);

    auto* auswahl = new QWidget(this);
    auto* auswahlLayout = new QVBoxLayout(auswahl);
    auswahlLayout->setContentsMargins(0, 0, 0, 0);
    // Stretch 3 against 2: of the extra height, the source group gets three fifths and the details
    // group two fifths.
    auswahlLayout->addWidget(QuelleAufbauen(), 3);
    auswahlLayout->addWidget(AngabenAufbauen(), 2);
    seiten_ = new QStackedWidget(this);
    seiten_->addWidget(auswahl);
    seiten_->addWidget(BerichtAufbauen());

    ProgressImport = new QProgressBar(this);
    ProgressImport->setObjectName(QStringLiteral("ProgressImport"));
    ProgressImport->setRange(0, 100);
    // Keeping its size while hidden stops the status row from jumping when the bar appears in
    // Lesen or Importieren.
    auto platz = ProgressImport->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    ProgressImport->setSizePolicy(platz);
    BezStand = new QLabel(this);
    BezStand->setObjectName(QStringLiteral("BezStand"));
    BezStand->setTextFormat(Qt::PlainText);
    BefImportieren = Knopf(QStringLiteral("Importieren"), QStringLiteral("BefImportieren"),
                           QStringLiteral("Den Bibeltext mit diesen Angaben importieren"));
    BefAbbrechen =
        Knopf(QStringLiteral("Abbrechen"), QStringLiteral("BefAbbrechen"),
              QStringLiteral("Das Lesen oder den Import abbrechen, sonst den Dialog schließen"));
    BefSchliessen = Knopf(QStringLiteral("Schließen"), QStringLiteral("BefSchliessen"), {});
    BefKopieren = Knopf(QStringLiteral("Bericht kopieren"), QStringLiteral("BefKopieren"),
                        QStringLiteral("Kopiert den Bericht in die Zwischenablage"));

    auto* standzeile = new QHBoxLayout;
    standzeile->addWidget(BezStand, 1);
    standzeile->addWidget(ProgressImport, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BefKopieren);
    knoepfe->addStretch();
    knoepfe->addWidget(BefImportieren);
    knoepfe->addWidget(BefAbbrechen);
    knoepfe->addWidget(BefSchliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(seiten_, 1);
    layout->addLayout(standzeile);
    layout->addLayout(knoepfe);

    // The worker is a child of the dialog. The destructor, `reject` and every new run call
    // `Aufgeben` on it before anything else.
    lauf_ = new Hintergrund(this);
    // The worker's progress goes straight to the bar, whose range 0–100 matches the percentages
    // that `QuelleLesen` and the import report.
    connect(lauf_, &Hintergrund::Fortschritt, ProgressImport, &QProgressBar::setValue);
    connect(ListModule, &QTreeWidget::itemSelectionChanged, this, &DlgImport::ModulGewaehlt);
    connect(BefDatei, &QPushButton::clicked, this, [this] {
        // The chooser may return several files; an empty list (cancelled) leaves everything as it
        // was in `DateienGewaehlt`.
        DateienGewaehlt(plattform_.DateienWaehlen(this, TitelDateiWaehlen, DateiFilter));
    });
    connect(BefOrdner, &QPushButton::clicked, this, [this] {
        const QString gewaehlt = plattform_.OrdnerWaehlen(this, TitelOrdnerWaehlen);
        // A cancelled folder chooser gives an empty string, which becomes an empty list so that
        // `DateienGewaehlt` returns at once.
        DateienGewaehlt(gewaehlt.isEmpty() ? QStringList() : QStringList{gewaehlt});
    });
    connect(TextKuerzel, &QLineEdit::textChanged, this, &DlgImport::KuerzelGeaendert);
    // Switching the range redraws only the book summary; the source is not read again.
    connect(OptionNurNt, &QRadioButton::toggled, this, &DlgImport::BuecherZeigen);
    connect(BefImportieren, &QPushButton::clicked, this, &DlgImport::ImportierenGeklickt);
    connect(BefAbbrechen, &QPushButton::clicked, this, &DlgImport::AbbrechenGeklickt);
    // "Schließen" is visible only on the report page, after a successful import.
    connect(BefSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(BefKopieren, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(TextBericht->toPlainText()); });

    // The list is filled first, so `ZustandSetzen` then sees it complete. The starting state
    // Waehlen keeps group 2 and "Importieren" disabled.
    ModuleEinlesen();
    ZustandSetzen(Zustand::Waehlen);

    // Room for the list and the information text, but never beyond the screen: usable at
    // 1366 × 768.
    QSize groesse = sizeHint().expandedTo(QSize(880, 640));
    // Bounded by the screen's usable area minus a 40 × 60 margin. For example, with 1366 × 728
    // available the bound is 1326 × 668, so the 880 × 640 floor still fits.
    if (auto* bildschirm = eltern ? eltern->screen() : screen())
        groesse = groesse.boundedTo(bildschirm->availableGeometry().size() - QSize(40, 60));
    resize(groesse);
}

// Every button is a child of the dialog, so Qt deletes it with the dialog.
QPushButton* DlgImport::Knopf(const QString& text, const QString& name, const QString& tipp) {
    auto* knopf = new QPushButton(text, this);
    knopf->setObjectName(name);
    knopf->setToolTip(tipp);
    // Enter means "Importieren" only where that is the default button.
    knopf->setAutoDefault(false);
    return knopf;
}

// Group 1 holds the module list, the file field and its two choosers, and `BezQuelle`, which
// `QuelleMelden` fills with the detected source or the reason it failed.
QGroupBox* DlgImport::QuelleAufbauen() {
    BezModule = new QLabel(this);
    BezModule->setWordWrap(true);
    ListModule = new QTreeWidget(this);
    ListModule->setObjectName(QStringLiteral("ListModule"));
    ListModule->setRootIsDecorated(false);
    ListModule->setHeaderLabels({QStringLiteral("Modul"), QStringLiteral("Beschreibung"),
                                 QStringLiteral("Sprache"), QStringLiteral("Versifikation"),
                                 QStringLiteral("Lizenz")});
    ListModule->header()->setStretchLastSection(false);
    // Only the description column stretches. `ModuleEinlesen` sizes the name, language and
    // versification columns to their contents.
    ListModule->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // At least six text lines of list, whatever the font.
    ListModule->setMinimumHeight(ListModule->fontMetrics().height() * 6);
    TextQuelle = new QLineEdit(this);
    TextQuelle->setObjectName(QStringLiteral("TextQuelle"));
    // Filled only by the choosers, so the field always shows the paths that `quellen_` was built
    // from.
    TextQuelle->setReadOnly(true);
    TextQuelle->setPlaceholderText(QStringLiteral("keine Datei gewählt"));
    BefDatei =
        Knopf(QStringLiteral("Datei wählen ..."), QStringLiteral("BefDatei"),
              QStringLiteral("Eine oder mehrere Dateien wählen: Zefania-XML, OSIS-XML oder USFM"));
    BefOrdner = Knopf(QStringLiteral("Ordner wählen ..."), QStringLiteral("BefOrdner"),
                      QStringLiteral("Einen Ordner wählen, etwa mit einer USFM-Datei je Buch"));
    BezQuelle = new QLabel(this);
    BezQuelle->setObjectName(QStringLiteral("BezQuelle"));
    BezQuelle->setWordWrap(true);
    BezQuelle->setTextFormat(Qt::PlainText);
    // Selectable so that an error reason can be copied.
    BezQuelle->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* quelle = new QGroupBox(QStringLiteral("1. Quelle wählen"), this);
    auto* dateizeile = new QHBoxLayout;
    dateizeile->addWidget(TextQuelle, 1);
    dateizeile->addWidget(BefDatei);
    dateizeile->addWidget(BefOrdner);
    auto* layout = new QVBoxLayout(quelle);
    layout->addWidget(BezModule);
    layout->addWidget(ListModule, 1);
    layout->addWidget(new QLabel(OderDatei, this));
    layout->addLayout(dateizeile);
    layout->addWidget(BezQuelle);
    return quelle;
}

// Group 2 holds the proposal's fields. `angaben_` is kept because `ZustandSetzen` enables the
// whole group only in state Vorschlag.
QGroupBox* DlgImport::AngabenAufbauen() {
    auto zeile = [this](const char* name, const QString& tipp) {
        auto* feld = new QLineEdit(this);
        feld->setObjectName(QString::fromLatin1(name));
        feld->setToolTip(tipp);
        return feld;
    };
    TextKuerzel = zeile("TextKuerzel", QStringLiteral("Benennt den Ordner der Vezevaza-Dirir und "
                                                      "die Datendatei; steht groß in den "
                                                      "Seitentiteln"));
    // About fourteen widths of "M", enough for a Kürzel without stretching over the row.
    TextKuerzel->setMaximumWidth(TextKuerzel->fontMetrics().horizontalAdvance(QLatin1Char('M')) *
                                 14);
    BezKuerzel = new QLabel(this);
    BezKuerzel->setObjectName(QStringLiteral("BezKuerzel"));
    BezKuerzel->setTextFormat(Qt::PlainText);
    BezKuerzel->setWordWrap(true);
    TextName =
        zeile("TextName", QStringLiteral("Steht fett im Informationsteil der Übersichtsseite"));
    TextListenname = zeile("TextListenname", QStringLiteral("So erscheint die Übersetzung in der "
                                                            "Liste „Wählen Sie die "
                                                            "Bibelübersetzung:“"));
    TextInfo = new QPlainTextEdit(this);
    TextInfo->setObjectName(QStringLiteral("TextInfo"));
    TextInfo->setToolTip(QStringLiteral("Angaben zur Übersetzung: Herkunft, Rechte, Lizenz"));
    TextInfo->setMinimumHeight(TextInfo->fontMetrics().lineSpacing() * 4);
    auto* infoHinweis = new QLabel(this);
    HinweisSetzen(infoHinweis, InfoHinweis, false);
    TextSprache = zeile("TextSprache", SpracheTipp);
    // The language field takes the same width as the Kürzel field.
    TextSprache->setMaximumWidth(TextKuerzel->maximumWidth());
    BezBuecher = new QLabel(this);
    BezBuecher->setObjectName(QStringLiteral("BezBuecher"));
    BezBuecher->setTextFormat(Qt::PlainText);
    BezBuecher->setWordWrap(true);
    OptionGanzeBibel = new QRadioButton(QStringLiteral("ganze Bibel"), this);
    OptionGanzeBibel->setObjectName(QStringLiteral("OptionGanzeBibel"));
    // The whole Bible is the default; a proposal for a New Testament source switches to
    // `OptionNurNt`.
    OptionGanzeBibel->setChecked(true);
    OptionNurNt = new QRadioButton(QStringLiteral("nur Neues Testament"), this);
    OptionNurNt->setObjectName(QStringLiteral("OptionNurNt"));

    angaben_ = new QGroupBox(QStringLiteral("2. Angaben prüfen"), this);
    auto* kuerzelzeile = new QHBoxLayout;
    kuerzelzeile->addWidget(TextKuerzel);
    kuerzelzeile->addWidget(BezKuerzel, 1);
    auto* infospalte = new QVBoxLayout;
    infospalte->addWidget(TextInfo, 1);
    infospalte->addWidget(infoHinweis);
    auto* umfang = new QHBoxLayout;
    umfang->addWidget(OptionGanzeBibel);
    umfang->addWidget(OptionNurNt);
    umfang->addStretch();
    auto* formular = new QFormLayout(angaben_);
    formular->addRow(QStringLiteral("Kürzel:"), kuerzelzeile);
    formular->addRow(QStringLiteral("Name:"), TextName);
    formular->addRow(QStringLiteral("Listenname:"), TextListenname);
    formular->addRow(QStringLiteral("Informationen:"), infospalte);
    formular->addRow(QStringLiteral("Sprache:"), TextSprache);
    auto* umfangspalte = new QVBoxLayout;
    umfangspalte->addLayout(umfang);
    umfangspalte->addWidget(BezBuecher);
    formular->addRow(QStringLiteral("Umfang:"), umfangspalte);
    return angaben_;
}

// Page 1 of `seiten_`: the read-only report, which "Bericht kopieren" puts on the clipboard.
QWidget* DlgImport::BerichtAufbauen() {
    TextBericht = new QPlainTextEdit(this);
    TextBericht->setObjectName(QStringLiteral("TextBericht"));
    TextBericht->setReadOnly(true);
    TextBericht->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* bericht = new QWidget(this);
    auto* layout = new QVBoxLayout(bericht);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Bericht des Imports:"), this));
    layout->addWidget(TextBericht, 1);
    return bericht;
}

DlgImport::~DlgImport() {
    // The finishing callbacks capture `this` and write to the widgets, so the worker is given up
    // before the dialog goes.
    lauf_->Aufgeben();
}

// Runs once, from the constructor. Modules that cannot be imported are listed too, greyed and with
// their reason, so the user sees why a module is missing from the choice.
void DlgImport::ModuleEinlesen() {
    const auto module = import::SwordBibelmodule();
    BezModule->setText(module.empty() ? KeineModule : ModuleDa);
    // Without its SWORD reader the tool says why instead of "none installed".
    if (auto fehler = import::SwordPruefen()) BezModule->setText(Utf8Text(fehler->grund));
    for (const auto& modul : module) {
        auto* zeile = new QTreeWidgetItem(ListModule);
        zeile->setText(SpalteModul, Utf8Text(modul.name));
        zeile->setText(1, Utf8Text(modul.beschreibung));
        zeile->setText(2, Utf8Text(import::SpracheAlsWort(modul.sprache)));
        zeile->setText(3, Utf8Text(modul.versifikation));
        zeile->setText(4, Utf8Text(modul.lizenz));
        if (auto grund = import::NichtImportierbar(modul)) {
            // Shown with its reason, but not to be chosen.
            zeile->setText(1, zeile->text(1) + QStringLiteral(" (") + Utf8Text(*grund) +
                                  QLatin1Char(')'));
            // Clearing both flags greys the row and makes it unselectable. `ModulWaehlen` checks
            // the same flag, so such a row cannot be chosen from code either.
            zeile->setFlags(zeile->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            for (int spalte = 0; spalte < ListModule->columnCount(); ++spalte)
                zeile->setToolTip(spalte, Utf8Text(*grund));
        } else {
            // The description comes from the module: a tool tip would read it as markup.
            zeile->setToolTip(1, QStringLiteral("<qt>%1</qt>").arg(zeile->text(1).toHtmlEscaped()));
        }
    }
    // Column 1 stretches and column 4 keeps its default width.
    for (int spalte : {0, 2, 3}) ListModule->resizeColumnToContents(spalte);
}

// Selects a module by its exact name, for callers outside the dialog. It returns false when the
// module is not listed or is greyed. Making the row current selects it in the list's
// single-selection mode, so `ModulGewaehlt` then starts reading it.
bool DlgImport::ModulWaehlen(const QString& name) {
    const auto treffer = ListModule->findItems(name, Qt::MatchExactly, SpalteModul);
    if (treffer.isEmpty() || !(treffer.front()->flags() & Qt::ItemIsSelectable)) return false;
    ListModule->setCurrentItem(treffer.front());
    ListModule->scrollToItem(treffer.front());
    return true;
}

void DlgImport::ModulGewaehlt() {
    const auto gewaehlt = ListModule->selectedItems();
    // An empty selection means no module is chosen; the current source stays as it is.
    if (gewaehlt.isEmpty()) return;
    // The module now is the source, so the file field no longer names files.
    TextQuelle->clear();
    const QString name = gewaehlt.front()->text(SpalteModul);
    // The description becomes, for example, "SWORD-Modul " followed by the name, and later
    // "Erkannt: SWORD-Modul …, 66 Bücher".
    QuelleLesen(import::Quellformat::Sword, {name.toStdString()},
                FormatText(import::Quellformat::Sword) + QLatin1Char(' ') + name);
}

// Handles the paths from either chooser. Recognition runs here on the GUI thread; only the full
// read goes to the worker.
void DlgImport::DateienGewaehlt(const QStringList& pfade) {
    if (pfade.isEmpty()) return;
    std::vector<std::string> quellen;
    for (const auto& pfad : pfade) quellen.push_back(pfad.toStdString());
    {
        // Blocked so that clearing the module selection does not emit `itemSelectionChanged` while
        // files become the source.
        const QSignalBlocker still(ListModule);
        ListModule->clearSelection();
    }
    TextQuelle->setText(pfade.join(QStringLiteral("; ")));
    const auto format = import::QuellenErkennen(quellen);
    // Unrecognised: a read still running for an earlier source is given up, and the format, the
    // sources and the proposal fields are emptied. The reason is shown in red under the field,
    // with no message box.
    if (!format) {
        lauf_->Aufgeben();
        format_.reset();
        quellen_.clear();
        VorschlagLeeren();
        ZustandSetzen(Zustand::Waehlen);
        QuelleMelden(Utf8Text(format.Grund()), true);
        return;
    }
    QuelleLesen(format.Wert(), std::move(quellen), FormatText(format.Wert()));
}

// Reads the whole source for its proposals: what the dialog then shows is what the import
// will find.
void DlgImport::QuelleLesen(import::Quellformat format, std::vector<std::string> quellen,
                            const QString& beschreibung) {
    // Any earlier read is given up before `format_` and `quellen_` are replaced, so its result
    // cannot fill the fields for the new source.
    lauf_->Aufgeben();
    format_ = format;
    quellen_ = quellen;
    ZustandSetzen(Zustand::Lesen);
    QuelleMelden(beschreibung, false);

    // The worker writes the result and the finishing callback reads it. Both lambdas hold a copy
    // of the `shared_ptr`, so the slot lives until both have run.
    auto gelesen = std::make_shared<std::optional<Ergebnis<import::Importvorschlag>>>();
    lauf_->Starten(
        [gelesen, format, quellen](Hintergrund::Stand& stand) {
            *gelesen = import::Vorschlagen(
                format, quellen, [&stand](std::size_t erledigt, std::size_t gesamt) {
                    // Percentage of the units done: 3 of 8 gives 300 / 8 = 37. Multiplying first
                    // keeps the precision, and a total of 0 reports 0 instead of dividing by zero.
                    // The value `Melden` returns is handed back to `Vorschlagen`.
                    return stand.Melden(gesamt == 0 ? 0
                                                    : static_cast<int>(erledigt * 100 / gesamt));
                });
        },
        [this, gelesen, beschreibung](const Hintergrund::Stand& stand) {
            const auto& vorschlag = **gelesen;
            // Failure and cancellation both clear the proposal and go back to Waehlen. Only a
            // failure shows its reason in red and in a message box; a cancellation gets a neutral
            // note.
            if (!vorschlag || stand.abbrechen) {
                format_.reset();
                VorschlagLeeren();
                ZustandSetzen(Zustand::Waehlen);
                if (stand.abbrechen) {
                    QuelleMelden(LesenAbgebrochen, false);
                    return;
                }
                QuelleMelden(Utf8Text(vorschlag.Grund()), true);
                plattform_.Meldung(this, Symbol::Fehler, TitelImport,
                                   QuelleUnlesbar + Utf8Text(vorschlag.Grund()));
                return;
            }
            const auto& v = vorschlag.Wert();
            // One book takes the singular, e.g. "Erkannt: USFM, 1 Buch"; otherwise "Erkannt: USFM,
            // 27 Bücher".
            QuelleMelden(
                (v.buecher == 1 ? ErkanntEinBuch : Erkannt).arg(beschreibung).arg(v.buecher),
                false);
            // The source's own Kürzel where it is free, else one beside it.
            TextKuerzel->setText(Utf8Text(import::FreiesKuerzel(ordner_, katalog_, v.kuerzel)));
            TextName->setText(Utf8Text(v.name));
            TextListenname->setText(Utf8Text(v.listenname));
            TextInfo->setPlainText(Utf8Text(import::InfoAlsZeilen(v.info)));
            TextSprache->setText(Utf8Text(v.sprache));
            // Kept for `BuecherZeigen`, which recomputes the summary whenever the range option is
            // toggled.
            gefundeneBuecher_ = v.gefundeneBuecher;
            (v.nurNeuesTestament ? OptionNurNt : OptionGanzeBibel)->setChecked(true);
            // Called explicitly because `setChecked` emits `toggled` only when the option actually
            // changes.
            BuecherZeigen();
            ZustandSetzen(Zustand::Vorschlag);
        });
}

// Checks the Kürzel as it is typed: first its form, then whether it is taken, then which file it
// would write. The first two give a red reason; the last gives a grey note naming the translation
// that would be replaced, or the new file's name.
void DlgImport::KuerzelGeaendert() {
    const std::string kuerzel = TextKuerzel->text().trimmed().toStdString();
    if (auto grund = import::KuerzelPruefen(kuerzel)) {
        HinweisSetzen(BezKuerzel, Utf8Text(*grund), true);
    } else if (auto vergeben = import::KuerzelVergeben(ordner_, katalog_, kuerzel)) {
        HinweisSetzen(BezKuerzel, Utf8Text(*vergeben), true);
    } else {
        const auto ziel = import::ImportzielBestimmen(ordner_, katalog_, kuerzel);
        if (ziel.vorhanden)
            HinweisSetzen(BezKuerzel,
                          KuerzelInstalliert.arg(
                              Utf8Text(KopftextUtf8(*ziel.vorhanden, ziel.vorhanden->Listenname))),
                          false);
        else
            HinweisSetzen(BezKuerzel, KuerzelDatei.arg(Pfadtext(ziel.datei.filename())), false);
    }
    ImportKnopfSetzen();
}

void DlgImport::ImportierenGeklickt() {
    // Repeats the checks behind the button's enabled flag, so the slot does nothing outside a
    // valid proposal whatever triggers it.
    if (zustand_ != Zustand::Vorschlag || !format_) return;
    const std::string kuerzel = TextKuerzel->text().trimmed().toStdString();
    if (import::KuerzelPruefen(kuerzel) || import::KuerzelVergeben(ordner_, katalog_, kuerzel))
        return;
    const auto ziel = import::ImportzielBestimmen(ordner_, katalog_, kuerzel);
    // Something would be replaced. A catalogued translation in the user's own folder is replaced;
    // one from elsewhere is covered in the list and its file is kept. An uncatalogued file with
    // the same name gets the plain "file exists" question.
    if (ziel.ErsetztEtwas()) {
        QString frage;
        if (ziel.vorhanden) {
            frage =
                SchonInstalliert.arg(
                    Utf8Text(kuerzel),
                    Utf8Text(KopftextUtf8(*ziel.vorhanden, ziel.vorhanden->Listenname))) +
                (ziel.vorhanden->Dateiordner == ordner_.EigeneBibelnPfad ? EigeneErsetzen
                                                                         : MitgelieferteVerdecken);
        } else {
            frage = DateiSchonDa.arg(Pfadtext(ziel.datei));
        }
        if (plattform_.Frage(this, TitelImport, frage) != Antwort::Ja) {
            // "No" puts the cursor back in the Kürzel so that another one can be typed.
            TextKuerzel->setFocus();
            return;
        }
    }

    import::Importauftrag auftrag;
    auftrag.format = *format_;
    auftrag.quellen = quellen_;
    auftrag.kuerzel = kuerzel;
    auftrag.name = TextName->text().trimmed().toStdString();
    auftrag.listenname = TextListenname->text().trimmed().toStdString();
    auftrag.info = import::InfoAusZeilen(TextInfo->toPlainText().toStdString());
    auftrag.nurNeuesTestament = OptionNurNt->isChecked();
    auftrag.sprache = TextSprache->text().trimmed().toStdString();
    // Only the file name goes into the order; the full path stays with the finishing callback,
    // which writes the file.
    auftrag.dateiname = ziel.datei.filename().string();

    ZustandSetzen(Zustand::Importieren);
    auto ergebnis = std::make_shared<std::optional<Ergebnis<import::Import>>>();
    lauf_->Starten(
        [ergebnis, auftrag](Hintergrund::Stand& stand) {
            *ergebnis = import::Importieren(
                auftrag, [&stand](int prozent) { return stand.Melden(prozent); });
        },
        [this, ergebnis, datei = ziel.datei](const Hintergrund::Stand& stand) {
            // The checks go in this order so that a cancellation wins over a finished result. The
            // file is written only here, on the GUI thread, after the worker's result is in.
            const auto& ausgang = **ergebnis;
            // Cancelled, even where the worker had just finished: nothing is written.
            if (stand.abbrechen) {
                ZustandSetzen(Zustand::Vorschlag);
                BezStand->setText(ImportAbgebrochen);
                return;
            }
            if (!ausgang) {
                // A failed import goes back to Vorschlag with the fields kept, so it can be tried
                // again.
                ZustandSetzen(Zustand::Vorschlag);
                plattform_.Meldung(this, Symbol::Fehler, TitelImport,
                                   ImportFehlgeschlagen + Utf8Text(ausgang.Grund()));
                return;
            }
            // `DatendateiAblegen` returns a reason only when writing failed.
            if (auto fehler = import::DatendateiAblegen(datei, ausgang.Wert().datei.bytes)) {
                ZustandSetzen(Zustand::Vorschlag);
                plattform_.Meldung(this, Symbol::Fehler, TitelImport,
                                   ImportFehlgeschlagen + Utf8Text(fehler->grund));
                return;
            }
            const auto& kopf = ausgang.Wert().datei.kopf;
            TextBericht->setPlainText(
                ImportiertText.arg(Utf8Text(KopftextUtf8(kopf, kopf.Listenname)), Pfadtext(datei)) +
                Utf8Text(ausgang.Wert().berichtText));
            // The report page replaces the selection. `Importiert` is sent with the written path
            // while the dialog stays open until "Schließen".
            ZustandSetzen(Zustand::Bericht);
            emit this->Importiert(Pfadtext(datei));
        });
}

void DlgImport::AbbrechenGeklickt() {
    // While a worker runs, this only asks it to stop and disables itself. The finishing callback's
    // `ZustandSetzen` enables it again. In any other state the button closes the dialog.
    if (zustand_ == Zustand::Lesen || zustand_ == Zustand::Importieren) {
        lauf_->Abbrechen();
        BezStand->setText(WirdAbgebrochen);
        BefAbbrechen->setEnabled(false);
        return;
    }
    QDialog::reject();
}

void DlgImport::reject() {
    // Closing while a worker runs stops it first: nothing is written after the dialog.
    lauf_->Aufgeben();
    QDialog::reject();
}

// A normal message gets the default text colour rather than the grey of a hint, and an error stays
// red.
void DlgImport::QuelleMelden(const QString& text, bool fehler) {
    HinweisSetzen(BezQuelle, text, fehler);
    if (!fehler) BezQuelle->setStyleSheet(QString());
}

// The only place that sets `zustand_`. Page 1 is shown only in Bericht. The source controls stay
// usable except in Importieren, and group 2 is enabled only in Vorschlag.
void DlgImport::ZustandSetzen(Zustand zustand) {
    zustand_ = zustand;
    const bool laeuft = zustand == Zustand::Lesen || zustand == Zustand::Importieren;
    const bool bericht = zustand == Zustand::Bericht;
    seiten_->setCurrentIndex(bericht ? 1 : 0);
    // While the import runs nothing of its order may change; while the source is read for
    // its proposals another one may be chosen.
    for (QWidget* w : {static_cast<QWidget*>(ListModule), static_cast<QWidget*>(BefDatei),
                       static_cast<QWidget*>(BefOrdner)})
        w->setEnabled(zustand != Zustand::Importieren);
    angaben_->setEnabled(zustand == Zustand::Vorschlag);
    ImportKnopfSetzen();
    BefImportieren->setVisible(!bericht);
    BefAbbrechen->setVisible(!bericht);
    // Enabled on every change, undoing the disabling done by `AbbrechenGeklickt` once the
    // cancelled run has ended.
    BefAbbrechen->setEnabled(true);
    BefSchliessen->setVisible(bericht);
    BefKopieren->setVisible(bericht);
    BefSchliessen->setDefault(bericht);
    ProgressImport->setVisible(laeuft);
    // Each run starts its bar at 0, not where the previous run stopped.
    if (laeuft) ProgressImport->setValue(0);
    BezStand->setText(zustand == Zustand::Lesen         ? WirdGelesen
                      : zustand == Zustand::Importieren ? WirdImportiert
                                                        : QString());
}

// "Importieren" only with a proposal whose Kürzel passes the check.
// Nothing of an earlier source stays in the fields once another could not be read.
void DlgImport::VorschlagLeeren() {
    // Clearing the Kürzel fires `KuerzelGeaendert`, which updates its hint and the button.
    for (auto* feld : {TextKuerzel, TextName, TextListenname, TextSprache}) feld->clear();
    TextInfo->clear();
    gefundeneBuecher_.clear();
    BuecherZeigen();
}

// Describes the books found and how many of the chosen range the import will hold. No books found
// means no proposal, and the label is emptied.
void DlgImport::BuecherZeigen() {
    if (gefundeneBuecher_.empty()) {
        BezBuecher->clear();
        return;
    }
    const bool nurNt = OptionNurNt->isChecked();
    const auto fehlend = import::FehlendeBuecher(gefundeneBuecher_, nurNt);
    // The New Testament range counts both ends, hence +1. With N books in range and two missing,
    // the text reads "mit N−2 von N Büchern".
    const int imUmfang = nurNt ? kanon::AnzahlBuecher - kanon::ErstesNtBuch + 1 : kanon::AnzahlBuecher;
    const int gefunden = imUmfang - static_cast<int>(fehlend.size());
    BezBuecher->setText(
        Utf8Text(import::BuecherUebersicht(gefundeneBuecher_, nurNt)) + QLatin1Char('\n') +
        (fehlend.empty() ? ImportGanz.arg(imUmfang) : ImportTeilweise.arg(gefunden).arg(imUmfang)));
}

// Applies the same checks as `ImportierenGeklickt` and is called from `KuerzelGeaendert` and
// `ZustandSetzen`. Default only when ready, so Enter starts the import only then.
void DlgImport::ImportKnopfSetzen() {
    const std::string kuerzel = TextKuerzel->text().trimmed().toStdString();
    const bool bereit = zustand_ == Zustand::Vorschlag && !import::KuerzelPruefen(kuerzel) &&
                        !import::KuerzelVergeben(ordner_, katalog_, kuerzel);
    BefImportieren->setEnabled(bereit);
    BefImportieren->setDefault(bereit);
}

} // namespace verskontor::ui
