#pragma once
// Site options ("Website-Zusätze"): additions to the created pages that go beyond their
// standard form. They are the user's choice, kept in the per-user settings store beside
// the settings record and never in the settings file, so stored settings and history
// entries keep their meaning. With every option off the pages are exactly the standard.

#include <array>
#include <filesystem>
#include <string_view>

namespace verskontor {

namespace fs = std::filesystem;

struct Websitezusaetze {
    // Viewport, narrow-screen layout, a verse mark beside its number that a phone shows,
    // and scrollbar colours in the rules today's browsers read.
    bool mobil = false;
    // A search page over the whole text with its index, a search field on the overview and
    // a link "Suche" on every chapter page.
    bool suche = false;

    bool operator==(const Websitezusaetze&) const = default;
};

// One option as the store, the command line and the create card name it. Adding an option
// is a field above and a row in the table below.
struct Websitezusatz {
    bool Websitezusaetze::*feld;
    std::string_view schluessel;   // key in the store's group ZusatzGruppe
    std::string_view schalterAn;   // command-line flag that switches it on …
    std::string_view schalterAus;  // … and off, for this run only
    std::string_view objektname;   // of its check box on the create card
    std::string_view beschriftung; // German, UTF-8
    std::string_view tooltip;      // German, UTF-8
};

// The group of the per-user settings store that holds the options, one key each.
inline constexpr std::string_view ZusatzGruppe = "Websitezusaetze";

inline constexpr std::array<Websitezusatz, 2> Websitezusatzliste = {{
    {&Websitezusaetze::mobil, "Mobil", "--mobil", "--ohne-mobil", "CheckMobil",
     "Für Mobilgeräte und heutige Browser",
     "Die Seiten passen sich der Breite von Smartphones und Tablets an, der "
     "Versmarkierungspunkt ist größer und bleibt neben seiner Versnummer, und die Farben des "
     "Registers „Scrollbar“ erscheinen auch in heutigen Browsern.\n"
     "Ohne Haken entstehen die Seiten genau wie bisher."},
    {&Websitezusaetze::suche, "Suche", "--suche", "--ohne-suche", "CheckSuche", "Suchseite",
     "Die Website erhält eine Suchseite „suche.html“, die den ganzen Bibeltext ohne Server "
     "durchsucht, ein Suchfeld oben auf der Kapitelübersicht und auf jeder Kapitelseite einen "
     "Verweis „Suche“.\n"
     "Ohne Haken entstehen die Seiten genau wie bisher."},
}};

// How the store writes a switched-on option ("true"); anything else, an empty or a
// garbled value included, counts as off.
inline constexpr std::string_view WertAn = "true";
inline constexpr std::string_view WertAus = "false";
bool SchalterwertLesen(std::string_view wert);

// The options in the text of the store's INI file: the keys of the group ZusatzGruppe.
// A missing group or key, or text that is no INI file, leaves an option off.
Websitezusaetze WebsitezusaetzeLesen(std::string_view iniText);

// The same, read from the store's file; a missing or unreadable file means all off.
// Only ever reads the file.
Websitezusaetze WebsitezusaetzeLaden(const fs::path& speicherdatei);

} // namespace verskontor
