/*
 * Turns the arguments of the import command into an import job and an output path, runs the import
 * and stores the data file it makes; it also lists the installed SWORD Bible modules. AufrufLesen
 * checks the arguments alone. Importieren then checks the Kürzel and, only when no -o is given,
 * sets up the user's folders and catalogue for the job. Last it runs the import, with progress on
 * a terminal, and writes the bytes. Usage faults end with the usage text and ExitAufruf, every
 * other failure with a one-line message and ExitFehler.
 */
#include "importieren.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "importauftrag.h"
#include "ordner.h"
#include "sword.h"

namespace verskontor {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view AufrufImport =
    "Aufruf:\n"
    "  verskontor-cli [--programm ORDNER] [--daten ORDNER] importieren"
    " (osis|usfm|zefania|sword) QUELLE...\n"
    "                 [--kuerzel K] [--name NAME] [--listenname L] [--info TEXT]"
    " [--sprache TAG] [--nt] [-o DATEI]\n"
    "\n"
    "  QUELLE        USFM: Dateien oder Ordner mit *.usfm/*.sfm; OSIS, Zefania: XML-Dateien;\n"
    "                SWORD: der Name eines installierten Moduls (siehe: module)\n"
    "  --kuerzel     Kürzel der Übersetzung (benennt den Ordner der erstellten Seiten)\n"
    "  --name        Name der Übersetzung\n"
    "  --listenname  Eintrag in der Übersetzungsliste (Vorgabe: der Name)\n"
    "  --info        Informationen zur Übersetzung; \"|\" trennt Zeilen\n"
    "  --sprache     Sprache des Textes als Sprachkürzel (he, ar, de, grc …; Vorgabe: die\n"
    "                der Quelle); Hebräisch, Arabisch usw. laufen auf den Seiten von rechts\n"
    "                nach links\n"
    "  --nt          nur das Neue Testament\n"
    "  -o DATEI      die Datendatei, BibleForHtml*.dat (Vorgabe: Vellmor/Verskontor/Bibeln/\n"
    "                im Datenordner, benannt nach dem Kürzel)\n"
    "\n"
    "  Was fehlt, schlägt die Quelle selbst vor: Kürzel, Name, Informationen, Sprache, und\n"
    "  ob sie nur das Neue Testament enthält. Fehlen der Quelle Bücher oder Kapitel, werden\n"
    "  sie als fehlend vermerkt; ihre Seiten sagen, dass die Übersetzung sie nicht enthält.\n";

// The job as read from the arguments, plus the -o path as given; an empty ausgabe means the file
// goes into the user's Bibeln folder.
struct Importaufruf {
    import::Importauftrag auftrag;
    std::string ausgabe;
};

// For usage faults: the reason, a blank line, then the whole usage text.
int Aufruffehler(std::string_view grund) {
    std::cerr << "verskontor-cli: " << grund << "\n\n" << AufrufImport;
    return ExitAufruf;
}

int Fehlschlag(std::string_view grund) {
    std::cerr << "verskontor-cli: " << grund << '\n';
    return ExitFehler;
}

// Only these exact lowercase words match, so "OSIS" gives nullopt and the usage error.
std::optional<import::Quellformat> FormatAusWort(std::string_view wort) {
    if (wort == "osis") return import::Quellformat::Osis;
    if (wort == "usfm") return import::Quellformat::Usfm;
    if (wort == "zefania") return import::Quellformat::Zefania;
    if (wort == "sword") return import::Quellformat::Sword;
    return std::nullopt;
}

// On failure returns nullopt with a German message in fehler; the first argument must be the
// format word, and everything after it is options or sources in any order.
std::optional<Importaufruf> AufrufLesen(const std::vector<std::string>& argumente,
                                        std::string& fehler) {
    Importaufruf aufruf;
    auto& auftrag = aufruf.auftrag;
    const auto format = argumente.empty() ? std::nullopt : FormatAusWort(argumente[0]);
    if (!format) {
        fehler = "importieren erwartet zuerst das Format: osis, usfm, zefania oder sword.";
        return std::nullopt;
    }
    auftrag.format = *format;
    for (std::size_t i = 1; i < argumente.size(); ++i) {
        const auto& arg = argumente[i];
        // Takes the next argument as the option's value and advances i past it, so the value is
        // never read as a source; "--name" as the last argument gives "Zu --name fehlt der Wert."
        auto wert = [&](std::string& ziel) {
            if (i + 1 >= argumente.size()) {
                fehler = "Zu " + arg + " fehlt der Wert.";
                return false;
            }
            ziel = argumente[++i];
            return true;
        };
        if (arg == "--kuerzel") {
            if (!wert(auftrag.kuerzel)) return std::nullopt;
        } else if (arg == "--name") {
            if (!wert(auftrag.name)) return std::nullopt;
        } else if (arg == "--listenname") {
            if (!wert(auftrag.listenname)) return std::nullopt;
        } else if (arg == "--info") {
            if (!wert(auftrag.info)) return std::nullopt;
        } else if (arg == "--sprache") {
            if (!wert(auftrag.sprache)) return std::nullopt;
        } else if (arg == "-o") {
            if (!wert(aufruf.ausgabe)) return std::nullopt;
        } else if (arg == "--nt") {
            auftrag.nurNeuesTestament = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            fehler = "Unbekannte Angabe: " + arg;
            return std::nullopt;
        } else {
            auftrag.quellen.push_back(arg);
        }
    }
    if (auftrag.quellen.empty()) {
        fehler = "Es fehlt die Quelle.";
    } else if (auftrag.format == import::Quellformat::Sword && auftrag.quellen.size() > 1) {
        fehler = std::string(import::MeldungEinModul);
    }
    // Only the file-name part of -o becomes the job's dateiname and is checked; the directory part
    // stays in ausgabe and is used as the target later. "-o aus/BibleForHtmlx.dat" gives dateiname
    // "BibleForHtmlx.dat".
    if (fehler.empty() && !aufruf.ausgabe.empty()) {
        auftrag.dateiname = fs::path(aufruf.ausgabe).filename().string();
        if (auto grund = import::DateinamePruefen(auftrag.dateiname)) fehler = *grund;
    }
    if (!fehler.empty()) return std::nullopt;
    return aufruf;
}

} // namespace

int Importieren(const std::vector<std::string>& argumente, const fs::path& programm,
                const fs::path& daten) {
    std::string fehler;
    const auto aufruf = AufrufLesen(argumente, fehler);
    if (!aufruf) return Aufruffehler(fehler);

    // Progress goes to standard error only on a terminal; "\r" rewrites the same line each time,
    // and the newline after the import ends it.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    import::Importfortschritt fortschritt;
    if (terminal) {
        fortschritt = [](int prozent) {
            std::cerr << "\rImport: " << prozent << " %" << std::flush;
            return true;
        };
    }
    // A translation for the user's folder keeps its Kürzel unique among the installed ones;
    // a bad Kürzel is refused before anything is looked at.
    auto auftrag = aufruf->auftrag;
    // An empty Kürzel is not checked here, since the source then proposes one.
    if (!auftrag.kuerzel.empty())
        if (auto grund = import::KuerzelPruefen(auftrag.kuerzel)) return Fehlschlag(*grund);
    std::optional<Ordner> ordner;
    std::vector<Katalogeintrag> katalog;
    // The job keeps pointers to ordner and katalog, so both must live until the import call
    // returns; with -o neither is set up.
    if (aufruf->ausgabe.empty()) {
        ordner = OrdnerEinrichten(programm, daten);
        katalog = BibeltextdatenErmitteln(*ordner);
        auftrag.ordner = &*ordner;
        auftrag.katalog = &katalog;
    }
    const auto import = import::Importieren(auftrag, fortschritt);
    if (terminal) std::cerr << '\n';
    if (!import) return Fehlschlag(import.Grund());

    fs::path ziel = aufruf->ausgabe;
    // This branch is the case where ordner was set up, and the file is named as the import chose.
    if (ziel.empty())
        ziel = ordner->EigeneBibelnPfad / import.Wert().angaben.dateiname;
    if (auto grund = import::DatendateiAblegen(ziel, import.Wert().datei.bytes))
        return Fehlschlag(grund->grund);

    std::cout << import.Wert().berichtText << "Geschrieben: " << ziel.string() << '\n';
    std::cout.flush();
    // A failed write to standard output, seen after the flush, turns success into ExitFehler.
    return std::cout ? ExitErfolg : ExitFehler;
}

int ModuleAuflisten() {
    if (auto fehler = import::SwordPruefen()) return Fehlschlag(fehler->grund);
    // Encrypted modules are listed too, marked after their description.
    for (const auto& modul : import::SwordBibelmodule()) {
        std::cout << modul.name << '\t' << modul.sprache << '\t' << modul.versifikation << '\t'
                  << modul.beschreibung << (modul.verschluesselt ? " (verschlüsselt)" : "") << '\t'
                  << modul.lizenz << '\n';
    }
    std::cout.flush();
    return std::cout ? ExitErfolg : ExitFehler;
}

} // namespace verskontor
