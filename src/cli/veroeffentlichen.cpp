/*
 * Implements "veroeffentlichen". It parses the Kürzel, the target and the access flags, then
 * checks that the site folder made by "erstellen" exists. For a non-folder target it gets a
 * password from the environment, the keychain or the terminal, then hands a Gegenstelle and an
 * Auftrag to Veroeffentlichen. Questions about unknown host keys and unverified certificates go
 * through the Rueckfragen callbacks, which say yes only by flag or by a "ja" typed on a terminal.
 * SIGINT and SIGTERM set the shared atomic Abbruch, which both the Gegenstelle and the run
 * receive.
 */
#include "veroeffentlichen.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "importieren.h"
#include "ordner.h"
#include "schluesselbund.h"
#include "uebersicht.h"
#include "veroeffentlichung.h"

namespace verskontor {

namespace {

namespace fs = std::filesystem;
using namespace veroeff;

constexpr std::string_view WarnungFtp =
    "Achtung: Bei FTP gehen Passwort und Seiten unverschlüsselt durch das Netz; wer mithört, "
    "kann das Passwort lesen. Wenn der Anbieter es erlaubt, besser sftp:// oder ftps:// "
    "verwenden.";

// Prints no usage text. main adds it whenever this command returns ExitAufruf.
int Aufruffehler(const std::string& grund) {
    std::cerr << "verskontor-cli: " << grund << '\n';
    return ExitAufruf;
}

// Ctrl+C ends a run as "Abbrechen" does in the window: the file under way is dropped, the
// list of what the target holds is written, and the report names what is still missing.
std::atomic<bool> Abbruch{false};
// The handler may only store to a lock-free atomic to stay async-signal-safe. This check fails the
// build where the atomic bool is not lock-free.
static_assert(std::atomic<bool>::is_always_lock_free);

// C linkage to match the handler type that sigaction expects.
extern "C" void AbbruchVerlangt(int) {
    Abbruch = true;
}

bool EingabeIstTerminal() {
    return isatty(STDIN_FILENO) == 1;
}

bool JaGesagt(const std::string& frage) {
    // Without a terminal the answer counts as no, without asking. Only "ja", "j", "Ja" and "J"
    // count as yes; empty input or end of input is no.
    if (!EingabeIstTerminal()) return false;
    std::cerr << frage << " (ja/nein) " << std::flush;
    std::string antwort;
    std::getline(std::cin, antwort);
    return antwort == "ja" || antwort == "j" || antwort == "Ja" || antwort == "J";
}

// Read from the terminal without showing it.
std::optional<std::string> PasswortErfragen(const std::string& frage) {
    if (!EingabeIstTerminal()) return std::nullopt;
    std::cerr << frage << std::flush;
    termios alt{};
    // Echo is turned off only if the terminal settings could be read, and the old settings are
    // restored right after reading. The newline replaces the Enter key, which was not echoed.
    const bool verdeckt = tcgetattr(STDIN_FILENO, &alt) == 0;
    if (verdeckt) {
        termios neu = alt;
        neu.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &neu);
    }
    std::string passwort;
    std::getline(std::cin, passwort);
    if (verdeckt) tcsetattr(STDIN_FILENO, TCSANOW, &alt);
    std::cerr << '\n';
    // nullopt only means there is no terminal. An empty input returns an empty, but engaged,
    // string.
    return passwort;
}

} // namespace

int VeroeffentlichenBefehl(const std::vector<std::string>& argumente, const fs::path& programm,
                           const fs::path& daten) {
    std::optional<std::string> kuerzel, zieltext;
    Zugang zugang;
    bool hostAnnehmen = false;
    int verbindungen = 4;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const auto& a = argumente[i];
        // Each of these flags takes the next argument, which must not be empty. With atoi, "x"
        // gives 0 and is rejected, while "4x" gives 4 and is accepted.
        if (a == "--schluessel" || a == "--zertifikat" || a == "--verbindungen") {
            if (i + 1 >= argumente.size() || argumente[i + 1].empty())
                return Aufruffehler("Zu " + a + " fehlt der Wert.");
            const auto& wert = argumente[++i];
            if (a == "--schluessel") zugang.schluesseldatei = wert;
            if (a == "--zertifikat") zugang.zertifikat = wert;
            if (a == "--verbindungen") {
                verbindungen = std::atoi(wert.c_str());
                if (verbindungen < 1 || verbindungen > 16)
                    return Aufruffehler("--verbindungen erwartet eine Zahl von 1 bis 16.");
            }
        } else if (a == "--host-annehmen") {
            hostAnnehmen = true;
        } else if (a.starts_with("--")) {
            return Aufruffehler("Unbekanntes Argument: " + a);
        } else if (!kuerzel) {
            kuerzel = a;
        } else if (!zieltext) {
            zieltext = a;
        } else {
            return Aufruffehler("Zu viele Argumente: " + a);
        }
    }
    if (!kuerzel || !zieltext) return Aufruffehler("veroeffentlichen erwartet KÜRZEL und ZIEL.");
    auto ziel = ZielLesen(*zieltext);
    if (!ziel) return Aufruffehler(ziel.Grund());
    // Options that do not fit the target's kind are rejected before anything is read from disk or
    // the network.
    if (ziel.Wert().art != Art::Sftp && !zugang.schluesseldatei.empty())
        return Aufruffehler("--schluessel gilt nur für sftp://.");
    if (ziel.Wert().art != Art::Ftps && !zugang.zertifikat.empty())
        return Aufruffehler("--zertifikat gilt nur für ftps://.");

    const Ordner ordner = OrdnerBerechnen(programm, daten);
    // The Kürzel is used as typed, joined to Ausgabepfad. It is not looked up in the catalog.
    const fs::path site = ordner.Ausgabepfad / fs::path(*kuerzel);
    std::error_code fehler;
    if (!fs::is_directory(site, fehler)) {
        std::cerr << "Die Website der Übersetzung \"" << *kuerzel << "\" ist noch nicht erstellt ("
                  << site.string() << " fehlt): zuerst \"verskontor-cli erstellen " << *kuerzel
                  << "\".\n";
        return ExitFehler;
    }

    // Folder targets need no password. Otherwise the order is: VERSKONTOR_PASSWORT, then the
    // keychain entry for ZielText, then a terminal prompt. The prompt asks for a passphrase when a
    // key file is given.
    if (ziel.Wert().art != Art::Ordner) {
        const std::string kennung = ZielText(ziel.Wert());
        if (const char* umgebung = std::getenv("VERSKONTOR_PASSWORT")) {
            zugang.passwort = umgebung;
        } else if (auto gespeichert = schluesselbund::PasswortLesen(kennung)) {
            zugang.passwort = *gespeichert;
        } else if (auto erfragt = PasswortErfragen(
                       (zugang.schluesseldatei.empty() ? "Passwort für "
                                                       : "Passphrase des Schlüssels für ") +
                       ziel.Wert().benutzer + "@" + ziel.Wert().host + ": ")) {
            zugang.passwort = *erfragt;
        } else if (zugang.schluesseldatei.empty()) {
            std::cerr
                << "Für " << kennung
                << " ist kein Passwort bekannt: es steht weder in VERSKONTOR_PASSWORT noch im "
                   "Schlüsselbund, und ohne Terminal kann es nicht erfragt werden.\n";
            return ExitFehler;
        }
    }
    if (ziel.Wert().art == Art::Ftp) std::cerr << WarnungFtp << '\n';

    const fs::path ablage = Ablageordner(ordner.EigeneBibelnPfad.parent_path());
    // ZielKennung, not ZielText as in the keychain lookup, names the accepted certificate file
    // (.pem) and the local inventory (.bestand) in the store folder.
    const std::string kennung = ZielKennung(ziel.Wert());
    zugang.angenommenesZertifikat = ablage / (kennung + ".pem");

    Rueckfragen fragen;
    fragen.hostschluesselAnnehmen = [&](const std::string& host, const std::string& fingerabdruck) {
        // --host-annehmen accepts the key without asking but says so on standard error. Without
        // the flag the terminal is asked, and without a terminal the key is refused.
        if (hostAnnehmen) {
            std::cerr << "Der Schlüssel des Servers " << host << " (" << fingerabdruck
                      << ") wird angenommen und in known_hosts eingetragen.\n";
            return true;
        }
        return JaGesagt("Der Server " + host +
                        " ist unbekannt. Fingerabdruck seines Schlüssels:\n  " + fingerabdruck +
                        "\nDiesen Schlüssel annehmen und in known_hosts eintragen?");
    };
    fragen.zertifikatAnnehmen = [&](const std::string& host, const std::string& fingerabdruck,
                                    const std::string& inhaber) {
        // There is no flag for this question. It is always asked on a terminal and refused without
        // one.
        return JaGesagt(
            "Das Zertifikat des Servers " + host +
            " ist von keiner bekannten Stelle bestätigt (selbst ausgestellt?).\n  Inhaber: " +
            inhaber + "\n  SHA-256: " + fingerabdruck +
            "\nDiesem Zertifikat für dieses Ziel vertrauen?");
    };

    auto& abbruch = Abbruch;
    // The handlers are installed before the Gegenstelle is created, so Ctrl+C while connecting or
    // transferring only sets the flag instead of ending the process. sa_flags stays zero.
    struct sigaction aktion {};
    aktion.sa_handler = &AbbruchVerlangt;
    sigemptyset(&aktion.sa_mask);
    sigaction(SIGINT, &aktion, nullptr);
    sigaction(SIGTERM, &aktion, nullptr);
    auto gegenstelle = GegenstelleFuer(ziel.Wert(), zugang, fragen, abbruch);
    Auftrag auftrag;
    auftrag.site = site;
    auftrag.zuletzt = {std::string(UebersichtDateiname)};
    auftrag.lokalerBestand = ablage / (kennung + ".bestand");
    auftrag.verbindungen = verbindungen;

    const bool terminal = isatty(STDERR_FILENO) == 1;
    // KB uses integer division by 1024. Example: 1536 bytes show as 1.
    auto melden = [&](const Stand& stand) {
        std::cerr << "\rDatei " << stand.dateienFertig << " von " << stand.dateienGesamt << ", "
                  << stand.bytesFertig / 1024 << " von " << stand.bytesGesamt / 1024 << " KB"
                  << std::flush;
    };
    const Bericht bericht =
        Veroeffentlichen(*gegenstelle, auftrag,
                         terminal ? Fortschrittsmelder(melden) : Fortschrittsmelder{}, abbruch);
    if (terminal) std::cerr << '\n';
    if (!bericht.Ok()) {
        std::cerr << bericht.fehler->grund << '\n';
        // The --host-annehmen hint appears only for an unknown host key, which is detected by the
        // word "unbekannt" in the reason. A changed key gets no hint.
        if (bericht.fehler->art == Fehlerart::Hostschluessel && !hostAnnehmen &&
            bericht.fehler->grund.find("unbekannt") != std::string::npos)
            std::cerr
                << "Ist das der richtige Server, den Befehl mit --host-annehmen wiederholen.\n";
        if (bericht.fehler->art == Fehlerart::Zertifikat && zugang.zertifikat.empty())
            std::cerr << "Vertrauen Sie dem Zertifikat, geben Sie es mit --zertifikat DATEI an "
                         "oder nehmen Sie es im Terminal an.\n";
        // Lists what the target does not yet match. The report line goes to standard error here
        // and to standard output on success.
        if (!bericht.fehlend.empty()) {
            std::cerr << "Noch nicht übertragen oder gelöscht (" << bericht.fehlend.size()
                      << "); der nächste Lauf holt es nach:\n";
            for (const auto& pfad : bericht.fehlend) std::cerr << "  " << pfad << '\n';
        }
        std::cerr << Berichtszeile(bericht) << '\n';
        return ExitFehler;
    }
    std::cout << Berichtszeile(bericht) << '\n';
    std::cout.flush();
    return std::cout ? ExitErfolg : ExitFehler;
}

} // namespace verskontor
