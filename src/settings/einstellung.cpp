/*
 * Brings an Einstellung into a usable state. Ladepruefung replaces each out-of-range value with a
 * fixed fallback, AufStandardSetzen resets every field but Reserviert, and AusAlterEinstellung
 * fills the fields that the old record lacks.
 */
#include "einstellung.h"

#include "farbtabelle.h"

namespace verskontor {

namespace {

void ImBereich(std::int16_t& feld, int von, int bis, std::int16_t ersatz) {
    // The bounds are inclusive: with 1 to farben::Anzahl, a 0 becomes ersatz.
    if (feld < von || feld > bis) feld = ersatz;
}

// Flags count only as 1; anything else switches the feature off.
void NurEins(std::int16_t& feld) {
    if (feld != 1) feld = 0;
}

void DateinameOderStandard(std::string& text, std::string_view standard) {
    // A name that is blank after trimming counts as missing; any other name is kept in trimmed
    // form.
    std::string getrimmt(Getrimmt(text));
    text = getrimmt.empty() ? std::string(standard) : std::move(getrimmt);
}

} // namespace

void AufStandardSetzen(Einstellung& e) {
    auto reserviert = e.Reserviert;
    e = Einstellung{};
    e.Reserviert = reserviert;
}

void Ladepruefung(Einstellung& e) {
    // Scrollbar colours may be 0, while the other colours below start at 1.
    for (auto* feld : ScrollbarFelder(e)) ImBereich(*feld, 0, farben::Anzahl, 0);
    ImBereich(e.Schriftfamilie, 0, static_cast<int>(Schriftarten.size()) - 1, 0);
    ImBereich(e.Schriftfarbe, 1, farben::Anzahl, 1);
    ImBereich(e.Versnummernfarbe, 1, farben::Anzahl, 1);
    ImBereich(e.TitelSchriftfarbe, 1, farben::Anzahl, 1);
    ImBereich(e.Hintergrundfarbe, 1, farben::Anzahl, 9);
    ImBereich(e.TitelHintergrund1, 1, farben::Anzahl, 40);
    ImBereich(e.TitelHintergrund2, 1, farben::Anzahl, 51);
    ImBereich(e.Hyperlinkfarbe, 1, farben::Anzahl, 95);
    ImBereich(e.Versmarkierungsfarbe, 1, farben::Anzahl, 12);
    // Only the white arrows differ from the standard black ones.
    if (e.Pfeilfarbe != 9) e.Pfeilfarbe = 1;
    NurEins(e.SchriftGross);
    NurEins(e.StartseiteLink);
    NurEins(e.FramesetNachladen);
    NurEins(e.DatenschutzLink);
    // A window value must be a valid index into Zielfenster; otherwise it becomes 2.
    ImBereich(e.StartseiteFenster, 0, static_cast<int>(Zielfenster.size()) - 1, 2);
    ImBereich(e.DatenschutzFenster, 0, static_cast<int>(Zielfenster.size()) - 1, 2);
    DateinameOderStandard(e.StartseiteDatei, StandardStartseite);
    DateinameOderStandard(e.FramesetDatei, StandardFrameset);
    DateinameOderStandard(e.DatenschutzDatei, StandardDatenschutz);
}

Einstellung AusAlterEinstellung(const EinstellungAlt& alt) {
    // Every field the old record carries is kept; only the three privacy-link fields are set here.
    Einstellung neu = alt.felder;
    neu.DatenschutzLink = 0;
    neu.DatenschutzDatei.clear(); // the load check of the next read supplies the standard
    neu.DatenschutzFenster = 2;
    return neu;
}

// Gathers the eight scrollbar colour fields, so that Ladepruefung can range-check them in one
// loop.
std::array<std::int16_t*, 8> ScrollbarFelder(Einstellung& e) {
    return {&e.SbGrundfarbe, &e.SbPfeilfarbe, &e.SbFace,     &e.SbHintergrund,
            &e.Sb3DLinie3,   &e.Sb3DLinie4,   &e.Sb3DLinie1, &e.Sb3DLinie2};
}

std::string SichtbarerName(std::string_view bezeichnung) {
    // A name no longer than the prefix, including one of exactly PraefixLaenge bytes, gives an
    // empty string.
    if (bezeichnung.size() <= PraefixLaenge) return {};
    return std::string(bezeichnung.substr(PraefixLaenge));
}

} // namespace verskontor
