#pragma once
// Memory for data that grows during a run and is all let go at its end, such as the search
// index of a whole Bible. A Vorrat holds one stretch of address space and fills it from
// the start, taking memory for it in steps of 2 MiB, each aligned so that the system can
// back it with one huge page: some six MB touched for the first time would otherwise cost
// one page fault per 4 KB (on a virtual machine a costly one). Since the stretch never
// moves, a piece can be named by its distance from the start (four bytes instead of an
// eight-byte address). Pieces are never given back one by one; everything goes with the
// Vorrat.

#include <cstddef>
#include <cstdint>

namespace verskontor {

class Vorrat {
public:
    // `hoechstens`: the bytes it may ever hold (address space only, no memory); where the
    // system gives less, half as much and so on, not below 64 MiB. Throws std::bad_alloc
    // when not even that is to be had.
    explicit Vorrat(std::size_t hoechstens = std::size_t{1} << 31);
    Vorrat(const Vorrat&) = delete;
    Vorrat& operator=(const Vorrat&) = delete;
    ~Vorrat();

    // `bytes` bytes, aligned to `ausrichtung` (a power of two), valid until the Vorrat goes.
    // Throws std::bad_alloc when the system has no memory or the stretch is full.
    char* Nehmen(std::size_t bytes, std::size_t ausrichtung = 1);

    template <typename T> T* Feld(std::size_t anzahl) {
        return reinterpret_cast<T*>(Nehmen(anzahl * sizeof(T), alignof(T)));
    }

    // A piece by its distance from the start, and back.
    char* Stelle(std::uint32_t abstand) const { return anfang_ + abstand; }
    std::uint32_t Abstand(const char* stelle) const {
        return static_cast<std::uint32_t>(stelle - anfang_);
    }

private:
    char* anfang_ = nullptr;
    std::size_t hoechstens_ = 0;
    std::size_t belegt_ = 0;     // bytes taken
    std::size_t verfuegbar_ = 0; // bytes made usable
};

} // namespace verskontor
