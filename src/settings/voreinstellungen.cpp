/*
 * Builds the 22 preset records from two constant tables, 17 colour presets followed by 5 scrollbar
 * presets. Each record starts from a default Einstellung named with StandardPraefix, and only the
 * columns of its table overwrite fields, so every other field keeps its default from Einstellung.
 * The vector keeps table order, while the settings list sorts its entries separately.
 */
#include "voreinstellungen.h"

#include <iterator>
#include <string_view>

namespace verskontor {

namespace {

// Colours are rows of the colour table.
struct Farbvorgabe {
    std::string_view name; // cp1252
    // The columns of each row below follow this member order, not the field order of Einstellung.
    std::int16_t schrift, hintergrund, versnummer, titelschrift, titel1, titel2, pfeil, hyperlink,
        versmarke, familie, gross, startseite;
};

// Records 1-17; their order is the order of the records in a new settings file.
constexpr Farbvorgabe Farbvorgaben[] = {
    {"z.B.: Beige", 1, 9, 24, 1, 36, 47, 1, 95, 12, 0, 0, 0},
    {"z.B.: Blau", 1, 9, 92, 1, 91, 105, 1, 95, 95, 0, 0, 0},
    {"z.B.: Gelbgr\xFCn", 1, 9, 63, 1, 70, 69, 1, 95, 12, 0, 0, 0},
    {"z.B.: Grau", 1, 9, 1, 1, 4, 6, 1, 95, 1, 0, 0, 0},
    {"z.B.: Hell", 1, 9, 1, 1, 51, 57, 1, 95, 12, 0, 0, 0},
    {"z.B.: Lavendel", 1, 9, 122, 1, 112, 114, 1, 95, 12, 0, 0, 0},
    {"z.B.: Lemon", 1, 9, 1, 1, 40, 51, 1, 95, 12, 0, 0, 0},
    {"z.B.: Orange", 1, 9, 14, 1, 14, 16, 1, 95, 12, 0, 0, 0},
    {"z.B.: Schreibmaschine", 1, 9, 1, 1, 51, 57, 1, 95, 12, 2, 0, 1},
    {"z.B.: Reduziert", 1, 9, 1, 1, 9, 9, 1, 95, 12, 0, 0, 0},
    {"z.B.: Reduziert dunkel", 1, 17, 1, 1, 17, 17, 1, 80, 11, 0, 0, 0},
    {"z.B.: Zeitung", 1, 9, 1, 1, 3, 6, 1, 1, 1, 1, 1, 0},
    {"z.B.: Dunkelblau", 9, 92, 9, 1, 103, 109, 1, 122, 9, 1, 1, 0},
    {"z.B.: Schwarz Neon", 65, 1, 65, 18, 1, 1, 9, 95, 12, 0, 0, 0},
    {"z.B.: Schwarz und Gr\xFCn", 65, 1, 65, 1, 65, 64, 1, 18, 65, 0, 0, 0},
    {"z.B.: Grau in Grau", 2, 6, 2, 1, 3, 4, 1, 1, 1, 0, 0, 0},
    {"z.B.: Braun", 1, 9, 24, 1, 22, 42, 1, 95, 12, 0, 0, 0},
};

struct Scrollbarvorgabe {
    std::string_view name;
    std::int16_t grund, pfeil, face, hintergrund, linie1, linie2, linie3, linie4;
};

// Records 18-22.
constexpr Scrollbarvorgabe Scrollbarvorgaben[] = {
    {"z.B.: Scrollbar Blau 2D", 97, 0, 0, 91, 1, 97, 97, 1},
    {"z.B.: Scrollbar Blau 2D stark", 97, 9, 0, 91, 1, 1, 1, 1},
    {"z.B.: Scrollbar Blau 3D", 105, 0, 0, 0, 0, 0, 0, 0},
    {"z.B.: Scrollbar Blau 3D flach", 105, 0, 0, 0, 111, 105, 105, 104},
    {"z.B.: Scrollbar Blau 3D tief", 105, 9, 0, 0, 1, 100, 9, 100},
};

Einstellung Benannt(std::string_view name) {
    // The default member initialisers give every field its standard value.
    Einstellung e; // standard values, Reserviert 0
    e.Bezeichnung = std::string(StandardPraefix) + std::string(name);
    return e;
}

} // namespace

std::vector<Einstellung> Voreinstellungen() {
    std::vector<Einstellung> liste;
    // 17 plus 5 records.
    liste.reserve(std::size(Farbvorgaben) + std::size(Scrollbarvorgaben));
    for (const auto& v : Farbvorgaben) {
        auto e = Benannt(v.name);
        e.Schriftfarbe = v.schrift;
        e.Hintergrundfarbe = v.hintergrund;
        e.Versnummernfarbe = v.versnummer;
        e.TitelSchriftfarbe = v.titelschrift;
        e.TitelHintergrund1 = v.titel1;
        e.TitelHintergrund2 = v.titel2;
        e.Pfeilfarbe = v.pfeil;
        e.Hyperlinkfarbe = v.hyperlink;
        e.Versmarkierungsfarbe = v.versmarke;
        // familie indexes Schriftarten; the Schreibmaschine row sets 2, and the Zeitung and
        // Dunkelblau rows set 1.
        e.Schriftfamilie = v.familie;
        e.SchriftGross = v.gross;
        e.StartseiteLink = v.startseite;
        liste.push_back(std::move(e));
    }
    for (const auto& v : Scrollbarvorgaben) {
        auto e = Benannt(v.name);
        // The look of the blue preset, with blue verse marks.
        e.Versnummernfarbe = 92;
        e.TitelHintergrund1 = 91;
        e.TitelHintergrund2 = 105;
        e.Versmarkierungsfarbe = 95;
        e.SbGrundfarbe = v.grund;
        e.SbPfeilfarbe = v.pfeil;
        e.SbFace = v.face;
        e.SbHintergrund = v.hintergrund;
        e.Sb3DLinie1 = v.linie1;
        e.Sb3DLinie2 = v.linie2;
        e.Sb3DLinie3 = v.linie3;
        e.Sb3DLinie4 = v.linie4;
        liste.push_back(std::move(e));
    }
    return liste;
}

} // namespace verskontor
