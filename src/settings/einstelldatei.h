#pragma once
// Layout of the settings files "atntOptions2.dat" and, read only, the older
// "atntOptions.dat":
//   offset 0   signed 32-bit total file length, this field included (the only check)
//   then       the current record
//   then       signed 32-bit list position (-1: nothing selected)
//   then       signed 32-bit n
//   then       n + 1 records: a blank record 0, then records 1 to n in list order
// A record is its fields in declared order; integers are signed 16-bit, texts an unsigned
// 16-bit byte count followed by the cp1252 bytes. The old record stops after FramesetDatei.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "einstellung.h"

namespace verskontor {

namespace einstelldatei {

inline constexpr std::string_view Dateiname = "atntOptions2.dat";
inline constexpr std::string_view AlterDateiname = "atntOptions.dat";

inline constexpr std::size_t LaengenfeldGroesse = 4;
// 25 integers and 4 empty texts; the blank record 0 is exactly this.
inline constexpr std::size_t LeererSatz = 58;
// 23 integers and 3 empty texts.
inline constexpr std::size_t LeererAlterSatz = 52;
// A text longer than this cannot be stored; it is cut when written.
inline constexpr std::size_t TextHoechstlaenge = 0xFFFF;

} // namespace einstelldatei

// What a settings file holds, as read or to be written: no load check applied.
struct Einstelldateiinhalt {
    Einstellung aktuell;
    std::int32_t listenposition = -1;
    std::vector<Einstellung> einstellungen; // records 1 to n; record 0 is not kept

    bool operator==(const Einstelldateiinhalt&) const = default;
};

// The bytes of "atntOptions2.dat" for this content.
std::string EinstelldateiBauen(const Einstelldateiinhalt& inhalt);

// Reads "atntOptions2.dat". Nothing when the length field differs from the size of the
// bytes or when the content does not fit the layout (negative n, more records or longer
// texts than the bytes hold): both count as an unusable file.
std::optional<Einstelldateiinhalt> EinstelldateiLesen(std::string_view bytes);

// Reads "atntOptions.dat" under the same rules and converts every record (current and 1
// to n) to the new one; no load check is applied.
std::optional<Einstelldateiinhalt> AlteEinstelldateiLesen(std::string_view bytes);

} // namespace verskontor
