#pragma once
// Memory for data that grows during a run and is all let go at its end, such as the search
// index of a whole Bible. It is taken in blocks of 2 MiB, each aligned so that the system
// can back it with one huge page: some six MB touched for the first time would otherwise
// cost one page fault per 4 KB (on a virtual machine a costly one). Pieces are never given
// back one by one; everything goes with the Vorrat.

#include <cstddef>
#include <vector>

namespace verskontor {

class Vorrat {
public:
    Vorrat() = default;
    Vorrat(const Vorrat&) = delete;
    Vorrat& operator=(const Vorrat&) = delete;
    ~Vorrat();

    // `bytes` bytes (at least one), aligned to `ausrichtung` (a power of two, at most 64),
    // valid until the Vorrat goes. Throws std::bad_alloc when the system has no memory.
    char* Nehmen(std::size_t bytes, std::size_t ausrichtung = 1);

    template <typename T> T* Feld(std::size_t anzahl) {
        return reinterpret_cast<T*>(Nehmen(anzahl * sizeof(T), alignof(T)));
    }

private:
    struct Block {
        char* anfang;
        std::size_t groesse;
    };
    std::vector<Block> bloecke_;
    char* frei_ = nullptr;
    char* ende_ = nullptr;
};

} // namespace verskontor
