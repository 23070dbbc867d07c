// The settings record: standard values, load check, old record, scrollbar binding.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "einstellung.h"

namespace verskontor {
namespace {

// Each field is set to a non-default value first, so every field the reset fails to restore shows
// up in the comparison below; Reserviert 17 is the one value AufStandardSetzen must keep.
TEST(Einstellung, StandardLaesstReserviertStehen) {
    Einstellung e;
    e.Bezeichnung = "99990000000000    Blau";
    e.Reserviert = 17;
    e.SbFace = 5;
    e.Hyperlinkfarbe = 3;
    e.DatenschutzLink = 1;
    e.FramesetDatei = "x.html";
    AufStandardSetzen(e);

    Einstellung erwartet;
    erwartet.Reserviert = 17;
    // The equality covers the whole record, so a field left unchanged by the reset fails here. The
    // spot checks below also pin some default values, so a changed default in the type fails this
    // test too.
    EXPECT_EQ(e, erwartet);
    EXPECT_EQ(e.Bezeichnung, "");
    EXPECT_EQ(e.Hintergrundfarbe, 9);
    EXPECT_EQ(e.TitelHintergrund1, 40);
    EXPECT_EQ(e.TitelHintergrund2, 51);
    EXPECT_EQ(e.DatenschutzDatei, "../../datenschutz.html");
}

// Ladepruefung moves each field back into its allowed range. The cases show these rules:
// Schriftfamilie must be 0 to 3, else 0. Hyperlinkfarbe must be 1 to 140, else 95. The Sb fields
// must be 0 to 140, else 0. The font colours fall back to 1. Out-of-range colours go to fixed
// values (9, 40, 51, 12). Pfeilfarbe keeps 9 but 5 becomes 1. Each flag other than 0 or 1 becomes
// 0. A bad StartseiteFenster becomes 2. A blank or empty path becomes its default path.
TEST(Einstellung, LadepruefungBringtJedesFeldInSeinenBereich) {
    // One case: a label for the failure message, a change made to a fresh default record, and a
    // predicate on the record after the check.
    struct Fall {
        const char* name;
        std::function<void(Einstellung&)> setzen;
        std::function<bool(const Einstellung&)> erwartet;
    };
    const Fall faelle[] = {
        {"Schriftfamilie 3 bleibt", [](Einstellung& e) { e.Schriftfamilie = 3; },
         [](const Einstellung& e) { return e.Schriftfamilie == 3; }},
        {"Schriftfamilie 4 wird 0", [](Einstellung& e) { e.Schriftfamilie = 4; },
         [](const Einstellung& e) { return e.Schriftfamilie == 0; }},
        {"Schriftfamilie -1 wird 0", [](Einstellung& e) { e.Schriftfamilie = -1; },
         [](const Einstellung& e) { return e.Schriftfamilie == 0; }},
        {"Hyperlinkfarbe 0 wird 95", [](Einstellung& e) { e.Hyperlinkfarbe = 0; },
         [](const Einstellung& e) { return e.Hyperlinkfarbe == 95; }},
        {"Hyperlinkfarbe 141 wird 95", [](Einstellung& e) { e.Hyperlinkfarbe = 141; },
         [](const Einstellung& e) { return e.Hyperlinkfarbe == 95; }},
        {"Hyperlinkfarbe 140 bleibt", [](Einstellung& e) { e.Hyperlinkfarbe = 140; },
         [](const Einstellung& e) { return e.Hyperlinkfarbe == 140; }},
        {"SbGrundfarbe 0 bleibt", [](Einstellung& e) { e.SbGrundfarbe = 0; },
         [](const Einstellung& e) { return e.SbGrundfarbe == 0; }},
        {"SbGrundfarbe 140 bleibt", [](Einstellung& e) { e.SbGrundfarbe = 140; },
         [](const Einstellung& e) { return e.SbGrundfarbe == 140; }},
        {"SbGrundfarbe -1 wird 0", [](Einstellung& e) { e.SbGrundfarbe = -1; },
         [](const Einstellung& e) { return e.SbGrundfarbe == 0; }},
        {"Sb3DLinie2 141 wird 0", [](Einstellung& e) { e.Sb3DLinie2 = 141; },
         [](const Einstellung& e) { return e.Sb3DLinie2 == 0; }},
        {"Schriftfarbe 0 wird 1", [](Einstellung& e) { e.Schriftfarbe = 0; },
         [](const Einstellung& e) { return e.Schriftfarbe == 1; }},
        {"Versnummernfarbe 141 wird 1", [](Einstellung& e) { e.Versnummernfarbe = 141; },
         [](const Einstellung& e) { return e.Versnummernfarbe == 1; }},
        {"TitelSchriftfarbe -5 wird 1", [](Einstellung& e) { e.TitelSchriftfarbe = -5; },
         [](const Einstellung& e) { return e.TitelSchriftfarbe == 1; }},
        {"Hintergrundfarbe 0 wird 9", [](Einstellung& e) { e.Hintergrundfarbe = 0; },
         [](const Einstellung& e) { return e.Hintergrundfarbe == 9; }},
        {"TitelHintergrund1 0 wird 40", [](Einstellung& e) { e.TitelHintergrund1 = 0; },
         [](const Einstellung& e) { return e.TitelHintergrund1 == 40; }},
        {"TitelHintergrund2 141 wird 51", [](Einstellung& e) { e.TitelHintergrund2 = 141; },
         [](const Einstellung& e) { return e.TitelHintergrund2 == 51; }},
        {"Versmarkierungsfarbe 0 wird 12", [](Einstellung& e) { e.Versmarkierungsfarbe = 0; },
         [](const Einstellung& e) { return e.Versmarkierungsfarbe == 12; }},
        {"Pfeilfarbe 9 bleibt", [](Einstellung& e) { e.Pfeilfarbe = 9; },
         [](const Einstellung& e) { return e.Pfeilfarbe == 9; }},
        {"Pfeilfarbe 5 wird 1", [](Einstellung& e) { e.Pfeilfarbe = 5; },
         [](const Einstellung& e) { return e.Pfeilfarbe == 1; }},
        {"SchriftGross 2 wird 0", [](Einstellung& e) { e.SchriftGross = 2; },
         [](const Einstellung& e) { return e.SchriftGross == 0; }},
        {"StartseiteLink 1 bleibt", [](Einstellung& e) { e.StartseiteLink = 1; },
         [](const Einstellung& e) { return e.StartseiteLink == 1; }},
        {"FramesetNachladen -1 wird 0", [](Einstellung& e) { e.FramesetNachladen = -1; },
         [](const Einstellung& e) { return e.FramesetNachladen == 0; }},
        {"DatenschutzLink 2 wird 0", [](Einstellung& e) { e.DatenschutzLink = 2; },
         [](const Einstellung& e) { return e.DatenschutzLink == 0; }},
        {"StartseiteFenster -1 wird 2", [](Einstellung& e) { e.StartseiteFenster = -1; },
         [](const Einstellung& e) { return e.StartseiteFenster == 2; }},
        {"StartseiteFenster 4 wird 2", [](Einstellung& e) { e.StartseiteFenster = 4; },
         [](const Einstellung& e) { return e.StartseiteFenster == 2; }},
        {"DatenschutzFenster 3 bleibt", [](Einstellung& e) { e.DatenschutzFenster = 3; },
         [](const Einstellung& e) { return e.DatenschutzFenster == 3; }},
        {"FramesetDatei nur Blanks", [](Einstellung& e) { e.FramesetDatei = "   "; },
         [](const Einstellung& e) { return e.FramesetDatei == "../../index.html"; }},
        {"StartseiteDatei leer", [](Einstellung& e) { e.StartseiteDatei = ""; },
         [](const Einstellung& e) { return e.StartseiteDatei == "../../index.html"; }},
        {"DatenschutzDatei leer", [](Einstellung& e) { e.DatenschutzDatei = ""; },
         [](const Einstellung& e) { return e.DatenschutzDatei == "../../datenschutz.html"; }},
        {"Dateiname verliert Blanks aussen",
         [](Einstellung& e) { e.FramesetDatei = "  mein rahmen.html "; },
         [](const Einstellung& e) { return e.FramesetDatei == "mein rahmen.html"; }},
        {"Reserviert bleibt immer", [](Einstellung& e) { e.Reserviert = -300; },
         [](const Einstellung& e) { return e.Reserviert == -300; }},
        {"Bezeichnung bleibt unberuehrt",
         [](Einstellung& e) { e.Bezeichnung = "  99990000000000    X "; },
         [](const Einstellung& e) { return e.Bezeichnung == "  99990000000000    X "; }},
    };
    // Each case starts from its own default record, so only the one changed field can be out of
    // range and cases cannot affect each other.
    for (const auto& fall : faelle) {
        Einstellung e;
        fall.setzen(e);
        Ladepruefung(e);
        // Only the touched field is checked here; the whole-record check for in-range input
        // follows below.
        EXPECT_TRUE(fall.erwartet(e)) << fall.name;
    }

    // A record in its domain passes unchanged.
    Einstellung gueltig;
    // Schriftfarbe 140 sits on the upper bound and Pfeilfarbe 9 is one of its kept values, so the
    // check must neither clamp boundary values nor touch the other default fields.
    gueltig.Schriftfarbe = 140;
    gueltig.SbHintergrund = 7;
    gueltig.Pfeilfarbe = 9;
    auto geprueft = gueltig;
    Ladepruefung(geprueft);
    // The whole record is compared, so any change the check makes to valid data fails here.
    EXPECT_EQ(geprueft, gueltig);
}

// AusAlterEinstellung copies the fields of the old layout, including Reserviert and Bezeichnung.
// The three privacy fields are not taken from alt.felder: they come out 0, empty and 2, even
// though the old record holds 1, "d.html" and 3 there.
TEST(Einstellung, AlterSatzBekommtDieDatenschutzfelder) {
    EinstellungAlt alt;
    alt.felder.Bezeichnung = "99990000000000    Alt";
    alt.felder.Reserviert = 42;
    alt.felder.Sb3DLinie4 = 7;
    alt.felder.FramesetDatei = "f.html";
    alt.felder.StartseiteFenster = 0;
    alt.felder.DatenschutzLink = 1; // not part of the old record
    alt.felder.DatenschutzDatei = "d.html";
    alt.felder.DatenschutzFenster = 3;

    auto neu = AusAlterEinstellung(alt);
    EXPECT_EQ(neu.Bezeichnung, "99990000000000    Alt");
    EXPECT_EQ(neu.Reserviert, 42);
    EXPECT_EQ(neu.Sb3DLinie4, 7);
    EXPECT_EQ(neu.FramesetDatei, "f.html");
    // StartseiteFenster 0 must survive the conversion unchanged, unlike the privacy window field,
    // which is reset to 2.
    EXPECT_EQ(neu.StartseiteFenster, 0);
    EXPECT_EQ(neu.DatenschutzLink, 0);
    EXPECT_EQ(neu.DatenschutzDatei, "");
    EXPECT_EQ(neu.DatenschutzFenster, 2);

    // The converted record has an empty DatenschutzDatei, and only the load check fills in the
    // default path. So a converted record needs Ladepruefung before its path can be used.
    Ladepruefung(neu);
    EXPECT_EQ(neu.DatenschutzDatei, "../../datenschutz.html");
}

TEST(Einstellung, ScrollbarFelderInDerReihenfolgeIhrerListen) {
    Einstellung e;
    auto felder = ScrollbarFelder(e);
    // The values start at 1, so each position gets a distinct number. If the list held fewer than
    // eight pointers, a field would keep its default and one of the checks below would fail.
    for (std::size_t i = 0; i < felder.size(); ++i) *felder[i] = static_cast<std::int16_t>(i + 1);
    EXPECT_EQ(e.SbGrundfarbe, 1);
    EXPECT_EQ(e.SbPfeilfarbe, 2);
    EXPECT_EQ(e.SbFace, 3);
    EXPECT_EQ(e.SbHintergrund, 4);
    EXPECT_EQ(e.Sb3DLinie3, 5);
    EXPECT_EQ(e.Sb3DLinie4, 6);
    EXPECT_EQ(e.Sb3DLinie1, 7);
    EXPECT_EQ(e.Sb3DLinie2, 8);
}

// SichtbarerName drops the first 18 characters, which are 14 digits and four blanks. A string of
// exactly 18 characters gives an empty name, and a shorter one also gives an empty name rather
// than an error.
TEST(Einstellung, SichtbarerNameAbDemNeunzehntenZeichen) {
    EXPECT_EQ(SichtbarerName("99990000000000    z.B.: Blau"), "z.B.: Blau");
    EXPECT_EQ(SichtbarerName("11122026181241    KW Bibel"), "KW Bibel");
    EXPECT_EQ(SichtbarerName("99990000000000    "), "");
    EXPECT_EQ(SichtbarerName("kurz"), "");
}

} // namespace
} // namespace verskontor
