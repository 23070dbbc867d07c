// The stored-settings list: its order, choosing, saving under a name, deleting, the two
// reset buttons and the history entry of a creation.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "einstellungsliste.h"
#include "voreinstellungen.h"

namespace verskontor {
namespace {

const std::string Praefix(StandardPraefix);
// A history-style name: its first 14 digits encode the creation time in the order day, month,
// year, hour, minute, second, and the rest after the four blanks is the visible text v used below.
const std::string Verlauf = "01012026120000    KW Bibel erstellt am 01.01.2026 12:00:00";

// The records differ only in name and Schriftfarbe, so the Schriftfarbe tells which record ended
// up where after a step.
Einstellung Satz(std::string bezeichnung, std::int16_t schriftfarbe) {
    Einstellung e;
    e.Bezeichnung = std::move(bezeichnung);
    e.Schriftfarbe = schriftfarbe;
    return e;
}

// ListenVergleich orders full names including the prefix. By these cases, prefixes compare as
// text, so the day digits decide first and history entries sort before preset-prefixed ones.
// Letter case does not matter, a shorter name that is a prefix of another comes first, a blank
// sorts before an underscore, and digits sort before letters.
TEST(Einstellungsliste, Sortierung) {
    struct Fall {
        const char* a;
        const char* b;
        int erwartet; // -1: a before b, 0: equal rank, 1: a after b
    };
    const Fall faelle[] = {
        {"31122026235959    KW", "99990000000000    z.B.: Beige", -1},
        {"01012027000000    KW", "31122026235959    KW", -1}, // by day of month first
        {"99990000000000    apfel", "99990000000000    Birne", -1},
        {"99990000000000    Apfel", "99990000000000    apfel", 0},
        {"99990000000000    \xC4pfel", "99990000000000    \xE4pfel", 0},
        {"99990000000000    \xE4pfel", "99990000000000    Birne", -1},
        {"99990000000000    Apfel", "99990000000000    \xC4pfel", -1},
        {"99990000000000    \xD6l", "99990000000000    Zebra", -1},
        {"99990000000000    gr\xFCn", "99990000000000    Gruen", 1},
        {"99990000000000    Stra\xDF"
         "e",
         "99990000000000    Strasse", 1},
        {"99990000000000    Grau", "99990000000000    Grau in Grau", -1},
        {"99990000000000    Z 2", "99990000000000    Z_2", -1},
        {"99990000000000    x", "99990000000000    10", 1},
    };
    // Only the sign of the result counts. Each pair is also compared in reverse, and the sign must
    // flip, so the comparison has to be antisymmetric.
    for (const auto& fall : faelle) {
        auto ergebnis = ListenVergleich(fall.a, fall.b);
        int rang = ergebnis < 0 ? -1 : (ergebnis > 0 ? 1 : 0);
        EXPECT_EQ(rang, fall.erwartet) << fall.a << " | " << fall.b;
        auto umgekehrt = ListenVergleich(fall.b, fall.a);
        EXPECT_EQ(umgekehrt < 0 ? -1 : (umgekehrt > 0 ? 1 : 0), -fall.erwartet) << fall.a;
    }
}

// MitVoreinstellungen loads the 22 presets. SichtbareNamen lists them sorted by visible name,
// while Einstellungen keeps the fixed preset order, so a list index and a record index differ in
// general.
TEST(Einstellungsliste, VoreinstellungenSortiert) {
    auto liste = Einstellungsliste::MitVoreinstellungen();
    const std::vector<std::string> erwartet = {
        "z.B.: Beige",
        "z.B.: Blau",
        "z.B.: Braun",
        "z.B.: Dunkelblau",
        "z.B.: Gelbgr\xFCn",
        "z.B.: Grau",
        "z.B.: Grau in Grau",
        "z.B.: Hell",
        "z.B.: Lavendel",
        "z.B.: Lemon",
        "z.B.: Orange",
        "z.B.: Reduziert",
        "z.B.: Reduziert dunkel",
        "z.B.: Schreibmaschine",
        "z.B.: Schwarz Neon",
        "z.B.: Schwarz und Gr\xFCn",
        "z.B.: Scrollbar Blau 2D",
        "z.B.: Scrollbar Blau 2D stark",
        "z.B.: Scrollbar Blau 3D",
        "z.B.: Scrollbar Blau 3D flach",
        "z.B.: Scrollbar Blau 3D tief",
        "z.B.: Zeitung",
    };
    EXPECT_EQ(liste.SichtbareNamen(), erwartet);
    for (const auto& eintrag : liste.Eintraege()) EXPECT_EQ(eintrag.substr(0, 18), Praefix);
    // Records keep their fixed order; the list only shows them sorted.
    EXPECT_EQ(liste.Einstellungen()[2].Bezeichnung, Praefix + "z.B.: Gelbgr\xFCn");
    EXPECT_EQ(liste.Einstellungen()[14].Bezeichnung, Praefix + "z.B.: Schwarz und Gr\xFCn");

    // "z.B.: Zeitung": Times New Roman, large text, black title text.
    ASSERT_TRUE(liste.Waehlen(21));
    EXPECT_EQ(liste.Aktuell().Schriftfamilie, 1);
    EXPECT_EQ(liste.Aktuell().SchriftGross, 1);
    EXPECT_EQ(liste.Aktuell().TitelSchriftfarbe, 1);
    EXPECT_EQ(liste.Auswahl(), std::optional<std::size_t>(21));
}

// Voreinstellungen returns the presets in their fixed order, so index i holds preset number i + 1.
TEST(Einstellungsliste, PresetWerte) {
    auto v = Voreinstellungen();
    ASSERT_EQ(v.size(), 22u);
    // Preset 9 is the only one with a start-page link; 11 the dark one; 14 white arrows.
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].StartseiteLink, i == 8 ? 1 : 0);
    EXPECT_EQ(v[10].Hintergrundfarbe, 17);
    EXPECT_EQ(v[10].Hyperlinkfarbe, 80);
    EXPECT_EQ(v[10].Versmarkierungsfarbe, 11);
    EXPECT_EQ(v[13].Pfeilfarbe, 9);
    EXPECT_EQ(v[13].TitelSchriftfarbe, 18);
    // Scrollbar preset 22: every field in its place, the rest the blue look.
    const auto& tief = v[21];
    EXPECT_EQ(tief.Bezeichnung, Praefix + "z.B.: Scrollbar Blau 3D tief");
    EXPECT_EQ(tief.SbGrundfarbe, 105);
    EXPECT_EQ(tief.SbPfeilfarbe, 9);
    EXPECT_EQ(tief.SbFace, 0);
    EXPECT_EQ(tief.SbHintergrund, 0);
    EXPECT_EQ(tief.Sb3DLinie1, 1);
    EXPECT_EQ(tief.Sb3DLinie2, 100);
    EXPECT_EQ(tief.Sb3DLinie3, 9);
    EXPECT_EQ(tief.Sb3DLinie4, 100);
    EXPECT_EQ(tief.Versnummernfarbe, 92);
    EXPECT_EQ(tief.Versmarkierungsfarbe, 95);
    // Every preset must already satisfy the load check: running Ladepruefung on a copy must leave
    // it equal.
    for (const auto& e : v) {
        auto geprueft = e;
        Ladepruefung(geprueft);
        EXPECT_EQ(geprueft, e) << e.Bezeichnung << " lies outside the load check";
    }
}

// Starting point of every case: four records in add order, two of them with the same name,
// and a current record (Schriftfarbe 7) that equals none of them.
Einstellungsliste Ausgangsliste() {
    // AusDatei builds the list from stored content. With no list position given, nothing starts
    // selected. The current record keeps an empty Bezeichnung and Schriftfarbe 7, so any step that
    // copies a stored record into it is visible.
    Einstelldateiinhalt inhalt;
    inhalt.aktuell.Schriftfarbe = 7;
    inhalt.aktuell.Reserviert = 3;
    inhalt.aktuell.SbFace = 20;
    inhalt.einstellungen = {Satz(Praefix + "Blau", 2), Satz(Praefix + "Alt", 3), Satz(Verlauf, 4),
                            Satz(Praefix + "Blau", 5)};
    return Einstellungsliste::AusDatei(inhalt);
}

// Each case runs one step on a fresh starting list. It checks the step's result, the visible
// names, the selection, the current record and the stored records in their order. When two records
// share a name, the list finds the record by name, so the first one in record order (Schriftfarbe
// 2) is the one used.
TEST(Einstellungsliste, Bedienschritte) {
    // Sorted entries of the starting list: 0 history, 1 "Alt", 2 and 3 "Blau".
    struct Fall {
        const char* name;
        std::function<bool(Einstellungsliste&)> schritt; // returns the operation's result
        bool ergebnis;
        std::vector<std::string> namen; // visible names afterwards
        std::optional<std::size_t> auswahl;
        std::string aktuellerName;  // Bezeichnung of the current record
        std::int16_t aktuelleFarbe; // its Schriftfarbe
        std::vector<std::pair<std::string, std::int16_t>> saetze; // records in order
    };
    const std::string v = "KW Bibel erstellt am 01.01.2026 12:00:00";
    const std::vector<std::pair<std::string, std::int16_t>> unveraendert = {
        {Praefix + "Blau", 2}, {Praefix + "Alt", 3}, {Verlauf, 4}, {Praefix + "Blau", 5}};
    const Fall faelle[] = {
        {"waehlen kopiert den Satz",
         [](auto& l) { return l.Waehlen(1); },
         true,
         {v, "Alt", "Blau", "Blau"},
         1,
         Praefix + "Alt",
         3,
         unveraendert},
        {"waehlen des zweiten Gleichnamigen zeigt den ersten Satz",
         [](auto& l) { return l.Waehlen(3); },
         true,
         {v, "Alt", "Blau", "Blau"},
         3,
         Praefix + "Blau",
         2,
         unveraendert},
        {"waehlen unter Listensperre markiert nur",
         [](auto& l) {
             // With the list lock set, Waehlen only marks the entry and returns false; the current
             // record keeps Schriftfarbe 7.
             l.ListensperreSetzen(true);
             return l.Waehlen(1);
         },
         false,
         {v, "Alt", "Blau", "Blau"},
         1,
         "",
         7,
         unveraendert},
        {"waehlen ausserhalb der Liste",
         [](auto& l) { return l.Waehlen(4); },
         false,
         {v, "Alt", "Blau", "Blau"},
         std::nullopt,
         "",
         7,
         unveraendert},
        {"speichern unter neuem Namen haengt an und waehlt",
         [](auto& l) { return l.SpeichernUnter("  Neu "); },
         true,
         {v, "Alt", "Blau", "Blau", "Neu"},
         4,
         Praefix + "Neu",
         7,
         {{Praefix + "Blau", 2},
          {Praefix + "Alt", 3},
          {Verlauf, 4},
          {Praefix + "Blau", 5},
          {Praefix + "Neu", 7}}},
        {"speichern ohne Namen",
         [](auto& l) { return l.SpeichernUnter("   "); },
         false,
         {v, "Alt", "Blau", "Blau"},
         std::nullopt,
         "",
         7,
         unveraendert},
        {"speichern unter vorhandenem Namen ersetzt den ersten Satz",
         [](auto& l) { return l.SpeichernUnter("Blau"); },
         true,
         {v, "Alt", "Blau", "Blau"},
         2,
         Praefix + "Blau",
         7,
         {{Praefix + "Blau", 7}, {Praefix + "Alt", 3}, {Verlauf, 4}, {Praefix + "Blau", 5}}},
        {"Gross- und Kleinschreibung zaehlt beim Namen",
         [](auto& l) { return l.SpeichernUnter("blau"); },
         true,
         {v, "Alt", "Blau", "Blau", "blau"},
         4,
         Praefix + "blau",
         7,
         {{Praefix + "Blau", 2},
          {Praefix + "Alt", 3},
          {Verlauf, 4},
          {Praefix + "Blau", 5},
          {Praefix + "blau", 7}}},
        {"speichern unter dem Text eines Verlaufseintrags legt neu an",
         [&](auto& l) {
             // Choosing entry 0 copies the history record (Schriftfarbe 4) into the current
             // record. Namensvorschlag then gives its visible text, which is saved with the
             // standard prefix. That full name differs from the history name, so a new record is
             // added instead of a replacement.
             l.Waehlen(0);
             return l.SpeichernUnter(l.Namensvorschlag());
         },
         true,
         {v, "Alt", "Blau", "Blau", v},
         4,
         Praefix + v,
         4,
         {{Praefix + "Blau", 2},
          {Praefix + "Alt", 3},
          {Verlauf, 4},
          {Praefix + "Blau", 5},
          {Praefix + v, 4}}},
        {"loeschen ohne Auswahl",
         [](auto& l) { return l.AuswahlLoeschen(); },
         false,
         {v, "Alt", "Blau", "Blau"},
         std::nullopt,
         "",
         7,
         unveraendert},
        {"loeschen nimmt den Eintrag und den ersten gleichnamigen Satz",
         [](auto& l) {
             // The lock lets entry 3 be marked without copying a record, so the current record
             // stays at 7. Deleting then removes that entry and the first record named "Blau"
             // (Schriftfarbe 2), while the record with 5 stays.
             l.ListensperreSetzen(true); // select without changing the current record
             l.Waehlen(3);
             l.ListensperreSetzen(false);
             return l.AuswahlLoeschen();
         },
         true,
         {v, "Alt", "Blau"},
         std::nullopt,
         "",
         7,
         {{Praefix + "Alt", 3}, {Verlauf, 4}, {Praefix + "Blau", 5}}},
        {"loeschen laesst den aktuellen Satz",
         [](auto& l) {
             // The current record already holds a copy of "Alt", so deleting the stored record
             // does not clear the current one; the selection is cleared.
             l.Waehlen(1);
             return l.AuswahlLoeschen();
         },
         true,
         {v, "Blau", "Blau"},
         std::nullopt,
         Praefix + "Alt",
         3,
         {{Praefix + "Blau", 2}, {Verlauf, 4}, {Praefix + "Blau", 5}}},
        {"Std. hebt die Auswahl auf",
         [](auto& l) {
             l.Waehlen(1);
             // Standard clears the selection and resets the current record, so its Schriftfarbe
             // becomes the default 1; stored records are untouched.
             l.Standard();
             return true;
         },
         true,
         {v, "Alt", "Blau", "Blau"},
         std::nullopt,
         "",
         1,
         unveraendert},
        {"neuer Verlaufseintrag wird markiert, der aktuelle Satz bleibt",
         [](auto& l) {
             // A history entry stores a copy of the current record (7) under the time-stamped name
             // and selects it. By full-name order it sorts after the existing history entry, at
             // index 1. The current name stays empty, and the return value confirms the lock is
             // still off.
             l.VerlaufseintragHinzufuegen("kw", {2, 1, 2026, 9, 5, 3});
             return !l.Listensperre();
         },
         true,
         {v, "KW Bibel erstellt am 02.01.2026 09:05:03", "Alt", "Blau", "Blau"},
         1,
         "",
         7,
         {{Praefix + "Blau", 2},
          {Praefix + "Alt", 3},
          {Verlauf, 4},
          {Praefix + "Blau", 5},
          {"02012026090503    KW Bibel erstellt am 02.01.2026 09:05:03", 7}}},
        {"Verlaufseintrag in derselben Sekunde ersetzt",
         [](auto& l) {
             // Same time stamp gives the same full name, so the existing history record is
             // overwritten in place with 7 and entry 0 is selected, not duplicated.
             l.VerlaufseintragHinzufuegen("kw", {1, 1, 2026, 12, 0, 0});
             return true;
         },
         true,
         {v, "Alt", "Blau", "Blau"},
         0,
         "",
         7,
         {{Praefix + "Blau", 2}, {Praefix + "Alt", 3}, {Verlauf, 7}, {Praefix + "Blau", 5}}},
        {"Verlaufseintrag laesst eine gesetzte Listensperre gesetzt",
         [](auto& l) {
             // Adding a history entry keeps the lock as it was; the step returns the lock state,
             // which must still be true.
             l.ListensperreSetzen(true);
             l.VerlaufseintragHinzufuegen("kw", {1, 1, 2026, 12, 0, 0});
             return l.Listensperre();
         },
         true,
         {v, "Alt", "Blau", "Blau"},
         0,
         "",
         7,
         {{Praefix + "Blau", 2}, {Praefix + "Alt", 3}, {Verlauf, 7}, {Praefix + "Blau", 5}}},
    };
    // Every case starts from its own starting list, so earlier steps cannot affect later ones.
    for (const auto& fall : faelle) {
        auto liste = Ausgangsliste();
        EXPECT_EQ(fall.schritt(liste), fall.ergebnis) << fall.name;
        EXPECT_EQ(liste.SichtbareNamen(), fall.namen) << fall.name;
        EXPECT_EQ(liste.Auswahl(), fall.auswahl) << fall.name;
        EXPECT_EQ(liste.Aktuell().Bezeichnung, fall.aktuellerName) << fall.name;
        EXPECT_EQ(liste.Aktuell().Schriftfarbe, fall.aktuelleFarbe) << fall.name;
        std::vector<std::pair<std::string, std::int16_t>> saetze;
        for (const auto& e : liste.Einstellungen())
            saetze.emplace_back(e.Bezeichnung, e.Schriftfarbe);
        EXPECT_EQ(saetze, fall.saetze) << fall.name;
        // Every entry has its record, one for one.
        EXPECT_EQ(liste.Eintraege().size(), liste.Einstellungen().size()) << fall.name;
    }
}

// SpeichernUnter stores a copy of the whole current record, including Reserviert 3 and the file
// path, not just the colours. Later edits to the current record must not reach the stored copy.
TEST(Einstellungsliste, GespeicherterSatzIstEineKopieDesAktuellen) {
    auto liste = Ausgangsliste();
    liste.Aktuell().Hyperlinkfarbe = 33;
    liste.Aktuell().FramesetDatei = "f.html";
    ASSERT_TRUE(liste.SpeichernUnter("Kopie"));
    auto gespeichert = liste.Einstellungen().back();
    EXPECT_EQ(gespeichert, liste.Aktuell());
    EXPECT_EQ(gespeichert.Reserviert, 3);
    // Changing the current record afterwards leaves the stored one alone.
    liste.Aktuell().Hyperlinkfarbe = 34;
    // The selection is cleared first; choosing entry 4 then copies the stored value 33 back over
    // the 34 in the current record.
    liste.AuswahlAufheben();
    EXPECT_EQ(liste.Einstellungen().back().Hyperlinkfarbe, 33);
    ASSERT_TRUE(liste.Waehlen(4));
    EXPECT_EQ(liste.Aktuell().Hyperlinkfarbe, 33);
}

// ScrollbarStandard clears the selection and resets only the scrollbar fields. Hyperlinkfarbe 33
// survives, while SbFace 6 and Sb3DLinie1 5 return to the values of a plain record. Standard then
// resets everything except Reserviert.
TEST(Einstellungsliste, StandardUndScrollbarStandard) {
    auto liste = Ausgangsliste();
    // These edits are overwritten when Waehlen(1) copies "Alt" into the current record, so only
    // the edits after the choice count.
    liste.Aktuell().Sb3DLinie1 = 5;
    liste.Aktuell().Hyperlinkfarbe = 33;
    liste.Waehlen(1);
    liste.Aktuell().Sb3DLinie1 = 5;
    liste.Aktuell().SbFace = 6;
    liste.Aktuell().Hyperlinkfarbe = 33;
    liste.ScrollbarStandard();
    EXPECT_FALSE(liste.Auswahl());
    auto erwartet = Satz(Praefix + "Alt", 3);
    erwartet.Hyperlinkfarbe = 33;
    EXPECT_EQ(liste.Aktuell(), erwartet);

    liste.Aktuell().Reserviert = 9;
    liste.Standard();
    Einstellung standard;
    standard.Reserviert = 9;
    EXPECT_EQ(liste.Aktuell(), standard);
}

// List position 0 selects the only entry on load. The current record then holds that entry's
// Schriftfarbe 4, and deleting the entry keeps it. With no selection left, the stored list
// position becomes -1.
TEST(Einstellungsliste, LetztenEintragLoeschen) {
    Einstelldateiinhalt inhalt;
    inhalt.listenposition = 0;
    inhalt.einstellungen = {Satz(Praefix + "Einzig", 4)};
    auto liste = Einstellungsliste::AusDatei(inhalt);
    ASSERT_EQ(liste.Auswahl(), std::optional<std::size_t>(0));
    ASSERT_TRUE(liste.AuswahlLoeschen());
    EXPECT_TRUE(liste.Eintraege().empty());
    EXPECT_TRUE(liste.Einstellungen().empty());
    EXPECT_EQ(liste.Aktuell().Schriftfarbe, 4);
    EXPECT_EQ(liste.Dateiinhalt().listenposition, -1);
}

// Namensvorschlag is the visible name of the selected entry, or empty without one. NameVorhanden
// ignores outer blanks, is case-sensitive and is false for an empty name. The visible text of a
// history entry does not count, because its full name has a time prefix rather than the standard
// one.
TEST(Einstellungsliste, NamensvorschlagUndUeberschreibfrage) {
    auto liste = Einstellungsliste::MitVoreinstellungen();
    liste.Waehlen(1);
    EXPECT_EQ(liste.Namensvorschlag(), "z.B.: Blau");
    liste.AuswahlAufheben();
    EXPECT_EQ(liste.Namensvorschlag(), "");

    EXPECT_TRUE(liste.NameVorhanden("z.B.: Blau"));
    EXPECT_TRUE(liste.NameVorhanden(" z.B.: Blau  "));
    EXPECT_FALSE(liste.NameVorhanden("z.b.: blau"));
    EXPECT_FALSE(liste.NameVorhanden(""));
    liste.VerlaufseintragHinzufuegen("kw", {11, 12, 2026, 18, 12, 41});
    EXPECT_FALSE(liste.NameVorhanden("KW Bibel erstellt am 11.12.2026 18:12:41"));
}

// VerlaufsBezeichnung builds the 14 zero-padded digits from day, month, year, hour, minute and
// second, then adds four blanks. After that come the uppercased shortcut, a fixed text, and the
// same time written with dots and colons.
TEST(Einstellungsliste, VerlaufsBezeichnung) {
    struct Fall {
        const char* kuerzel;
        Zeitpunkt zeit;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"kw",
         {11, 12, 2026, 18, 12, 41},
         "11122026181241    KW Bibel erstellt am 11.12.2026 18:12:41"},
        {"lut",
         {1, 2, 2027, 3, 4, 5},
         "01022027030405    LUT Bibel erstellt am 01.02.2027 03:04:05"},
        {"\xE4n",
         {31, 1, 2026, 0, 0, 0},
         "31012026000000    \xC4N Bibel erstellt am 31.01.2026 00:00:00"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(VerlaufsBezeichnung(fall.kuerzel, fall.zeit), fall.erwartet) << fall.kuerzel;

    // Jetzt reads the clock, so only loose range checks on its year and month are possible.
    auto jetzt = Jetzt();
    EXPECT_GE(jetzt.jahr, 2024);
    EXPECT_GE(jetzt.monat, 1);
    EXPECT_LE(jetzt.monat, 12);
}

} // namespace
} // namespace verskontor
