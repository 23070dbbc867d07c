// The overview page from template bytes. The first byte picks the translation's scope and
// whether every link and the reload script are on; the rest is the template.

#include <string>

#include "bibeldatei.h"
#include "einstellung.h"
#include "fuzzhilfe.h"
#include "uebersicht.h"

using namespace verskontor;

namespace {

Bibeltextdaten Bibel(std::int32_t umfang) {
    Bibeltextdaten bibel;
    bibel.Kuerzel = "fz";
    bibel.Uebersetzungsname = "Fuzz-\xDC"
                              "bersetzung";
    bibel.Umfang = umfang;
    // Texts that look like markers themselves must come through as they are.
    bibel.Info1 = "[#Info2#] & \xE4";
    bibel.Info2 = "<b>zwei</b>";
    bibel.Info3 = "[#Info3#]";
    bibel.Info4 = "datenschutzlink";
    return bibel;
}

Einstellung AlleOptionen() {
    Einstellung e;
    e.StartseiteLink = 1;
    e.FramesetNachladen = 1;
    e.DatenschutzLink = 1;
    e.Pfeilfarbe = 9;
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static const Bibeltextdaten bibelAtNt = Bibel(1);
    static const Bibeltextdaten bibelNt = Bibel(2);
    static const Einstellung standard;
    static const Einstellung alle = AlleOptionen();

    std::string_view vorlage = fuzz::Bytes(daten, groesse);
    const std::uint8_t wahl = fuzz::Wahlbyte(vorlage);
    // Hangs and runaway growth are caught by libFuzzer's time and memory limits.
    (void)UebersichtBauen(vorlage, (wahl & 1) ? bibelNt : bibelAtNt, (wahl & 2) ? alle : standard);
    return 0;
}
