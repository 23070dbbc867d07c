// The importers on a source file's bytes, in memory: the reader (USFM, or OSIS through
// expat) and then versification and the chapter markup of everything it read, both for the
// whole Bible and for the New Testament alone. Every chapter the importer writes must be
// markup the page builder accepts, or the site stops at that chapter.

#include "fuzzhilfe.h"
#include "importierung.h"
#include "quelle.h"
#include "textaufbereitung.h"
#ifdef VERSKONTOR_FUZZ_USFM
#include "usfm.h"
#else
#include "osis.h"
#endif

using namespace verskontor;
using namespace verskontor::import;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view inhalt = fuzz::Bytes(daten, groesse);
    Quelle quelle;
    Quellenbauer bauer(quelle);
#ifdef VERSKONTOR_FUZZ_USFM
    auto fehler = UsfmLesen(inhalt, "fuzz.usfm", bauer);
#else
    auto fehler = OsisLesen(inhalt, "fuzz.xml", bauer);
#endif
    if (fehler) return 0;
    bauer.Abschliessen();
    for (bool nt : {false, true}) {
        Importergebnis ergebnis = KapitelUebertragen(quelle, Importoptionen{nt});
        (void)BerichtText(ergebnis.bericht);
        for (const std::string& kapitel : ergebnis.kapitel)
            if (!kapitel.empty()) FUZZ_PRUEFEN(KapitelzeilenErmitteln(kapitel).Ok());
    }
    return 0;
}
