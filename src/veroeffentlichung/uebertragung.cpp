#include "uebertragung.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "ordner.h"

namespace verskontor::veroeff {

namespace {

namespace fs = std::filesystem;

struct Geladen {
    const Uebertragung* uebertragung = nullptr;
    std::string grund; // when there is none
};

// Beside the executables, and where an installation puts it; never through the loader's
// search path or the current folder. Kept loaded to the end, as libcurl's global state is.
Geladen Laden() {
    const auto programmordner = OrdnerDesProgramms();
    std::string gesucht;
    for (const auto& datei :
         {programmordner / VERSKONTOR_UEBERTRAGUNG,
          (programmordner / VERSKONTOR_UEBERTRAGUNG_INSTALLIERT / VERSKONTOR_UEBERTRAGUNG)
              .lexically_normal()}) {
        std::error_code fehler;
        if (programmordner.empty() || !fs::exists(datei, fehler)) {
            gesucht += (gesucht.empty() ? "" : ", ") + datei.string();
            continue;
        }
        void* modul = ::dlopen(datei.c_str(), RTLD_NOW | RTLD_LOCAL);
        void* einstieg = modul ? ::dlsym(modul, UebertragungEinstieg) : nullptr;
        if (!einstieg) {
            const char* warum = ::dlerror();
            return {nullptr, "Das Übertragungsmodul " + datei.string() +
                                 " ließ sich nicht laden: " + (warum ? warum : "")};
        }
        return {reinterpret_cast<decltype(&verskontor_uebertragung)>(einstieg)(), {}};
    }
    return {nullptr, "Das Übertragungsmodul für SFTP, FTPS und FTP fehlt (gesucht: " + gesucht +
                         ")."};
}

// Loaded once, by whichever thread asks first.
const Geladen& Modul() {
    static const Geladen geladen = Laden();
    return geladen;
}

// Without the module: every connection fails with the reason, as a setup fault does.
class FehlendeUebertragung final : public Gegenstelle {
public:
    explicit FehlendeUebertragung(std::string grund) : grund_(std::move(grund)) {}
    Ergebnis<std::unique_ptr<Verbindung>, Uebertragungsfehler> Oeffnen() override {
        return Uebertragungsfehler{grund_, Fehlerart::Sonstiges};
    }

private:
    std::string grund_;
};

} // namespace

std::unique_ptr<Gegenstelle> UebertragungsgegenstelleMachen(const Ziel& ziel, const Zugang& zugang,
                                                            const Rueckfragen& fragen,
                                                            const std::atomic<bool>& abbruch) {
    const Geladen& geladen = Modul();
    if (geladen.uebertragung == nullptr) return std::make_unique<FehlendeUebertragung>(geladen.grund);
    return geladen.uebertragung->gegenstelle(ziel, zugang, fragen, abbruch);
}

} // namespace verskontor::veroeff
