/*
 * Loads the secret-store module on first need and passes the three password calls on to its table
 * of C functions. Laden finds the exported entry through ModulLaden and calls it to get the table.
 * Modul keeps that pointer in a function-local static, so the load runs once even with several
 * threads, and a failed load stays null for the rest of the process. Each call then reports
 * failure without the module.
 */
#include "schluesselbund.h"

#include "modul.h"
#include "schluesselbund_schnittstelle.h"

namespace verskontor::schluesselbund {

namespace {

// Beside the executables, and where an installation puts it (modul.h).
const VerskontorSchluesselbund* Laden() {
    const auto modul = ModulLaden(VERSKONTOR_SCHLUESSELBUND, VERSKONTOR_SCHLUESSELBUND_INSTALLIERT,
                                  SchluesselbundEinstieg);
    return modul.einstieg
               ? reinterpret_cast<decltype(&verskontor_schluesselbund)>(modul.einstieg)()
               : nullptr;
}

const VerskontorSchluesselbund* Modul() {
    static const VerskontorSchluesselbund* modul = Laden();
    return modul;
}

} // namespace

// The module allocated the text, so it is copied into a std::string first and then handed back to
// the module's freigeben; a result of 1 that still leaves the pointer null counts as not found.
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
