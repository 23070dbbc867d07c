#include "schreibrichtung.h"

#include <algorithm>
#include <array>

#include "text.h"
#include "utf8.h"

namespace verskontor {

namespace {

// The primary language subtags, ISO 639-1 and -2/3, whose usual script runs right to left.
constexpr std::array<std::string_view, 26> RechtsNachLinks = {
    "he",  "iw",  "heb", "hbo", "yi",  "ji",  "yid", "ar",  "ara", "arb", "arc", "syr", "syc",
    "fa",  "fas", "per", "prs", "ur",  "urd", "ps",  "pus", "dv",  "div", "nqo", "sd",  "ug"};

bool RechtslaeufigerBuchstabe(char32_t z) {
    return (z >= 0x05D0 && z <= 0x05F2) ||  // Hebrew letters
           (z >= 0x0620 && z <= 0x064A) ||  // Arabic letters
           (z >= 0x066E && z <= 0x06D5) ||  // Arabic letters for other languages
           (z >= 0x06FA && z <= 0x06FF) ||  //
           (z >= 0x0710 && z <= 0x072F) ||  // Syriac
           (z >= 0x074D && z <= 0x07A5) ||  // Arabic supplement, Thaana
           (z >= 0x07CA && z <= 0x07EA) ||  // N'Ko
           (z >= 0x0800 && z <= 0x08FF) ||  // Samaritan, Mandaic, Arabic extended
           (z >= 0xFB1D && z <= 0xFDFF) ||  // Hebrew and Arabic presentation forms
           (z >= 0xFE70 && z <= 0xFEFC) ||  //
           (z >= 0x10800 && z <= 0x10FFF) || (z >= 0x1E800 && z <= 0x1EEFF);
}

// Letters of the left-to-right scripts a Bible is likely to be in; other characters
// (digits, punctuation, combining marks such as Hebrew points) decide nothing.
bool LinkslaeufigerBuchstabe(char32_t z) {
    return (z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || (z >= 0x00C0 && z <= 0x024F &&
                                                                  z != 0x00D7 && z != 0x00F7) ||
           (z >= 0x0370 && z <= 0x03FF && z != 0x037E && z != 0x0387) ||  // Greek
           (z >= 0x0400 && z <= 0x052F) ||                                  // Cyrillic
           (z >= 0x0530 && z <= 0x058F) ||                                  // Armenian
           (z >= 0x0900 && z <= 0x0DFF) ||                                  // Indic scripts
           (z >= 0x0E00 && z <= 0x109F) ||                                  // Thai … Myanmar
           (z >= 0x10A0 && z <= 0x10FF) ||                                  // Georgian
           (z >= 0x1100 && z <= 0x11FF) || (z >= 0x1E00 && z <= 0x1FFF) ||  // Latin, Greek ext.
           (z >= 0x3040 && z <= 0x9FFF) || (z >= 0xAC00 && z <= 0xD7AF);    // CJK, Hangul
}

} // namespace

bool SpracheRechtsNachLinks(std::string_view sprache) {
    const auto erstes = sprache.substr(0, sprache.find('-'));
    return std::any_of(RechtsNachLinks.begin(), RechtsNachLinks.end(), [&](std::string_view s) {
        return GleichOhneGrossschreibung(erstes, s);
    });
}

bool TextRechtsNachLinks(std::string_view utf8) {
    std::size_t rechts = 0, links = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto z = Utf8Lesen(utf8, i);
        i += std::max<std::size_t>(z.laenge, 1);
        if (!z.gueltig) continue;
        if (RechtslaeufigerBuchstabe(z.wert))
            ++rechts;
        else if (LinkslaeufigerBuchstabe(z.wert))
            ++links;
    }
    return rechts > links;
}

} // namespace verskontor
