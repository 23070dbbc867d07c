#pragma once
// Bible text data files ("BibleForHtml*.dat"): layout, header record, catalogue, chapter
// reader and writer. Layout, all integers little-endian, offsets 0-based:
//   0      int32  total file length (must equal the real size)
//   4      the Bibeltextdaten record, field after field, ending before offset 4999
//   4999   1189 chapter entries of 8 bytes: int32 Position (1-based), int32 Laenge
//   14511  and later: the chapter texts (cp1252, or UTF-8 when the record declares it)

#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "abbild.h"
#include "kanon.h"
#include "ordner.h"
#include "xxh3pruefsumme.h"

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
// in its chapters; every other file holds cp1252 texts. Exactly: letter case and blanks
// count, so that no file written before the declaration existed can be taken for one.
inline constexpr std::string_view ZeichensatzUtf8 = "Zeichensatz=UTF-8";
// Zusatzangabe may hold further entries, each after a "|" ("Zeichensatz=UTF-8|Sprache=he",
// or "Sprache=de" in a cp1252 file); the character set is still declared only by the first
// entry, exactly as above.
inline constexpr char ZusatzTrenner = '|';
// The language of the text as a language tag ("he", "de", "grc", "pt-BR").
inline constexpr std::string_view SpracheEintrag = "Sprache=";
// A file with this entry holds a partial text (an Old Testament alone, a few books): a
// chapter of its scope whose index entry is empty (Position 0, Laenge 0) is one the
// translation does not contain. In a file without the entry, as in every file written
// before it existed, such a chapter is damage.
inline constexpr std::string_view TeilweiseEintrag = "Kapitel=teilweise";

inline constexpr std::size_t EintragOffset(int kapitelnummer) {
    return IndexAnfang + EintragGroesse * static_cast<std::size_t>(kapitelnummer - 1);
}
} // namespace bibelformat

// The character set of a data file's texts, and of the chapter pages made from them.
enum class Zeichensatz { Cp1252, Utf8 };

// Header record of a data file.
// All texts are cp1252 bytes, or UTF-8 bytes when TexteInUtf8().
struct Bibeltextdaten {
    std::string Kuerzel; // names the output folder; upper-cased in titles
    std::string Uebersetzungsname;
    std::int32_t Umfang = 1; // 1: Old and New Testament; otherwise New Testament only
    std::string InfoText;    // "|" marks a line break
    std::string Listenname;
    std::string Zusatzangabe; // entries after bibelformat::ZusatzTrenner: see there
    std::string Dateiname;    // the file's own name
    std::string Info1, Info2, Info3, Info4;

    bool NurNeuesTestament() const { return Umfang != 1; }
    bool TexteInUtf8() const;
    // The text's language tag from the Zusatzangabe entry "Sprache=", or empty when there is
    // none or it is not a well-formed tag (letters, digits and "-" only).
    std::string Sprache() const;
    // The Zusatzangabe holds bibelformat::TeilweiseEintrag.
    bool Teilweise() const;
    Zeichensatz Textzeichensatz() const {
        return TexteInUtf8() ? Zeichensatz::Utf8 : Zeichensatz::Cp1252;
    }
    bool operator==(const Bibeltextdaten&) const = default;
};

// A language tag as far as pages and the search need it: subtags of letters and digits,
// joined by "-", the first of 2 to 8 letters.
bool SprachkennungGueltig(std::string_view tag);

// A Zusatzangabe that declares the character set, when not empty the language, and a
// partial text.
std::string ZusatzangabeBilden(Zeichensatz zeichensatz, std::string_view sprache,
                               bool teilweise = false);

// The chapters of a text, by Kapitelnummer (bit 0 unused).
using Kapitelmenge = std::bitset<kanon::AnzahlKapitel + 1>;

// One of the record's texts (Kuerzel, Listenname, InfoText, …) as UTF-8, for the window, the
// command line and file names: as it stands in a file declared UTF-8, converted otherwise.
std::string KopftextUtf8(const Bibeltextdaten& bibel, std::string_view kopftext);

// One of the record's texts as cp1252, for the settings file: as it stands in a cp1252 file;
// from a UTF-8 file converted, with "?" for every character cp1252 cannot hold (and for
// malformed bytes).
std::string KopftextCp1252(const Bibeltextdaten& bibel, std::string_view kopftext);

// A translation of the catalogue: its record and the folder its file lies in (the program
// folder or the user's own). The folder is the catalogue's knowledge, not the file's.
struct Katalogeintrag : Bibeltextdaten {
    fs::path Dateiordner;

    // Dateiordner/Dateiname, the name as the file system holds it (UTF-8).
    fs::path Datei() const;
};

// Reads the record that starts at offset 4 of a whole file's bytes. Nothing when a field
// runs past the data or past the start of the chapter index.
std::optional<Bibeltextdaten> BibeltextdatenLesen(std::string_view datei);

// A Kuerzel that can safely name a folder below the output root: not empty, not "." or
// "..", no "/", "\" or control character (below 32, or 127).
bool KuerzelTaugtAlsOrdner(std::string_view kuerzel);

// The catalogue of one folder: every valid "BibleForHtml*.dat" in name order; creates the
// output folder Ausgabepfad/Kuerzel (Kuerzel as UTF-8) of each accepted file. Invalid files,
// and files whose Kuerzel cannot name a folder, are left out.
std::vector<Katalogeintrag> BibeltextdatenErmitteln(const fs::path& bibelnPfad,
                                                    const fs::path& ausgabepfad);

// The catalogue of the program folder (BibelnPfad) and the user's own (EigeneBibelnPfad)
// together, in the name order of their files (on an equal name the program folder's
// first). When both folders hold a Kuerzel, the user's files win: the program folder's
// files with that Kuerzel are left out. Output folders as above, below Ausgabepfad.
std::vector<Katalogeintrag> BibeltextdatenErmitteln(const Ordner& ordner);

// The text of one chapter, read afresh from the file (as stored: cp1252, or UTF-8 for a
// declared file); empty when anything fails, including an index entry that points outside
// the file. `dateiname` is the record's Dateiname of a cp1252 file (the file system holds
// it as UTF-8).
std::string hTextErmitteln(const fs::path& bibelnPfad, std::string_view dateiname,
                           int kapitelnummer);

// The same for a translation of the catalogue, from the folder it was found in.
std::string hTextErmitteln(const Katalogeintrag& bibel, int kapitelnummer);

// The chapter text in a whole file's bytes; empty when the entry points outside them.
std::string KapiteltextAusDaten(std::string_view datei, int kapitelnummer);

// The chapters a partial text's file marks as not contained (see TeilweiseEintrag), from a
// whole file's bytes or read from the file; none for a file that does not declare itself
// partial, or whose index cannot be read.
Kapitelmenge FehlendeKapitelAusDaten(const Bibeltextdaten& kopf, std::string_view datei);
Kapitelmenge FehlendeKapitel(const Katalogeintrag& bibel);

// The chapters of one data file, one after the other, as a creation run takes them: the
// file is mapped once, and each chapter is copied out of it. A watch on the file tells
// whether it was written to, cut, removed or replaced since; it is then mapped again before
// the next chapter is taken. So every chapter is exactly what hTextErmitteln would read at
// that moment, and a file damaged during the run stops it at the same chapter. Where no
// watch can be set (the system's watches used up) or the file cannot be mapped, or was cut
// in the very moment of a copy, the chapter is read on its own, as hTextErmitteln does.
// Mapped, not read: every chapter and the search's fingerprint of the KJV in about 1.0 ms
// against 1.8–8.0 ms with pread from a file kept open and 16 ms read whole (medians of 11
// pairs each in bench/erstellung_bench, two runs, the machine under load 3 to 9).
class Kapitelquelle {
public:
    explicit Kapitelquelle(fs::path datei);
    Kapitelquelle(const Kapitelquelle&) = delete;
    Kapitelquelle& operator=(const Kapitelquelle&) = delete;
    ~Kapitelquelle();

    // The text of the chapter; empty when anything fails. Valid until the next call.
    std::string_view Text(int kapitelnummer);

    // The bytes of the whole file as the chapters are now taken from, added to `summe`
    // where they lie; false when they are not mapped (every chapter is read on its own).
    bool SummeDazu(Xxh3Pruefsumme& summe);

    // Changes whenever the bytes the chapters are taken from may have changed: the file
    // mapped again, or a chapter read on its own. Chapters taken while it stays the same
    // come from the same bytes.
    std::uint64_t Stand() const { return stand_; }

private:
    bool Geaendert();
    bool Abbilden();
    // Maps the file again when it was changed since it was last looked at.
    void AenderungenNachsehen();
    void WacheBeenden();
    bool AusAbbild(int kapitelnummer);

    fs::path datei_;
    int wache_ = -1;      // the watch's descriptor; -1: every chapter is read on its own
    int beobachtet_ = -1; // the file's watch within it
    std::unique_ptr<dateien::Abbild> abbild_; // the file as last mapped
    std::string eintrag_;                     // the chapter's index entry
    std::string kapitel_;                     // the chapter last taken
    std::uint64_t stand_ = 0;
};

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
