// The header record of a data file, as the catalogue reads it, and the chapter reader on the
// same bytes. A record that reads is written again by the writer and must read back equal.

#include <array>
#include <string>

#include "bibeldatei.h"
#include "fuzzhilfe.h"
#include "kanon.h"

using namespace verskontor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view datei = fuzz::Bytes(daten, groesse);

    if (auto kopf = BibeltextdatenLesen(datei)) {
        KuerzelTaugtAlsOrdner(kopf->Kuerzel);
        // Read from before the index, so the writer's record fits there too.
        FUZZ_PRUEFEN(KopfPasst(*kopf));
        static const std::array<std::string, kanon::AnzahlKapitel> keineKapitel;
        const std::string neu = BibeldateiErzeugen(*kopf, keineKapitel);
        FUZZ_PRUEFEN(neu.size() == bibelformat::IndexEnde);
        auto wieder = BibeltextdatenLesen(neu);
        FUZZ_PRUEFEN(wieder && *wieder == *kopf);
    }

    for (int k : {0, 1, 2, 929, 930, kanon::AnzahlKapitel, kanon::AnzahlKapitel + 1})
        FUZZ_PRUEFEN(KapiteltextAusDaten(datei, k).size() <= datei.size());
    return 0;
}
