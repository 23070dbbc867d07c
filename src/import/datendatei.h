#pragma once
// The importer's one writer: the header texts and the chapter texts of an import become the
// bytes of a data file. Written in cp1252, exactly as the tool has always written them, when
// every text fits; otherwise in UTF-8 throughout, declared in the header's Zusatzangabe.
// Beside it the rules for the Kürzel and the file name of an imported translation.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "bibeldatei.h"
#include "ergebnis.h"
#include "importierung.h"

namespace verskontor::import {

// The header as the user gives it or accepts it from the proposal (UTF-8).
struct Kopfangaben {
    std::string kuerzel;
    std::string name;
    std::string listenname; // empty: the name
    std::string info;       // "|" separates lines; the first three stand in the overview page
    std::string dateiname;  // the data file's own name, "BibleForHtml….dat"
    bool nurNeuesTestament = false;
    std::string sprache; // the text's language tag ("he"); empty: not known
};

struct Datendatei {
    Bibeltextdaten kopf; // its header record, texts as written (cp1252 or UTF-8)
    std::string bytes;
};

// Builds the data file from the chapters of an import, turning them into UTF-8 when a
// header text needs it; the report learns which character set was written. The
// Zusatzangabe declares the character set, the language and, when chapters of the scope
// have no text, that the file holds a partial text (those chapters stored as missing). Fails when the
// header does not fit before the chapter index, or the file would be too large.
Ergebnis<Datendatei> DatendateiBauen(const Kopfangaben& angaben, Importergebnis& ergebnis);

// A Kürzel names a folder in every address of the site and on every disk: letters A–Z and
// a–z, digits, "-" and "_", at most this many.
inline constexpr std::size_t LaengstesKuerzel = 16;
bool KuerzelzeichenErlaubt(char c);

// Nothing when the Kürzel (UTF-8) keeps those rules, otherwise the reason (German), naming
// the first character not allowed. Data files made otherwise stay usable; only an import
// keeps to the rules.
std::optional<std::string> KuerzelPruefen(std::string_view kuerzel);

// The data file's name for a Kürzel: "BibleForHtml" + Kürzel + ".dat", where ASCII letters,
// digits and "-" stand as they are and every other character as "_" + its code point in
// hexadecimal + "_" (a blank "_20_", "Ü" "_DC_", "α" "_3B1_"). Plain ASCII on every file
// system, and two different Kürzel never share a file.
std::string DateinameFuerKuerzel(std::string_view kuerzel);

// Nothing when `name` is a data file's name the catalogue looks at ("BibleForHtml*.dat",
// not longer than a file name may be), otherwise the reason (German).
std::optional<std::string> DateinamePruefen(std::string_view name);

// Writes the bytes beside `datei` and renames them over it: a failure leaves any previous
// file whole.
std::optional<Fehler> DatendateiAblegen(const std::filesystem::path& datei, std::string_view bytes);

} // namespace verskontor::import
