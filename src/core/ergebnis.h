#pragma once
// A value or the reason why there is none. The Qt-free layers return this instead of a
// bool beside a separate error state.

#include <string>
#include <utility>
#include <variant>

namespace verskontor {

struct Fehler {
    std::string grund; // German, UTF-8: shown to command-line users and in reports
};

// F is Fehler, or a richer reason with a `grund` of its own where a caller must tell reasons
// apart.
template <typename T, typename F = Fehler> class Ergebnis {
public:
    Ergebnis(T wert) : inhalt_(std::move(wert)) {}
    Ergebnis(F fehler) : inhalt_(std::move(fehler)) {}

    bool Ok() const { return std::holds_alternative<T>(inhalt_); }
    explicit operator bool() const { return Ok(); }
    const T& Wert() const& { return std::get<T>(inhalt_); }
    T& Wert() & { return std::get<T>(inhalt_); }
    T&& Wert() && { return std::get<T>(std::move(inhalt_)); }
    const std::string& Grund() const { return std::get<F>(inhalt_).grund; }
    const F& Fehlschlag() const { return std::get<F>(inhalt_); }

private:
    std::variant<T, F> inhalt_;
};

} // namespace verskontor
