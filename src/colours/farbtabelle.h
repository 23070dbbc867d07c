#pragma once
// The 140 named web colours. A colour is stored everywhere (settings records, settings
// files, the pickers) only by its row number, the Farbindex; row 0 is empty and means
// "no colour of one's own".
// Rows are stored by their number in settings files: never move or insert a row.

#include <cstdint>
#include <string_view>

namespace verskontor::farben {

inline constexpr int Anzahl = 140;

// For 0 <= index <= 140; row 0 gives "", "" and 0.
std::string_view Farbname(int index); // "DarkGrey"
std::string_view Farbcode(int index); // "#A9A9A9"
std::uint32_t Farbwert(int index);    // red + 256·green + 65536·blue

} // namespace verskontor::farben
