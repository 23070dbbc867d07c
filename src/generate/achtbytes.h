#pragma once
// Eight bytes of text at a time, for the long runs of plain text the site search passes
// over: whether any byte of eight is below a bound, equal to a value or from 0x7F on, and
// which of eight ASCII bytes are letters or digits. The usual bit tricks: the questions of
// "any" are answered exactly; where a mask per byte is given, each byte's top bit (0x80)
// answers for it.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace verskontor::achtbytes {

inline constexpr std::uint64_t Einsen = 0x0101010101010101u, Hohe = 0x8080808080808080u;

inline std::uint64_t Lesen(const char* p) {
    std::uint64_t x = 0;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// Some byte below `grenze` (at most 0x80).
constexpr std::uint64_t EinesKleiner(std::uint64_t x, unsigned grenze) {
    return (x - Einsen * grenze) & ~x & Hohe;
}
constexpr std::uint64_t EinesGleich(std::uint64_t x, unsigned char wert) {
    return EinesKleiner(x ^ (Einsen * wert), 1);
}
// Some byte 0x7F or from 0x80 on.
constexpr std::uint64_t EinesAbDel(std::uint64_t x) {
    return (((x & ~Hohe) + Einsen) | x) & Hohe;
}

// Per byte: from `von` to `bis` (both below 0x80), for bytes below 0x80.
constexpr std::uint64_t ImBereich(std::uint64_t x7, unsigned char von, unsigned char bis) {
    return (x7 + Einsen * (0x80u - von)) & ~(x7 + Einsen * (0x7Fu - bis)) & Hohe;
}
// Per byte: an ASCII letter.
constexpr std::uint64_t Buchstaben(std::uint64_t x) {
    return ImBereich((x & ~Hohe) | (Einsen * 0x20u), 'a', 'z') & ~x;
}
// Per byte: an ASCII letter or digit.
constexpr std::uint64_t Wortbytes(std::uint64_t x) {
    return (Buchstaben(x) | ImBereich(x & ~Hohe, '0', '9')) & ~x & Hohe;
}

// The bytes in a row at the start (the lowest address) whose top bit is set in `maske`.
inline std::size_t AnfangsLauf(std::uint64_t maske) {
    static_assert(std::endian::native == std::endian::little);
    const std::uint64_t luecken = ~maske & Hohe;
    return luecken == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(luecken)) / 8;
}

// From `i` on, past the bytes of `text` that `kandidaten` marks none of, eight at a time:
// where the first marked byte lies, or where fewer than eight bytes are left. kandidaten(x)
// marks a byte of x by its top bit; the lowest marked byte must be exact (the tests above
// borrow and carry only upwards), the ones above it may be wrong. The caller looks at the
// byte found one by one and comes back here after it.
template <typename Kandidaten>
inline std::size_t Ueberspringen(std::string_view text, std::size_t i, Kandidaten kandidaten) {
    static_assert(std::endian::native == std::endian::little);
    while (i + 8 <= text.size()) {
        const std::uint64_t maske = kandidaten(Lesen(text.data() + i)) & Hohe;
        if (maske != 0) return i + static_cast<std::size_t>(std::countr_zero(maske)) / 8;
        i += 8;
    }
    return i;
}

} // namespace verskontor::achtbytes
