#pragma once
// Small text operations on cp1252 byte strings, comparing bytes exactly (or, where the name
// says so, ASCII letters without regard to case).

#include <string>
#include <string_view>

namespace verskontor {

// Blanks (character 32) removed at both ends; other white space stays.
inline std::string_view Getrimmt(std::string_view text) {
    auto anfang = text.find_first_not_of(' ');
    if (anfang == std::string_view::npos) return {};
    auto ende = text.find_last_not_of(' ');
    return text.substr(anfang, ende - anfang + 1);
}

// Replaces every occurrence, scanning left to right; replaced text is not searched again.
inline std::string AlleErsetzen(std::string_view text, std::string_view alt, std::string_view neu) {
    if (alt.empty()) return std::string(text);
    std::string ergebnis;
    ergebnis.reserve(text.size());
    std::size_t von = 0;
    for (auto p = text.find(alt); p != std::string_view::npos; p = text.find(alt, von)) {
        ergebnis.append(text.substr(von, p - von));
        ergebnis.append(neu);
        von = p + alt.size();
    }
    ergebnis.append(text.substr(von));
    return ergebnis;
}

// Replaces the first occurrence only; false when there is none.
inline bool ErstesErsetzen(std::string& text, std::string_view alt, std::string_view neu) {
    auto p = text.find(alt);
    if (p == std::string::npos || alt.empty()) return false;
    text.replace(p, alt.size(), neu);
    return true;
}

inline char AsciiKlein(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool GleichOhneGrossschreibung(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiKlein(a[i]) != AsciiKlein(b[i])) return false;
    }
    return true;
}

inline bool EndetOhneGrossschreibung(std::string_view text, std::string_view ende) {
    return text.size() >= ende.size() &&
           GleichOhneGrossschreibung(text.substr(text.size() - ende.size()), ende);
}

inline bool BeginntOhneGrossschreibung(std::string_view text, std::string_view anfang) {
    return text.size() >= anfang.size() &&
           GleichOhneGrossschreibung(text.substr(0, anfang.size()), anfang);
}

} // namespace verskontor
