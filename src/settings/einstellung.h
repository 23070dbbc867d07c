#pragma once
// The settings record: one complete look of a generated site. Field order is the order in
// the settings file: never reorder.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text.h"

namespace verskontor {

// Stored records carry this hidden key in front of their visible name; presets and named
// settings share it, history entries carry a date-and-time key of the same length.
inline constexpr std::string_view StandardPraefix = "99990000000000    ";
inline constexpr std::size_t PraefixLaenge = 18;

inline constexpr std::array<std::string_view, 4> Zielfenster = {"_top", "_parent", "_self",
                                                                "_blank"};
// CSS font lists by Schriftfamilie 0-3.
inline constexpr std::array<std::string_view, 4> Schriftarten = {
    "Arial,Helvetica,Geneva,Swiss,SunSans-Regular", "Times New Roman,Georgia,Times",
    "Courier New,Courier,Monaco", "Verdana,Arial,Helvetica,sans-serif"};

inline constexpr std::string_view StandardStartseite = "../../index.html";
inline constexpr std::string_view StandardFrameset = "../../index.html";
inline constexpr std::string_view StandardDatenschutz = "../../datenschutz.html";

struct Einstellung {
    std::string Bezeichnung; // prefix + visible name (cp1252)
    std::int16_t Reserviert = 0;
    std::int16_t SbGrundfarbe = 0; // scrollbar colours: 0 = browser standard
    std::int16_t Sb3DLinie1 = 0;
    std::int16_t SbPfeilfarbe = 0;
    std::int16_t Sb3DLinie4 = 0;
    std::int16_t SbFace = 0;
    std::int16_t Sb3DLinie2 = 0;
    std::int16_t Sb3DLinie3 = 0;
    std::int16_t SbHintergrund = 0;
    std::int16_t Schriftfamilie = 0;
    std::int16_t Schriftfarbe = 1;
    std::int16_t SchriftGross = 0;
    std::int16_t Hintergrundfarbe = 9;
    std::int16_t Versnummernfarbe = 1;
    std::int16_t TitelSchriftfarbe = 1;
    std::int16_t TitelHintergrund1 = 40;
    std::int16_t TitelHintergrund2 = 51;
    std::int16_t Pfeilfarbe = 1; // 1 black, 9 white
    std::int16_t Hyperlinkfarbe = 95;
    std::int16_t Versmarkierungsfarbe = 12;
    std::int16_t StartseiteLink = 0;
    std::string StartseiteDatei{StandardStartseite};
    std::int16_t StartseiteFenster = 2;
    std::int16_t FramesetNachladen = 0;
    std::string FramesetDatei{StandardFrameset};
    std::int16_t DatenschutzLink = 0;
    std::string DatenschutzDatei{StandardDatenschutz};
    std::int16_t DatenschutzFenster = 2;

    bool operator==(const Einstellung&) const = default;
};

// The record of the old settings file: fields Bezeichnung to FramesetDatei. It is held in an
// Einstellung whose three privacy fields are not part of the old record and are ignored.
struct EinstellungAlt {
    Einstellung felder;
};

// Every field except Reserviert to its standard value; Bezeichnung empty.
void AufStandardSetzen(Einstellung& e);

// Brings every field into its domain (see the load-check table); texts are trimmed.
// Bezeichnung is left alone: the settings file decides about it.
void Ladepruefung(Einstellung& e);

// Fields 1-26 copied, DatenschutzLink 0, DatenschutzFenster 2, DatenschutzDatei empty.
Einstellung AusAlterEinstellung(const EinstellungAlt& alt);

// The eight scrollbar fields, in the order of their controls SbFarben1(0)..(7).
std::array<std::int16_t*, 8> ScrollbarFelder(Einstellung& e);

// Visible name: Bezeichnung from the 19th character on.
std::string SichtbarerName(std::string_view bezeichnung);

} // namespace verskontor
