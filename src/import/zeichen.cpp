#include "zeichen.h"

#include <unordered_set>

#include "cp1252.h"
#include "utf8.h"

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
        for (int byte = 0x80; byte <= 0x9F; ++byte) {
            const char b = static_cast<char>(byte);
            const auto utf8 = Cp1252ZuUtf8(std::string_view(&b, 1));
            // The five undefined bytes come back as C1 control characters: no text.
            if (utf8.size() == 3) m.insert(Utf8Lesen(utf8, 0).wert);
        }
        return m;
    }();
    return menge;
}

} // namespace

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

// The length of the typographic space that starts at i (3 bytes), or 0.
std::size_t LeerraumLaenge(std::string_view utf8, std::size_t i) {
    if (i + 2 >= utf8.size()) return 0;
    const auto zeichen = Utf8Lesen(utf8, i);
    return zeichen.gueltig && IstLeerraumZeichen(zeichen.wert) ? zeichen.laenge : 0;
}

std::string LeerraumVereinheitlichen(std::string_view utf8, Zeichenzaehler& zaehler) {
    // Every typographic space starts with byte 0xE2 or 0xE3; most texts have none.
    std::string ergebnis;
    std::size_t von = 0;
    for (auto p = utf8.find_first_of("\xE2\xE3"); p != std::string_view::npos;
         p = utf8.find_first_of("\xE2\xE3", p + 1)) {
        const auto laenge = LeerraumLaenge(utf8, p);
        if (laenge == 0) continue;
        ++zaehler.leerraum;
        ergebnis.append(utf8.substr(von, p - von));
        // A replaced space may stand beside a blank: one blank for both.
        if (ergebnis.empty() || ergebnis.back() != ' ') ergebnis.push_back(' ');
        von = p + laenge;
        if (von < utf8.size() && utf8[von] == ' ' && ergebnis.back() == ' ') ++von;
        p = von - 1;
    }
    if (von == 0) return std::string(utf8);
    ergebnis.append(utf8.substr(von));
    return ergebnis;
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
        const auto z = Utf8Lesen(utf8, i);
        i += z.laenge;
        const char32_t zeichen = z.wert;
        if ((zeichen >= 0xA0 && zeichen <= 0xFF) || zusatz.count(zeichen)) continue;
        ++ausserhalb[zeichen];
        passt = false;
    }
    return passt;
}

bool IstGueltigesUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const auto zeichen = Utf8Lesen(bytes, i);
        if (!zeichen.gueltig) return false;
        i += zeichen.laenge;
    }
    return true;
}

std::size_t ErsteUngueltigeUtf8Zeile(std::string_view bytes) {
    if (IstGueltigesUtf8(bytes)) return 0;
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
        const auto zeichen = Utf8Lesen(bytes, i);
        if (!zeichen.gueltig) return zeile;
        i += zeichen.laenge;
    }
    return zeile;
}

} // namespace verskontor::import
