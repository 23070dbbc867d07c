#pragma once
// Stand-ins for the installed images, for tests that make their own program folder. Each
// image holds its own name, so a copy in a site shows which image it came from.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dateien.h"

namespace verskontor::test {

// The names the installation check asks for in BilderPfad: arrows, home image, 140 dots.
inline std::vector<std::string> InstallierteBildnamen() {
    std::vector<std::string> namen = {"xgohome01.gif"};
    for (const char* pfeil : {"xgdown", "xgnext", "xgoup", "xgprev"})
        for (const char* farbe : {"001", "009"})
            namen.push_back(std::string(pfeil) + farbe + ".gif");
    for (int i = 1; i <= 140; ++i) {
        char name[16];
        std::snprintf(name, std::size(name), "mark%03d.gif", i);
        namen.emplace_back(name);
    }
    return namen;
}

// True when every image was written.
inline bool BilderAnlegen(const std::filesystem::path& bilderPfad) {
    bool alle = true;
    for (const auto& name : InstallierteBildnamen())
        alle = dateien::Schreiben(bilderPfad / name, name) && alle;
    return alle;
}

} // namespace verskontor::test
