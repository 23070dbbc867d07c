#pragma once
// Shared by the fuzz targets: the input as bytes, and a check that stops the run with the
// input when a property of the code under test does not hold.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace verskontor::fuzz {

inline std::string_view Bytes(const std::uint8_t* daten, std::size_t groesse) {
    return {reinterpret_cast<const char*>(daten), groesse};
}

// Takes the first byte off the input (0 when there is none): lets one input choose a case.
inline std::uint8_t Wahlbyte(std::string_view& eingabe) {
    if (eingabe.empty()) return 0;
    auto b = static_cast<std::uint8_t>(eingabe.front());
    eingabe.remove_prefix(1);
    return b;
}

[[noreturn]] inline void Verletzt(const char* bedingung, const char* datei, int zeile) {
    std::fprintf(stderr, "%s:%d: Eigenschaft verletzt: %s\n", datei, zeile, bedingung);
    std::abort();
}

} // namespace verskontor::fuzz

#define FUZZ_PRUEFEN(bedingung)                                                                    \
    do {                                                                                           \
        if (!(bedingung)) ::verskontor::fuzz::Verletzt(#bedingung, __FILE__, __LINE__);            \
    } while (false)
