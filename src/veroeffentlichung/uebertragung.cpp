#include "uebertragung.h"

#include <string>

#include "modul.h"

namespace verskontor::veroeff {

namespace {

struct Geladen {
    const Uebertragung* uebertragung = nullptr;
    std::string grund; // when there is none
};

// Kept loaded to the end, as libcurl's global state is.
Geladen Laden() {
    const auto modul = ModulLaden(VERSKONTOR_UEBERTRAGUNG, VERSKONTOR_UEBERTRAGUNG_INSTALLIERT,
                                  UebertragungEinstieg);
    if (modul.einstieg)
        return {reinterpret_cast<decltype(&verskontor_uebertragung)>(modul.einstieg)(), {}};
    if (modul.datei.empty())
        return {nullptr, "Das Übertragungsmodul für SFTP, FTPS und FTP fehlt (gesucht: " +
                             modul.gesucht + ")."};
    return {nullptr,
            "Das Übertragungsmodul " + modul.datei + " ließ sich nicht laden: " + modul.warum};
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
