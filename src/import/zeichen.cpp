#include "zeichen.h"

#include <unordered_set>

#include "cp1252.h"

namespace verskontor::import {

namespace {

// A byte that belongs to a word: an ASCII letter or digit, or the lead or continuation byte
// of a UTF-8 sequence outside the punctuation blocks (U+0080-U+00BF, U+2000-U+2FFF).
bool IstWortbyte(char c, char vorher) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (u >= 0xC0) return u != 0xC2 && u != 0xE2;
    // A continuation byte: judged by the byte before it, as far as it is known.
    const auto v = static_cast<unsigned char>(vorher);
    return v == 0 || (v >= 0x80 && IstWortbyte(vorher, 0));
}

// A byte that Textsammler takes over as it is: no white space, no control character, no
// markup character.
bool IstEinfach(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
    for (const auto& e : MarkupErsaetze) {
        if (c == e.zeichen) return false;
    }
    return true;
}

bool IstLeerraumZeichen(char32_t z) {
    return (z >= 0x2000 && z <= 0x200A) || z == 0x2028 || z == 0x2029 || z == 0x202F ||
           z == 0x205F || z == 0x3000;
}

// Code points cp1252 holds above U+00FF (the 27 of its bytes 0x80-0x9F that are defined).
const std::unordered_set<char32_t>& Cp1252Zusatz() {
    static const auto menge = [] {
        std::unordered_set<char32_t> m;
        std::size_t i = 0;
        for (int byte = 0x80; byte <= 0x9F; ++byte) {
            const char b = static_cast<char>(byte);
            const auto utf8 = Cp1252ZuUtf8(std::string_view(&b, 1));
            i = 0;
            // The five undefined bytes come back as C1 control characters: no text.
            if (utf8.size() == 3) m.insert(NaechstesZeichen(utf8, i));
        }
        return m;
    }();
    return menge;
}

} // namespace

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

void Zeichenzaehler::Hinzufuegen(const Zeichenzaehler& andere) {
    for (const auto& [z, n] : andere.markup) markup[z] += n;
    leerraum += andere.leerraum;
    steuerzeichen += andere.steuerzeichen;
}

void Textsammler::Anhaengen(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        // A run of plain bytes in one piece: most of a text is such runs.
        if (!leerraum_ && !wortgrenze_ && !gross_) {
            std::size_t ende = i;
            while (ende < utf8.size() && IstEinfach(utf8[ende])) ++ende;
            if (ende > i) {
                text_.append(utf8.substr(i, ende - i));
                i = ende - 1;
                continue;
            }
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            leerraum_ = !text_.empty();
            wortgrenze_ = false;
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
        } else if (wortgrenze_ && IstWortbyte(c, 0) &&
                   IstWortbyte(text_.back(), text_.size() > 1 ? text_[text_.size() - 2] : '\0')) {
            text_.push_back(' ');
        }
        wortgrenze_ = false;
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
    wortgrenze_ = false;
    while (!ergebnis.empty() && ergebnis.back() == ' ') ergebnis.pop_back();
    return ergebnis;
}

std::string LeerraumVereinheitlichen(std::string_view utf8, Zeichenzaehler& zaehler) {
    // Every typographic space starts with byte 0xE2 or 0xE3.
    if (utf8.find_first_of("\xE2\xE3") == std::string_view::npos) return std::string(utf8);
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
        const std::size_t anfang = i;
        const char32_t zeichen = NaechstesZeichen(utf8, i);
        if (IstLeerraumZeichen(zeichen)) {
            ++zaehler.leerraum;
            ergebnis.push_back(' ');
        } else {
            ergebnis.append(utf8.substr(anfang, i - anfang));
        }
    }
    // A replaced space may stand beside a blank.
    std::string verdichtet;
    verdichtet.reserve(ergebnis.size());
    for (char c : ergebnis) {
        if (c == ' ' && !verdichtet.empty() && verdichtet.back() == ' ') continue;
        verdichtet.push_back(c);
    }
    return verdichtet;
}

bool PasstInCp1252(std::string_view utf8, std::map<char32_t, std::size_t>& ausserhalb) {
    const auto& zusatz = Cp1252Zusatz();
    bool passt = true;
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        const char32_t zeichen = NaechstesZeichen(utf8, i);
        if ((zeichen >= 0xA0 && zeichen <= 0xFF) || zusatz.count(zeichen)) continue;
        ++ausserhalb[zeichen];
        passt = false;
    }
    return passt;
}

std::string ZeichenAlsUtf8(char32_t z) {
    std::string utf8;
    if (z < 0x80) {
        utf8.push_back(static_cast<char>(z));
    } else if (z < 0x800) {
        utf8.push_back(static_cast<char>(0xC0 | (z >> 6)));
        utf8.push_back(static_cast<char>(0x80 | (z & 0x3F)));
    } else if (z < 0x10000) {
        utf8.push_back(static_cast<char>(0xE0 | (z >> 12)));
        utf8.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (z & 0x3F)));
    } else {
        utf8.push_back(static_cast<char>(0xF0 | (z >> 18)));
        utf8.push_back(static_cast<char>(0x80 | ((z >> 12) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (z & 0x3F)));
    }
    return utf8;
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
