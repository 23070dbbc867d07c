#pragma once
// The search index of a translation, kept between runs. The index files are made from the
// chapter texts alone (no setting changes them), and building them costs more than all the
// chapter pages together; so a run keeps what it made, and a later run of the same texts
// writes those files as they are instead of building the index again. A kept index is
// bound to the fingerprint of the texts it was made from and to the way this program makes
// index files; any other run builds its own and keeps that.

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "abbild.h"
#include "bibeldatei.h"
#include "ordner.h"
#include "xxh3pruefsumme.h"
#include "suchindex.h"

namespace verskontor {

namespace fs = std::filesystem;

// The fingerprint of what an index is made from: the bytes of the data file, the first
// chapter of the site, and how this program turns texts into index files.
class Indexabdruck {
public:
    // Of the file as the chapters are now taken from it; nothing when its bytes are not
    // mapped. The chapters taken while quelle.Stand() stays as it was afterwards are those
    // of this fingerprint.
    static std::optional<Indexabdruck> Nehmen(Kapitelquelle& quelle, Zeichensatz zeichensatz,
                                              int erstesKapitel);

    std::array<std::uint64_t, 2> Wert() const { return summe_.Wert(); }
    bool operator==(const Indexabdruck& anderer) const { return Wert() == anderer.Wert(); }

private:
    Indexabdruck() = default;
    Xxh3Pruefsumme summe_;
};

// Where the index of a translation is kept: ZwischenspeicherPfad/<Kuerzel>.suche.
fs::path SuchablageDatei(const Ordner& ordner, const Bibeltextdaten& bibel);

// A kept index, its file mapped: the bytes of its files are written to the site from where
// they lie.
class AbgelegterSuchindex {
public:
    // The index kept in `datei` when it was made from texts with this fingerprint and the
    // file is whole; nothing otherwise (no file, other texts, a file cut or changed, a
    // name that is no plain file name).
    static std::unique_ptr<AbgelegterSuchindex> Laden(const fs::path& datei,
                                                      const Indexabdruck& abdruck);

    const std::vector<Suchteil>& Teile() const { return teile_; }

private:
    explicit AbgelegterSuchindex(const fs::path& datei) : abbild_(datei) {}
    dateien::Abbild abbild_;
    std::deque<std::string> namen_;
    std::vector<Suchteil> teile_;
};

// The layout of a kept index, all numbers as four or eight bytes, lowest first:
//   "VKSUCHE2", the fingerprint (2 × 8), the checksum (XXH3, 128 bits) of all that follows
//   (2 × 8),
//   the number of files (4), then per file the length of its name and of its bytes (4 + 4),
//   its name and its bytes.
// The checksum is taken over the pieces in that order: the number, then per file its two
// lengths with its name, then its bytes. A name is a plain file name (letters, digits, ".",
// "_", "-", at most 64, not starting with "."): a kept file names the files the site gets,
// and any other name could lead out of its folder.
namespace suchablage {
inline constexpr std::string_view Kennung = "VKSUCHE2";
inline constexpr std::size_t KopfGroesse = 8 + 16 + 16 + 4;
inline constexpr std::size_t DateikopfGroesse = 4 + 4;
inline constexpr std::size_t LaengsterName = 64;
} // namespace suchablage

// The most files a kept index of `groesse` bytes can hold: room enough for SuchablageLesen.
std::size_t SuchablageHoechstensTeile(std::size_t groesse);

// Reads a kept index from its bytes: true when they are one made from texts with the
// fingerprint `abdruck` and whole (every length within the bytes, every name plain, the
// checksum right); `teile` then holds each file's name and bytes as views of `bytes`.
// False otherwise, `teile` then holding what was read before. Allocates nothing as long as
// `teile` has room for SuchablageHoechstensTeile(bytes.size()) more entries, so that it can
// read mapped bytes under a guard.
bool SuchablageLesen(std::string_view bytes, const std::array<std::uint64_t, 2>& abdruck,
                     std::vector<Suchteil>& teile);

// The bytes of a kept index, piece by piece: written one after the other they are its file.
// The pieces are views of this object and of the files' bytes.
class Suchablagestuecke {
public:
    Suchablagestuecke(const std::array<std::uint64_t, 2>& abdruck,
                      const std::vector<Suchteil>& teile);
    Suchablagestuecke(const Suchablagestuecke&) = delete;
    Suchablagestuecke& operator=(const Suchablagestuecke&) = delete;

    // False when the files cannot be kept: a name that is not plain, or bytes beyond 4 GiB.
    bool Gueltig() const { return gueltig_; }
    const std::vector<std::string_view>& Stuecke() const { return stuecke_; }

private:
    std::string kopf_;   // up to the number of files
    std::string koepfe_; // per file its two lengths and its name
    std::vector<std::string_view> stuecke_;
    bool gueltig_ = false;
};

// Keeps the files of an index made from texts with this fingerprint in `datei`, in place
// of what was kept there: written beside it under a name of its own, then renamed, so that
// a run reading it at the same time finds the old file or the new one, whole. False when
// it could not be written; nothing is then left beside it.
bool SuchindexAblegen(const fs::path& datei, const Indexabdruck& abdruck,
                      const std::vector<Suchteil>& teile);

} // namespace verskontor
