// Both settings-file formats on the same bytes. What reads becomes the stored-settings list
// as a start would make it; the file saved from that list reads again and gives the same
// list, and the load-checked current record builds the preview page and the script.

#include <string>

#include "einstelldatei.h"
#include "einstellungsliste.h"
#include "fuzzhilfe.h"
#include "kapitelseite.h"
#include "uebersicht.h"

using namespace verskontor;

namespace {

void Pruefen(const Einstelldateiinhalt& inhalt) {
    // Writer mirrors reader: the content read is written and read back unchanged.
    auto wieder = EinstelldateiLesen(EinstelldateiBauen(inhalt));
    FUZZ_PRUEFEN(wieder && *wieder == inhalt);

    // Loading and saving again loses and changes nothing.
    const Einstellungsliste liste = Einstellungsliste::AusDatei(inhalt);
    const Einstelldateiinhalt gespeichert = liste.Dateiinhalt();
    auto gelesen = EinstelldateiLesen(EinstelldateiBauen(gespeichert));
    FUZZ_PRUEFEN(gelesen.has_value());
    FUZZ_PRUEFEN(Einstellungsliste::AusDatei(*gelesen).Dateiinhalt() == gespeichert);
    FUZZ_PRUEFEN(liste.SichtbareNamen().size() == liste.Einstellungen().size());

    // After the load check every field lies where the page builders can use it.
    const std::string vorschau = BeispielseiteBauen(liste.Aktuell());
    FUZZ_PRUEFEN(vorschau.ends_with("</html>"));
    (void)FramesetScriptText(liste.Aktuell());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view bytes = fuzz::Bytes(daten, groesse);
    if (auto neu = EinstelldateiLesen(bytes)) Pruefen(*neu);
    if (auto alt = AlteEinstelldateiLesen(bytes)) Pruefen(*alt);
    return 0;
}
