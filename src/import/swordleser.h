#pragma once
// Between sword.cpp and the SWORD reader: the reader is a module of its own, the only part
// of the tool that links libsword, and is loaded when a SWORD function is first called, so
// that no program start waits for libsword's libraries. Loader and module come from the
// same build: only this project's types and the standard library's cross between them.

#include <optional>
#include <string_view>
#include <vector>

#include "sword.h"

namespace verskontor::import {

struct Swordleser {
    std::vector<Swordmodul> (*bibelmodule)();
    std::optional<Fehler> (*lesen)(std::string_view modul, Quelle& quelle,
                                   const Lesefortschritt& fortschritt);
};

// The module's one exported name.
inline constexpr const char* SwordleserEinstieg = "verskontor_swordleser";

} // namespace verskontor::import

extern "C" const verskontor::import::Swordleser* verskontor_swordleser();
