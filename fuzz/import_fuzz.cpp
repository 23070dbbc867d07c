// The importers on a source file's bytes, in memory: the reader (USFM, or OSIS or Zefania
// through expat) and then versification and the chapter markup of everything it read, both
// for the whole Bible and for the New Testament alone. Every chapter the importer writes
// must be markup the page builder accepts, or the site stops at that chapter; and the data
// file the writer makes of it must read back the same, in whichever character set.

#include "bibeldatei.h"
#include "datendatei.h"
#include "fuzzhilfe.h"
#include "importierung.h"
#include "quelle.h"
#include "textaufbereitung.h"
#if defined(VERSKONTOR_FUZZ_USFM)
#include "usfm.h"
#elif defined(VERSKONTOR_FUZZ_ZEFANIA)
#include "zefania.h"
#else
#include "osis.h"
#endif

using namespace verskontor;
using namespace verskontor::import;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view inhalt = fuzz::Bytes(daten, groesse);
    Quelle quelle;
    Quellenbauer bauer(quelle);
#if defined(VERSKONTOR_FUZZ_USFM)
    auto fehler = UsfmLesen(inhalt, "fuzz.usfm", bauer);
#elif defined(VERSKONTOR_FUZZ_ZEFANIA)
    auto fehler = ZefaniaLesen(inhalt, "fuzz.xml", bauer);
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

        // The source's own description goes into the header as the proposal would put it.
        const auto& angaben = quelle.angaben;
        const Kopfangaben kopf{"fuzz",
                               angaben.name,
                               angaben.sprache,
                               angaben.info.empty() ? "" : angaben.info.front(),
                               "BibleForHtmlFuzz.dat",
                               nt,
                               angaben.sprache};
        auto datei = DatendateiBauen(kopf, ergebnis);
        if (!datei) continue; // header texts too long for the record
        const auto& bytes = datei.Wert().bytes;
        const auto gelesen = BibeltextdatenLesen(bytes);
        FUZZ_PRUEFEN(gelesen && *gelesen == datei.Wert().kopf);
        FUZZ_PRUEFEN(gelesen->TexteInUtf8() == ergebnis.bericht.utf8);
        for (int k = 1; k <= kanon::AnzahlKapitel; ++k)
            FUZZ_PRUEFEN(KapiteltextAusDaten(bytes, k) ==
                         ergebnis.kapitel[static_cast<std::size_t>(k - 1)]);
    }
    return 0;
}
