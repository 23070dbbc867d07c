#include "schluesselbund.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "ordner.h"
#include "schluesselbund_schnittstelle.h"

namespace verskontor::schluesselbund {

namespace {

namespace fs = std::filesystem;

// Beside the executables, and where an installation puts it; never through the loader's
// search path.
const VerskontorSchluesselbund* Laden() {
    const auto programmordner = OrdnerDesProgramms();
    if (programmordner.empty()) return nullptr;
    for (const auto& datei :
         {programmordner / VERSKONTOR_SCHLUESSELBUND,
          (programmordner / VERSKONTOR_SCHLUESSELBUND_INSTALLIERT / VERSKONTOR_SCHLUESSELBUND)
              .lexically_normal()}) {
        std::error_code fehler;
        if (!fs::exists(datei, fehler)) continue;
        void* modul = ::dlopen(datei.c_str(), RTLD_NOW | RTLD_LOCAL);
        void* einstieg = modul ? ::dlsym(modul, SchluesselbundEinstieg) : nullptr;
        if (einstieg) return reinterpret_cast<decltype(&verskontor_schluesselbund)>(einstieg)();
    }
    return nullptr;
}

const VerskontorSchluesselbund* Modul() {
    static const VerskontorSchluesselbund* modul = Laden();
    return modul;
}

} // namespace

std::optional<std::string> PasswortLesen(const std::string& kennung) {
    const auto* modul = Modul();
    char* passwort = nullptr;
    if (modul == nullptr || modul->lesen(kennung.c_str(), &passwort) != 1 || passwort == nullptr)
        return std::nullopt;
    std::string text(passwort);
    modul->freigeben(passwort);
    return text;
}

bool PasswortSpeichern(const std::string& kennung, const std::string& passwort) {
    const auto* modul = Modul();
    return modul != nullptr && modul->speichern(kennung.c_str(), passwort.c_str()) == 1;
}

bool PasswortLoeschen(const std::string& kennung) {
    const auto* modul = Modul();
    return modul != nullptr && modul->loeschen(kennung.c_str()) == 1;
}

} // namespace verskontor::schluesselbund
