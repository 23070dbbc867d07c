#include "einstellungladen.h"

#include <cerrno>
#include <cstdint>
#include <limits>
#include <system_error>

#include "dateien.h"

namespace verskontor {

namespace {

// The whole file, if its size could match a length field at all; a larger one is not read.
std::optional<std::string> EinstelldateiHolen(const fs::path& datei) {
    auto groesse = dateien::Groesse(datei);
    if (!groesse || *groesse < einstelldatei::LaengenfeldGroesse ||
        *groesse > static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return dateien::Lesen(datei);
}

} // namespace

std::optional<std::string> AlteEinstelldateiUmschreiben(const fs::path& seitenPfad,
                                                        bool schreiben) {
    auto bytes = EinstelldateiHolen(seitenPfad / einstelldatei::AlterDateiname);
    if (!bytes) return std::nullopt;
    auto inhalt = AlteEinstelldateiLesen(*bytes);
    if (!inhalt) return std::nullopt;
    auto neu = EinstelldateiBauen(*inhalt);
    // A failed write is not reported: the converted settings are used for this run anyway,
    // and the next start converts again.
    if (schreiben) dateien::Ersetzen(seitenPfad / einstelldatei::Dateiname, neu);
    return neu;
}

Ladeergebnis EinstellungLaden(const fs::path& seitenPfad, bool konvertierteDateiSchreiben) {
    auto datei = seitenPfad / einstelldatei::Dateiname;
    std::error_code fehler;
    std::optional<std::string> bytes;
    auto herkunft = Ladeergebnis::Herkunft::Datei;
    if (!fs::exists(datei, fehler)) {
        bytes = AlteEinstelldateiUmschreiben(seitenPfad, konvertierteDateiSchreiben);
        herkunft = Ladeergebnis::Herkunft::AlteDatei;
    } else {
        bytes = EinstelldateiHolen(datei);
    }
    if (bytes) {
        if (auto inhalt = EinstelldateiLesen(*bytes))
            return {Einstellungsliste::AusDatei(*inhalt), herkunft};
    }
    return {Einstellungsliste::MitVoreinstellungen(), Ladeergebnis::Herkunft::Voreinstellungen};
}

dateien::Schreibausgang EinstellungSpeichern(const fs::path& seitenPfad,
                                             const Einstellungsliste& liste) {
    auto bytes = EinstelldateiBauen(liste.Dateiinhalt());
    // The length field cannot describe a larger file.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return {dateien::Fehlertext(EFBIG)};
    return dateien::Ersetzen(seitenPfad / einstelldatei::Dateiname, bytes);
}

std::string MeldungNichtGespeichert(const fs::path& seitenPfad, std::string_view grund) {
    return "Die Einstellungen konnten nicht gespeichert werden.\r\n\r\nDatei: " +
           (seitenPfad / einstelldatei::Dateiname).string() + "\r\nGrund: " + std::string(grund);
}

} // namespace verskontor
