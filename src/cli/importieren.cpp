#include "importieren.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "bibeldatei.h"
#include "dateien.h"
#include "importierung.h"
#include "text.h"
#include "zeichen.h"

namespace verskontor {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view AufrufImport =
    "Aufruf:\n"
    "  verskontor-cli importieren (osis|usfm) QUELLE... --kuerzel K --name NAME"
    " [--listenname L]\n"
    "                 [--info TEXT] [--nt] -o DATEI\n"
    "\n"
    "  QUELLE        USFM: Dateien oder Ordner mit *.usfm/*.sfm; OSIS: eine XML-Datei\n"
    "  --kuerzel     Kürzel der Übersetzung (benennt den Ordner der erstellten Seiten)\n"
    "  --name        Name der Übersetzung\n"
    "  --listenname  Eintrag in der Übersetzungsliste (Vorgabe: der Name)\n"
    "  --info        Informationen zur Übersetzung; \"|\" trennt Zeilen\n"
    "  --nt          nur das Neue Testament\n"
    "  -o DATEI      die Datendatei, BibleForHtml*.dat\n";

struct Importaufruf {
    std::string format;
    std::vector<std::string> quellen;
    std::string kuerzel, name, listenname, info;
    bool nurNt = false;
    std::string ausgabe;
};

int Aufruffehler(std::string_view grund) {
    std::cerr << "verskontor-cli: " << grund << "\n\n" << AufrufImport;
    return ExitAufruf;
}

int Fehlschlag(std::string_view grund) {
    std::cerr << "verskontor-cli: " << grund << '\n';
    return ExitFehler;
}

bool EndetMitOhneGrossKlein(std::string_view text, std::string_view ende) {
    if (text.size() < ende.size()) return false;
    return std::equal(ende.begin(), ende.end(),
                      text.end() - static_cast<std::ptrdiff_t>(ende.size()), [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

bool BeginntMitOhneGrossKlein(std::string_view text, std::string_view anfang) {
    return text.size() >= anfang.size() &&
           EndetMitOhneGrossKlein(text.substr(0, anfang.size()), anfang);
}

// A header text in cp1252; Info1 … Info4 stand in the overview page as they are, so there
// angle brackets and ampersands become entities.
std::string Kopftext(std::string_view utf8, bool fuerSeite) {
    import::Zeichenzaehler unbeachtet;
    auto text = import::NachCp1252(utf8, unbeachtet);
    if (!fuerSeite) return text;
    text = AlleErsetzen(text, "&", "&amp;");
    text = AlleErsetzen(text, "<", "&lt;");
    return AlleErsetzen(text, ">", "&gt;");
}

std::optional<Importaufruf> AufrufLesen(const std::vector<std::string>& argumente,
                                        std::string& fehler) {
    Importaufruf aufruf;
    if (argumente.empty() || (argumente[0] != "osis" && argumente[0] != "usfm")) {
        fehler = "importieren erwartet zuerst das Format: osis oder usfm.";
        return std::nullopt;
    }
    aufruf.format = argumente[0];
    for (std::size_t i = 1; i < argumente.size(); ++i) {
        const auto& arg = argumente[i];
        auto wert = [&](std::string& ziel) {
            if (i + 1 >= argumente.size()) {
                fehler = "Zu " + arg + " fehlt der Wert.";
                return false;
            }
            ziel = argumente[++i];
            return true;
        };
        if (arg == "--kuerzel") {
            if (!wert(aufruf.kuerzel)) return std::nullopt;
        } else if (arg == "--name") {
            if (!wert(aufruf.name)) return std::nullopt;
        } else if (arg == "--listenname") {
            if (!wert(aufruf.listenname)) return std::nullopt;
        } else if (arg == "--info") {
            if (!wert(aufruf.info)) return std::nullopt;
        } else if (arg == "-o") {
            if (!wert(aufruf.ausgabe)) return std::nullopt;
        } else if (arg == "--nt") {
            aufruf.nurNt = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            fehler = "Unbekannte Angabe: " + arg;
            return std::nullopt;
        } else {
            aufruf.quellen.push_back(arg);
        }
    }
    if (aufruf.quellen.empty())
        fehler = "Es fehlt die Quelle.";
    else if (aufruf.kuerzel.empty())
        fehler = "Es fehlt --kuerzel.";
    else if (aufruf.name.empty())
        fehler = "Es fehlt --name.";
    else if (aufruf.ausgabe.empty())
        fehler = "Es fehlt -o DATEI.";
    else if (!KuerzelTaugtAlsOrdner(Kopftext(aufruf.kuerzel, false)))
        fehler = "Das Kürzel taugt nicht als Ordnername: " + aufruf.kuerzel;
    else {
        const auto name = fs::path(aufruf.ausgabe).filename().string();
        if (!BeginntMitOhneGrossKlein(name, bibelformat::DateiAnfang) ||
            !EndetMitOhneGrossKlein(name, bibelformat::DateiEnde))
            fehler = "Die Datendatei muss BibleForHtml*.dat heißen, sonst findet das Programm "
                     "sie nicht: " +
                     name;
    }
    if (!fehler.empty()) return std::nullopt;
    return aufruf;
}

Bibeltextdaten KopfBauen(const Importaufruf& aufruf) {
    Bibeltextdaten kopf;
    kopf.Kuerzel = Kopftext(aufruf.kuerzel, false);
    kopf.Uebersetzungsname = Kopftext(aufruf.name, false);
    kopf.Umfang = aufruf.nurNt ? 2 : 1;
    const std::string info =
        aufruf.info.empty()
            ? aufruf.name + "|Aus einer " +
                  (aufruf.format == "usfm" ? std::string("USFM") : std::string("OSIS")) +
                  "-Quelle übernommen."
            : aufruf.info;
    kopf.InfoText = Kopftext(info, false);
    kopf.Listenname = Kopftext(aufruf.listenname.empty() ? aufruf.name : aufruf.listenname, false);
    kopf.Dateiname = fs::path(aufruf.ausgabe).filename().string();
    // The overview page shows the name in bold and the lines of the information below it.
    kopf.Info1 = Kopftext(aufruf.name, true);
    std::vector<std::string> zeilen;
    std::string_view rest = aufruf.info;
    while (!rest.empty() && zeilen.size() < 3) {
        auto strich = rest.find('|');
        zeilen.emplace_back(Getrimmt(rest.substr(0, strich)));
        rest = strich == std::string_view::npos ? std::string_view{} : rest.substr(strich + 1);
    }
    if (zeilen.size() > 0) kopf.Info2 = Kopftext(zeilen[0], true);
    if (zeilen.size() > 1) kopf.Info3 = Kopftext(zeilen[1], true);
    if (zeilen.size() > 2) kopf.Info4 = Kopftext(zeilen[2], true);
    return kopf;
}

} // namespace

int Importieren(const std::vector<std::string>& argumente) {
    std::string fehler;
    const auto aufruf = AufrufLesen(argumente, fehler);
    if (!aufruf) return Aufruffehler(fehler);

    std::vector<fs::path> quellen(aufruf->quellen.begin(), aufruf->quellen.end());
    const auto quelle = import::QuellenLesen(
        aufruf->format == "usfm" ? import::Quellformat::Usfm : import::Quellformat::Osis, quellen);
    if (!quelle) return Fehlschlag(quelle.Grund());

    auto gebaut = import::KapitelBauen(quelle.Wert(), import::Importoptionen{aufruf->nurNt});
    if (!gebaut) return Fehlschlag(gebaut.Grund());

    const auto daten = BibeldateiErzeugen(KopfBauen(*aufruf), gebaut.Wert().kapitel);
    if (!dateien::Ersetzen(aufruf->ausgabe, daten))
        return Fehlschlag("Die Datei " + aufruf->ausgabe + " kann nicht geschrieben werden.");

    std::cout << import::BerichtText(gebaut.Wert().bericht) << "Geschrieben: " << aufruf->ausgabe
              << '\n';
    std::cout.flush();
    return std::cout ? ExitErfolg : ExitFehler;
}

} // namespace verskontor
