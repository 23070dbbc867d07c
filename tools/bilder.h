#pragma once
// The images the tool installs in System/Bilder: navigation arrows in black (001) and white
// (009), the start-page house and one verse-mark dot per named colour.

#include <string>
#include <vector>

namespace verskontor::bilder {

struct Bilddatei {
    std::string name;  // "xgoup001.gif", "mark077.gif" …
    std::string bytes; // the whole GIF file
};

// All 149 images, each a GIF89a file with a transparent background.
std::vector<Bilddatei> AlleBilder();

} // namespace verskontor::bilder
