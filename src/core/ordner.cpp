#include "ordner.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "dateien.h"

namespace verskontor {

namespace {

// The installation messages, UTF-8. The path in front of the file name is the system's own
// text and stays as written, "[Programmpfad]" included.
namespace meldung {
inline constexpr std::string_view BildPfad = "[Programmpfad]\\System\\Bilder\\";
inline constexpr std::string_view BildFehlt = "Die Datei ist nicht vorhanden!";
inline constexpr std::string_view SeitePfad = "[Programmpfad]\\System\\";
inline constexpr std::string_view SeiteFehlt = "Die Datei ist beschädigt oder nicht vorhanden!";
inline constexpr std::string_view Neuinstallation =
    "Sie können das Problem nur durch eine Neuinstallation des Programms beheben.";
} // namespace meldung

enum class Ort { Bilder, Seiten };

struct Pruefung {
    Ort ort;
    std::string name; // UTF-8
    std::uintmax_t mindestgroesse = 0;
};

// The installed files in the order in which they are checked; the first failure ends the
// check, so this order decides which message the user sees.
std::vector<Pruefung> Pruefungen() {
    std::vector<Pruefung> liste;
    for (const char* pfeil :
         {"xgdown001.gif", "xgnext001.gif", "xgoup001.gif", "xgprev001.gif", "xgdown009.gif",
          "xgnext009.gif", "xgoup009.gif", "xgprev009.gif", "xgohome01.gif"})
        liste.push_back({Ort::Bilder, pfeil});
    for (const char* seite : {"frameindex2.html", "oben2.html", "unten2.html"})
        liste.push_back({Ort::Seiten, seite});
    for (int farbe = 1; farbe <= 140; ++farbe) {
        char name[16];
        std::snprintf(name, std::size(name), "mark%03d.gif", farbe);
        liste.push_back({Ort::Bilder, name});
    }
    for (const char* vorlage : {"übersichtatnt01.dat", "übersichtnt01.dat"})
        liste.push_back({Ort::Seiten, vorlage, MindestgroesseVorlage});
    return liste;
}

std::string Meldung(const Pruefung& p) {
    const bool bild = p.ort == Ort::Bilder;
    std::string text(bild ? meldung::BildPfad : meldung::SeitePfad);
    text += p.name;
    text += "\r\n";
    text += bild ? meldung::BildFehlt : meldung::SeiteFehlt;
    text += "\r\n\r\n";
    text += meldung::Neuinstallation;
    return text;
}

// A base folder of the user's: the variable's value when absolute (relative values are not
// allowed and are ignored), else the folder below $HOME; empty if neither is known.
fs::path XdgOrdner(const char* variable, const fs::path& unterHeim) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return fs::path(xdg);
    if (const char* heim = std::getenv("HOME"); heim && *heim) return fs::path(heim) / unterHeim;
    return {};
}

} // namespace

fs::path OrdnerDesProgramms() {
    std::error_code fehler;
    auto programm = fs::read_symlink("/proc/self/exe", fehler);
    return fehler ? fs::path() : programm.parent_path();
}

Aufstellung AufstellungErkennen(const fs::path& programmordner) {
    std::error_code fehler;
    const fs::path daten = (programmordner / InstallierteDatenRelativ).lexically_normal();
    if (!fs::is_directory(daten / "System", fehler)) return Aufstellung::Programmordner;
    if (::access(programmordner.c_str(), W_OK) != 0) return Aufstellung::Installiert;
    return fs::exists(programmordner / "System", fehler) ? Aufstellung::Programmordner
                                                         : Aufstellung::Installiert;
}

Ordner OrdnerBerechnen(const fs::path& programmordner, const fs::path& anwendungsdaten) {
    return OrdnerBerechnen(programmordner, anwendungsdaten, AufstellungErkennen(programmordner));
}

Ordner OrdnerBerechnen(const fs::path& programmordner, const fs::path& anwendungsdaten,
                       Aufstellung aufstellung) {
    Ordner o;
    o.aufstellung = aufstellung;
    o.Programmpfad = programmordner;
    o.Datenpfad = aufstellung == Aufstellung::Installiert
                      ? (programmordner / InstallierteDatenRelativ).lexically_normal()
                      : programmordner;
    o.Hilfeordner = o.Datenpfad / "Hilfe";
    o.SeitenPfad = o.Datenpfad / "System" / "Seiten";
    o.BibelnPfad = o.Datenpfad / "System" / "Bibeln";
    o.BilderPfad = o.Datenpfad / "System" / "Bilder";
    // Without a known application-data folder the output root hangs below the root folder.
    const fs::path basis =
        (anwendungsdaten.empty() ? fs::path("/") : anwendungsdaten) / "Vellmor" / "Verskontor";
    o.Ausgabepfad = basis / "Internet" / "bibel";
    o.EigeneBibelnPfad = basis / "Bibeln";
    o.ZwischenspeicherPfad = basis / "Zwischenspeicher";
    o.EigeneSeitenPfad = o.SeitenPfad;
    if (aufstellung == Aufstellung::Installiert) {
        o.EigeneSeitenPfad = basis / "Seiten";
        o.EigeneBilderPfad = basis / "Bilder";
    }
    return o;
}

Ordner OrdnerEinrichten(const fs::path& programmordner, const fs::path& anwendungsdaten) {
    return OrdnerEinrichten(programmordner, anwendungsdaten, AufstellungErkennen(programmordner),
                            dateien::OrdnerAnlegen);
}

Ordner OrdnerEinrichten(const fs::path& programmordner, const fs::path& anwendungsdaten,
                        const std::function<bool(const fs::path&)>& anlegen) {
    return OrdnerEinrichten(programmordner, anwendungsdaten, AufstellungErkennen(programmordner),
                            anlegen);
}

Ordner OrdnerEinrichten(const fs::path& programmordner, const fs::path& anwendungsdaten,
                        Aufstellung aufstellung,
                        const std::function<bool(const fs::path&)>& anlegen) {
    Ordner o = OrdnerBerechnen(programmordner, anwendungsdaten, aufstellung);
    const bool installiert = aufstellung == Aufstellung::Installiert;
    const fs::path system = programmordner / "System";
    const fs::path vellmor = o.Ausgabepfad.parent_path().parent_path().parent_path();

    // An installed program's own folders belong to the system: nothing is made there.
    std::vector<fs::path> reihenfolge;
    if (!installiert)
        reihenfolge = {o.Hilfeordner, system, o.SeitenPfad, o.BibelnPfad, o.BilderPfad};
    // Unlike on other systems, the user's data folder (~/.local/share) need not exist yet on
    // a fresh account; it is made first, from its topmost missing level down.
    std::vector<fs::path> fehlend;
    std::error_code fehler;
    for (fs::path p = vellmor.parent_path(); !p.empty() && !fs::exists(p, fehler);
         p = p.parent_path()) {
        fehlend.push_back(p);
        if (p == p.parent_path()) break;
    }
    reihenfolge.insert(reihenfolge.end(), fehlend.rbegin(), fehlend.rend());
    for (const auto& p : {vellmor, vellmor / "Verskontor", vellmor / "Verskontor" / "Internet",
                          o.Ausgabepfad, o.EigeneBibelnPfad})
        reihenfolge.push_back(p);
    if (installiert) reihenfolge.push_back(o.EigeneSeitenPfad);

    // A folder that cannot be created is passed over; what then fails to be found is
    // reported by the installation check or where the folder is used.
    for (const auto& ordner : reihenfolge) anlegen(ordner);
    if (installiert) BilderVerknuepfen(o.EigeneBilderPfad, o.BilderPfad);
    return o;
}

bool BilderVerknuepfen(const fs::path& link, const fs::path& ziel) {
    std::error_code fehler;
    const auto art = fs::symlink_status(link, fehler);
    if (fs::is_symlink(art)) {
        if (fs::read_symlink(link, fehler) == ziel) return true;
        fs::remove(link, fehler); // left by an installation below another prefix
    }
    if (!fs::exists(fs::symlink_status(link, fehler))) {
        fs::create_directory_symlink(ziel, link, fehler);
        if (!fehler) return true;
    }
    // A file system without links: the images are copied, and refreshed when they changed.
    fs::create_directory(link, fehler);
    fs::copy(ziel, link, fs::copy_options::update_existing | fs::copy_options::recursive, fehler);
    return !fehler;
}

fs::path Anwendungsdatenordner() {
    return XdgOrdner("XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path Benutzerspeicherdatei() {
    const fs::path ordner = XdgOrdner("XDG_CONFIG_HOME", ".config");
    return ordner.empty() ? ordner : ordner / "Verskontor" / "Verskontor.conf";
}

std::string InstallationPruefen(const Ordner& ordner) {
    for (const auto& p : Pruefungen()) {
        const fs::path datei =
            (p.ort == Ort::Bilder ? ordner.BilderPfad : ordner.SeitenPfad) / fs::path(p.name);
        bool gut = dateien::IstNormaleDatei(datei);
        if (gut && p.mindestgroesse > 0) {
            auto groesse = dateien::Groesse(datei);
            gut = groesse && *groesse >= p.mindestgroesse;
        }
        if (!gut) return Meldung(p);
    }
    return {};
}

} // namespace verskontor
