#include "vorrat.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace verskontor {

namespace {

constexpr std::size_t Schritt = std::size_t{2} << 20;
// Less address space than this is not asked for: a Bible's index takes some MB.
constexpr std::size_t Mindestens = std::size_t{64} << 20;

} // namespace

Vorrat::Vorrat(std::size_t hoechstens) {
    hoechstens_ = (hoechstens + Schritt - 1) / Schritt * Schritt;
    // Address space only, one step more so that the start can lie on a step. Where the
    // system gives less (a limit on the process's address space), half as much, until it
    // gives; and then only half of that, so that what comes after (the next Vorrat, the
    // heap, threads) finds room as well.
    const std::size_t untergrenze = std::min(hoechstens_, Mindestens);
    auto reservieren = [this] {
        return mmap(nullptr, hoechstens_ + Schritt, PROT_NONE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    };
    void* abbild = reservieren();
    bool verkleinert = false;
    while (abbild == MAP_FAILED && hoechstens_ / 2 >= untergrenze) {
        hoechstens_ = (hoechstens_ / 2 + Schritt - 1) / Schritt * Schritt;
        abbild = reservieren();
        verkleinert = true;
    }
    if (abbild != MAP_FAILED && verkleinert && hoechstens_ / 2 >= untergrenze) {
        munmap(abbild, hoechstens_ + Schritt);
        hoechstens_ = (hoechstens_ / 2 + Schritt - 1) / Schritt * Schritt;
        abbild = reservieren();
    }
    if (abbild == MAP_FAILED) throw std::bad_alloc();
    const std::size_t mehr = hoechstens_ + Schritt;
    auto* roh = static_cast<char*>(abbild);
    const auto adresse = reinterpret_cast<std::uintptr_t>(roh);
    anfang_ = roh + (Schritt - adresse % Schritt) % Schritt;
    if (anfang_ > roh) munmap(roh, static_cast<std::size_t>(anfang_ - roh));
    if (char* ende = anfang_ + hoechstens_; ende < roh + mehr)
        munmap(ende, static_cast<std::size_t>(roh + mehr - ende));
}

Vorrat::~Vorrat() {
    munmap(anfang_, hoechstens_);
}

char* Vorrat::Nehmen(std::size_t bytes, std::size_t ausrichtung) {
    const std::size_t stelle = (belegt_ + ausrichtung - 1) & ~(ausrichtung - 1);
    if (stelle + bytes > verfuegbar_) {
        if (bytes > hoechstens_ - stelle) throw std::bad_alloc();
        const std::size_t neu = (stelle + bytes + Schritt - 1) / Schritt * Schritt;
        if (mprotect(anfang_ + verfuegbar_, neu - verfuegbar_, PROT_READ | PROT_WRITE) != 0)
            throw std::bad_alloc();
        verfuegbar_ = neu;
    }
    belegt_ = stelle + bytes;
    return anfang_ + stelle;
}

} // namespace verskontor
