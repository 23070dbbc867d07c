#pragma once
// Bible text data files ("BibleForHtml*.dat"): layout, header record, catalogue, chapter
// reader and writer. Layout, all integers little-endian, offsets 0-based:
//   0      int32  total file length (must equal the real size)
//   4      the Bibeltextdaten record, field after field, ending before offset 4999
//   4999   1189 chapter entries of 8 bytes: int32 Position (1-based), int32 Laenge
//   14511  and later: the chapter texts (cp1252)

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kanon.h"

namespace verskontor {

namespace fs = std::filesystem;

namespace bibelformat {
inline constexpr std::size_t Mindestgroesse = 2000;
inline constexpr std::size_t KopfAnfang = 4;
inline constexpr std::size_t IndexAnfang = 4999;
inline constexpr std::size_t EintragGroesse = 8;
inline constexpr std::size_t IndexEnde = IndexAnfang + EintragGroesse * kanon::AnzahlKapitel;
inline constexpr std::string_view DateiAnfang = "BibleForHtml";
inline constexpr std::string_view DateiEnde = ".dat";
// A file whose Zusatzangabe is exactly this text holds UTF-8 texts, in its header record and
// in its chapters; every other file holds cp1252 texts.
inline constexpr std::string_view ZeichensatzUtf8 = "Zeichensatz=UTF-8";

inline constexpr std::size_t EintragOffset(int kapitelnummer) {
    return IndexAnfang + EintragGroesse * static_cast<std::size_t>(kapitelnummer - 1);
}
} // namespace bibelformat

// Header record of a data file and catalogue entry of an installed translation.
// All texts are cp1252 bytes, or UTF-8 bytes when TexteInUtf8().
struct Bibeltextdaten {
    std::string Kuerzel; // names the output folder; upper-cased in titles
    std::string Uebersetzungsname;
    std::int32_t Umfang = 1; // 1: Old and New Testament; otherwise New Testament only
    std::string InfoText;    // "|" marks a line break
    std::string Listenname;
    std::string Zusatzangabe; // bibelformat::ZeichensatzUtf8 or anything else (cp1252)
    std::string Dateiname;    // the file's own name
    std::string Info1, Info2, Info3, Info4;

    bool NurNeuesTestament() const { return Umfang != 1; }
    bool TexteInUtf8() const { return Zusatzangabe == bibelformat::ZeichensatzUtf8; }
    bool operator==(const Bibeltextdaten&) const = default;
};

// Reads the record that starts at offset 4 of a whole file's bytes. Nothing when a field
// runs past the data or past the start of the chapter index.
std::optional<Bibeltextdaten> BibeltextdatenLesen(std::string_view datei);

// A Kuerzel that can safely name a folder below the output root: not empty, not "." or
// "..", no "/", "\" or control character (below 32, or 127).
bool KuerzelTaugtAlsOrdner(std::string_view kuerzel);

// The catalogue: every valid "BibleForHtml*.dat" of the folder in name order; creates the
// output folder Ausgabepfad/Kuerzel (Kuerzel as UTF-8) of each accepted file. Invalid files,
// and files whose Kuerzel cannot name a folder, are left out.
std::vector<Bibeltextdaten> BibeltextdatenErmitteln(const fs::path& bibelnPfad,
                                                    const fs::path& ausgabepfad);

// The text of one chapter, read afresh from the file (cp1252); empty when anything fails,
// including an index entry that points outside the file. `dateiname` is the record's
// Dateiname (cp1252; the file system holds it as UTF-8).
std::string hTextErmitteln(const fs::path& bibelnPfad, std::string_view dateiname,
                           int kapitelnummer);

// The chapter text in a whole file's bytes; empty when the entry points outside them.
std::string KapiteltextAusDaten(std::string_view datei, int kapitelnummer);

// Whether the header record, written as BibeldateiErzeugen writes it, ends before the index.
bool KopfPasst(const Bibeltextdaten& kopf);

// Builds a whole data file: the header record and the chapter texts by Kapitelnummer
// (index 0 is Kapitelnummer 1). Chapters outside the record's scope may be empty; an empty
// chapter gets Position and Laenge 0. Header texts longer than a 16-bit count can hold are
// cut. Empty when the header record does not fit before the index (see KopfPasst) or the
// file would outgrow its 32-bit length field.
std::string BibeldateiErzeugen(const Bibeltextdaten& kopf,
                               const std::array<std::string, kanon::AnzahlKapitel>& kapitel);

} // namespace verskontor
