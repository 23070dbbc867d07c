/*
 * Keeps the 140 named web colours as a compile-time table of 141 rows. For a row number it gives
 * the display name, the "#RRGGBB" code or the packed numeric value. Each row is a Farbe whose
 * packed value Rgb computes when the table is built. All three public lookups go through Zeile,
 * which only indexes the array. The array length is Anzahl + 1, so a 142nd row would not compile,
 * while a row left out would leave an empty, zero row at the end. Nothing is written after the
 * table is built, so the lookups need no order of calls.
 */
#include "farbtabelle.h"

#include <array>

namespace verskontor::farben {

namespace {

// One row of the table. Row 0 has an empty name, an empty code and a value of 0, and the lookups
// pass these through unchanged.
struct Farbe {
    // The display name exactly as written in the row, capitals included, e.g. "DarkGrey".
    // Spellings such as "Oldlace" or "Paleturquoise" are shown as they stand, not normalised.
    std::string_view name;
    // For rows 1 to 140 this is always "#" and six upper-case hex digits, red first: the same
    // colour as wert, written in the opposite byte order. Rows 88 and 89 (Cyan, Aqua) and rows 127
    // and 128 (Magenta, Fuchsia) share a code, so a code does not identify a single row.
    std::string_view code;
    // Packed with red in the lowest byte, green in the next and blue in the third. The top byte
    // stays zero because every part in the table is below 256.
    std::uint32_t wert;
};

// Packs three parts of 0..255 with red as the low byte. Rgb(169, 169, 169) gives 169 + 43264 +
// 11075584 = 11119017 (0xA9A9A9). Rgb(255, 0, 0) gives 255 (0x0000FF), which the code text writes
// as "#FF0000". Being constexpr, it lets every row's value be computed at compile time. A part
// above 255 would spill into the next part; no row passes one.
constexpr std::uint32_t Rgb(std::uint32_t rot, std::uint32_t gruen, std::uint32_t blau) {
    return rot + 256 * gruen + 65536 * blau;
}

// Row n is Farbindex n; row 0 is the empty "no colour of one's own".
// Rows are stored by their number in settings files: never move or insert a row.
// Codes are the CSS/SVG colour keyword values; the names keep their displayed capitals.
constexpr std::array<Farbe, Anzahl + 1> Farbtabelle = {{
    {"", "", 0},                                             // 0
    {"Black", "#000000", Rgb(0, 0, 0)},                      // 1
    {"DimGray", "#696969", Rgb(105, 105, 105)},              // 2
    {"Gray", "#808080", Rgb(128, 128, 128)},                 // 3
    {"DarkGrey", "#A9A9A9", Rgb(169, 169, 169)},             // 4
    {"Silver", "#C0C0C0", Rgb(192, 192, 192)},               // 5
    {"LightGrey", "#D3D3D3", Rgb(211, 211, 211)},            // 6
    {"Gainsboro", "#DCDCDC", Rgb(220, 220, 220)},            // 7
    {"WhiteSmoke", "#F5F5F5", Rgb(245, 245, 245)},           // 8
    {"White", "#FFFFFF", Rgb(255, 255, 255)},                // 9
    {"Maroon", "#800000", Rgb(128, 0, 0)},                   // 10
    {"DarkRed", "#8B0000", Rgb(139, 0, 0)},                  // 11
    {"Red", "#FF0000", Rgb(255, 0, 0)},                      // 12
    {"OrangeRed", "#FF4500", Rgb(255, 69, 0)},               // 13
    {"DarkOrange", "#FF8C00", Rgb(255, 140, 0)},             // 14
    {"Orange", "#FFA500", Rgb(255, 165, 0)},                 // 15
    {"Gold", "#FFD700", Rgb(255, 215, 0)},                   // 16
    {"Olive", "#808000", Rgb(128, 128, 0)},                  // 17
    {"Yellow", "#FFFF00", Rgb(255, 255, 0)},                 // 18
    {"DarkGoldenrod", "#B8860B", Rgb(184, 134, 11)},         // 19
    {"SaddleBrown", "#8B4513", Rgb(139, 69, 19)},            // 20
    {"Chocolate", "#D2691E", Rgb(210, 105, 30)},             // 21
    {"Goldenrod", "#DAA520", Rgb(218, 165, 32)},             // 22
    {"FireBrick", "#B22222", Rgb(178, 34, 34)},              // 23
    {"Brown", "#A52A2A", Rgb(165, 42, 42)},                  // 24
    {"Sienna", "#A0522D", Rgb(160, 82, 45)},                 // 25
    {"Peru", "#CD853F", Rgb(205, 133, 63)},                  // 26
    {"Tomato", "#FF6347", Rgb(255, 99, 71)},                 // 27
    {"Coral", "#FF7F50", Rgb(255, 127, 80)},                 // 28
    {"IndianRed", "#CD5C5C", Rgb(205, 92, 92)},              // 29
    {"SandyBrown", "#F4A460", Rgb(244, 164, 96)},            // 30
    {"DarkKhaki", "#BDB76B", Rgb(189, 183, 107)},            // 31
    {"Salmon", "#FA8072", Rgb(250, 128, 114)},               // 32
    {"DarkSalmon", "#E9967A", Rgb(233, 150, 122)},           // 33
    {"LightSalmon", "#FFA07A", Rgb(255, 160, 122)},          // 34
    {"LightCoral", "#F08080", Rgb(240, 128, 128)},           // 35
    {"BurlyWood", "#DEB887", Rgb(222, 184, 135)},            // 36
    {"Tan", "#D2B48C", Rgb(210, 180, 140)},                  // 37
    {"Khaki", "#F0E68C", Rgb(240, 230, 140)},                // 38
    {"RosyBrown", "#BC8F8F", Rgb(188, 143, 143)},            // 39
    {"PaleGoldenrod", "#EEE8AA", Rgb(238, 232, 170)},        // 40
    {"NavajoWhite", "#FFDEAD", Rgb(255, 222, 173)},          // 41
    {"Wheat", "#F5DEB3", Rgb(245, 222, 179)},                // 42
    {"Moccasin", "#FFE4B5", Rgb(255, 228, 181)},             // 43
    {"PeachPuff", "#FFDAB9", Rgb(255, 218, 185)},            // 44
    {"Bisque", "#FFE4C4", Rgb(255, 228, 196)},               // 45
    {"BlanchedAlmond", "#FFEBCD", Rgb(255, 235, 205)},       // 46
    {"LemonChiffon", "#FFFACD", Rgb(255, 250, 205)},         // 47
    {"LightGoldenrodYellow", "#FAFAD2", Rgb(250, 250, 210)}, // 48
    {"PapayaWhip", "#FFEFD5", Rgb(255, 239, 213)},           // 49
    {"AntiqueWhite", "#FAEBD7", Rgb(250, 235, 215)},         // 50
    {"Beige", "#F5F5DC", Rgb(245, 245, 220)},                // 51
    {"Cornsilk", "#FFF8DC", Rgb(255, 248, 220)},             // 52
    {"LightYellow", "#FFFFE0", Rgb(255, 255, 224)},          // 53
    {"MistyRose", "#FFE4E1", Rgb(255, 228, 225)},            // 54
    {"Linen", "#FAF0E6", Rgb(250, 240, 230)},                // 55
    {"Oldlace", "#FDF5E6", Rgb(253, 245, 230)},              // 56
    {"Seashell", "#FFF5EE", Rgb(255, 245, 238)},             // 57
    {"FloralWhite", "#FFFAF0", Rgb(255, 250, 240)},          // 58
    {"Ivory", "#FFFFF0", Rgb(255, 255, 240)},                // 59
    {"Snow", "#FFFAFA", Rgb(255, 250, 250)},                 // 60
    {"Chartreuse", "#7FFF00", Rgb(127, 255, 0)},             // 61
    {"LawnGreen", "#7CFC00", Rgb(124, 252, 0)},              // 62
    {"DarkGreen", "#006400", Rgb(0, 100, 0)},                // 63
    {"Green", "#008000", Rgb(0, 128, 0)},                    // 64
    {"Lime", "#00FF00", Rgb(0, 255, 0)},                     // 65
    {"ForestGreen", "#228B22", Rgb(34, 139, 34)},            // 66
    {"OliveDrab", "#6B8E23", Rgb(107, 142, 35)},             // 67
    {"DarkOliveGreen", "#556B2F", Rgb(85, 107, 47)},         // 68
    {"GreenYellow", "#ADFF2F", Rgb(173, 255, 47)},           // 69
    {"YellowGreen", "#9ACD32", Rgb(154, 205, 50)},           // 70
    {"LimeGreen", "#32CD32", Rgb(50, 205, 50)},              // 71
    {"DarkSeaGreen", "#8FBC8F", Rgb(143, 188, 143)},         // 72
    {"LightGreen", "#90EE90", Rgb(144, 238, 144)},           // 73
    {"PaleGreen", "#98FB98", Rgb(152, 251, 152)},            // 74
    {"Honeydew", "#F0FFF0", Rgb(240, 255, 240)},             // 75
    {"SpringGreen", "#00FF7F", Rgb(0, 255, 127)},            // 76
    {"MediumSpringGreen", "#00FA9A", Rgb(0, 250, 154)},      // 77
    {"LightSeaGreen", "#20B2AA", Rgb(32, 178, 170)},         // 78
    {"SeaGreen", "#2E8B57", Rgb(46, 139, 87)},               // 79
    {"MediumSeaGreen", "#3CB371", Rgb(60, 179, 113)},        // 80
    {"Turquoise", "#40E0D0", Rgb(64, 224, 208)},             // 81
    {"MediumTurquoise", "#48D1CC", Rgb(72, 209, 204)},       // 82
    {"MediumAquamarine", "#66CDAA", Rgb(102, 205, 170)},     // 83
    {"Aquamarine", "#7FFFD4", Rgb(127, 255, 212)},           // 84
    {"MintCream", "#F5FFFA", Rgb(245, 255, 250)},            // 85
    {"Teal", "#008080", Rgb(0, 128, 128)},                   // 86
    {"DarkCyan", "#008B8B", Rgb(0, 139, 139)},               // 87
    {"Cyan", "#00FFFF", Rgb(0, 255, 255)},                   // 88
    {"Aqua", "#00FFFF", Rgb(0, 255, 255)},                   // 89
    {"DarkTurquoise", "#00CED1", Rgb(0, 206, 209)},          // 90
    {"DeepSkyBlue", "#00BFFF", Rgb(0, 191, 255)},            // 91
    {"Navy", "#000080", Rgb(0, 0, 128)},                     // 92
    {"DarkBlue", "#00008B", Rgb(0, 0, 139)},                 // 93
    {"MediumBlue", "#0000CD", Rgb(0, 0, 205)},               // 94
    {"Blue", "#0000FF", Rgb(0, 0, 255)},                     // 95
    {"MidnightBlue", "#191970", Rgb(25, 25, 112)},           // 96
    {"DodgerBlue", "#1E90FF", Rgb(30, 144, 255)},            // 97
    {"DarkSlateGray", "#2F4F4F", Rgb(47, 79, 79)},           // 98
    {"RoyalBlue", "#4169E1", Rgb(65, 105, 225)},             // 99
    {"SteelBlue", "#4682B4", Rgb(70, 130, 180)},             // 100
    {"CadetBlue", "#5F9EA0", Rgb(95, 158, 160)},             // 101
    {"CornFlowerBlue", "#6495ED", Rgb(100, 149, 237)},       // 102
    {"SlateGray", "#708090", Rgb(112, 128, 144)},            // 103
    {"LightSlateGray", "#778899", Rgb(119, 136, 153)},       // 104
    {"SkyBlue", "#87CEEB", Rgb(135, 206, 235)},              // 105
    {"LightSkyBlue", "#87CEFA", Rgb(135, 206, 250)},         // 106
    {"LightBlue", "#ADD8E6", Rgb(173, 216, 230)},            // 107
    {"Paleturquoise", "#AFEEEE", Rgb(175, 238, 238)},        // 108
    {"LightSteelBlue", "#B0C4DE", Rgb(176, 196, 222)},       // 109
    {"PowderBlue", "#B0E0E6", Rgb(176, 224, 230)},           // 110
    {"LightCyan", "#E0FFFF", Rgb(224, 255, 255)},            // 111
    {"Lavender", "#E6E6FA", Rgb(230, 230, 250)},             // 112
    {"Azure", "#F0FFFF", Rgb(240, 255, 255)},                // 113
    {"AliceBlue", "#F0F8FF", Rgb(240, 248, 255)},            // 114
    {"GhostWhite", "#F8F8FF", Rgb(248, 248, 255)},           // 115
    {"Indigo", "#4B0082", Rgb(75, 0, 130)},                  // 116
    {"DarkViolet", "#9400D3", Rgb(148, 0, 211)},             // 117
    {"BlueViolet", "#8A2BE2", Rgb(138, 43, 226)},            // 118
    {"DarkOrchid", "#9932CC", Rgb(153, 50, 204)},            // 119
    {"DarkSlateBlue", "#483D8B", Rgb(72, 61, 139)},          // 120
    {"MediumOrchid", "#BA55D3", Rgb(186, 85, 211)},          // 121
    {"SlateBlue", "#6A5ACD", Rgb(106, 90, 205)},             // 122
    {"MediumSlateBlue", "#7B68EE", Rgb(123, 104, 238)},      // 123
    {"MediumPurple", "#9370DB", Rgb(147, 112, 219)},         // 124
    {"Purple", "#800080", Rgb(128, 0, 128)},                 // 125
    {"DarkMagenta", "#8B008B", Rgb(139, 0, 139)},            // 126
    {"Magenta", "#FF00FF", Rgb(255, 0, 255)},                // 127
    {"Fuchsia", "#FF00FF", Rgb(255, 0, 255)},                // 128
    {"DeepPink", "#FF1493", Rgb(255, 20, 147)},              // 129
    {"Crimson", "#DC143C", Rgb(220, 20, 60)},                // 130
    {"MediumVioletRed", "#C71585", Rgb(199, 21, 133)},       // 131
    {"HotPink", "#FF69B4", Rgb(255, 105, 180)},              // 132
    {"Orchid", "#DA70D6", Rgb(218, 112, 214)},               // 133
    {"PaleVioletRed", "#DB7093", Rgb(219, 112, 147)},        // 134
    {"Violet", "#EE82EE", Rgb(238, 130, 238)},               // 135
    {"Plum", "#DDA0DD", Rgb(221, 160, 221)},                 // 136
    {"LightPink", "#FFB6C1", Rgb(255, 182, 193)},            // 137
    {"Thistle", "#D8BFD8", Rgb(216, 191, 216)},              // 138
    {"Pink", "#FFC0CB", Rgb(255, 192, 203)},                 // 139
    {"Lavenderblush", "#FFF0F5", Rgb(255, 240, 245)},        // 140
}};

// The shared lookup behind the three public functions: it casts the index to size_t and reads the
// array without a range check, so callers keep the index in 0..Anzahl as the header requires. The
// returned reference points into the constexpr table, which lives for the whole program.
const Farbe& Zeile(int index) {
    return Farbtabelle[static_cast<std::size_t>(index)];
}

} // namespace

// The view refers to a string literal held by the table, so it stays valid for the program's
// lifetime. Row 0 gives an empty view.
std::string_view Farbname(int index) {
    return Zeile(index).name;
}
// Row 4 gives "#A9A9A9". Row 0 gives an empty view rather than a code, so any caller that builds
// colour text from the result must deal with index 0 itself.
std::string_view Farbcode(int index) {
    return Zeile(index).code;
}
// The pickers unpack this value into a QColor by taking the low byte as red. Row 0 gives 0, the
// same as Black in row 1, so the value alone cannot tell "no colour of one's own" from black; only
// the index can.
std::uint32_t Farbwert(int index) {
    return Zeile(index).wert;
}

} // namespace verskontor::farben
