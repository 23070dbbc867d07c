#pragma once
// Between sword.cpp and the SWORD reader: the reader is a module of its own, the only part
// of the tool that links libsword, and is loaded when a SWORD function is first called, so
// that no program start waits for libsword's libraries. Loader and module come from the
// same build: only this project's types and the standard library's cross between them.

#include <optional>
#include <string_view>
#include <vector>

#include "herunterladen.h"
#include "sword.h"

namespace verskontor::import {

// libsword's installer (herunterladen.h), in the same module: both keep to one caller of
// the library at a time.
struct Swordinstallation {
    std::vector<Swordquelle> (*quellen)(const Swordablage& ablage);
    std::optional<Fehler> (*quelleHinzufuegen)(const Swordablage& ablage, std::string_view name,
                                               std::string_view adresse);
    std::optional<Fehler> (*quelleEntfernen)(const Swordablage& ablage, std::string_view name);
    Ergebnis<std::size_t, Netzfehler> (*quellenAktualisieren)(const Swordablage& ablage,
                                                              const Ladefortschritt& fortschritt);
    Ergebnis<std::vector<Angebotenesmodul>, Netzfehler> (*katalog)(
        const Swordablage& ablage, std::string_view quelle, const Ladefortschritt& fortschritt);
    Ergebnis<Angebotenesmodul, Netzfehler> (*installieren)(const Swordablage& ablage,
                                                           std::string_view quelle,
                                                           std::string_view modul,
                                                           bool katalogLaden,
                                                           const Ladefortschritt& fortschritt);
    std::optional<Fehler> (*entfernen)(const Swordablage& ablage, std::string_view modul);
    std::optional<Fehler> (*zertifikatAnnehmen)(const Swordablage& ablage, std::string_view quelle,
                                                std::string_view zertifikat);
    std::string (*sprachname)(std::string_view code);
};

struct Swordleser {
    std::vector<Swordmodul> (*bibelmodule)();
    std::optional<Fehler> (*lesen)(std::string_view modul, Quelle& quelle,
                                   const Lesefortschritt& fortschritt);
    const Swordinstallation* installation;
};

// The loaded module (sword.cpp), or nothing where it cannot be loaded (SwordPruefen says
// why).
const Swordleser* SwordleserOderNichts();

// In the module: its installer's table.
const Swordinstallation* SwordinstallationDesModuls();

// The module's one exported name.
inline constexpr const char* SwordleserEinstieg = "verskontor_swordleser";

} // namespace verskontor::import

extern "C" const verskontor::import::Swordleser* verskontor_swordleser();
