#include "hauptfenster.h"

#include "entfernen.h"
#include "lizenz.h"

#include "cp1252.h"
#include "dateien.h"
#include "dlgherunterladen.h"
#include "dlgveroeffentlichen.h"
#include "dlgimport.h"
#include "uebersicht.h"
#include "einstellungladen.h"
#include "einstellungsregister.h"
#include "erstellenkarte.h"
#include "erstellung.h"
#include "hilfekarte.h"
#include "kapitelseite.h"
#include "nutzungskarte.h"
#include "plattform.h"
#include "qttext.h"
#include "testkarte.h"
#include "text.h"
#include "zusatzspeicher.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <iostream>

// Start-up milestones for measuring (bench/startzeit.py): off unless switched on with
// QT_LOGGING_RULES="verskontor.start.info=true".
Q_LOGGING_CATEGORY(StartProtokoll, "verskontor.start", QtWarningMsg)

namespace verskontor::ui {

namespace {
// "Entfernen" on the create card.
const QString TitelEntfernen = QStringLiteral("Übersetzung entfernen");
const QString EntfernenTipp =
    QStringLiteral("Die gewählte importierte Übersetzung aus der Liste entfernen");
const QString EntfernenFrage = QStringLiteral(
    "Soll die importierte Übersetzung „%1“ (Kürzel %2) entfernt werden?\r\n\r\nIhre Datendatei "
    "und ihr Suchindex werden gelöscht; die erstellte Website bleibt, wenn Sie es nicht anders "
    "wählen.");
const QString WebsiteAuchLoeschen = QStringLiteral("auch die erstellte Website löschen");
// Before the first site of an imported text whose licence is not known to be free.
const QString LizenzFrage = QStringLiteral(
    "Die Angaben zu „%1“ nennen keine freie Lizenz (gemeinfrei, CC0, CC BY, CC BY-SA …):"
    "\r\n\r\n%2\r\n\r\nDürfen Sie diesen Text im Internet veröffentlichen? Mit „Ja“ wird die "
    "Website erstellt, und diese Frage kommt für diese Übersetzung nicht wieder.");
const QString LizenzGruppe = QStringLiteral("Veroeffentlichen/");

// Where the answer for a translation is kept in the per-user store.
QString LizenzSchluessel(const Katalogeintrag& bibel) {
    return LizenzGruppe + QString::fromLatin1(QUrl::toPercentEncoding(
                              QString::fromStdString(KopftextUtf8(bibel, bibel.Kuerzel))));
}

// A text of a translation's header record, whatever the file's character set.
QString Kopftext(const Bibeltextdaten& bibel, std::string_view kopftext) {
    return Utf8Text(KopftextUtf8(bibel, kopftext));
}

QUrl DateiUrl(const fs::path& pfad) {
    return QUrl::fromLocalFile(Pfadtext(pfad));
}

// The window's German texts.
const QString TitelErstellen = QStringLiteral("Vezevaza-Dirir erstellen");
const QString TitelDirir = QStringLiteral("Vezevaza-Dirir");
const QString KeineDatendatei = QStringLiteral("Es ist keine Bibeltext-Datendatei installiert!");
const QString NichtMarkiert =
    QStringLiteral("Sie müssen erst die gewünschte Bibelübersetzung markieren!");
const QString Ueberschreiben = QStringLiteral("Die schon vorhandenen Daten werden überschrieben!"
                                              "\r\nSoll die Vezevaza-Dirir jetzt neu erstellt "
                                              "werden?");
const QString NeuErstellen = QStringLiteral("Soll die Vezevaza-Dirir jetzt erstellt werden?");
const QString FehltFrameset =
    QStringLiteral("Sie haben die Funktion 'Mein Frameset ggf. nachladen' aktiviert, aber keinen "
                   "Dateinamen eingegeben!");
const QString FehltStartseite =
    QStringLiteral("Sie haben die Funktion 'Hyperlink zu meiner Startseite einrichten' aktiviert, "
                   "aber keinen Dateinamen eingegeben!");
const QString FehltDatenschutz =
    QStringLiteral("Sie haben die Funktion 'Hyperlink zur Datenschutzerklärung' aktiviert, aber "
                   "keinen Dateinamen eingegeben!");
const QString WirklichBeenden = QStringLiteral("Möchten Sie das Programm wirklich beenden?");
const QString TitelEinstellungen = QStringLiteral("Einstellungen speichern");
const QString BeimLetztenEnde = QStringLiteral("Beim letzten Beenden von Verskontor:\r\n\r\n");
// In the per-user store: a failure to save when the last session ended, for the next start.
const QString SchluesselSpeicherfehler = QStringLiteral("Meldungen/NichtGespeichert");
const QString TitelLoeschen = QStringLiteral("Einstellung löschen");
const QString WirklichLoeschen =
    QStringLiteral("Soll die markierte Einstellung wirklich gelöscht werden?");

// The window's size on a screen that has room for it: the preview and the colour lists get
// what the cards need beyond their minimum.
constexpr QSize Entwurfsgroesse(1430, 860);

// The cards scroll only where the window is smaller than their minimum; otherwise they fill
// it, and the window asks for the room they want, as if there were no scroll bars. (A
// scroll area that resizes its widget itself would keep wrapped labels at their preferred
// height and scroll where shrinking would do.)
class Rollbereich final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        if (!widget()) return QScrollArea::sizeHint();
        const int rand = 2 * frameWidth();
        return widget()->sizeHint() + QSize(rand, rand);
    }

protected:
    bool viewportEvent(QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Resize && widget())
            widget()->resize(widget()->minimumSizeHint().expandedTo(viewport()->size()));
        return QScrollArea::viewportEvent(ereignis);
    }
};

Zeitpunkt AlsZeitpunkt(const QDateTime& zeit) {
    const QDate d = zeit.date();
    const QTime t = zeit.time();
    return {d.day(), d.month(), d.year(), t.hour(), t.minute(), t.second()};
}

} // namespace

Bibeltext::Bibeltext(Umgebung umgebung, QWidget* eltern)
    : QWidget(eltern), umgebung_(std::move(umgebung)), plattform_(*umgebung_.plattform) {
    setObjectName(QStringLiteral("Bibeltext"));
    setWindowTitle(QStringLiteral("Verskontor  Version 2.5"));
    // Resizable: the preview and the colour lists take the room a large screen offers, and on
    // a small one the cards scroll rather than lose their buttons below the screen's edge.
    setWindowFlags(Qt::Window);
    KartenAufbauen();
    Verbinden();
}

Bibeltext::~Bibeltext() = default;

void Bibeltext::KartenAufbauen() {
    TabStrip1_ = new QTabBar(this);
    TabStrip1_->setObjectName(QStringLiteral("TabStrip1"));
    for (const char* titel :
         {"Vezevaza-Dirir erstellen", "Vezevaza-Dirir testen", "Nutzungsbedingungen", "Hilfe"})
        TabStrip1_->addTab(QString::fromUtf8(titel));
    TabStrip1_->setExpanding(false);
    // The wheel scrolls what lies under the pointer; over a tab strip it would switch cards.
    RadSperren(TabStrip1_);

    karte1_ = new ErstellenKarte(einstellungen_.Aktuell(), this);
    karten_[1] = karte1_;
    karte2_ = new Testkarte(plattform_, this);
    karten_[2] = karte2_;
    karte4_ = new Nutzungskarte(plattform_, this);
    karten_[3] = karte4_;
    karte5_ = new Hilfekarte(this);
    karten_[4] = karte5_;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(TabStrip1_);
    auto* rollbereich = new Rollbereich(this);
    rollbereich->setObjectName(QStringLiteral("Rollbereich"));
    rollbereich->setFrameShape(QFrame::NoFrame);
    auto* flaeche = new QWidget(rollbereich);
    flaeche->setObjectName(QStringLiteral("Kartenflaeche"));
    auto* stapel = new QGridLayout(flaeche);
    stapel->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 1; i <= 4; ++i) {
        karten_[i]->setParent(flaeche);
        // Every card keeps its room while hidden: the window is as large as the largest.
        auto platz = karten_[i]->sizePolicy();
        platz.setRetainSizeWhenHidden(true);
        karten_[i]->setSizePolicy(platz);
        karten_[i]->hide();
        karten_[i]->setAutoFillBackground(true);
        stapel->addWidget(karten_[i], 0, 0);
    }
    rollbereich->setWidget(flaeche);
    layout->addWidget(rollbereich, 1);
}

void Bibeltext::Verbinden() {
    auto& k = *karte1_;
    connect(TabStrip1_, &QTabBar::currentChanged, this,
            [this](int index) { RegisterEinrichten(index + 1); });
    connect(k.Register, &Einstellungsregister::Geaendert, this, &Bibeltext::EinstellungGeaendert);
    connect(k.Register, &Einstellungsregister::AlleStdGeklickt, this, &Bibeltext::AlleStd);
    connect(k.Command7, &QPushButton::clicked, this, [this] {
        karte1_->WB1->load(DateiUrl(ordner_.EigeneSeitenPfad / "temp.html"));
        karte1_->WB1->reload();
    });
    connect(k.WB1, &QWebEngineView::loadFinished, this, [this](bool gelungen) {
        if (!gelungen || vorschauGezeigt_ || anzahlVorschauen_ == 0) return;
        vorschauGezeigt_ = true;
        qCInfo(StartProtokoll, "Vorschau gezeigt");
    });
    connect(k.List1, &QListWidget::currentRowChanged, this, [this] { List1Geklickt(); });
    // Ctrl+click or Ctrl+Space clears the selection but keeps the current row: the list
    // then acts as one with nothing selected, and a later click on that row chooses again.
    connect(k.List1, &QListWidget::itemSelectionChanged, this, [this] {
        auto* liste = karte1_->List1;
        if (!liste->selectedItems().isEmpty() || liste->currentRow() < 0) return;
        einstellungen_.AuswahlAufheben();
        const QSignalBlocker still(liste);
        liste->setCurrentRow(-1);
    });
    connect(k.BefSpeichern, &QPushButton::clicked, this, &Bibeltext::Speichern);
    connect(k.BefLoeschen, &QPushButton::clicked, this, &Bibeltext::Loeschen);
    connect(k.Command6, &QPushButton::clicked, this, &Bibeltext::Standard);
    connect(k.List2, &QListWidget::currentRowChanged, this, [this] { List2Geklickt(); });
    connect(k.BefImportieren, &QPushButton::clicked, this, [this] { ImportDialogOeffnen(); });
    connect(k.BefEntfernen, &QPushButton::clicked, this, [this] { EntfernenGeklickt(); });
    connect(k.BefHerunterladen, &QPushButton::clicked, this,
            &Bibeltext::HerunterladenDialogOeffnen);
    connect(k.BefErstellen, &QPushButton::clicked, this, &Bibeltext::Erstellen);
    connect(k.BefVeroeffentlichen, &QPushButton::clicked, this,
            &Bibeltext::VeroeffentlichenDialogOeffnen);
    for (std::size_t i = 0; i < Websitezusatzliste.size(); ++i) {
        connect(k.CheckZusatz[i], &QCheckBox::toggled, this,
                [this, i](bool an) { ZusatzGeaendert(Websitezusatzliste[i], an); });
    }
    for (auto* beenden : findChildren<QPushButton*>(QStringLiteral("BefAbbrechen"))) {
        connect(beenden, &QPushButton::clicked, this, [this] {
            if (ProgrammBeendenFragen()) close();
        });
    }
}

bool Bibeltext::Starten() {
    Aktualisierungssperre = true;

    ordner_ = OrdnerEinrichten(umgebung_.programmordner, umgebung_.anwendungsdaten);
    // Recorded for other programs; nothing here reads it back.
    QSettings speicher(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"));
    speicher.setValue(QStringLiteral("Data/DataPath"), Pfadtext(ordner_.Programmpfad / ""));
    speicher.sync();

    BibeltextdatenErmitteln();
    karte2_->Einrichten(ordner_, katalog_);

    if (auto meldung = InstallationPruefen(ordner_); !meldung.empty()) {
        plattform_.Meldung(this, Symbol::Fehler, QStringLiteral("Verskontor"),
                           QString::fromStdString(meldung));
        return false;
    }

    karte5_->Laden(ordner_.Hilfeordner / "Hilfe zum Verskontor.rtf");
    karte4_->Laden(ordner_.Hilfeordner / "Nutzungsbedingungen.rtf");

    // The preview of the last run, to show until the new one is written; as the browsers
    // start only after start-up, the new one takes its place before it is shown.
    VorschauLaden(DateiUrl(ordner_.EigeneSeitenPfad / "temp.html"));

    auto geladen = EinstellungLaden(ordner_.EigeneSeitenPfad, true);
    if (geladen.herkunft == Ladeergebnis::Herkunft::AlteDatei) QCoreApplication::processEvents();
    einstellungen_ = std::move(geladen.liste);
    EinstellungenAnzeigen();
    karte1_->Register->ControlsAktualisierenZuEinst();
    zusaetze_ = ZusaetzeLaden();
    ZusaetzeAnzeigen();

    Aktualisierungssperre = false;
    QCoreApplication::processEvents();
    BeispieleAktualisieren();
    QCoreApplication::processEvents();

    RegisterEinrichten(1);
    karte1_->Register->RegisterEinrichtenEinst(1);
    // The browsers start once the window had its chance to appear: starting the engine
    // takes longer than everything above, and a shown browser starts it. Until then the
    // preview keeps its room, empty.
    auto platz = karte1_->WB1->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    karte1_->WB1->setSizePolicy(platz);
    karte1_->WB1->hide();
    QTimer::singleShot(0, this, &Bibeltext::BrowserStarten);
    karte5_->HilfeEinrichten();
    gestartet_ = true;
    QTimer::singleShot(0, this, &Bibeltext::FruehereSpeicherfehlerZeigen);
    return true;
}

void Bibeltext::BibeltextdatenErmitteln() {
    auto* liste = karte1_->List2;
    karte1_->BezInfo->clear();
    katalog_ = verskontor::BibeltextdatenErmitteln(ordner_);
    {
        const QSignalBlocker still(liste);
        liste->clear();
        for (std::size_t i = 0; i < katalog_.size(); ++i) {
            auto* zeile = new QListWidgetItem(Kopftext(katalog_[i], katalog_[i].Listenname));
            zeile->setData(Qt::UserRole, static_cast<int>(i + 1));
            liste->addItem(zeile);
        }
    }
    if (liste->count() > 0) liste->setCurrentRow(0);
}

const Katalogeintrag* Bibeltext::GewaehlteBibel() const {
    const auto* zeile = karte1_->List2->currentItem();
    if (!zeile) return nullptr;
    return &katalog_.at(static_cast<std::size_t>(zeile->data(Qt::UserRole).toInt() - 1));
}

void Bibeltext::List2Geklickt() {
    // Only an imported translation can be removed; the button says why not.
    karte1_->BefEntfernen->setEnabled(false);
    karte1_->BefEntfernen->setToolTip(EntfernenTipp);
    const auto* gewaehlt = GewaehlteBibel();
    if (!gewaehlt) return;
    const auto& bibel = *gewaehlt;
    karte1_->BezInfo->setText(Kopftext(bibel, AlleErsetzen(bibel.InfoText, "|", "\r\n")));
    if (auto grund = NichtEntfernbar(ordner_, bibel)) {
        karte1_->BefEntfernen->setToolTip(Utf8Text(*grund));
    } else {
        karte1_->BefEntfernen->setEnabled(true);
    }
    VeroeffentlichenFreigeben();
}

void Bibeltext::VeroeffentlichenFreigeben() {
    const auto* bibel = GewaehlteBibel();
    karte1_->BefVeroeffentlichen->setEnabled(
        bibel && dateien::IstNormaleDatei(Bibelordner(ordner_, *bibel) / UebersichtDateiname));
}

void Bibeltext::VeroeffentlichenDialogOeffnen() {
    const auto* gewaehlt = GewaehlteBibel();
    if (!gewaehlt) return;
    const auto& bibel = *gewaehlt;
    auto* dialog = new DlgVeroeffentlichen(plattform_, QString::fromStdString(KopftextUtf8(bibel, bibel.Kuerzel)),
                                           Bibelordner(ordner_, bibel),
                                           veroeff::Ablageordner(ordner_.EigeneBibelnPfad.parent_path()), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void Bibeltext::EntfernenGeklickt() {
    const auto* gewaehlt = GewaehlteBibel();
    if (!gewaehlt) return;
    const Katalogeintrag bibel = *gewaehlt; // a copy: removing reads the catalogue anew
    if (NichtEntfernbar(ordner_, bibel)) return;
    const auto kuerzel = KopftextUtf8(bibel, bibel.Kuerzel);
    bool mitWebsite = false;
    const auto antwort = plattform_.FrageMitHaken(
        this, TitelEntfernen,
        EntfernenFrage.arg(Kopftext(bibel, bibel.Listenname), Utf8Text(kuerzel)),
        WebsiteAuchLoeschen, mitWebsite);
    if (antwort != Antwort::Ja) return;
    if (auto fehler = UebersetzungEntfernen(ordner_, katalog_, kuerzel, mitWebsite)) {
        plattform_.Meldung(this, Symbol::Fehler, TitelEntfernen, Utf8Text(fehler->grund));
        return;
    }
    // Its stored entry goes with it: a text imported again under the Kürzel asks anew.
    QSettings(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"))
        .remove(LizenzSchluessel(bibel));
    UebersetzungenNeuLesen({});
}

void Bibeltext::ImportDialogOeffnen(const QString& modul) {
    auto* dialog = new DlgImport(plattform_, ordner_, katalog_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &DlgImport::Importiert, this,
            [this](const QString& datei) { UebersetzungenNeuLesen(datei.toStdString()); });
    dialog->open();
    if (!modul.isEmpty()) dialog->ModulWaehlen(modul);
}

void Bibeltext::HerunterladenDialogOeffnen() {
    auto* dialog = new DlgHerunterladen(plattform_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &DlgHerunterladen::ImportGewuenscht, this,
            [this](const QString& modul) { ImportDialogOeffnen(modul); });
    dialog->open();
}

// The catalogue read again after an import: the list, and the test card's catalogue, show
// what the folders now hold, with the new translation selected and its info beside it.
void Bibeltext::UebersetzungenNeuLesen(const fs::path& auswahl) {
    BibeltextdatenErmitteln();
    karte2_->Einrichten(ordner_, katalog_);
    for (std::size_t i = 0; i < katalog_.size(); ++i) {
        if (katalog_[i].Datei() == auswahl) karte1_->List2->setCurrentRow(static_cast<int>(i));
    }
}

void Bibeltext::EinstellungenAnzeigen() {
    auto* liste = karte1_->List1;
    const QSignalBlocker still(liste);
    liste->clear();
    for (const auto& eintrag : einstellungen_.Eintraege()) {
        auto* zeile = new QListWidgetItem(Cp1252Text(SichtbarerName(eintrag)));
        zeile->setData(Qt::UserRole, Cp1252Text(eintrag));
        liste->addItem(zeile);
    }
    if (auto auswahl = einstellungen_.Auswahl())
        liste->setCurrentRow(static_cast<int>(*auswahl));
    else
        liste->setCurrentRow(-1);
}

void Bibeltext::List1Geklickt() {
    const int zeile = karte1_->List1->currentRow();
    if (zeile < 0) {
        einstellungen_.AuswahlAufheben();
        return;
    }
    if (!einstellungen_.Waehlen(static_cast<std::size_t>(zeile))) return;
    // Filling the controls raises their events: they must neither render nor deselect.
    const bool vorher = Aktualisierungssperre;
    Aktualisierungssperre = true;
    karte1_->Register->ControlsAktualisierenZuEinst();
    Aktualisierungssperre = vorher;
    BeispieleAktualisieren();
}

void Bibeltext::List1Auswaehlen(std::optional<std::size_t> position) {
    EinstellungenAnzeigen();
    if (!position) return;
    // Selecting from code runs the same choosing steps as a click.
    karte1_->List1->setCurrentRow(static_cast<int>(*position));
    List1Geklickt();
}

void Bibeltext::EinstellungGeaendert(Wirkung wirkung) {
    if (Aktualisierungssperre) return;
    if (wirkung == Wirkung::Vorschau) BeispieleAktualisieren();
    einstellungen_.AuswahlAufheben();
    const QSignalBlocker still(karte1_->List1);
    karte1_->List1->setCurrentRow(-1);
}

void Bibeltext::ZusaetzeAnzeigen() {
    for (std::size_t i = 0; i < Websitezusatzliste.size(); ++i) {
        const QSignalBlocker still(karte1_->CheckZusatz[i]);
        karte1_->CheckZusatz[i]->setChecked(zusaetze_.*(Websitezusatzliste[i].feld));
    }
}

// A site option is no part of the settings record: stored at once for the user, shown in
// the preview, and the choice in the settings list stays.
void Bibeltext::ZusatzGeaendert(const Websitezusatz& zusatz, bool an) {
    zusaetze_.*(zusatz.feld) = an;
    ZusatzSpeichern(zusatz, an);
    BeispieleAktualisieren();
}

void Bibeltext::BeispieleAktualisieren() {
    if (Aktualisierungssperre) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const fs::path vorschau = ordner_.EigeneSeitenPfad / "temp.html";
    dateien::Schreiben(vorschau, BeispielseiteBauen(einstellungen_.Aktuell(), zusaetze_));
    VorschauLaden(DateiUrl(vorschau));
    ++anzahlVorschauen_;
    QApplication::restoreOverrideCursor();
}

void Bibeltext::Speichern() {
    const QString vorschlag = Cp1252Text(einstellungen_.Namensvorschlag());
    const QString name = plattform_.NamenAbfragen(this, vorschlag, [this](const QString& kandidat) {
        return einstellungen_.NameVorhanden(Utf8ZuCp1252(kandidat.toStdString()).text);
    });
    if (name.isEmpty()) return;
    if (!einstellungen_.SpeichernUnter(Utf8ZuCp1252(name.toStdString()).text)) return;
    EinstellungenSichern();
    // The saved entry is now selected and chosen: show it as a choice does.
    List1Auswaehlen(einstellungen_.Auswahl());
}

void Bibeltext::Loeschen() {
    if (!einstellungen_.Auswahl()) return;
    if (plattform_.Frage(this, TitelLoeschen, WirklichLoeschen) != Antwort::Ja) return;
    einstellungen_.AuswahlLoeschen();
    EinstellungenSichern();
    EinstellungenAnzeigen();
}

void Bibeltext::Standard() {
    Aktualisierungssperre = true;
    einstellungen_.Standard();
    karte1_->Register->ControlsAktualisierenZuEinst();
    EinstellungenAnzeigen();
    Aktualisierungssperre = false;
    BeispieleAktualisieren();
}

void Bibeltext::AlleStd() {
    Aktualisierungssperre = true;
    karte1_->Register->ScrollbarlistenAufStandard();
    einstellungen_.AuswahlAufheben();
    EinstellungenSichern();
    EinstellungenAnzeigen();
    Aktualisierungssperre = false;
    BeispieleAktualisieren();
    karte1_->Register->TabStrip3->setFocus();
}

// An imported text whose info names no free licence asks once whether the user may publish
// it; the answer "Ja" is kept for that translation. Shipped translations come with the
// program and do not ask.
bool Bibeltext::VeroeffentlichenErlaubt(const Katalogeintrag& bibel) {
    if (bibel.Dateiordner != ordner_.EigeneBibelnPfad) return true;
    std::string rechte = KopftextUtf8(bibel, bibel.InfoText);
    for (const auto* text : {&bibel.Info1, &bibel.Info2, &bibel.Info3, &bibel.Info4})
        rechte += "|" + KopftextUtf8(bibel, *text);
    if (LizenzFreiZuVeroeffentlichen(rechte)) return true;
    QSettings speicher(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"));
    const QString schluessel = LizenzSchluessel(bibel);
    if (speicher.value(schluessel).toBool()) return true;
    const auto antwort = plattform_.Frage(
        this, TitelErstellen,
        LizenzFrage.arg(Kopftext(bibel, bibel.Listenname),
                        Kopftext(bibel, AlleErsetzen(bibel.InfoText, "|", "\r\n"))));
    if (antwort != Antwort::Ja) return false;
    speicher.setValue(schluessel, true);
    return true;
}

void Bibeltext::Erstellen() {
    auto& k = *karte1_;
    if (k.List2->count() == 0) {
        plattform_.Meldung(this, Symbol::Information, TitelErstellen, KeineDatendatei);
        return;
    }
    auto* zeile = k.List2->currentItem();
    if (!zeile || !zeile->isSelected()) {
        plattform_.Meldung(this, Symbol::Information, TitelErstellen, NichtMarkiert);
        k.List2->setFocus();
        return;
    }
    const Katalogeintrag bibel = *GewaehlteBibel();
    const fs::path bibelordner = Bibelordner(ordner_, bibel);
    if (!VeroeffentlichenErlaubt(bibel)) return;

    QString frage = Kopftext(bibel, AlleErsetzen(bibel.InfoText, "|", "\r\n")) + "\r\n\r\n";
    frage +=
        dateien::IstNormaleDatei(bibelordner / "uebersicht.html") ? Ueberschreiben : NeuErstellen;
    if (plattform_.Frage(this, TitelErstellen, frage) != Antwort::Ja) return;

    // A link that is switched on needs its file name.
    const Einstellung& e = einstellungen_.Aktuell();
    auto* reg = k.Register;
    const struct {
        bool an;
        QLineEdit* feld;
        const QString& meldung;
    } pruefungen[] = {{e.FramesetNachladen == 1, reg->TextFrameset, FehltFrameset},
                      {e.StartseiteLink == 1, reg->TextStartseite, FehltStartseite},
                      {e.DatenschutzLink == 1, reg->TextDatenschutz, FehltDatenschutz}};
    for (const auto& pruefung : pruefungen) {
        if (pruefung.an && pruefung.feld->text().trimmed().isEmpty()) {
            plattform_.Meldung(this, Symbol::Information, TitelErstellen, pruefung.meldung);
            reg->RegisterEinrichtenEinst(3);
            pruefung.feld->setFocus();
            return;
        }
    }

    TabStrip1_->setEnabled(false);
    k.setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // The settings file is cp1252: a UTF-8 Kuerzel is converted for the history entry.
    einstellungen_.VerlaufseintragHinzufuegen(KopftextCp1252(bibel, bibel.Kuerzel),
                                              AlsZeitpunkt(umgebung_.uhr()));
    // A failure is told once the window is usable again, before the run's own message.
    const QString speicherfehler = EinstellungenSchreiben();
    EinstellungenAnzeigen();

    // No pending events run during the creation; the bar and the label paint at once.
    k.Progress1->setValue(0);
    k.Progress1->show();
    k.BezWarten->show();
    k.Progress1->repaint();
    k.BezWarten->repaint();
    const auto ergebnis = ErstellungAusfuehren(
        ordner_, bibel, einstellungen_.Aktuell(),
        [&k](int zaehler) {
            k.Progress1->setValue(zaehler);
            k.Progress1->repaint();
        },
        zusaetze_);

    k.Progress1->hide();
    k.Progress1->setValue(0);
    k.BezWarten->hide();
    TabStrip1_->setEnabled(true);
    k.setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (!speicherfehler.isEmpty()) SpeicherfehlerZeigen(speicherfehler);

    if (ergebnis.ausgang == Erstellungsergebnis::Ausgang::DateiBeschaedigt) {
        plattform_.Meldung(
            this, Symbol::Information, TitelErstellen,
            QString::fromStdString(MeldungDateiBeschaedigt(KopftextUtf8(bibel, bibel.Dateiname))));
        return;
    }
    karte2_->Neuladen();
    if (!ergebnis.Vollstaendig()) {
        plattform_.Meldung(this, Symbol::Fehler, TitelErstellen,
                           QString::fromStdString(MeldungNichtVollstaendig(ergebnis, true)));
        return;
    }
    VeroeffentlichenFreigeben();
    plattform_.MeldungMitOrdner(this, TitelDirir, Utf8Text(MeldungErstellt), bibelordner);
}

void Bibeltext::RegisterEinrichten(int neuindex) {
    if (neuindex == aktuellesRegister_) return;
    for (std::size_t i = 1; i <= 4; ++i)
        if (static_cast<int>(i) != neuindex) karten_[i]->hide();
    if (neuindex >= 1 && neuindex <= 4) {
        if (neuindex == 2) karte2_->InternetBibelListeAktualisieren();
        karten_[static_cast<std::size_t>(neuindex)]->show();
    }
    aktuellesRegister_ = neuindex;
    if (neuindex >= 1 && neuindex <= 4) TabStrip1_->setCurrentIndex(neuindex - 1);
}

bool Bibeltext::ProgrammBeendenFragen() {
    return plattform_.Frage(this, TitelDirir, WirklichBeenden) == Antwort::Ja;
}

void Bibeltext::VorschauLaden(const QUrl& seite) {
    if (browserGestartet_)
        karte1_->WB1->load(seite);
    else
        vorschauAusstehend_ = seite; // only the latest page is worth showing
}

void Bibeltext::BrowserStarten() {
    if (browserGestartet_) return;
    // Paint the shown window before the engine takes the thread.
    if (isVisible()) QCoreApplication::processEvents();
    browserGestartet_ = true;
    karte1_->WB1->show();
    if (!vorschauAusstehend_.isEmpty()) karte1_->WB1->load(vorschauAusstehend_);
    vorschauAusstehend_.clear();
    karte2_->FramesetLaden();
}

QString Bibeltext::EinstellungenSchreiben() {
    const auto ausgang = EinstellungSpeichern(ordner_.EigeneSeitenPfad, einstellungen_);
    if (ausgang) return {};
    return Utf8Text(MeldungNichtGespeichert(ordner_.EigeneSeitenPfad, ausgang.grund));
}

void Bibeltext::SpeicherfehlerZeigen(const QString& meldung) {
    gemeldeterSpeicherfehler_ = meldung;
    gemeldeterInhalt_ = einstellungen_.Dateiinhalt();
    plattform_.Meldung(this, Symbol::Fehler, TitelEinstellungen, meldung);
}

bool Bibeltext::EinstellungenSichern() {
    // Never before the settings were loaded: an installation check that failed writes none.
    if (!gestartet_) return false;
    const QString fehler = EinstellungenSchreiben();
    if (fehler.isEmpty()) return true;
    SpeicherfehlerZeigen(fehler);
    return false;
}

bool Bibeltext::EinstellungenBeimEndeSichern() {
    if (!gestartet_) return false;
    const QString fehler = EinstellungenSchreiben();
    if (fehler.isEmpty()) return true;
    // Told once: not again when this very failure of this very content has been told (in
    // the window, or by a first call as the session ends: a signal, then the end of the
    // event loop).
    if (fehler == gemeldeterSpeicherfehler_ && einstellungen_.Dateiinhalt() == gemeldeterInhalt_)
        return false;
    gemeldeterSpeicherfehler_ = fehler;
    gemeldeterInhalt_ = einstellungen_.Dateiinhalt();
    std::cerr << "verskontor: "
              << QString(fehler).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString()
              << std::endl;
    QSettings speicher(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"));
    speicher.setValue(SchluesselSpeicherfehler, fehler);
    speicher.sync();
    return false;
}

void Bibeltext::FruehereSpeicherfehlerZeigen() {
    QSettings speicher(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"));
    const QString fehler = speicher.value(SchluesselSpeicherfehler).toString();
    if (fehler.isEmpty()) return;
    speicher.remove(SchluesselSpeicherfehler);
    speicher.sync();
    plattform_.Meldung(this, Symbol::Fehler, TitelEinstellungen, BeimLetztenEnde + fehler);
}

void Bibeltext::NachVornHolen() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void Bibeltext::closeEvent(QCloseEvent* ereignis) {
    EinstellungenSichern();
    ereignis->accept();
}

void Bibeltext::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    if (!eingepasst_) FensterEinpassen();
}

void Bibeltext::FensterEinpassen() {
    eingepasst_ = true;
    auto* bildschirm = screen();
    if (!bildschirm) return;
    // As designed where the screen has room, in the middle of its work area; on a smaller
    // screen the window fills the work area and the cards scroll where they must.
    const QRect flaeche = bildschirm->availableGeometry();
    const QSize rahmen = frameGeometry().size() - geometry().size();
    // The size the cards were designed for, or more where they need it.
    const QSize gewuenscht = sizeHint().expandedTo(Entwurfsgroesse);
    if (gewuenscht.width() + rahmen.width() > flaeche.width() ||
        gewuenscht.height() + rahmen.height() > flaeche.height()) {
        // Also where no window manager maximises: the work area, less the frame.
        setGeometry(QRect(flaeche.topLeft(), flaeche.size() - rahmen));
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    resize(gewuenscht);
    move(flaeche.x() + (flaeche.width() - gewuenscht.width() - rahmen.width()) / 2,
         flaeche.y() + (flaeche.height() - gewuenscht.height() - rahmen.height()) / 2);
}

} // namespace verskontor::ui
