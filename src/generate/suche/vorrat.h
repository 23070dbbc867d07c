#pragma once
// Memory for data that grows during a run and is all let go at its end, such as the search
// index of a whole Bible. A Vorrat holds one stretch of address space and fills it from
// the start, making memory of it usable in steps of 2 MiB. Since the stretch never moves,
// nothing is copied as it grows, and a piece can be named by its distance from the start
// (four bytes instead of an eight-byte address). Pieces are never given back one by one;
// everything goes with the Vorrat. Asking for huge pages (MADV_HUGEPAGE) made the first run
// with the search page slower, not faster: without it the run takes 0.92 to 0.95 of the time
// (medians of three series of 21 to 41 alternating pairs, verskontor-cli erstellen --suche on
// the KJV), as a fresh huge page costs more to get on a virtual machine than the small page
// faults it saves: the index of a fresh process took 42 to 76 ms with huge pages, 44 to 45 ms
// without (suchindex_bench, first run, six processes each).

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
