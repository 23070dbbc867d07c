#pragma once
// A 128-bit checksum of bytes given piece by piece, XXH3 of Debian's libxxhash-dev: it tells
// whether texts are the same as those of an earlier run, and whether a file written then is
// still whole. Not meant to withstand someone who forges texts on purpose. Each piece's
// length goes in before it, so that pieces cut elsewhere differ. Over the 5.7 MB of a kept
// KJV index 0.33 ms against 0.51 ms of the own two-lane sum before it (medians of 20
// alternating runs each, machine under load 5).

#include <array>
#include <cstdint>
#include <string_view>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace verskontor {

class Xxh3Pruefsumme {
public:
    Xxh3Pruefsumme() { XXH3_128bits_reset(&zustand_); }

    void Dazu(std::string_view bytes) {
        Zahl(bytes.size());
        // An empty view may have no address.
        if (!bytes.empty()) XXH3_128bits_update(&zustand_, bytes.data(), bytes.size());
    }
    void Dazu(std::uint64_t zahl) { Dazu(std::string_view(Bytes(zahl).data(), sizeof zahl)); }

    std::array<std::uint64_t, 2> Wert() const {
        const XXH128_hash_t wert = XXH3_128bits_digest(&zustand_);
        return {wert.low64, wert.high64};
    }

private:
    static std::array<char, 8> Bytes(std::uint64_t zahl) {
        std::array<char, 8> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((zahl >> (8 * i)) & 0xFFu);
        return bytes;
    }
    void Zahl(std::uint64_t zahl) {
        const auto bytes = Bytes(zahl);
        XXH3_128bits_update(&zustand_, bytes.data(), bytes.size());
    }

    XXH3_state_t zustand_;
};

} // namespace verskontor
