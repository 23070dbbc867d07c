/*
 * Loads a module with dlopen from two fixed places and reports the outcome in GeladenesModul: its
 * entry, the places searched, or the file that failed and the loader's reason.
 */
#include "modul.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "ordner.h"

namespace verskontor {

namespace fs = std::filesystem;

GeladenesModul ModulLaden(std::string_view datei, std::string_view installiert,
                          const char* einstieg) {
    GeladenesModul modul;
    const auto programmordner = OrdnerDesProgramms();
    // An unknown program folder leaves every field empty.
    if (programmordner.empty()) return modul;
    for (const auto& ort : {programmordner / datei,
                            (programmordner / installiert / datei).lexically_normal()}) {
        std::error_code fehler;
        if (!fs::exists(ort, fehler)) {
            modul.gesucht += (modul.gesucht.empty() ? "" : ", ") + ort.string();
            continue;
        }
        void* geladen = ::dlopen(ort.c_str(), RTLD_NOW | RTLD_LOCAL);
        modul.einstieg = geladen ? ::dlsym(geladen, einstieg) : nullptr;
        // The first file that exists ends the search, even when it cannot be loaded; the second
        // place is then not tried.
        if (!modul.einstieg) {
            const char* warum = ::dlerror();
            modul.datei = ort.string();
            modul.warum = warum ? warum : "";
        }
        return modul;
    }
    return modul;
}

} // namespace verskontor
