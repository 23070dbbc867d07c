#include "vorrat.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace verskontor {

namespace {

constexpr std::size_t Blockgroesse = std::size_t{2} << 20;

// A mapping of `groesse` bytes (a multiple of Blockgroesse) that starts on a multiple of
// Blockgroesse: a larger one is mapped, and what lies before and after is given back.
char* BlockAbbilden(std::size_t groesse) {
    const std::size_t mehr = groesse + Blockgroesse;
    void* abbild = mmap(nullptr, mehr, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (abbild == MAP_FAILED) throw std::bad_alloc();
    auto* roh = static_cast<char*>(abbild);
    const auto adresse = reinterpret_cast<std::uintptr_t>(roh);
    auto* anfang = roh + ((Blockgroesse - adresse % Blockgroesse) % Blockgroesse);
    if (anfang > roh) munmap(roh, static_cast<std::size_t>(anfang - roh));
    if (char* ende = anfang + groesse; ende < roh + mehr)
        munmap(ende, static_cast<std::size_t>(roh + mehr - ende));
    // Only a hint: without huge pages the block is simply made of small ones.
    madvise(anfang, groesse, MADV_HUGEPAGE);
    return anfang;
}

} // namespace

Vorrat::~Vorrat() {
    for (const Block& block : bloecke_) munmap(block.anfang, block.groesse);
}

char* Vorrat::Nehmen(std::size_t bytes, std::size_t ausrichtung) {
    if (bytes == 0) bytes = 1;
    const auto adresse = reinterpret_cast<std::uintptr_t>(frei_);
    const std::size_t luecke = (ausrichtung - adresse % ausrichtung) % ausrichtung;
    if (frei_ == nullptr || static_cast<std::size_t>(ende_ - frei_) < luecke + bytes) {
        const std::size_t groesse = (bytes + Blockgroesse - 1) / Blockgroesse * Blockgroesse;
        char* anfang = BlockAbbilden(groesse);
        bloecke_.push_back({anfang, groesse});
        // A piece larger than a block gets a block of its own; the current one goes on.
        if (groesse > Blockgroesse && frei_ != nullptr) return anfang;
        frei_ = anfang;
        ende_ = anfang + groesse;
        char* stueck = frei_;
        frei_ += bytes;
        return stueck;
    }
    char* stueck = frei_ + luecke;
    frei_ = stueck + bytes;
    return stueck;
}

} // namespace verskontor
