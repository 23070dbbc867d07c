#pragma once
// A small writer for single-image GIF89a files with one global palette and an optional
// transparent colour: enough for the navigation arrows, the home image and the verse marks.

#include <cstdint>
#include <string>
#include <vector>

namespace verskontor::gif {

struct Bild {
    int breite = 0;
    int hoehe = 0;
    // Colours as red + 256·green + 65536·blue, the form of the colour table; 1 to 256 entries.
    std::vector<std::uint32_t> palette;
    // One palette index per pixel, row by row from the top left.
    std::vector<std::uint8_t> pixel;
    // Palette index drawn as transparent, or -1 for none.
    int transparent = -1;
};

// The complete file. The caller keeps breite·hoehe == pixel.size(), every index inside the
// palette and the sizes within 1 to 65535.
std::string Kodieren(const Bild& bild);

} // namespace verskontor::gif
