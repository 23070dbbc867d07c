/*
 * Builds the publishing dialog for one translation: a form for transfer kind, server, port, user,
 * target folder, key, password, connection count and site address, loaded from and saved to the
 * per-user settings in a group per Kürzel. "Verbindung prüfen" and "Veröffentlichen" both go
 * through Starten, which turns the fields into a Ziel, warns once per FTP target, gathers key,
 * password and file paths, and hands a job to the Hintergrund worker. The worker writes file and
 * byte counts into the shared atomic Zaehler, which StandZeigen reads on each Fortschritt signal.
 * Questions about unknown host keys or certificates are asked in the dialog's thread while the
 * worker waits for the answer. Fertig keeps or drops the password and reports the outcome.
 */
#include "dlgveroeffentlichen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

#include "hintergrund.h"
#include "plattform.h"
#include "schluesselbund.h"
#include "uebersicht.h"

namespace verskontor::ui {

namespace {

namespace fs = std::filesystem;
using namespace veroeff;

// Used for the window title, followed by the Kürzel, and as the caption of every message box and
// question.
const QString Titel = QStringLiteral("Veröffentlichen");
// Shown by Starten before the first check or run to a given FTP target; only "Ja" lets either go
// on.
const QString WarnungFtp = QStringLiteral(
    "Bei FTP gehen Passwort und Seiten unverschlüsselt durch das Netz: wer mithört, kann das "
    "Passwort lesen.\r\n\r\nWenn Ihr Anbieter es erlaubt, wählen Sie besser SFTP oder FTPS.\r\n\r\n"
    "Trotzdem mit FTP fortfahren?");

// The kinds in the order of the combo box; stored by their name.
const struct {
    // art is handed to the library; name is stored under "Art" in the settings and is also the
    // scheme of the target text built in ZielAusFeldern; text is the combo box caption. The order
    // of entries is the order of the combo box indices.
    Art art;
    const char* name;
    const char* text;
} Arten[] = {
    {Art::Sftp, "sftp", "SFTP (SSH)"},
    {Art::Ftps, "ftps", "FTPS (FTP mit TLS)"},
    {Art::Ftp, "ftp", "FTP (unverschlüsselt)"},
    {Art::Ordner, "ordner", "Ordner (z. B. eingehängtes Webverzeichnis)"},
};

// ZielLaden and ZielSpeichern both open this same organisation and application store, so what one
// writes the other reads; each call makes a fresh QSettings object.
QSettings Speicher() {
    return QSettings(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"));
}

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// German locale with SI units and one decimal, so 1500000 bytes is shown as "1,5 MB".
QString Groesse(std::uint64_t bytes) {
    return QLocale(QLocale::German)
        .formattedDataSize(static_cast<qint64>(bytes), 1, QLocale::DataSizeSIFormat);
}

// Runs `frage` in the dialog's thread and waits for the answer, from the worker.
bool ImDialogFragen(QObject* dialog, const std::function<bool()>& frage) {
    // Called from the dialog's own thread, the question is asked directly, because a blocking
    // queued call to an object in the current thread would wait on itself.
    if (QThread::currentThread() == dialog->thread()) return frage();
    bool antwort = false;
    // From the worker, the lambda is queued to the dialog's thread and the worker blocks until it
    // has run, so the references to antwort and frage in this frame stay valid throughout.
    QMetaObject::invokeMethod(
        dialog, [&] { antwort = frage(); }, Qt::BlockingQueuedConnection);
    return antwort;
}

} // namespace

// lauf_ is parented to the dialog. zaehler_ is shared with the worker's job, which holds its own
// copy of the pointer while it runs.
DlgVeroeffentlichen::DlgVeroeffentlichen(Plattform& plattform, const QString& kuerzel,
                                         fs::path site, fs::path ablage, QWidget* eltern)
    : QDialog(eltern), plattform_(plattform), kuerzel_(kuerzel), site_(std::move(site)),
      ablage_(std::move(ablage)), lauf_(new Hintergrund(this)),
      zaehler_(std::make_shared<Zaehler>()) {
    setObjectName(QStringLiteral("DlgVeroeffentlichen"));
    setWindowTitle(Titel + QStringLiteral(" – ") + kuerzel);
    setModal(true);

    ComboArt = new QComboBox(this);
    ComboArt->setObjectName(QStringLiteral("ComboArt"));
    for (const auto& art : Arten) ComboArt->addItem(QString::fromUtf8(art.text));
    TextServer = new QLineEdit(this);
    TextServer->setObjectName(QStringLiteral("TextServer"));
    TextServer->setPlaceholderText(QStringLiteral("z. B. ssh.meine-gemeinde.de"));
    SpinPort = new QSpinBox(this);
    SpinPort->setObjectName(QStringLiteral("SpinPort"));
    // 0 is displayed as "Standard"; ZielAusFeldern then leaves the port out of the target text, so
    // the protocol's own port is used.
    SpinPort->setRange(0, 65535);
    SpinPort->setSpecialValueText(QStringLiteral("Standard"));
    TextBenutzer = new QLineEdit(this);
    TextBenutzer->setObjectName(QStringLiteral("TextBenutzer"));
    TextPfad = new QLineEdit(this);
    TextPfad->setObjectName(QStringLiteral("TextPfad"));
    BefOrdner = new QPushButton(QStringLiteral("Ordner …"), this);
    BefOrdner->setObjectName(QStringLiteral("BefOrdner"));
    TextSchluessel = new QLineEdit(this);
    TextSchluessel->setObjectName(QStringLiteral("TextSchluessel"));
    TextSchluessel->setPlaceholderText(QStringLiteral("leer: mit Passwort anmelden"));
    TextPasswort = new QLineEdit(this);
    TextPasswort->setObjectName(QStringLiteral("TextPasswort"));
    TextPasswort->setEchoMode(QLineEdit::Password);
    TextPasswort->setPlaceholderText(QStringLiteral("leer: aus dem Schlüsselbund"));
    CheckMerken =
        new QCheckBox(QStringLiteral("Passwort im Schlüsselbund des Desktops speichern"), this);
    CheckMerken->setObjectName(QStringLiteral("CheckMerken"));
    SpinVerbindungen = new QSpinBox(this);
    SpinVerbindungen->setObjectName(QStringLiteral("SpinVerbindungen"));
    // 4 is also the fallback ZielLoaden uses when no value was stored for this Kürzel.
    SpinVerbindungen->setRange(1, 16);
    SpinVerbindungen->setValue(4);
    TextAdresse = new QLineEdit(this);
    TextAdresse->setObjectName(QStringLiteral("TextAdresse"));
    TextAdresse->setPlaceholderText(QStringLiteral("z. B. https://www.meine-gemeinde.de/bibel/"));

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Übertragung:"), ComboArt);
    formular->addRow(QStringLiteral("Server:"), TextServer);
    formular->addRow(QStringLiteral("Port:"), SpinPort);
    formular->addRow(QStringLiteral("Benutzer:"), TextBenutzer);
    auto* pfadzeile = new QHBoxLayout;
    pfadzeile->addWidget(TextPfad, 1);
    pfadzeile->addWidget(BefOrdner);
    formular->addRow(QStringLiteral("Zielordner:"), pfadzeile);
    formular->addRow(QStringLiteral("SSH-Schlüssel:"), TextSchluessel);
    formular->addRow(QStringLiteral("Passwort:"), TextPasswort);
    formular->addRow(QString(), CheckMerken);
    formular->addRow(QStringLiteral("Verbindungen gleichzeitig:"), SpinVerbindungen);
    formular->addRow(QStringLiteral("Adresse der Website:"), TextAdresse);

    BefPruefen = new QPushButton(QStringLiteral("Verbindung prüfen"), this);
    BefPruefen->setObjectName(QStringLiteral("BefPruefen"));
    ProgressDateien = new QProgressBar(this);
    ProgressDateien->setObjectName(QStringLiteral("ProgressDateien"));
    // A range of 0 to 1000 gives the bar tenths of a percent; StandZeigen scales the byte counts
    // to it.
    ProgressDateien->setRange(0, 1000);
    ProgressDateien->setValue(0);
    BezStand = new QLabel(this);
    BezStand->setObjectName(QStringLiteral("BezStand"));
    BezStand->setWordWrap(true);
    BefVeroeffentlichen = new QPushButton(QStringLiteral("Veröffentlichen"), this);
    BefVeroeffentlichen->setObjectName(QStringLiteral("BefVeroeffentlichen"));
    BefVeroeffentlichen->setDefault(true);
    BefAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    BefAbbrechen->setObjectName(QStringLiteral("BefAbbrechen"));
    BefSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    BefSchliessen->setObjectName(QStringLiteral("BefSchliessen"));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BefPruefen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BefVeroeffentlichen);
    knoepfe->addWidget(BefAbbrechen);
    knoepfe->addWidget(BefSchliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral(
            "Lädt die erstellte Website auf Ihren Webspace – nur, was sich seit dem "
            "letzten Mal geändert hat. Eigene Dateien neben der Website bleiben unberührt."),
        this));
    layout->addLayout(formular);
    layout->addWidget(ProgressDateien);
    layout->addWidget(BezStand);
    layout->addLayout(knoepfe);

    // Switching the kind enables or disables the fields that kind needs.
    connect(ComboArt, &QComboBox::currentIndexChanged, this, [this] { ArtGewaehlt(); });
    connect(BefOrdner, &QPushButton::clicked, this, [this] {
        const auto ordner = plattform_.OrdnerWaehlen(this, QStringLiteral("Zielordner wählen"));
        if (!ordner.isEmpty()) TextPfad->setText(ordner);
    });
    // Both buttons share Starten; true only opens a connection and reads one file, without
    // uploading anything.
    connect(BefPruefen, &QPushButton::clicked, this, [this] { Starten(true); });
    connect(BefVeroeffentlichen, &QPushButton::clicked, this, [this] { Starten(false); });
    // Abbrechen goes straight to the worker; the dialog learns of the end only through the
    // finishing callback, which calls Fertig.
    connect(BefAbbrechen, &QPushButton::clicked, lauf_, &Hintergrund::Abbrechen);
    connect(BefSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    // The signal only triggers a redraw; the numbers themselves come from zaehler_.
    connect(lauf_, &Hintergrund::Fortschritt, this, [this] { StandZeigen(); });

    // These callbacks go to the worker's job through the pointer taken in Starten, so they are
    // reached from the worker thread; hence each goes through ImDialogFragen. Only "Ja" accepts
    // the host.
    fragen_.hostschluesselAnnehmen = [this](const std::string& host,
                                            const std::string& fingerabdruck) {
        // Capturing host and fingerabdruck by reference works because ImDialogFragen does not
        // return until the inner lambda has run.
        return ImDialogFragen(this, [&] {
            return plattform_.Frage(
                       this, Titel,
                       QStringLiteral("Der Server %1 ist unbekannt. Der Fingerabdruck "
                                      "seines Schlüssels:\r\n\r\n%2\r\n\r\nStimmt er mit dem "
                                      "überein, den Ihr Anbieter nennt? Mit „Ja“ wird der "
                                      "Server angenommen und in ~/.ssh/known_hosts eingetragen.")
                           .arg(Text(host), Text(fingerabdruck))) == Antwort::Ja;
        });
    };
    // Same pattern for a certificate no known authority vouches for: the owner and the SHA-256
    // fingerprint are shown, and only "Ja" accepts it.
    fragen_.zertifikatAnnehmen = [this](const std::string& host, const std::string& fingerabdruck,
                                        const std::string& inhaber) {
        return ImDialogFragen(this, [&] {
            return plattform_.Frage(
                       this, Titel,
                       QStringLiteral("Das Zertifikat des Servers %1 ist von keiner bekannten "
                                      "Stelle bestätigt (selbst ausgestellt?).\r\n\r\nInhaber: "
                                      "%2\r\nSHA-256: %3\r\n\r\nDiesem Zertifikat für dieses "
                                      "Ziel vertrauen? Es wird gemerkt.")
                           .arg(Text(host), Text(inhaber), Text(fingerabdruck))) == Antwort::Ja;
        });
    };

    // Setting the stored kind in ZielLaden already fires ArtGewaehlt through the connection above;
    // Bereit(true) then puts the buttons into the idle state, with Abbrechen disabled.
    ZielLaden();
    ArtGewaehlt();
    Bereit(true);
}

DlgVeroeffentlichen::~DlgVeroeffentlichen() = default;

bool DlgVeroeffentlichen::Laeuft() const {
    return lauf_->Laeuft();
}

// While a run is active, Escape, the close box and "Schließen" only cancel it; the dialog stays
// open on this call.
void DlgVeroeffentlichen::reject() {
    if (lauf_->Laeuft()) {
        lauf_->Abbrechen();
        return; // closes once the run has stopped
    }
    QDialog::reject();
}

void DlgVeroeffentlichen::ArtGewaehlt() {
    // max(0, …) keeps the index -1 of an empty combo box from reading before the start of Arten.
    const Art art = Arten[std::max(0, ComboArt->currentIndex())].art;
    // Only Ordner works without a server: it disables server, port, user, password and the store
    // check box and enables the folder picker. The key field is enabled for SFTP alone.
    const bool server = art != Art::Ordner;
    for (QWidget* feld : {static_cast<QWidget*>(TextServer), static_cast<QWidget*>(SpinPort),
                          static_cast<QWidget*>(TextBenutzer), static_cast<QWidget*>(TextPasswort),
                          static_cast<QWidget*>(CheckMerken)})
        feld->setEnabled(server);
    TextSchluessel->setEnabled(art == Art::Sftp);
    BefOrdner->setEnabled(!server);
    TextPfad->setPlaceholderText(server ? QStringLiteral("z. B. /html/bibel")
                                        : QStringLiteral("Ordner"));
}

// Reads the group "Veroeffentlichung/<Kürzel>". Missing keys fall back to sftp, port 0, four
// connections and an unchecked store box. A stored Art that matches no name leaves the combo box
// as it was.
void DlgVeroeffentlichen::ZielLaden() {
    auto speicher = Speicher();
    speicher.beginGroup(QStringLiteral("Veroeffentlichung/") + kuerzel_);
    const QString art = speicher.value(QStringLiteral("Art"), QStringLiteral("sftp")).toString();
    for (int i = 0; i < static_cast<int>(std::size(Arten)); ++i)
        if (art == QLatin1String(Arten[i].name)) ComboArt->setCurrentIndex(i);
    TextServer->setText(speicher.value(QStringLiteral("Server")).toString());
    SpinPort->setValue(speicher.value(QStringLiteral("Port"), 0).toInt());
    TextBenutzer->setText(speicher.value(QStringLiteral("Benutzer")).toString());
    TextPfad->setText(speicher.value(QStringLiteral("Pfad")).toString());
    TextSchluessel->setText(speicher.value(QStringLiteral("Schluessel")).toString());
    CheckMerken->setChecked(speicher.value(QStringLiteral("PasswortGemerkt"), false).toBool());
    SpinVerbindungen->setValue(speicher.value(QStringLiteral("Verbindungen"), 4).toInt());
    TextAdresse->setText(speicher.value(QStringLiteral("Adresse")).toString());
}

// Everything but the password, which lives in the secret store or nowhere.
void DlgVeroeffentlichen::ZielSpeichern() const {
    auto speicher = Speicher();
    speicher.beginGroup(QStringLiteral("Veroeffentlichung/") + kuerzel_);
    speicher.setValue(QStringLiteral("Art"),
                      QLatin1String(Arten[std::max(0, ComboArt->currentIndex())].name));
    speicher.setValue(QStringLiteral("Server"), TextServer->text().trimmed());
    speicher.setValue(QStringLiteral("Port"), SpinPort->value());
    speicher.setValue(QStringLiteral("Benutzer"), TextBenutzer->text().trimmed());
    speicher.setValue(QStringLiteral("Pfad"), TextPfad->text().trimmed());
    speicher.setValue(QStringLiteral("Schluessel"), TextSchluessel->text().trimmed());
    speicher.setValue(QStringLiteral("PasswortGemerkt"), CheckMerken->isChecked());
    speicher.setValue(QStringLiteral("Verbindungen"), SpinVerbindungen->value());
    speicher.setValue(QStringLiteral("Adresse"), TextAdresse->text().trimmed());
}

std::optional<Ziel> DlgVeroeffentlichen::ZielAusFeldern() {
    const Art art = Arten[std::max(0, ComboArt->currentIndex())].art;
    QString text;
    if (art == Art::Ordner) {
        text = TextPfad->text().trimmed();
    } else {
        QString pfad = TextPfad->text().trimmed();
        // The leading slash is added so that the path joins onto the server part; "html" and
        // "/html" yield the same target.
        if (!pfad.startsWith(QLatin1Char('/'))) pfad.prepend(QLatin1Char('/'));
        text = QLatin1String(Arten[ComboArt->currentIndex()].name) + QStringLiteral("://") +
               TextBenutzer->text().trimmed() + QLatin1Char('@') + TextServer->text().trimmed() +
               (SpinPort->value() != 0 ? QStringLiteral(":%1").arg(SpinPort->value()) : QString()) +
               pfad;
    }
    auto ziel = ZielLesen(text.toStdString());
    // When the text does not parse, the library's reason is shown and nullopt returned; Starten
    // then stops without storing or starting anything.
    if (!ziel) {
        plattform_.Meldung(this, Symbol::Information, Titel, Text(ziel.Grund()));
        return std::nullopt;
    }
    return ziel.Wert();
}

void DlgVeroeffentlichen::Starten(bool nurPruefen) {
    auto ziel = ZielAusFeldern();
    if (!ziel) return;
    // Checking sends the password as well: the warning comes before either, once per target.
    if (ziel->art == Art::Ftp && ftpBestaetigt_ != ZielText(*ziel)) {
        if (plattform_.Frage(this, Titel, WarnungFtp) != Antwort::Ja) return;
        ftpBestaetigt_ = ZielText(*ziel);
    }
    // Stored only once the target has parsed and any FTP warning was accepted, so a refused start
    // leaves the stored settings as they were.
    ZielSpeichern();

    Zugang zugang;
    // The key file is passed only while its field is enabled, which ArtGewaehlt allows for SFTP
    // alone.
    zugang.schluesseldatei =
        TextSchluessel->isEnabled() ? TextSchluessel->text().trimmed().toStdString() : "";
    // Both per-target files live in ablage_ under a name from ZielKennung: the accepted
    // certificate as .pem and the list of files already uploaded as .bestand.
    zugang.angenommenesZertifikat = ablage_ / (ZielKennung(*ziel) + ".pem");
    // A typed password wins; an empty field is filled from the secret store under the ZielText
    // key. For Ordner the store is never read.
    std::string passwort = TextPasswort->text().toStdString();
    if (ziel->art != Art::Ordner && passwort.empty())
        if (auto gespeichert = schluesselbund::PasswortLesen(ZielText(*ziel)))
            passwort = *gespeichert;
    zugang.passwort = passwort;

    Auftrag auftrag;
    auftrag.site = site_;
    auftrag.zuletzt = {std::string(UebersichtDateiname)};
    auftrag.lokalerBestand = ablage_ / (ZielKennung(*ziel) + ".bestand");
    auftrag.verbindungen = SpinVerbindungen->value();

    // Reset before the job starts, so StandZeigen shows nothing left over from an earlier run; no
    // worker is writing to the counters yet.
    zaehler_->dateienFertig = 0;
    zaehler_->dateienGesamt = 0;
    zaehler_->bytesFertig = 0;
    zaehler_->bytesGesamt = 0;
    ProgressDateien->setValue(0);
    BezStand->setText(nurPruefen ? QStringLiteral("Verbindung wird geprüft …")
                                 : QStringLiteral("Verbindung wird aufgebaut …"));
    Bereit(false);
    // The job takes target, Zugang and Auftrag by value and the counters and report by shared
    // pointer; the Rueckfragen are reached through a pointer to the dialog's member.
    auto zaehler = zaehler_;
    auto bericht = std::make_shared<Bericht>();
    const auto* fragen = &fragen_;
    lauf_->Starten(
        [ziel = *ziel, zugang, auftrag, zaehler, bericht, fragen,
         nurPruefen](Hintergrund::Stand& stand) {
            // stand.abbrechen is handed on so that a cancel reaches the connection itself.
            auto gegenstelle = GegenstelleFuer(ziel, zugang, *fragen, stand.abbrechen);
            // A check only opens the connection and reads BestandsdateiName; a failure of either
            // lands in bericht->fehler and the rest of the report keeps its defaults.
            if (nurPruefen) {
                auto verbindung = gegenstelle->Oeffnen();
                if (!verbindung) {
                    bericht->fehler = verbindung.Fehlschlag();
                    return;
                }
                auto gelesen = verbindung.Wert()->Holen(std::string(BestandsdateiName));
                if (!gelesen) bericht->fehler = gelesen.Fehlschlag();
                return;
            }
            *bericht = Veroeffentlichen(
                *gegenstelle, auftrag,
                [&stand, zaehler](const Stand& s) {
                    zaehler->dateienFertig = s.dateienFertig;
                    zaehler->dateienGesamt = s.dateienGesamt;
                    zaehler->bytesFertig = s.bytesFertig;
                    zaehler->bytesGesamt = s.bytesGesamt;
                    // The percentage comes from bytes and stays 0 while the total is unknown; 30
                    // of 120 bytes gives 25.
                    stand.prozent = s.bytesGesamt == 0
                                        ? 0
                                        : static_cast<int>(s.bytesFertig * 100 / s.bytesGesamt);
                },
                stand.abbrechen);
        },
        [this, bericht, nurPruefen, ziel = *ziel, passwort](const Hintergrund::Stand&) {
            Fertig(*bericht, nurPruefen, ziel, passwort);
        });
}

// Does nothing until the worker has set a byte total. The bar is scaled to 0–1000, so 30 of 120
// bytes sets it to 250.
void DlgVeroeffentlichen::StandZeigen() {
    const auto gesamt = zaehler_->bytesGesamt.load();
    if (gesamt == 0) return;
    ProgressDateien->setValue(static_cast<int>(zaehler_->bytesFertig * 1000 / gesamt));
    BezStand->setText(QStringLiteral("%1 von %2 Dateien, %3 von %4")
                          .arg(zaehler_->dateienFertig.load())
                          .arg(zaehler_->dateienGesamt.load())
                          .arg(Groesse(zaehler_->bytesFertig), Groesse(gesamt)));
}

void DlgVeroeffentlichen::Fertig(const Bericht& bericht, bool nurPruefen, const Ziel& ziel,
                                 const std::string& passwort) {
    // The buttons are re-enabled first; StandZeigen then draws the final counts.
    Bereit(true);
    StandZeigen();
    // The login counts as accepted unless the failure was the login, the host key or the
    // certificate, so a run that failed later during the transfer still lets the password be kept.
    const bool anmeldungGut = bericht.Ok() || (bericht.fehler->art != Fehlerart::Anmeldung &&
                                               bericht.fehler->art != Fehlerart::Hostschluessel &&
                                               bericht.fehler->art != Fehlerart::Zertifikat);
    // The password is kept only once the server took it.
    if (ziel.art != Art::Ordner && anmeldungGut && !passwort.empty()) {
        // The password is stored only when the box is checked; if the store is not reachable, the
        // status line says so.
        if (CheckMerken->isChecked()) {
            if (!schluesselbund::PasswortSpeichern(ZielText(ziel), passwort))
                BezStand->setText(
                    QStringLiteral("Das Passwort ließ sich nicht im Schlüsselbund speichern "
                                   "(kein Schlüsselbund des Desktops erreichbar); es wird "
                                   "beim nächsten Mal wieder gebraucht."));
        } else {
            // An unchecked box removes any stored password for this target, including one that was
            // read from the store for this very run.
            schluesselbund::PasswortLoeschen(ZielText(ziel));
        }
    }
    // A check ends here, with a message box either way.
    if (nurPruefen) {
        if (bericht.Ok()) {
            BezStand->setText(QStringLiteral("Verbindung in Ordnung."));
            plattform_.Meldung(
                this, Symbol::Information, Titel,
                QStringLiteral("Die Verbindung zu %1 ist in Ordnung.").arg(Text(ZielText(ziel))));
        } else {
            BezStand->setText(Text(bericht.fehler->grund));
            plattform_.Meldung(this, Symbol::Fehler, Titel, Text(bericht.fehler->grund));
        }
        return;
    }
    // The library's summary line is shown in the status both on success and on failure.
    const QString zeile = Text(Berichtszeile(bericht));
    if (bericht.Ok()) {
        BezStand->setText(zeile);
        // The bar is set full on success even when the byte total stayed 0 and StandZeigen never
        // moved it.
        ProgressDateien->setValue(ProgressDateien->maximum());
        QString text = zeile + QLatin1Char('.');
        if (!TextAdresse->text().trimmed().isEmpty())
            text += QStringLiteral("\r\n\r\nIhre Website: %1").arg(TextAdresse->text().trimmed());
        plattform_.Meldung(this, Symbol::Information, Titel, text);
        return;
    }
    // A cancel is reported as plain "Abgebrochen." with the information symbol; any other failure
    // shows its reason with the error symbol, and both add the count of files still missing when
    // there are any.
    QString text = bericht.fehler->art == Fehlerart::Abgebrochen ? QStringLiteral("Abgebrochen.")
                                                                 : Text(bericht.fehler->grund);
    if (!bericht.fehlend.empty())
        text += QStringLiteral(
                    "\r\n\r\nNoch nicht übertragen oder gelöscht: %1 Dateien. Ein neuer Lauf holt "
                    "sie nach; halb übertragene Dateien sind auf dem Server nicht sichtbar.")
                    .arg(bericht.fehlend.size());
    text += QStringLiteral("\r\n\r\n") + zeile;
    BezStand->setText(zeile);
    plattform_.Meldung(
        this, bericht.fehler->art == Fehlerart::Abgebrochen ? Symbol::Information : Symbol::Fehler,
        Titel, text);
}

// Idle enables kind, check, publish and close and disables Abbrechen; running does the reverse.
// Returning to idle runs ArtGewaehlt again to restore the per-kind field states.
void DlgVeroeffentlichen::Bereit(bool bereit) {
    for (QWidget* feld :
         {static_cast<QWidget*>(ComboArt), static_cast<QWidget*>(BefPruefen),
          static_cast<QWidget*>(BefVeroeffentlichen), static_cast<QWidget*>(BefSchliessen)})
        feld->setEnabled(bereit);
    BefAbbrechen->setEnabled(!bereit);
    if (bereit) ArtGewaehlt();
}

} // namespace verskontor::ui
