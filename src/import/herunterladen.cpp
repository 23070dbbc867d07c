#include "herunterladen.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "sword.h"
#include "swordleser.h"

namespace verskontor::import {

namespace {

namespace fs = std::filesystem;

// The installer of the loaded SWORD module; where there is none, why (German).
const Swordinstallation* Installation(std::string& grund) {
    if (auto fehler = SwordPruefen()) {
        grund = fehler->grund;
        return nullptr;
    }
    return SwordleserOderNichts()->installation;
}

Netzfehler AlsNetzfehler(std::string grund) {
    return Netzfehler{Netzfehler::Art::Fehler, std::move(grund), {}, {}};
}

fs::path Heimordner() {
    if (const char* heim = std::getenv("HOME"); heim && *heim) return heim;
    if (const passwd* eintrag = ::getpwuid(::getuid()); eintrag && eintrag->pw_dir)
        return eintrag->pw_dir;
    return {};
}

std::string Sprachteil(std::string_view code) {
    const auto ende = code.find_first_of("-_");
    std::string sprache(code.substr(0, ende));
    std::transform(sprache.begin(), sprache.end(), sprache.begin(),
                   [](unsigned char z) { return static_cast<char>(std::tolower(z)); });
    return sprache;
}

} // namespace

Swordablage SwordablageDesBenutzers() {
    const fs::path sword = Heimordner() / ".sword";
    return {sword, sword / "InstallMgr"};
}

std::vector<Swordquelle> SwordquellenLesen(const Swordablage& ablage) {
    std::string grund;
    const auto* installation = Installation(grund);
    return installation ? installation->quellen(ablage) : std::vector<Swordquelle>{};
}

std::optional<Fehler> SwordquelleHinzufuegen(const Swordablage& ablage, std::string_view name,
                                             std::string_view adresse) {
    std::string grund;
    const auto* installation = Installation(grund);
    if (!installation) return Fehler{grund};
    return installation->quelleHinzufuegen(ablage, name, adresse);
}

std::optional<Fehler> SwordquelleEntfernen(const Swordablage& ablage, std::string_view name) {
    std::string grund;
    const auto* installation = Installation(grund);
    if (!installation) return Fehler{grund};
    return installation->quelleEntfernen(ablage, name);
}

Ergebnis<std::size_t, Netzfehler> SwordquellenAktualisieren(const Swordablage& ablage,
                                                           const Ladefortschritt& fortschritt) {
    std::string grund;
    const auto* installation = Installation(grund);
    if (!installation) return AlsNetzfehler(grund);
    return installation->quellenAktualisieren(ablage, fortschritt);
}

Ergebnis<std::vector<Angebotenesmodul>, Netzfehler>
SwordkatalogLaden(const Swordablage& ablage, std::string_view quelle,
                  const Ladefortschritt& fortschritt) {
    std::string grund;
    const auto* installation = Installation(grund);
    if (!installation) return AlsNetzfehler(grund);
    return installation->katalog(ablage, quelle, fortschritt);
}

Ergebnis<Angebotenesmodul, Netzfehler> SwordmodulInstallieren(const Swordablage& ablage,
                                                              std::string_view quelle,
                                                              std::string_view modul,
                                                              bool katalogLaden,
                                                              const Ladefortschritt& fortschritt) {
    std::string grund;
    const auto* installation = Installation(grund);
    if (!installation) return AlsNetzfehler(grund);
    return installation->installieren(ablage, quelle, modul, katalogLaden, fortschritt);
}

std::optional<Fehler> SwordmodulEntfernen(const Swordablage& ablage, std::string_view modul) {
    std::string grund;
    const auto* installation = Installation(grund);
    if (!installation) return Fehler{grund};
    return installation->entfernen(ablage, modul);
}

std::optional<Fehler> ZertifikatAnnehmen(const Swordablage& ablage, std::string_view quelle,
                                         std::string_view zertifikat) {
    std::string grund;
    const auto* installation = Installation(grund);
    if (!installation) return Fehler{grund};
    return installation->zertifikatAnnehmen(ablage, quelle, zertifikat);
}

std::string Sprachname(std::string_view code) {
    std::string grund;
    const auto* installation = Installation(grund);
    return installation ? installation->sprachname(code) : std::string(code);
}

void NachSpracheOrdnen(std::vector<Angebotenesmodul>& module, std::string_view benutzersprache) {
    const auto eigene = Sprachteil(benutzersprache);
    struct Schluessel {
        bool fremd;
        std::string sprache;
        std::string beschreibung;
        std::string name;
    };
    std::vector<std::pair<Schluessel, Angebotenesmodul>> geordnet;
    for (auto& modul : module) {
        Schluessel schluessel{Sprachteil(modul.sprache) != eigene, Sprachname(modul.sprache),
                              modul.beschreibung, modul.name};
        geordnet.emplace_back(std::move(schluessel), std::move(modul));
    }
    std::stable_sort(geordnet.begin(), geordnet.end(), [](const auto& a, const auto& b) {
        const auto& x = a.first;
        const auto& y = b.first;
        return std::tie(x.fremd, x.sprache, x.beschreibung, x.name) <
               std::tie(y.fremd, y.sprache, y.beschreibung, y.name);
    });
    for (std::size_t i = 0; i < module.size(); ++i) module[i] = std::move(geordnet[i].second);
}

} // namespace verskontor::import
