#pragma once
// Little-endian integers and length-prefixed texts, as data files and settings files store
// them. All byte-order code lives here. The reader never reads past its data: every read
// first checks that the bytes are there, and a failed read leaves the reader failed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace verskontor::binaer {

class Leser {
public:
    explicit Leser(std::string_view daten, std::size_t position = 0)
        : daten_(daten), position_(position), ok_(position <= daten.size()) {}

    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::uint16_t U16() {
        if (!Verfuegbar(2)) return 0;
        auto wert = static_cast<std::uint16_t>(Byte(0) | (Byte(1) << 8));
        position_ += 2;
        return wert;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Vorzeichenlos(4)); }
    std::uint64_t U64() { return Vorzeichenlos(8); }
    // A text: an unsigned 16-bit byte count, then the bytes.
    std::string Text() {
        std::size_t laenge = U16();
        if (!Verfuegbar(laenge)) return {};
        std::string text(daten_.substr(position_, laenge));
        position_ += laenge;
        return text;
    }
    std::string_view Bytes(std::size_t anzahl) {
        if (!Verfuegbar(anzahl)) return {};
        auto teil = daten_.substr(position_, anzahl);
        position_ += anzahl;
        return teil;
    }

    bool Ok() const { return ok_; }
    std::size_t Position() const { return position_; }
    std::size_t Rest() const { return ok_ ? daten_.size() - position_ : 0; }

private:
    // An unsigned number of `anzahl` bytes.
    std::uint64_t Vorzeichenlos(std::size_t anzahl) {
        if (!Verfuegbar(anzahl)) return 0;
        std::uint64_t wert = 0;
        for (std::size_t i = 0; i < anzahl; ++i) wert |= std::uint64_t{Byte(i)} << (8 * i);
        position_ += anzahl;
        return wert;
    }
    bool Verfuegbar(std::size_t anzahl) {
        if (!ok_ || daten_.size() - position_ < anzahl) ok_ = false;
        return ok_;
    }
    unsigned Byte(std::size_t i) const { return static_cast<unsigned char>(daten_[position_ + i]); }

    std::string_view daten_;
    std::size_t position_;
    bool ok_;
};

class Schreiber {
public:
    void I16(std::int16_t wert) { U16(static_cast<std::uint16_t>(wert)); }
    void U16(std::uint16_t wert) {
        daten_.push_back(static_cast<char>(wert & 0xFF));
        daten_.push_back(static_cast<char>(wert >> 8));
    }
    void I32(std::int32_t wert) { U32(static_cast<std::uint32_t>(wert)); }
    void U32(std::uint32_t wert) { Vorzeichenlos(wert, 4); }
    void U64(std::uint64_t wert) { Vorzeichenlos(wert, 8); }
    // Texts longer than 65535 bytes cannot be stored; the caller cuts them first.
    void Text(std::string_view text) {
        U16(static_cast<std::uint16_t>(text.size()));
        daten_.append(text);
    }
    void Bytes(std::string_view bytes) { daten_.append(bytes); }
    void I32An(std::size_t position, std::int32_t wert) {
        auto u = static_cast<std::uint32_t>(wert);
        for (std::size_t i = 0; i < 4; ++i)
            daten_[position + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }

    std::size_t Groesse() const { return daten_.size(); }
    const std::string& Daten() const { return daten_; }
    std::string Abgeben() { return std::move(daten_); }

private:
    void Vorzeichenlos(std::uint64_t wert, int anzahl) {
        for (int i = 0; i < anzahl; ++i)
            daten_.push_back(static_cast<char>((wert >> (8 * i)) & 0xFF));
    }

    std::string daten_;
};

} // namespace verskontor::binaer
