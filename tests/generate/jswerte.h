#pragma once
// Reads back what the search index writes: the argument list of a call such as
// `Suchindex.woerter(3,[...]);` as values (numbers, strings, arrays, objects with string
// keys), strings decoded from their escapes. Strict: anything the writer does not write
// fails the read, so a test also sees a file that a browser could not run.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utf8.h"

namespace verskontor::test {

struct JsWert {
    enum class Art { Zahl, Text, Liste, Objekt } art = Art::Zahl;
    double zahl = 0;
    std::string text; // UTF-8
    std::vector<JsWert> liste;
    std::map<std::string, JsWert> objekt;
};

class JsLeser {
public:
    explicit JsLeser(std::string_view text) : t_(text) {}

    // "NAME(" arguments ");" and the end of the text (a line end allowed).
    std::optional<std::vector<JsWert>> Aufruf(std::string_view name) {
        if (t_.substr(0, name.size()) != name || t_.substr(name.size(), 1) != "(") return {};
        p_ = name.size() + 1;
        std::vector<JsWert> argumente;
        while (true) {
            auto w = Wert();
            if (!w) return {};
            argumente.push_back(std::move(*w));
            Leerraum();
            if (Zeichen(',')) continue;
            if (!Zeichen(')') || !Zeichen(';')) return {};
            Leerraum();
            return p_ == t_.size() ? std::optional(argumente) : std::nullopt;
        }
    }

private:
    void Leerraum() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\n')) ++p_;
    }
    bool Zeichen(char c) {
        Leerraum();
        if (p_ < t_.size() && t_[p_] == c) {
            ++p_;
            return true;
        }
        return false;
    }

    std::optional<JsWert> Wert() {
        Leerraum();
        if (p_ >= t_.size()) return {};
        JsWert w;
        if (t_[p_] == '"') {
            auto text = Text();
            if (!text) return {};
            w.art = JsWert::Art::Text;
            w.text = *text;
        } else if (t_[p_] == '[') {
            ++p_;
            w.art = JsWert::Art::Liste;
            if (Zeichen(']')) return w;
            do {
                auto element = Wert();
                if (!element) return {};
                w.liste.push_back(std::move(*element));
            } while (Zeichen(','));
            if (!Zeichen(']')) return {};
        } else if (t_[p_] == '{') {
            ++p_;
            w.art = JsWert::Art::Objekt;
            do {
                Leerraum();
                auto schluessel = Text();
                if (!schluessel || !Zeichen(':')) return {};
                auto element = Wert();
                if (!element) return {};
                w.objekt[*schluessel] = std::move(*element);
            } while (Zeichen(','));
            if (!Zeichen('}')) return {};
        } else {
            const auto anfang = p_;
            while (p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9') ++p_;
            if (p_ == anfang) return {};
            w.zahl = std::stod(std::string(t_.substr(anfang, p_ - anfang)));
        }
        return w;
    }

    // A string literal: only the escapes \" \\ \uXXXX, no raw control character or line
    // terminator, and no "<".
    std::optional<std::string> Text() {
        if (p_ >= t_.size() || t_[p_] != '"') return {};
        ++p_;
        std::string text;
        while (p_ < t_.size()) {
            const char c = t_[p_];
            if (c == '"') {
                ++p_;
                return text;
            }
            if (static_cast<unsigned char>(c) < 0x20 || c == '<') return {};
            if (c == '\\') {
                if (p_ + 1 >= t_.size()) return {};
                const char e = t_[p_ + 1];
                if (e == '"' || e == '\\') {
                    text.push_back(e);
                    p_ += 2;
                } else if (e == 'u' && p_ + 6 <= t_.size()) {
                    const auto hex = std::string(t_.substr(p_ + 2, 4));
                    if (hex.find_first_not_of("0123456789abcdef") != std::string::npos) return {};
                    Utf8Anhaengen(text, static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
                    p_ += 6;
                } else {
                    return {};
                }
                continue;
            }
            const auto z = Utf8Lesen(t_, p_);
            if (!z.gueltig || z.wert == 0x2028 || z.wert == 0x2029) return {};
            text.append(t_.substr(p_, z.laenge));
            p_ += z.laenge;
        }
        return {};
    }

    std::string_view t_;
    std::size_t p_ = 0;
};

} // namespace verskontor::test
