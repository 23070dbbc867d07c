#pragma once
// The main window "Verskontor  Version 2.5": four cards under the tab strip TabStrip1.
// It owns the run-time state (folders, catalogue, current settings and stored list) and
// the locks against re-entry through synchronous control events.

#include "bibeldatei.h"
#include "einstelldatei.h"
#include "einstellungsliste.h"
#include "ordner.h"
#include "websitezusaetze.h"

#include <QDateTime>
#include <QUrl>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QTabBar;

namespace verskontor::ui {

class Plattform;
class ErstellenKarte;
class Testkarte;
class Nutzungskarte;
class Hilfekarte;
enum class Wirkung;

class Bibeltext : public QWidget {
    Q_OBJECT
public:
    struct Umgebung {
        fs::path programmordner;  // holds System/ and Hilfe/
        fs::path anwendungsdaten; // the output root hangs below it
        Plattform* plattform = nullptr;
        std::function<QDateTime()> uhr = [] { return QDateTime::currentDateTime(); };
    };

    explicit Bibeltext(Umgebung umgebung, QWidget* eltern = nullptr);
    ~Bibeltext() override;

    // Runs the start-up sequence. False when the installation check failed: its message
    // has been shown and the program must end without saving anything.
    bool Starten();

    void RegisterEinrichten(int neuindex);
    int AktuellesRegister() const { return aktuellesRegister_; }

    // Rebuilds "temp.html" and lets WB1 show it; nothing while Aktualisierungssperre.
    void BeispieleAktualisieren();
    int AnzahlVorschauen() const { return anzahlVorschauen_; }

    // Writes the settings file now (atomically), if start-up got as far as loading it. Called
    // after every change of the stored list and when the window closes, so that no stored
    // setting depends on the window being closed. A failure is shown in a message naming the
    // file and the reason. False when it could not be written.
    bool EinstellungenSichern();

    // The same when the session ends without the window (a signal, logout, the end of the
    // event loop): a failure goes to standard error and into a message of the next start's
    // window, unless that failure of the same settings has been told already.
    bool EinstellungenBeimEndeSichern();

    // A later start asked for the window: restored, raised and activated.
    void NachVornHolen();

    const Ordner& Ordnerbelegung() const { return ordner_; }
    const std::vector<Katalogeintrag>& Katalog() const { return katalog_; }
    Einstellungsliste& Einstellungen() { return einstellungen_; }
    const Websitezusaetze& Zusaetze() const { return zusaetze_; }
    ErstellenKarte* Karte1() const { return karte1_; }
    Testkarte* Karte2() const { return karte2_; }
    Nutzungskarte* Karte4() const { return karte4_; }
    Hilfekarte* Karte5() const { return karte5_; }

    bool Aktualisierungssperre = true;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void KartenAufbauen();
    void Verbinden();
    void BibeltextdatenErmitteln();
    void List2Geklickt();
    // The translation chosen in List2, or none.
    const Katalogeintrag* GewaehlteBibel() const;
    // "Importieren ...": the import dialog, modal to the window; a written file is then
    // listed and selected.
    // `modul`: the SWORD module to choose in it at once.
    void EntfernenGeklickt();
    bool VeroeffentlichenErlaubt(const Katalogeintrag& bibel);
    void ImportDialogOeffnen(const QString& modul = {});
    // "Bibeltexte herunterladen ...": SWORD modules from the internet; the import dialog
    // follows where the user asks for it.
    void HerunterladenDialogOeffnen();
    void VeroeffentlichenDialogOeffnen();
    // "Veröffentlichen …" is enabled while the selected translation's site exists.
    void VeroeffentlichenFreigeben();
    void UebersetzungenNeuLesen(const fs::path& auswahl);
    void EinstellungenAnzeigen();
    void List1Auswaehlen(std::optional<std::size_t> position);
    void List1Geklickt();
    void EinstellungGeaendert(Wirkung wirkung);
    void ZusatzGeaendert(const Websitezusatz& zusatz, bool an);
    void ZusaetzeAnzeigen();
    void Speichern();
    void Loeschen();
    void Standard();
    void AlleStd();
    void Erstellen();
    bool ProgrammBeendenFragen();
    // WB1 shows `seite`; before the browsers started, it is remembered until they do.
    void VorschauLaden(const QUrl& seite);
    // Starts the browsers with what they are to show (posted by start-up).
    void BrowserStarten();
    void FensterEinpassen();
    // The settings file written; the message of a failure, or an empty text.
    QString EinstellungenSchreiben();
    void SpeicherfehlerZeigen(const QString& meldung);
    // A failure to save at the end of the last run, shown once.
    void FruehereSpeicherfehlerZeigen();

    Umgebung umgebung_;
    Plattform& plattform_;
    Ordner ordner_;
    std::vector<Katalogeintrag> katalog_;
    Einstellungsliste einstellungen_;
    Websitezusaetze zusaetze_; // the site options, as stored per user
    bool gestartet_ = false;
    bool eingepasst_ = false;      // size and place are set once, when first shown
    bool vorschauGezeigt_ = false; // the first preview of this run has been loaded
    bool browserGestartet_ = false;
    QUrl vorschauAusstehend_;
    int aktuellesRegister_ = 0;
    int anzahlVorschauen_ = 0;
    // The last failure to save that was told, and what could not be saved then.
    QString gemeldeterSpeicherfehler_;
    Einstelldateiinhalt gemeldeterInhalt_;

    QTabBar* TabStrip1_;
    ErstellenKarte* karte1_;
    Testkarte* karte2_;
    Nutzungskarte* karte4_;
    Hilfekarte* karte5_;
    std::array<QWidget*, 5> karten_{}; // tab number 1-4 → Karte(1), (2), (4), (5)
};

} // namespace verskontor::ui
