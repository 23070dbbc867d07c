// The kept search index ("Zwischenspeicher"), read from its bytes. The first byte chooses:
// - even: the rest as a kept file, with the fingerprint it names itself, so that the reader
//   goes past the head. What reads must lie within the bytes, name plain files, and written
//   again give the very same bytes.
// - odd: the rest as files to keep (one byte of name length, the name, two bytes of length,
//   the bytes, as long as the input lasts), written as a kept file and read back equal; then
//   every byte of that file changed in turn (by the input's last byte, never by 0) must
//   make the reader refuse it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "binaer.h"
#include "fuzzhilfe.h"
#include "suchablage.h"

using namespace verskontor;

namespace {

std::string Verbunden(const Suchablagestuecke& ablage) {
    std::string bytes;
    for (const auto stueck : ablage.Stuecke()) bytes.append(stueck);
    return bytes;
}

bool Lesen(std::string_view bytes, const std::array<std::uint64_t, 2>& abdruck,
           std::vector<Suchteil>& teile) {
    teile.clear();
    teile.reserve(SuchablageHoechstensTeile(bytes.size()));
    const auto platz = teile.capacity();
    const bool gelesen = SuchablageLesen(bytes, abdruck, teile);
    // Never more views than room made: the reader allocates nothing.
    FUZZ_PRUEFEN(teile.capacity() == platz);
    return gelesen;
}

void AlsAblage(std::string_view bytes) {
    std::array<std::uint64_t, 2> abdruck{};
    if (bytes.size() >= 24) {
        binaer::Leser k(bytes, 8);
        abdruck = {k.U64(), k.U64()};
    }
    std::vector<Suchteil> teile;
    if (!Lesen(bytes, abdruck, teile)) return;
    const char* anfang = bytes.data();
    for (const auto& teil : teile) {
        FUZZ_PRUEFEN(teil.name.data() >= anfang &&
                     teil.name.data() + teil.name.size() <= anfang + bytes.size());
        FUZZ_PRUEFEN(teil.inhalt.data() >= anfang &&
                     teil.inhalt.data() + teil.inhalt.size() <= anfang + bytes.size());
    }
    const Suchablagestuecke wieder(abdruck, teile);
    FUZZ_PRUEFEN(wieder.Gueltig());
    FUZZ_PRUEFEN(Verbunden(wieder) == bytes);
}

void AlsDateien(std::string_view eingabe) {
    const auto aenderung = static_cast<char>(eingabe.empty() ? 1 : eingabe.back() | 1);
    std::vector<Suchteil> teile;
    binaer::Leser l(eingabe);
    while (l.Rest() > 0) {
        const auto laenge = l.Bytes(1);
        const auto name = l.Bytes(laenge.empty() ? 0 : static_cast<unsigned char>(laenge[0]));
        const auto inhalt = l.Bytes(l.U16());
        if (!l.Ok()) break;
        teile.push_back({name, inhalt});
    }
    const std::array<std::uint64_t, 2> abdruck{0x0123456789ABCDEFu, eingabe.size()};
    const Suchablagestuecke ablage(abdruck, teile);
    if (!ablage.Gueltig()) return;
    std::string bytes = Verbunden(ablage);
    std::vector<Suchteil> gelesen;
    FUZZ_PRUEFEN(Lesen(bytes, abdruck, gelesen));
    FUZZ_PRUEFEN(gelesen.size() == teile.size());
    for (std::size_t i = 0; i < teile.size(); ++i) {
        FUZZ_PRUEFEN(gelesen[i].name == teile[i].name);
        FUZZ_PRUEFEN(gelesen[i].inhalt == teile[i].inhalt);
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] ^= aenderung;
        FUZZ_PRUEFEN(!Lesen(bytes, abdruck, gelesen));
        bytes[i] ^= aenderung;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view eingabe = fuzz::Bytes(daten, groesse);
    if (fuzz::Wahlbyte(eingabe) % 2 == 0)
        AlsAblage(eingabe);
    else
        AlsDateien(eingabe);
    return 0;
}
