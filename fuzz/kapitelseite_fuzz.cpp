// The chapter-text markup and the chapter page built from it. The first byte picks the
// chapter and the settings (a preset, or every link and the reload script switched on), its
// high bit a translation declared UTF-8; the rest is the chapter text as a data file holds
// it.

#include <string>
#include <vector>

#include "bibeldatei.h"
#include "einstellung.h"
#include "fuzzhilfe.h"
#include "kanon.h"
#include "kapitelseite.h"
#include "textaufbereitung.h"
#include "utf8.h"
#include "voreinstellungen.h"

using namespace verskontor;

namespace {

std::vector<Einstellung> Einstellungen() {
    std::vector<Einstellung> liste = Voreinstellungen();
    Einstellung alle;
    alle.StartseiteLink = 1;
    alle.FramesetNachladen = 1;
    alle.DatenschutzLink = 1;
    alle.Schriftfamilie = 3;
    alle.SbGrundfarbe = 140;
    liste.push_back(alle);
    return liste;
}

Bibeltextdaten Bibel() {
    Bibeltextdaten bibel;
    bibel.Kuerzel = "fz\xE4";
    bibel.Uebersetzungsname = "Fuzz-\xDC"
                              "bersetzung <&>";
    bibel.InfoText = "Zeile|Zeile";
    bibel.Dateiname = "BibleForHtmlfz.dat";
    return bibel;
}

Bibeltextdaten Utf8Bibel() {
    Bibeltextdaten bibel;
    bibel.Kuerzel = "ελ";
    bibel.Uebersetzungsname = "Ἡ Καινὴ Διαθήκη <&>";
    bibel.Zusatzangabe = std::string(bibelformat::ZeichensatzUtf8);
    bibel.Dateiname = "BibleForHtmlελ.dat";
    return bibel;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static const std::vector<Einstellung> einstellungen = Einstellungen();
    static const Bibeltextdaten cp1252 = Bibel();
    static const Bibeltextdaten utf8 = Utf8Bibel();

    std::string_view text = fuzz::Bytes(daten, groesse);
    const std::uint8_t wahl = fuzz::Wahlbyte(text);
    // First and last chapters of both testaments, where the page has no neighbour link.
    static constexpr int Kapitelnummern[] = {1, 2, 50, 929, 930, 1188, 1189, 478};
    const int nummer = Kapitelnummern[wahl % std::size(Kapitelnummern)];
    int buch = 1;
    while (buch < kanon::AnzahlBuecher && kanon::ErstesKapitel(buch + 1) <= nummer) ++buch;
    const int kapitel = nummer - kanon::ErstesKapitel(buch) + 1;
    const Einstellung& e = einstellungen[(wahl / 8u) % einstellungen.size()];
    const Bibeltextdaten& bibel = (wahl & 0x80) ? utf8 : cp1252;

    // Lines of raw text: the splitter is public and sees whatever it is given.
    (void)ZeilenAufteilen(text);

    auto aufbereitet = TextAufbereiten(text, bibel.Textzeichensatz());
    auto zeilen = KapitelzeilenErmitteln(text, bibel.Textzeichensatz());
    FUZZ_PRUEFEN(zeilen.Ok() == (aufbereitet.Ok() && ZeilenAufteilen(aufbereitet.Wert()).Ok()));

    auto seite = KapitelseiteBauen(buch, kapitel, text, bibel, e);
    FUZZ_PRUEFEN(seite.Ok() == zeilen.Ok());
    if (seite.Ok()) {
        const std::string& s = seite.Wert();
        FUZZ_PRUEFEN(s.ends_with("</html>"));
        // The markup never breaks a UTF-8 sequence, and the program's own words come in
        // as ASCII or UTF-8: a well-formed text gives a well-formed page.
        if (bibel.TexteInUtf8() && Utf8Bereinigt(text) == text) FUZZ_PRUEFEN(Utf8Bereinigt(s) == s);
    }
    return 0;
}
