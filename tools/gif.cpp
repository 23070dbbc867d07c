#include "gif.h"

#include <unordered_map>

namespace verskontor::gif {

namespace {

constexpr int MaxCodeBits = 12;
constexpr int MaxCodes = 1 << MaxCodeBits;

void Wort(std::string& ziel, int wert) {
    ziel.push_back(static_cast<char>(wert & 0xFF));
    ziel.push_back(static_cast<char>((wert >> 8) & 0xFF));
}

void Byte(std::string& ziel, int wert) {
    ziel.push_back(static_cast<char>(wert & 0xFF));
}

// Codes go out least significant bit first, packed into bytes without gaps.
class BitSchreiber {
public:
    void Code(int code, int bits) {
        puffer_ |= static_cast<std::uint32_t>(code) << belegt_;
        belegt_ += bits;
        while (belegt_ >= 8) {
            bytes_.push_back(static_cast<char>(puffer_ & 0xFF));
            puffer_ >>= 8;
            belegt_ -= 8;
        }
    }
    std::string Ende() {
        if (belegt_ > 0) bytes_.push_back(static_cast<char>(puffer_ & 0xFF));
        puffer_ = 0;
        belegt_ = 0;
        return std::move(bytes_);
    }

private:
    std::string bytes_;
    std::uint32_t puffer_ = 0;
    int belegt_ = 0;
};

// Variable-length LZW as GIF wants it: the code width grows when the table passes a power
// of two and the table starts afresh with a clear code before it would exceed 12 bits.
std::string LzwKodieren(const std::vector<std::uint8_t>& pixel, int mindestBits) {
    const int clear = 1 << mindestBits;
    const int ende = clear + 1;
    BitSchreiber schreiber;
    std::unordered_map<std::uint32_t, int> tabelle;
    int bits = mindestBits + 1;
    int naechster = ende + 1;
    schreiber.Code(clear, bits);
    if (pixel.empty()) {
        schreiber.Code(ende, bits);
        return schreiber.Ende();
    }
    int praefix = pixel.front();
    for (std::size_t i = 1; i < pixel.size(); ++i) {
        const std::uint8_t zeichen = pixel[i];
        const auto schluessel = (static_cast<std::uint32_t>(praefix) << 8) | zeichen;
        if (auto treffer = tabelle.find(schluessel); treffer != tabelle.end()) {
            praefix = treffer->second;
            continue;
        }
        schreiber.Code(praefix, bits);
        tabelle.emplace(schluessel, naechster);
        if (naechster == (1 << bits) && bits < MaxCodeBits) ++bits;
        ++naechster;
        if (naechster == MaxCodes) {
            // The reader's table is one entry behind ours; a clear now keeps both in step.
            schreiber.Code(clear, bits);
            tabelle.clear();
            bits = mindestBits + 1;
            naechster = ende + 1;
        }
        praefix = zeichen;
    }
    schreiber.Code(praefix, bits);
    schreiber.Code(ende, bits);
    return schreiber.Ende();
}

} // namespace

std::string Kodieren(const Bild& bild) {
    // The global palette holds 2^n entries; unused ones stay black.
    int paletteBits = 1;
    while ((std::size_t{1} << paletteBits) < bild.palette.size()) ++paletteBits;
    const int paletteGroesse = 1 << paletteBits;

    std::string datei = "GIF89a";
    Wort(datei, bild.breite);
    Wort(datei, bild.hoehe);
    Byte(datei, 0x80 | ((paletteBits - 1) << 4) | (paletteBits - 1));
    Byte(datei, 0); // background colour index
    Byte(datei, 0); // no aspect ratio
    for (int i = 0; i < paletteGroesse; ++i) {
        const std::uint32_t farbe = static_cast<std::size_t>(i) < bild.palette.size()
                                        ? bild.palette[static_cast<std::size_t>(i)]
                                        : 0;
        Byte(datei, static_cast<int>(farbe & 0xFF));
        Byte(datei, static_cast<int>((farbe >> 8) & 0xFF));
        Byte(datei, static_cast<int>((farbe >> 16) & 0xFF));
    }
    if (bild.transparent >= 0) {
        Byte(datei, 0x21); // extension
        Byte(datei, 0xF9); // graphic control
        Byte(datei, 4);
        Byte(datei, 0x01); // transparent colour given, no disposal
        Wort(datei, 0);    // no delay
        Byte(datei, bild.transparent);
        Byte(datei, 0);
    }
    Byte(datei, 0x2C); // image descriptor
    Wort(datei, 0);
    Wort(datei, 0);
    Wort(datei, bild.breite);
    Wort(datei, bild.hoehe);
    Byte(datei, 0); // no local palette, not interlaced

    const int mindestBits = paletteBits < 2 ? 2 : paletteBits;
    Byte(datei, mindestBits);
    const std::string daten = LzwKodieren(bild.pixel, mindestBits);
    for (std::size_t von = 0; von < daten.size(); von += 255) {
        const std::size_t laenge = std::min<std::size_t>(255, daten.size() - von);
        Byte(datei, static_cast<int>(laenge));
        datei.append(daten, von, laenge);
    }
    Byte(datei, 0);    // end of the image data
    Byte(datei, 0x3B); // trailer
    return datei;
}

} // namespace verskontor::gif
