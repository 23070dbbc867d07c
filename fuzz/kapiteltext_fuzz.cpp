// The chapter reader on a whole data file's bytes: every index entry, wherever it points,
// gives the bytes it names or nothing, never bytes from outside the file.

#include <string>

#include "bibeldatei.h"
#include "fuzzhilfe.h"
#include "kanon.h"

using namespace verskontor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view datei = fuzz::Bytes(daten, groesse);
    for (int k = -1; k <= kanon::AnzahlKapitel + 1; ++k) {
        const std::string text = KapiteltextAusDaten(datei, k);
        FUZZ_PRUEFEN(text.size() <= datei.size());
    }
    return 0;
}
