#include "sword.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "ordner.h"
#include "swordleser.h"

namespace verskontor::import {

namespace {

namespace fs = std::filesystem;

// Beside a listed module that is locked.
constexpr std::string_view GesperrtOhneSchluessel =
    "verschlüsselt: ohne Schlüssel nicht zu übernehmen";
// Why no SWORD module can be read at all: the reader's file is missing, or it (or libsword
// beneath it) cannot be loaded; the loader's own words follow.
constexpr std::string_view KeinSwordleser = "SWORD-Module können nicht gelesen werden: ";
constexpr std::string_view LeserFehlt = "Der SWORD-Leser fehlt (gesucht: ";
constexpr std::string_view LeserNichtLadbar =
    " lässt sich nicht laden (ist libsword installiert?): ";

// Beside the executables in the build folder (programs and tests alike), and where an
// installation puts it; never through the loader's search path or the current folder.
std::vector<fs::path> Suchorte() {
    const auto programmordner = OrdnerDesProgramms();
    if (programmordner.empty()) return {};
    return {programmordner / VERSKONTOR_SWORDLESER,
            (programmordner / VERSKONTOR_SWORDLESER_INSTALLIERT / VERSKONTOR_SWORDLESER)
                .lexically_normal()};
}

struct Geladen {
    const Swordleser* leser = nullptr;
    std::string grund; // when there is no reader
};

Geladen Laden() {
    const auto orte = Suchorte();
    std::error_code fehler;
    const auto datei = std::find_if(orte.begin(), orte.end(),
                                    [&](const fs::path& ort) { return fs::exists(ort, fehler); });
    if (datei == orte.end()) {
        std::string gesucht;
        for (const auto& ort : orte) gesucht += (gesucht.empty() ? "" : ", ") + ort.string();
        return {nullptr, std::string(KeinSwordleser) + std::string(LeserFehlt) + gesucht + ")."};
    }
    // Kept loaded to the end: libsword holds process-wide state.
    void* modul = ::dlopen(datei->c_str(), RTLD_NOW | RTLD_LOCAL);
    void* einstieg = modul ? ::dlsym(modul, SwordleserEinstieg) : nullptr;
    if (!einstieg) {
        const char* warum = ::dlerror();
        return {nullptr, std::string(KeinSwordleser) + "Der SWORD-Leser " + datei->string() +
                             std::string(LeserNichtLadbar) + (warum ? warum : "")};
    }
    return {reinterpret_cast<decltype(&verskontor_swordleser)>(einstieg)(), {}};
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
