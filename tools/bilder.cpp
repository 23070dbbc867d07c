#include "bilder.h"

#include "farbtabelle.h"
#include "gif.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace verskontor::bilder {

namespace {

using Maske = std::vector<std::string>;

constexpr std::uint32_t Rgb(std::uint32_t rot, std::uint32_t gruen, std::uint32_t blau) {
    return rot + 256 * gruen + 65536 * blau;
}

constexpr std::uint32_t Schwarz = 0x000000;
constexpr std::uint32_t Weiss = 0xFFFFFF;

// Masks: '.' is transparent, every other character names a palette entry of the shape.
// The arrow head points up and right; down and left are mirrored from them.
// clang-format off
const Maske PfeilHoch = {
    "......##......",
    ".....####.....",
    "....######....",
    "...########...",
    "..##########..",
    ".############.",
    ".....####.....",
    ".....####.....",
    ".....####.....",
    ".....####.....",
};

const Maske PfeilVor = {
    ".....#....",
    ".....##...",
    ".....###..",
    "#########.",
    "##########",
    "##########",
    "#########.",
    ".....###..",
    ".....##...",
    ".....#....",
};

// Outline, roof, wall, door and window of the start-page house.
const Maske Haus = {
    ".......##.......",
    "......#rr#......",
    ".....#rrrr#.....",
    "....#rrrrrr#....",
    "...#rrrrrrrr#...",
    "..#rrrrrrrrrr#..",
    ".#rrrrrrrrrrrr#.",
    "################",
    "..#wwwwwwwwww#..",
    "..#wdddwwbbbw#..",
    "..#wdddwwbbbw#..",
    "..#wdddwwwwww#..",
    "..#wdddwwwwww#..",
    "..############..",
};

// A 4×4 dot: the corners stay transparent so it looks round beside the verse number.
const Maske Punkt = {
    ".##.",
    "####",
    "####",
    ".##.",
};
// clang-format on

struct Farbe {
    char zeichen;
    std::uint32_t wert;
};

// Palette entry 0 is the transparent one; the shape's colours follow in the given order.
gif::Bild AusMaske(const Maske& maske, std::initializer_list<Farbe> farben) {
    gif::Bild bild;
    bild.hoehe = static_cast<int>(maske.size());
    bild.breite = static_cast<int>(maske.front().size());
    bild.palette.push_back(Weiss);
    for (const auto& farbe : farben) bild.palette.push_back(farbe.wert);
    bild.transparent = 0;
    for (const auto& zeile : maske) {
        for (char zeichen : zeile) {
            std::uint8_t index = 0;
            std::uint8_t nummer = 1;
            for (const auto& farbe : farben) {
                if (farbe.zeichen == zeichen) index = nummer;
                ++nummer;
            }
            bild.pixel.push_back(index);
        }
    }
    return bild;
}

Maske Kopfueber(Maske maske) {
    std::reverse(maske.begin(), maske.end());
    return maske;
}

Maske Seitenverkehrt(Maske maske) {
    for (auto& zeile : maske) std::reverse(zeile.begin(), zeile.end());
    return maske;
}

std::string DreiStellen(int zahl) {
    std::array<char, 8> puffer{};
    std::snprintf(puffer.data(), puffer.size(), "%03d", zahl);
    return puffer.data();
}

} // namespace

std::vector<Bilddatei> AlleBilder() {
    const Maske pfeilRunter = Kopfueber(PfeilHoch);
    const Maske pfeilZurueck = Seitenverkehrt(PfeilVor);

    std::vector<Bilddatei> bilder;
    // The file numbers of the two arrow colours are the tool's names for black and white.
    for (const auto& [nummer, farbe] : {std::pair{"001", Schwarz}, std::pair{"009", Weiss}}) {
        const std::string endung = std::string(nummer) + ".gif";
        bilder.push_back({"xgdown" + endung, gif::Kodieren(AusMaske(pfeilRunter, {{'#', farbe}}))});
        bilder.push_back({"xgnext" + endung, gif::Kodieren(AusMaske(PfeilVor, {{'#', farbe}}))});
        bilder.push_back({"xgoup" + endung, gif::Kodieren(AusMaske(PfeilHoch, {{'#', farbe}}))});
        bilder.push_back(
            {"xgprev" + endung, gif::Kodieren(AusMaske(pfeilZurueck, {{'#', farbe}}))});
    }
    bilder.push_back(
        {"xgohome01.gif", gif::Kodieren(AusMaske(Haus, {{'#', Schwarz},
                                                        {'r', Rgb(0xB2, 0x22, 0x22)},
                                                        {'w', Weiss},
                                                        {'d', Rgb(0x8B, 0x45, 0x13)},
                                                        {'b', Rgb(0x87, 0xCE, 0xEB)}}))});
    for (int index = 1; index <= farben::Anzahl; ++index) {
        bilder.push_back({"mark" + DreiStellen(index) + ".gif",
                          gif::Kodieren(AusMaske(Punkt, {{'#', farben::Farbwert(index)}}))});
    }
    return bilder;
}

} // namespace verskontor::bilder
