// verskontor-cli: lists the installed translations and creates their sites without a
// window, with the very same creation run as the GUI's "Erstellen".

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bibeldatei.h"
#include "cp1252.h"
#include "einstellung.h"
#include "einstellungladen.h"
#include "entfernen.h"
#include "erstellung.h"
#include "kanon.h"
#include "ordner.h"
#include "text.h"
#include "websitezusaetze.h"

#include "importieren.h"
#include "swordquellen.h"
#include "veroeffentlichen.h"

namespace fs = std::filesystem;
using namespace verskontor;

namespace {

// Printed after every usage error from Aufruffehler, and on standard output for --help, -h or
// hilfe. main also appends it when veroeffentlichen reports ExitAufruf, because that command
// prints only the reason.
constexpr std::string_view Aufruf =
    "Aufruf:\n"
    "  verskontor-cli [--programm ORDNER] [--daten ORDNER] liste\n"
    "  verskontor-cli [--programm ORDNER] [--daten ORDNER] erstellen KUERZEL"
    " [--einstellung NAME]\n"
    "                 [--mobil | --ohne-mobil] [--suche | --ohne-suche]\n"
    "  verskontor-cli module\n"
    "  verskontor-cli [--programm ORDNER] [--daten ORDNER] importieren"
    " (osis|usfm|zefania|sword) QUELLE...\n"
    "                 [--kuerzel K] [--name NAME] [--listenname L] [--info TEXT]"
    " [--sprache TAG] [--nt] [-o DATEI]\n"
    "  verskontor-cli [--programm ORDNER] [--daten ORDNER] entfernen KUERZEL [--mit-website]\n"
    "  verskontor-cli quellen [--aktualisieren | --hinzufuegen NAME ADRESSE | --entfernen NAME]\n"
    "  verskontor-cli herunterladen (--liste QUELLE | QUELLE MODUL) [--zertifikat-annehmen]\n"
    "  verskontor-cli [--programm ORDNER] [--daten ORDNER] veroeffentlichen KUERZEL ZIEL\n"
    "                 [--schluessel DATEI] [--host-annehmen] [--zertifikat DATEI]"
    " [--verbindungen N]\n"
    "\n"
    "  liste        zeigt je installierte Übersetzung: Kürzel, Listenname, Dateiname\n"
    "  erstellen    erstellt die Vezevaza-Dirir der Übersetzung mit diesem Kürzel\n"
    "  --mobil      Seiten für Mobilgeräte und heutige Browser (--ohne-mobil: wie bisher);\n"
    "               ohne beide gilt, was im Fenster zuletzt gewählt war (sonst: aus)\n"
    "  --suche      mit Suchseite suche.html und Suchindex (--ohne-suche: ohne); ohne beide\n"
    "               gilt, was im Fenster zuletzt gewählt war (sonst: aus)\n"
    "  module       zeigt je installiertes SWORD-Bibelmodul: Name, Sprache, Versifikation,\n"
    "               Beschreibung, Lizenz\n"
    "  importieren  macht aus einer USFM-, OSIS- oder Zefania-Quelle oder einem SWORD-Modul\n"
    "               eine Datendatei (ohne -o im Ordner Vellmor/Verskontor/Bibeln)\n"
    "  entfernen    entfernt eine importierte Übersetzung (Datendatei und Suchindex; mit\n"
    "               --mit-website auch die erstellte Website); mitgelieferte nicht\n"
    "  quellen      zeigt die bekannten SWORD-Quellen im Internet: Name, Adresse\n"
    "  herunterladen  zeigt die Bibeltexte einer Quelle (--liste) oder installiert einen in\n"
    "               den eigenen SWORD-Ordner ~/.sword (danach: importieren sword MODUL)\n"
    "  veroeffentlichen  lädt die erstellte Website auf den Webspace, nur was sich geändert\n"
    "               hat; ZIEL: sftp://BENUTZER@SERVER[:PORT]/PFAD, ftps://…, ftp://… oder ein\n"
    "               Ordner. Das Passwort kommt aus VERSKONTOR_PASSWORT, dem Schlüsselbund oder\n"
    "               wird erfragt, nie von der Befehlszeile\n"
    "  --schluessel privater SSH-Schlüssel für sftp:// (das Passwort ist dann die Passphrase)\n"
    "  --host-annehmen  einen unbekannten SSH-Server annehmen und in ~/.ssh/known_hosts eintragen\n"
    "  --zertifikat Zertifikat (oder seine Stelle), dem bei ftps:// vertraut wird\n"
    "  --verbindungen  Verbindungen gleichzeitig (1 bis 16, Vorgabe 4)\n"
    "  --programm   Programmordner mit System/ (Vorgabe: Ordner des Programms)\n"
    "  --daten      Anwendungsdatenordner für die erstellten Seiten und eigenen Übersetzungen\n";

// The create card's message when nothing is installed.
constexpr std::string_view MeldungKeineDatei = "Es ist keine Bibeltext-Datendatei installiert!";

// isatty returns 1 only for a terminal. That one test decides the line ends in Melden, whether
// Erstellen shows progress, and whether the success message is printed.
bool FehlerausgabeIstTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

// Messages keep their CR LF where they go to a file or pipe; a terminal gets plain line
// ends.
void Melden(std::string_view text) {
    std::string ausgabe(text);
    // Example: "Zeile\r\nZeile" reaches a terminal as two lines ending in LF, but reaches a pipe
    // unchanged.
    if (FehlerausgabeIstTerminal()) ausgabe = AlleErsetzen(ausgabe, "\r\n", "\n");
    std::cerr << ausgabe << '\n';
}

// An empty reason prints only the usage text. ExitAufruf lets a caller tell wrong usage apart from
// a failed run, which returns ExitFehler.
int Aufruffehler(std::string_view grund) {
    if (!grund.empty()) std::cerr << "verskontor-cli: " << grund << "\n\n";
    std::cerr << Aufruf;
    return ExitAufruf;
}

// Falls back to the current working directory when OrdnerDesProgramms yields an empty path. The
// error_code overload means a failing current_path also gives an empty path instead of throwing.
fs::path OrdnerDesProgrammsOderHier() {
    auto ordner = OrdnerDesProgramms();
    std::error_code fehler;
    return ordner.empty() ? fs::current_path(fehler) : ordner;
}

// After OptionenLesen, programm and daten are always set, either from the flags or from their
// defaults.
struct Optionen {
    fs::path programm;
    fs::path daten;
    std::vector<std::string> rest; // the command word and what follows it
};

// The global options stand before the command word.
std::optional<Optionen> OptionenLesen(const std::vector<std::string>& argumente,
                                      std::string& fehler) {
    Optionen o;
    std::optional<fs::path> programm, daten;
    std::size_t i = 0;
    // The loop ends at the first argument that is neither --programm nor --daten. Anything after
    // the command word, even these flags, stays in rest for the command to parse. A repeated flag
    // simply overwrites the earlier value.
    for (; i < argumente.size(); ++i) {
        const auto& a = argumente[i];
        if (a != "--programm" && a != "--daten") break;
        // A flag as the last argument, or followed by an empty string, is an error. Example:
        // ["--daten"] fails, while ["--daten", "/x", "liste"] gives daten "/x", the default
        // programm and rest ["liste"].
        if (i + 1 >= argumente.size() || argumente[i + 1].empty()) {
            fehler = "Zur Option " + a + " fehlt der Ordner.";
            return std::nullopt;
        }
        (a == "--programm" ? programm : daten) = fs::path(argumente[++i]);
    }
    // The defaults are computed only for flags that were not given.
    o.programm = programm ? *programm : OrdnerDesProgrammsOderHier();
    o.daten = daten ? *daten : Anwendungsdatenordner();
    o.rest.assign(argumente.begin() + static_cast<std::ptrdiff_t>(i), argumente.end());
    return o;
}

// Prints one line per catalog entry with Kürzel, Listenname and Dateiname, each turned into UTF-8
// by KopftextUtf8 from the entry's own header text. The stream is checked after flush, so a failed
// write, such as to a closed pipe, returns ExitFehler.
int Liste(const Optionen& o) {
    auto ordner = OrdnerEinrichten(o.programm, o.daten);
    for (const auto& bibel : BibeltextdatenErmitteln(ordner)) {
        std::cout << KopftextUtf8(bibel, bibel.Kuerzel) << '\t'
                  << KopftextUtf8(bibel, bibel.Listenname) << '\t'
                  << KopftextUtf8(bibel, bibel.Dateiname) << '\n';
    }
    std::cout.flush();
    return std::cout ? ExitErfolg : ExitFehler;
}

// "entfernen KUERZEL [--mit-website]": an imported translation out of the user's folder.
int Entfernen(const Optionen& o, const std::vector<std::string>& weiter) {
    std::string kuerzel;
    bool mitWebsite = false;
    // Order is free. Every argument starting with "-", even a lone "-", is rejected unless it is
    // --mit-website. A second positional argument is also an error.
    for (const auto& argument : weiter) {
        if (argument == "--mit-website")
            mitWebsite = true;
        else if (argument.starts_with("-"))
            return Aufruffehler("Unbekannte Angabe: " + argument);
        else if (kuerzel.empty())
            kuerzel = argument;
        else
            return Aufruffehler("entfernen erwartet genau ein Kürzel.");
    }
    if (kuerzel.empty()) return Aufruffehler("Es fehlt das Kürzel.");
    const auto ordner = OrdnerEinrichten(o.programm, o.daten);
    // An engaged result from UebersetzungEntfernen means failure. Its grund is printed, and
    // nothing goes to standard output.
    if (auto fehler = UebersetzungEntfernen(ordner, BibeltextdatenErmitteln(ordner), kuerzel,
                                            mitWebsite)) {
        std::cerr << "verskontor-cli: " << fehler->grund << '\n';
        return ExitFehler;
    }
    std::cout << "Entfernt: " << kuerzel << (mitWebsite ? " (mit der erstellten Website)" : "")
              << '\n';
    std::cout.flush();
    return std::cout ? ExitErfolg : ExitFehler;
}

// The site option a flag switches for this run, or nothing.
struct Zusatzschalter {
    // Points into Websitezusatzliste, so the pointer itself identifies the option when duplicates
    // are checked. nullptr means the argument is not a site flag.
    const Websitezusatz* zusatz = nullptr;
    bool an = false;
};
// Checks both the on and the off flag of each option in list order. The first match wins, and no
// match returns the empty Zusatzschalter.
Zusatzschalter ZusatzschalterLesen(std::string_view argument) {
    for (const auto& zusatz : Websitezusatzliste) {
        if (argument == zusatz.schalterAn) return {&zusatz, true};
        if (argument == zusatz.schalterAus) return {&zusatz, false};
    }
    return {};
}

int Erstellen(const Optionen& o, const std::vector<std::string>& argumente) {
    // argumente: KUERZEL [--einstellung NAME] and the site options' flags
    std::optional<std::string> kuerzel, name;
    std::vector<Zusatzschalter> schalter;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const auto& a = argumente[i];
        if (auto s = ZusatzschalterLesen(a); s.zusatz != nullptr) {
            // One option may appear only once, in either form. Example: "--mobil --ohne-mobil" and
            // "--suche --suche" are both usage errors.
            for (const auto& frueher : schalter)
                if (frueher.zusatz == s.zusatz)
                    return Aufruffehler("Von " + std::string(s.zusatz->schalterAn) + " und " +
                                        std::string(s.zusatz->schalterAus) +
                                        " ist nur einer erlaubt, und nur einmal.");
            schalter.push_back(s);
        } else if (a == "--einstellung") {
            // A second --einstellung, or one with nothing after it, is rejected. The next argument
            // is taken as the name even if it starts with "--".
            if (name || i + 1 >= argumente.size())
                return Aufruffehler("Zu --einstellung fehlt der Name.");
            name = argumente[++i];
        } else if (!kuerzel && !(a.size() > 1 && a.starts_with("--"))) {
            kuerzel = a;
        } else {
            return Aufruffehler("Unbekanntes Argument: " + a);
        }
    }
    if (!kuerzel) return Aufruffehler("Das Kürzel der Übersetzung fehlt.");

    auto ordner = OrdnerEinrichten(o.programm, o.daten);
    auto katalog = BibeltextdatenErmitteln(ordner);
    // The installation check comes before the empty-catalog check, so a broken installation is
    // reported as such, not as "nothing installed".
    if (auto meldung = InstallationPruefen(ordner); !meldung.empty()) {
        Melden(meldung);
        return ExitFehler;
    }
    if (katalog.empty()) {
        Melden(MeldungKeineDatei);
        return ExitFehler;
    }

    // Compared as the folder names the Kuerzel give, whatever the files' character sets.
    const Katalogeintrag* bibel = nullptr;
    for (const auto& eintrag : katalog) {
        // Compares the bytes of the UTF-8 form with the argument exactly, case included. The first
        // matching entry is used.
        if (KopftextUtf8(eintrag, eintrag.Kuerzel) == *kuerzel) {
            bibel = &eintrag;
            break;
        }
    }
    if (bibel == nullptr) {
        Melden("Eine Bibelübersetzung mit dem Kürzel \"" + *kuerzel + "\" ist nicht installiert!");
        return ExitFehler;
    }

    // The settings file is read as the GUI reads it at start-up, but never written: an
    // old file is converted in memory only. The load check leaves no link option with a
    // blank file name, so the create card's input checks cannot fail here.
    auto geladen = EinstellungLaden(ordner.EigeneSeitenPfad, false);
    // Starts from the current setting of the list. --einstellung replaces it with a saved one
    // whose visible name equals the argument after conversion to CP1252, because the stored names
    // are compared in that character set.
    Einstellung einstellung = geladen.liste.Aktuell();
    if (name) {
        const auto gesuchterName = Utf8ZuCp1252(*name).text;
        const Einstellung* gefunden = nullptr;
        for (const auto& gespeichert : geladen.liste.Einstellungen()) {
            if (SichtbarerName(gespeichert.Bezeichnung) == gesuchterName) {
                gefunden = &gespeichert;
                break;
            }
        }
        if (gefunden == nullptr) {
            Melden("Eine gespeicherte Einstellung \"" + *name + "\" gibt es nicht!");
            return ExitFehler;
        }
        einstellung = *gefunden;
    }

    // The site options the user chose in the window, unless a flag says otherwise for this
    // run. The store is only read.
    Websitezusaetze zusaetze = WebsitezusaetzeLaden(Benutzerspeicherdatei());
    // feld is a pointer to a member of Websitezusaetze. Each flag sets that one field for this
    // run, and the loaded store is not written back.
    for (const auto& s : schalter) zusaetze.*(s.zusatz->feld) = s.an;

    const bool terminal = FehlerausgabeIstTerminal();
    // Umfang 1 counts every chapter. Any other value counts from the first chapter of ErstesNtBuch
    // to the last. Example: with 100 chapters in all and the first NT chapter at 71, the total is
    // 100 - 71 + 1 = 30.
    const int kapitelGesamt =
        bibel->Umfang == 1 ? kanon::AnzahlKapitel
                           : kanon::AnzahlKapitel - kanon::ErstesKapitel(kanon::ErstesNtBuch) + 1;
    auto fortschritt = [&](int zaehler) {
        // Writes every tenth chapter and the last one, and \r overwrites the same line. The
        // callback is passed only to a terminal; otherwise an empty Fortschritt goes in.
        if (zaehler % 10 == 0 || zaehler == kapitelGesamt)
            std::cerr << "\rKapitel " << zaehler << " von " << kapitelGesamt << std::flush;
    };
    auto ergebnis = ErstellungAusfuehren(
        ordner, *bibel, einstellung, terminal ? Fortschritt(fortschritt) : Fortschritt{}, zusaetze);
    // Ends the progress line so later messages start on a new line.
    if (terminal) std::cerr << '\n';

    // Skipped chapters are listed but do not fail the run by themselves. The book name is
    // converted from CP1252 for output.
    for (const auto& k : ergebnis.uebersprungen) {
        std::cerr << "Übersprungen: " << Cp1252ZuUtf8(kanon::BuchName(k.buch)) << ' ' << k.kapitel
                  << ": " << k.grund << '\n';
    }
    // A damaged data file is checked before completeness and returns early, so the list of
    // unwritten files is printed only for an incomplete run.
    if (ergebnis.ausgang == Erstellungsergebnis::Ausgang::DateiBeschaedigt) {
        Melden(MeldungDateiBeschaedigt(KopftextUtf8(*bibel, bibel->Dateiname)));
        return ExitFehler;
    }
    if (!ergebnis.Vollstaendig()) {
        for (const auto& datei : ergebnis.nichtGeschrieben)
            std::cerr << "Nicht geschrieben: " << datei.string() << '\n';
        Melden(MeldungNichtVollstaendig(ergebnis, false));
        return ExitFehler;
    }
    // The success message goes to standard error and only on a terminal. Standard output carries
    // just the site folder path, so a script can capture it.
    if (terminal) Melden(MeldungErstellt);
    std::cout << Bibelordner(ordner, *bibel).string() << '\n';
    std::cout.flush();
    return std::cout ? ExitErfolg : ExitFehler;
}

} // namespace

int main(int argc, char** argv) {
    // Skips argv[0], the program's own name.
    std::vector<std::string> argumente(argv + 1, argv + argc);

    std::string fehler;
    auto optionen = OptionenLesen(argumente, fehler);
    if (!optionen) return Aufruffehler(fehler);
    if (optionen->rest.empty()) return Aufruffehler("Es fehlt der Befehl.");

    const auto& befehl = optionen->rest[0];
    std::vector<std::string> weiter(optionen->rest.begin() + 1, optionen->rest.end());
    // importieren and veroeffentlichen get the global folders. module, quellen and herunterladen
    // ignore them, even when they were given.
    if (befehl == "importieren") return Importieren(weiter, optionen->programm, optionen->daten);
    if (befehl == "module") {
        if (!weiter.empty()) return Aufruffehler("module erwartet keine weiteren Argumente.");
        return ModuleAuflisten();
    }
    if (befehl == "quellen") return QuellenBefehl(weiter);
    if (befehl == "herunterladen") return HerunterladenBefehl(weiter);
    if (befehl == "veroeffentlichen") {
        const int status = VeroeffentlichenBefehl(weiter, optionen->programm, optionen->daten);
        // VeroeffentlichenBefehl prints only the reason for a usage error, so the full usage text
        // is added here after a blank line.
        if (status == ExitAufruf) std::cerr << '\n' << Aufruf;
        return status;
    }
    if (befehl == "liste") {
        if (!weiter.empty()) return Aufruffehler("liste erwartet keine weiteren Argumente.");
        return Liste(*optionen);
    }
    if (befehl == "erstellen") return Erstellen(*optionen, weiter);
    if (befehl == "entfernen") return Entfernen(*optionen, weiter);
    // Help is found only as the command word, after any global options. Example: "--daten /x
    // --help" shows help, but "liste --help" is rejected by liste.
    if (befehl == "--help" || befehl == "-h" || befehl == "hilfe") {
        std::cout << Aufruf;
        return ExitErfolg;
    }
    return Aufruffehler("Unbekannter Befehl: " + befehl);
}
