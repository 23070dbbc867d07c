#include "zeichen.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "cp1252.h"

namespace verskontor::import {

namespace {

// Letters of Latin Extended-A (U+0100-U+017F) without their accents; empty where cp1252 has
// the letter itself (Œ œ Š š Ÿ Ž ž). Double acute becomes the German umlaut.
// clang-format off
constexpr std::array<std::string_view, 128> LateinErweitertA = {
    "A","a","A","a","A","a","C","c","C","c","C","c","C","c","D","d",   // 0100
    "D","d","E","e","E","e","E","e","E","e","E","e","G","g","G","g",   // 0110
    "G","g","G","g","H","h","H","h","I","i","I","i","I","i","I","i",   // 0120
    "I","i","IJ","ij","J","j","K","k","k","L","l","L","l","L","l","L", // 0130
    "l","L","l","N","n","N","n","N","n","'n","N","n","O","o","O","o",  // 0140
    "\u00D6","\u00F6","","","R","r","R","r","R","r","S","s","S","s","S","s", // 0150
    "","","T","t","T","t","T","t","U","u","U","u","U","u","U","u",     // 0160
    "\u00DC","\u00FC","U","u","W","w","Y","y","","Z","z","Z","z","","","s", // 0170
};
// clang-format on

struct Einzelersatz {
    char32_t zeichen;
    std::string_view ersatz; // UTF-8 of characters cp1252 has; empty: dropped
};

constexpr Einzelersatz WeitereErsaetze[] = {
    {0x0218, "S"},      {0x0219, "s"},      {0x021A, "T"},      {0x021B, "t"},
    {0x02B9, "'"},      {0x02BA, "\""},     {0x02BB, "\u2018"}, {0x02BC, "\u2019"},
    {0x02BD, "\u2018"}, {0x02BE, "\u2019"}, {0x02BF, "\u2018"}, {0x1E0C, "D"},
    {0x1E0D, "d"},      {0x1E24, "H"},      {0x1E25, "h"},      {0x1E36, "L"},
    {0x1E37, "l"},      {0x1E42, "M"},      {0x1E43, "m"},      {0x1E46, "N"},
    {0x1E47, "n"},      {0x1E5A, "R"},      {0x1E5B, "r"},      {0x1E62, "S"},
    {0x1E63, "s"},      {0x1E6C, "T"},      {0x1E6D, "t"},      {0x1E92, "Z"},
    {0x1E93, "z"},      {0x2010, "-"},      {0x2011, "-"},      {0x2012, "\u2013"},
    {0x2015, "\u2014"}, {0x2017, "_"},      {0x201B, "\u2018"}, {0x201F, "\u201C"},
    {0x2024, "."},      {0x2025, ".."},     {0x2027, "\u00B7"}, {0x2032, "'"},
    {0x2033, "\""},     {0x2035, "`"},      {0x2043, "-"},      {0x2212, "-"},
    {0x2217, "\u00D7"}, {0xFB00, "ff"},     {0xFB01, "fi"},     {0xFB02, "fl"},
    {0xFB03, "ffi"},    {0xFB04, "ffl"},
};

bool IstLeerraumZeichen(char32_t z) {
    return (z >= 0x2000 && z <= 0x200A) || z == 0x2028 || z == 0x2029 || z == 0x202F ||
           z == 0x205F || z == 0x3000;
}

// Code points cp1252 holds above U+007F, with their byte.
const std::unordered_map<char32_t, char>& Cp1252Tabelle() {
    static const auto tabelle = [] {
        std::unordered_map<char32_t, char> t;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const char b = static_cast<char>(byte);
            auto utf8 = Cp1252ZuUtf8(std::string_view(&b, 1));
            char32_t wert = 0;
            if (utf8.size() == 2) {
                wert = (static_cast<char32_t>(static_cast<unsigned char>(utf8[0]) & 0x1Fu) << 6) |
                       (static_cast<unsigned char>(utf8[1]) & 0x3Fu);
            } else if (utf8.size() == 3) {
                wert = (static_cast<char32_t>(static_cast<unsigned char>(utf8[0]) & 0x0Fu) << 12) |
                       (static_cast<char32_t>(static_cast<unsigned char>(utf8[1]) & 0x3Fu) << 6) |
                       (static_cast<unsigned char>(utf8[2]) & 0x3Fu);
            }
            // The five undefined bytes come back as C1 control characters: no text.
            if (wert >= 0xA0) t.emplace(wert, b);
        }
        return t;
    }();
    return tabelle;
}

// One code point from well-formed UTF-8 at position i; i moves behind it. A malformed
// sequence yields U+FFFD for its first byte.
char32_t NaechstesZeichen(std::string_view utf8, std::size_t& i) {
    auto byte = [&utf8](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    const unsigned char erstes = byte(i);
    std::size_t laenge = erstes < 0x80    ? 1
                         : erstes >= 0xF0 ? 4
                         : erstes >= 0xE0 ? 3
                         : erstes >= 0xC0 ? 2
                                          : 0;
    if (laenge == 0 || i + laenge > utf8.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t wert = laenge == 1   ? erstes
                    : laenge == 2 ? (erstes & 0x1Fu)
                    : laenge == 3 ? (erstes & 0x0Fu)
                                  : (erstes & 0x07u);
    for (std::size_t k = 1; k < laenge; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) {
            ++i;
            return 0xFFFD;
        }
        wert = (wert << 6) | (byte(i + k) & 0x3Fu);
    }
    i += laenge;
    return wert;
}

} // namespace

void Zeichenzaehler::Hinzufuegen(const Zeichenzaehler& andere) {
    for (const auto& [z, n] : andere.markup) markup[z] += n;
    for (const auto& [z, n] : andere.ersetzt) ersetzt[z] += n;
    for (const auto& [z, n] : andere.entfernt) entfernt[z] += n;
    steuerzeichen += andere.steuerzeichen;
}

void Textsammler::Anhaengen(std::string_view utf8) {
    for (char c : utf8) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            leerraum_ = !text_.empty();
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            if (c == '\x05' || c == '\x06')
                ++zaehler_->markup[c];
            else
                ++zaehler_->steuerzeichen;
            continue;
        }
        if (leerraum_) {
            text_.push_back(' ');
            leerraum_ = false;
        }
        bool ersetzt = false;
        for (const auto& e : MarkupErsaetze) {
            if (c == e.zeichen) {
                text_.append(e.ersatz);
                ++zaehler_->markup[c];
                ersetzt = true;
                break;
            }
        }
        if (ersetzt) continue;
        if (gross_ && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        text_.push_back(c);
    }
}

void Textsammler::KursivAn() {
    if (leerraum_) {
        text_.push_back(' ');
        leerraum_ = false;
    }
    text_.push_back('{');
}

void Textsammler::KursivAus() {
    // An italic span that holds nothing leaves no trace.
    if (!text_.empty() && text_.back() == '{') {
        text_.pop_back();
        return;
    }
    text_.push_back('}');
}

std::string Textsammler::Fertig() {
    std::string ergebnis = std::move(text_);
    text_.clear();
    leerraum_ = false;
    while (!ergebnis.empty() && ergebnis.back() == ' ') ergebnis.pop_back();
    return ergebnis;
}

std::string ErsatzFuer(char32_t zeichen) {
    if (zeichen >= 0x100 && zeichen <= 0x17F) return std::string(LateinErweitertA[zeichen - 0x100]);
    if (IstLeerraumZeichen(zeichen)) return " ";
    for (const auto& e : WeitereErsaetze) {
        if (e.zeichen == zeichen) return std::string(e.ersatz);
    }
    return {};
}

std::string NachCp1252(std::string_view utf8, Zeichenzaehler& zaehler) {
    const auto& tabelle = Cp1252Tabelle();
    std::string ergebnis;
    ergebnis.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            ergebnis.push_back(static_cast<char>(byte));
            ++i;
            continue;
        }
        const char32_t zeichen = NaechstesZeichen(utf8, i);
        if (auto treffer = tabelle.find(zeichen); treffer != tabelle.end()) {
            ergebnis.push_back(treffer->second);
            continue;
        }
        const std::string ersatz = ErsatzFuer(zeichen);
        if (ersatz.empty()) {
            ++zaehler.entfernt[zeichen];
            continue;
        }
        ++zaehler.ersetzt[zeichen];
        // The replacement is plain cp1252 text by construction.
        ergebnis += Utf8ZuCp1252(ersatz).text;
    }
    // Replacing or dropping may leave two blanks side by side.
    std::string verdichtet;
    verdichtet.reserve(ergebnis.size());
    for (char c : ergebnis) {
        if (c == ' ' && !verdichtet.empty() && verdichtet.back() == ' ') continue;
        verdichtet.push_back(c);
    }
    return verdichtet;
}

std::size_t ErsteUngueltigeUtf8Zeile(std::string_view bytes) {
    const auto pruefung = Utf8ZuCp1252(bytes);
    if (pruefung.ungueltig == 0) return 0;
    // Find the line of the first malformed sequence.
    std::size_t zeile = 1;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            if (byte == '\n') ++zeile;
            ++i;
            continue;
        }
        const std::size_t anfang = i;
        NaechstesZeichen(bytes, i);
        if (Utf8ZuCp1252(bytes.substr(anfang, i - anfang)).ungueltig != 0) return zeile;
    }
    return zeile;
}

} // namespace verskontor::import
