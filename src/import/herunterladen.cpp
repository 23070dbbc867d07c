/*
 * Wraps the installer of the SWORD module for managing sources, catalogues, installed modules and
 * accepted certificates. Every public call goes through MitInstallation, which asks SwordPruefen
 * whether the module can be loaded. If it cannot, the call returns a fallback built from the
 * reason: an error, a network error, an empty list or the code unchanged. The user's folders come
 * from HOME or else the password database. NachSpracheOrdnen sorts offered modules with the user's
 * language first, using keys computed once per module.
 */
#include "herunterladen.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "sword.h"
#include "swordleser.h"

namespace verskontor::import {

namespace {

namespace fs = std::filesystem;

// `aufruf` with the installer of the loaded SWORD module; where it cannot be loaded,
// `ohne` with the reason (German).
template <typename Aufruf, typename Ohne> auto MitInstallation(Aufruf aufruf, Ohne ohne) {
    using Wert = decltype(aufruf(std::declval<const Swordinstallation&>()));
    // When SwordPruefen gives a reason, the fallback receives it and its result is converted to
    // the type aufruf returns. The installation is dereferenced only after this check.
    if (auto fehler = SwordPruefen()) return Wert(ohne(fehler->grund));
    return aufruf(*SwordleserOderNichts()->installation);
}

// Fallback for calls whose result is an optional error: the loader's reason becomes the error.
std::optional<Fehler> AlsFehler(const std::string& grund) {
    return Fehler{grund};
}

// Fallback for network calls: a plain failure, with no certificate or certificate details.
Netzfehler AlsNetzfehler(const std::string& grund) {
    return Netzfehler{Netzfehler::Art::Fehler, grund, {}, {}};
}

fs::path Heimordner() {
    // An empty HOME counts as unset and falls through to the user database.
    if (const char* heim = std::getenv("HOME"); heim && *heim) return heim;
    if (const passwd* eintrag = ::getpwuid(::getuid()); eintrag && eintrag->pw_dir)
        return eintrag->pw_dir;
    // When neither gives a folder, the path is empty, and the SWORD paths become the relative
    // ".sword" and ".sword/InstallMgr".
    return {};
}

} // namespace

Swordablage SwordablageDesBenutzers() {
    const fs::path sword = Heimordner() / ".sword";
    return {sword, sword / "InstallMgr"};
}

std::vector<Swordquelle> SwordquellenLesen(const Swordablage& ablage) {
    // Without the module there are simply no sources; this is not an error.
    return MitInstallation([&](const auto& i) { return i.quellen(ablage); },
                           [](const std::string&) { return std::vector<Swordquelle>{}; });
}

std::optional<Fehler> SwordquelleHinzufuegen(const Swordablage& ablage, std::string_view name,
                                             std::string_view adresse) {
    return MitInstallation(
        [&](const auto& i) { return i.quelleHinzufuegen(ablage, name, adresse); }, AlsFehler);
}

std::optional<Fehler> SwordquelleEntfernen(const Swordablage& ablage, std::string_view name) {
    return MitInstallation([&](const auto& i) { return i.quelleEntfernen(ablage, name); },
                           AlsFehler);
}

Ergebnis<std::size_t, Netzfehler> SwordquellenAktualisieren(const Swordablage& ablage,
                                                            const Ladefortschritt& fortschritt) {
    return MitInstallation(
        [&](const auto& i) { return i.quellenAktualisieren(ablage, fortschritt); }, AlsNetzfehler);
}

Ergebnis<std::vector<Angebotenesmodul>, Netzfehler>
SwordkatalogLaden(const Swordablage& ablage, std::string_view quelle,
                  const Ladefortschritt& fortschritt) {
    return MitInstallation([&](const auto& i) { return i.katalog(ablage, quelle, fortschritt); },
                           AlsNetzfehler);
}

Ergebnis<Angebotenesmodul, Netzfehler>
SwordmodulInstallieren(const Swordablage& ablage, std::string_view quelle, std::string_view modul,
                       bool katalogLaden, const Ladefortschritt& fortschritt) {
    return MitInstallation(
        [&](const auto& i) {
            return i.installieren(ablage, quelle, modul, katalogLaden, fortschritt);
        },
        AlsNetzfehler);
}

std::optional<Fehler> SwordmodulEntfernen(const Swordablage& ablage, std::string_view modul) {
    return MitInstallation([&](const auto& i) { return i.entfernen(ablage, modul); }, AlsFehler);
}

std::optional<Fehler> ZertifikatAnnehmen(const Swordablage& ablage, std::string_view quelle,
                                         std::string_view zertifikat) {
    return MitInstallation(
        [&](const auto& i) { return i.zertifikatAnnehmen(ablage, quelle, zertifikat); }, AlsFehler);
}

std::string Sprachname(std::string_view code) {
    // Without the module, the code itself serves as the name.
    return MitInstallation([&](const auto& i) { return i.sprachname(code); },
                           [&](const std::string&) { return std::string(code); });
}

std::string Sprachkern(std::string_view code) {
    // Cuts at the first "-" or "_" and lowers ASCII letters: "DE_at" gives "de", and an empty code
    // stays empty.
    std::string sprache(code.substr(0, code.find_first_of("-_")));
    std::transform(sprache.begin(), sprache.end(), sprache.begin(),
                   [](unsigned char z) { return static_cast<char>(std::tolower(z)); });
    return sprache;
}

void NachSpracheOrdnen(std::vector<Angebotenesmodul>& module, std::string_view benutzersprache) {
    // The user's language is reduced to its core once. Each module is compared by its own core, so
    // "de-CH" counts as the user's language for "de_DE".
    const auto eigene = Sprachkern(benutzersprache);
    struct Schluessel {
        bool fremd;
        std::string sprache;
        std::string beschreibung;
        std::string name;
    };
    // Keys are built before sorting, so Sprachname, which goes through the installer, runs once
    // per module rather than once per comparison.
    std::vector<std::pair<Schluessel, Angebotenesmodul>> geordnet;
    for (auto& modul : module) {
        Schluessel schluessel{Sprachkern(modul.sprache) != eigene, Sprachname(modul.sprache),
                              modul.beschreibung, modul.name};
        geordnet.emplace_back(std::move(schluessel), std::move(modul));
    }
    // The tuple comparison puts the user's language first (false sorts before true), then orders
    // by German language name, description and module name. stable_sort keeps the incoming order
    // of full ties.
    std::stable_sort(geordnet.begin(), geordnet.end(), [](const auto& a, const auto& b) {
        const auto& x = a.first;
        const auto& y = b.first;
        return std::tie(x.fremd, x.sprache, x.beschreibung, x.name) <
               std::tie(y.fremd, y.sprache, y.beschreibung, y.name);
    });
    // The modules were moved into the pairs; moving them back by index refills the vector, whose
    // size never changed.
    for (std::size_t i = 0; i < module.size(); ++i) module[i] = std::move(geordnet[i].second);
}

} // namespace verskontor::import
