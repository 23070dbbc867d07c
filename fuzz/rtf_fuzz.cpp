// The RTF reader on any bytes: the help and terms texts are files a user can replace.

#include "fuzzhilfe.h"
#include "rtfleser.h"

using namespace verskontor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view rtf = fuzz::Bytes(daten, groesse);
    auto dokument = rtf::RtfLesen(rtf);
    FUZZ_PRUEFEN(dokument.Ok() == rtf.starts_with("{\\rtf"));
    if (dokument.Ok()) {
        const rtf::Dokument& d = dokument.Wert();
        FUZZ_PRUEFEN(!d.absaetze.empty());
        for (const auto& absatz : d.absaetze)
            for (const auto& lauf : absatz.laeufe) {
                FUZZ_PRUEFEN(lauf.format.groesse >= rtf::MinSchriftgroesse &&
                             lauf.format.groesse <= rtf::MaxSchriftgroesse);
                FUZZ_PRUEFEN(lauf.format.schrift < static_cast<int>(d.schriften.size()));
            }
    }
    return 0;
}
