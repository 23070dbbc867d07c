#include "sword.h"

#include <string>

#include "modul.h"
#include "swordleser.h"

namespace verskontor::import {

namespace {

// Beside a listed module that is locked.
constexpr std::string_view GesperrtOhneSchluessel =
    "verschlüsselt: ohne Schlüssel nicht zu übernehmen";
// Why no SWORD module can be read at all: the reader's file is missing, or it (or libsword
// beneath it) cannot be loaded; the loader's own words follow.
constexpr std::string_view KeinSwordleser = "SWORD-Module können nicht gelesen werden: ";
constexpr std::string_view LeserFehlt = "Der SWORD-Leser fehlt (gesucht: ";
constexpr std::string_view LeserNichtLadbar =
    " lässt sich nicht laden (ist libsword installiert?): ";

struct Geladen {
    const Swordleser* leser = nullptr;
    std::string grund; // when there is no reader
};

// Kept loaded to the end: libsword holds process-wide state.
Geladen Laden() {
    const auto modul =
        ModulLaden(VERSKONTOR_SWORDLESER, VERSKONTOR_SWORDLESER_INSTALLIERT, SwordleserEinstieg);
    if (modul.einstieg)
        return {reinterpret_cast<decltype(&verskontor_swordleser)>(modul.einstieg)(), {}};
    if (modul.datei.empty())
        return {nullptr,
                std::string(KeinSwordleser) + std::string(LeserFehlt) + modul.gesucht + ")."};
    return {nullptr, std::string(KeinSwordleser) + "Der SWORD-Leser " + modul.datei +
                         std::string(LeserNichtLadbar) + modul.warum};
}

// Loaded once, by whichever thread asks first.
const Geladen& Leser() {
    static const Geladen geladen = Laden();
    return geladen;
}

} // namespace

const Swordleser* SwordleserOderNichts() {
    return Leser().leser;
}

std::optional<Fehler> SwordPruefen() {
    if (Leser().leser) return std::nullopt;
    return Fehler{Leser().grund};
}

std::vector<Swordmodul> SwordBibelmodule() {
    const auto* leser = Leser().leser;
    return leser ? leser->bibelmodule() : std::vector<Swordmodul>{};
}

std::optional<std::string> NichtImportierbar(const Swordmodul& modul) {
    if (modul.verschluesselt) return std::string(GesperrtOhneSchluessel);
    return std::nullopt;
}

std::optional<Fehler> SwordLesen(std::string_view modul, Quelle& quelle,
                                 const Lesefortschritt& fortschritt) {
    if (auto fehler = SwordPruefen()) return fehler;
    return Leser().leser->lesen(modul, quelle, fortschritt);
}

} // namespace verskontor::import
