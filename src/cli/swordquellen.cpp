/*
 * Implements the "quellen" and "herunterladen" commands on top of the SWORD functions of the
 * import namespace. Both commands check SWORD with SwordPruefen and work on the user's SWORD store
 * from SwordablageDesBenutzers. Network steps run through MitZertifikat, which can accept an
 * unverified server certificate and retry once, and through Fortschrittsanzeige, which draws one
 * progress line on standard error when that is a terminal. Lists go to standard output as
 * tab-separated lines. Errors go to standard error, with ExitAufruf for wrong usage and ExitFehler
 * for failed steps.
 */
#include "swordquellen.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>

#include "herunterladen.h"
#include "importieren.h"
#include "sword.h"

namespace verskontor {

namespace {

namespace imp = verskontor::import;

// Printed after the reason for every usage error of these two commands. main's usage text is not
// used here.
constexpr std::string_view AufrufHerunterladen =
    "Aufruf:\n"
    "  verskontor-cli quellen [--aktualisieren]\n"
    "  verskontor-cli quellen --hinzufuegen NAME ADRESSE\n"
    "  verskontor-cli quellen --entfernen NAME\n"
    "  verskontor-cli herunterladen --liste QUELLE [--zertifikat-annehmen]\n"
    "  verskontor-cli herunterladen QUELLE MODUL [--zertifikat-annehmen]\n"
    "\n"
    "  quellen        zeigt die bekannten SWORD-Quellen: Name, Adresse\n"
    "  --aktualisieren  holt vorher die Liste der öffentlichen Quellen aus dem Internet\n"
    "  --hinzufuegen  nimmt eine Quelle auf: http://…, https://…, ftp://… oder einen Ordner\n"
    "  herunterladen  --liste: die Bibeltexte einer Quelle (Name, Sprache, Version, Lizenz,\n"
    "                 Beschreibung); sonst: installiert das Modul in den eigenen SWORD-Ordner\n"
    "  QUELLE         der Name einer Quelle oder eine Adresse\n"
    "  --zertifikat-annehmen  vertraut dem Zertifikat des Servers, auch wenn keine anerkannte\n"
    "                 Stelle es bestätigt (wird für diesen Server gespeichert)\n";

// Appended after the description of an encrypted module in the --liste output. MarkeAbgelehnt is
// followed by the reason and a closing parenthesis.
constexpr std::string_view MarkeVerschluesselt =
    " (verschlüsselt: braucht einen Schlüssel vom Herausgeber)";
constexpr std::string_view MarkeAbgelehnt = " (abgelehnt: ";
constexpr std::string_view ZertifikatFrage =
    "Wenn Sie diesem Zertifikat vertrauen, rufen Sie den Befehl mit --zertifikat-annehmen auf.";
constexpr std::string_view ZertifikatAngenommen = "Zertifikat angenommen:";
// HerunterladenBefehl replaces %1 with the module name and optional version, and %2 with the SWORD
// folder.
constexpr std::string_view Installiert = "Installiert: %1 in %2";
constexpr std::string_view Weiter =
    "Übernehmen als Bibelübersetzung: verskontor-cli importieren sword ";

int Aufruffehler(std::string_view grund) {
    std::cerr << "verskontor-cli: " << grund << "\n\n" << AufrufHerunterladen;
    return ExitAufruf;
}

int Fehlschlag(std::string_view grund) {
    std::cerr << "verskontor-cli: " << grund << '\n';
    return ExitFehler;
}

// Progress on standard error, where that is a terminal; a line only when its text changes.
imp::Ladefortschritt Fortschrittsanzeige() {
    // Without a terminal the callback stays empty. Otherwise the mutable capture letzte holds the
    // last text, so an unchanged line is not printed again.
    if (isatty(STDERR_FILENO) != 1) return {};
    return [letzte = std::string()](std::uint64_t geladen, std::uint64_t gesamt) mutable {
        char zeile[96];
        const double mib = static_cast<double>(imp::MiB);
        // gesamt 0 means the size is not known, so only the loaded MiB are shown. The percentage
        // uses integer division. Example: 512 of 2048 bytes gives 25 %.
        if (gesamt > 0)
            std::snprintf(zeile, sizeof zeile, "\rHerunterladen: %3d %% (%.1f von %.1f MiB)  ",
                          static_cast<int>(geladen * 100 / gesamt),
                          static_cast<double>(geladen) / mib, static_cast<double>(gesamt) / mib);
        else
            std::snprintf(zeile, sizeof zeile, "\rHerunterladen: %.1f MiB  ",
                          static_cast<double>(geladen) / mib);
        std::string text = zeile;
        // Only the decimal points of the two numbers are dots in this line, so replacing every dot
        // turns "1.5" into "1,5".
        std::replace(text.begin(), text.end(), '.', ','); // German decimals
        if (text != letzte) std::cerr << text << std::flush;
        letzte = std::move(text);
        return true;
    };
}

// Runs a network step; with `annehmen`, a certificate no authority vouches for is trusted
// (and kept) and the step runs once more.
template <typename Schritt>
auto MitZertifikat(const imp::Swordablage& ablage, const std::string& quelle, bool annehmen,
                   Schritt schritt) {
    const bool terminal = isatty(STDERR_FILENO) == 1;
    // "\r\033[K" returns the cursor to the line start and clears to the end of the line. This
    // removes the progress line before any message follows.
    auto ergebnis = schritt();
    if (terminal) std::cerr << "\r\033[K" << std::flush;
    // A retry happens only if the step failed, --zertifikat-annehmen was given, and the failure is
    // a certificate failure. Any other failure is returned unchanged.
    if (!ergebnis && annehmen && ergebnis.Fehlschlag().art == imp::Netzfehler::Art::Zertifikat) {
        const auto& fehler = ergebnis.Fehlschlag();
        std::cerr << ZertifikatAngenommen << '\n' << fehler.angaben << '\n';
        if (auto nicht = imp::ZertifikatAnnehmen(ablage, quelle, fehler.zertifikat)) {
            // A failed acceptance is turned into a plain Fehler. Netzfehlschlag then shows only
            // the reason and does not suggest --zertifikat-annehmen again.
            ergebnis = imp::Netzfehler{imp::Netzfehler::Art::Fehler, nicht->grund, {}, {}};
        } else {
            // The step runs just once more. A second certificate failure is returned as it is.
            ergebnis = schritt();
            if (terminal) std::cerr << "\r\033[K" << std::flush;
        }
    }
    return ergebnis;
}

int Netzfehlschlag(const imp::Netzfehler& fehler) {
    std::cerr << "verskontor-cli: " << fehler.grund << '\n';
    // For a certificate failure, the certificate details and the hint to --zertifikat-annehmen
    // follow the reason.
    if (fehler.art == imp::Netzfehler::Art::Zertifikat)
        std::cerr << fehler.angaben << '\n' << ZertifikatFrage << '\n';
    return ExitFehler;
}

int QuellenZeigen(const imp::Swordablage& ablage) {
    for (const auto& quelle : imp::SwordquellenLesen(ablage))
        std::cout << quelle.name << '\t' << quelle.adresse << '\n';
    std::cout.flush();
    return std::cout ? ExitErfolg : ExitFehler;
}

} // namespace

// Each form needs its exact argument count. Example: "--hinzufuegen NAME" without an address, or
// "--aktualisieren x", falls through to the usage error.
int QuellenBefehl(const std::vector<std::string>& argumente) {
    const auto ablage = imp::SwordablageDesBenutzers();
    if (auto fehler = imp::SwordPruefen()) return Fehlschlag(fehler->grund);
    if (argumente.empty()) return QuellenZeigen(ablage);
    const auto& was = argumente[0];
    if (was == "--aktualisieren" && argumente.size() == 1) {
        // After a successful update, the refreshed list is printed as with no arguments.
        auto ergebnis = imp::SwordquellenAktualisieren(ablage, Fortschrittsanzeige());
        if (isatty(STDERR_FILENO) == 1) std::cerr << "\r\033[K" << std::flush;
        if (!ergebnis) return Netzfehlschlag(ergebnis.Fehlschlag());
        return QuellenZeigen(ablage);
    }
    if (was == "--hinzufuegen" && argumente.size() == 3) {
        if (auto fehler = imp::SwordquelleHinzufuegen(ablage, argumente[1], argumente[2]))
            return Fehlschlag(fehler->grund);
        return ExitErfolg;
    }
    if (was == "--entfernen" && argumente.size() == 2) {
        if (auto fehler = imp::SwordquelleEntfernen(ablage, argumente[1]))
            return Fehlschlag(fehler->grund);
        return ExitErfolg;
    }
    return Aufruffehler("Unbekannte Angabe zu quellen: " + was);
}

int HerunterladenBefehl(const std::vector<std::string>& argumente) {
    bool liste = false, annehmen = false;
    std::vector<std::string> worte;
    // Flags may stand anywhere among the words. Only arguments of "--" plus more are treated as
    // flags, so "-" counts as a word.
    for (const auto& a : argumente) {
        if (a == "--liste") {
            liste = true;
        } else if (a == "--zertifikat-annehmen") {
            annehmen = true;
        } else if (a.size() > 1 && a.starts_with("--")) {
            return Aufruffehler("Unbekannte Angabe: " + a);
        } else {
            worte.push_back(a);
        }
    }
    // --liste needs exactly one word, the source. Installing needs two, the source and the module.
    // This is checked before SwordPruefen, so usage errors show even without SWORD.
    if (liste ? worte.size() != 1 : worte.size() != 2)
        return Aufruffehler(liste ? "herunterladen --liste erwartet genau eine Quelle."
                                  : "herunterladen erwartet eine Quelle und einen Modulnamen.");
    if (auto fehler = imp::SwordPruefen()) return Fehlschlag(fehler->grund);
    const auto ablage = imp::SwordablageDesBenutzers();
    const auto& quelle = worte[0];

    if (liste) {
        auto katalog = MitZertifikat(ablage, quelle, annehmen, [&] {
            return imp::SwordkatalogLaden(ablage, quelle, Fortschrittsanzeige());
        });
        if (!katalog) return Netzfehlschlag(katalog.Fehlschlag());
        // Each line gives name, language, version, licence and description, separated by tabs,
        // plus the markers for encrypted or rejected modules.
        for (const auto& m : katalog.Wert()) {
            std::cout << m.name << '\t' << m.sprache << '\t' << m.version << '\t' << m.lizenz
                      << '\t' << m.beschreibung << (m.verschluesselt ? MarkeVerschluesselt : "");
            if (!m.abgelehnt.empty()) std::cout << MarkeAbgelehnt << m.abgelehnt << ')';
            std::cout << '\n';
        }
        std::cout.flush();
        return std::cout ? ExitErfolg : ExitFehler;
    }

    const auto& modul = worte[1];
    auto installiert = MitZertifikat(ablage, quelle, annehmen, [&] {
        return imp::SwordmodulInstallieren(ablage, quelle, modul, true, Fortschrittsanzeige());
    });
    if (!installiert) return Netzfehlschlag(installiert.Fehlschlag());
    std::string zeile(Installiert);
    // Example: module "ABC" with version "1.0" gives "Installiert: ABC (Version 1.0) in" followed
    // by the SWORD folder. An empty version leaves just "ABC".
    zeile.replace(zeile.find("%1"), 2,
                  installiert.Wert().name +
                      (installiert.Wert().version.empty()
                           ? ""
                           : " (Version " + installiert.Wert().version + ")"));
    zeile.replace(zeile.find("%2"), 2, ablage.swordordner.string());
    // The second line prints the importieren command to run next, with the installed name.
    std::cout << zeile << '\n' << Weiter << installiert.Wert().name << '\n';
    std::cout.flush();
    return std::cout ? ExitErfolg : ExitFehler;
}

} // namespace verskontor
