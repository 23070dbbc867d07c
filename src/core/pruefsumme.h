#pragma once
// A 128-bit checksum of bytes given piece by piece: it tells whether texts are the same as
// those of an earlier run, and whether a file written then is still whole. Not meant to
// withstand someone who forges texts on purpose; two lanes of multiply and rotate over eight
// bytes at a time, each piece's length mixed in, so that pieces cut elsewhere differ.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace verskontor {

class Pruefsumme {
public:
    void Dazu(std::string_view bytes) {
        std::uint64_t a = a_, b = b_;
        const char* p = bytes.data();
        std::size_t n = bytes.size();
        for (; n >= 16; n -= 16, p += 16) {
            a = std::rotl((a ^ Wort(p)) * K1, 31);
            b = std::rotl((b ^ Wort(p + 8)) * K2, 29);
        }
        std::array<char, 16> rest{};
        if (n > 0) std::memcpy(rest.data(), p, n); // an empty view may have no address
        a = std::rotl((a ^ Wort(rest.data())) * K1, 31);
        b = std::rotl((b ^ Wort(rest.data() + 8)) * K2, 29);
        a_ = Mischen(a ^ bytes.size());
        b_ = Mischen(b + bytes.size() * K1);
    }
    void Dazu(std::uint64_t zahl) {
        char bytes[sizeof zahl];
        std::memcpy(bytes, &zahl, sizeof zahl);
        Dazu(std::string_view(bytes, sizeof bytes));
    }

    std::array<std::uint64_t, 2> Wert() const { return {a_, b_}; }
    bool operator==(const Pruefsumme&) const = default;

private:
    static constexpr std::uint64_t K1 = 0x9E3779B97F4A7C15u, K2 = 0xC2B2AE3D27D4EB4Fu;
    static std::uint64_t Wort(const char* p) {
        std::uint64_t x = 0;
        std::memcpy(&x, p, sizeof x);
        return x;
    }
    static std::uint64_t Mischen(std::uint64_t h) {
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDu;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53u;
        return h ^ (h >> 33);
    }

    std::uint64_t a_ = 0x243F6A8885A308D3u, b_ = 0x13198A2E03707344u;
};

} // namespace verskontor
