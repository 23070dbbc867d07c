#include "mobilkopf.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "farbtabelle.h"

namespace verskontor {

namespace {

constexpr std::string_view Viewport =
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n";

// The pages carry no classes or ids of their own (their markup is fixed), so the rules find
// their elements by the markup's attributes. On a chapter page the verse-number cell is the
// only cell aligned to the top, and the verse-mark images are named "vers" + number: the
// dot stays beside its number and grows with the number's font.
constexpr std::string_view Kapitelregeln =
    "td[valign=\"top\"]{white-space:nowrap}\r\n"
    "img[name^=\"vers\"]{width:.8em;height:.8em;vertical-align:middle}\r\n";

// In the installed overview template the book columns are the cells 25% wide, and each book's
// chapter numbers form a table with cellpadding 1 and no width, of cells 32 wide (see
// tools/vorlagen.cpp). Below 600 px the four columns flow two by two and the chapter numbers
// of a book wrap as one run of text; wider screens keep the template's layout.
constexpr std::string_view Uebersichtsregeln =
    "@media (max-width:599px){\r\n"
    "td[width=\"25%\"]{display:inline-block;width:48%}\r\n"
    "table[cellpadding=\"1\"]:not([width]),table[cellpadding=\"1\"]:not([width])>tbody"
    "{display:block}\r\n"
    "table[cellpadding=\"1\"]:not([width]) tr{display:inline}\r\n"
    "td[width=\"32\"]{display:inline-block}\r\n"
    "}\r\n";

struct Farbe {
    int rot = 0, gruen = 0, blau = 0;
};

constexpr Farbe Weiss{255, 255, 255};
constexpr Farbe Schwarz{0, 0, 0};
constexpr int Silber = 5; // row of the colour table: the classic grey of a scrollbar

// A scrollbar field's colour, or nothing for "[Std]" (0) and for an index outside the table
// (only a record that skipped the load check holds one).
std::optional<Farbe> Gewaehlt(std::int16_t index) {
    if (index <= 0 || index > farben::Anzahl) return std::nullopt;
    const std::uint32_t wert = farben::Farbwert(index);
    return Farbe{static_cast<int>(wert & 0xFF), static_cast<int>((wert >> 8) & 0xFF),
                 static_cast<int>((wert >> 16) & 0xFF)};
}

std::string Code(Farbe f) {
    constexpr std::string_view Ziffern = "0123456789ABCDEF";
    std::string code = "#";
    for (int teil : {f.rot, f.gruen, f.blau}) {
        code += Ziffern[static_cast<std::size_t>(teil >> 4)];
        code += Ziffern[static_cast<std::size_t>(teil & 0xF)];
    }
    return code;
}

// anteil/4 of `zu`, the rest of `von`.
Farbe Gemischt(Farbe von, Farbe zu, int anteil) {
    auto teil = [anteil](int a, int b) { return (a * (4 - anteil) + b * anteil + 2) / 4; };
    return {teil(von.rot, zu.rot), teil(von.gruen, zu.gruen), teil(von.blau, zu.blau)};
}

int Helligkeit(Farbe f) {
    return (299 * f.rot + 587 * f.gruen + 114 * f.blau) / 1000;
}

// A direction of a scrollbar button: its selector and the triangle it shows.
struct Pfeil {
    std::string_view knopf;
    std::string_view dreieck; // SVG path in a 16 × 16 box
};
constexpr Pfeil Pfeile[] = {
    {"vertical:decrement", "M4 10h8L8 6z"},
    {"vertical:increment", "M4 6h8l-4 4z"},
    {"horizontal:decrement", "M10 4v8L6 8z"},
    {"horizontal:increment", "M6 4v8l4-4z"},
};

std::string Pfeilbild(std::string_view dreieck, Farbe farbe) {
    std::string code = Code(farbe);
    code.replace(0, 1, "%23");
    std::string bild = "url(\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' "
                       "width='16' height='16'%3E%3Cpath fill='";
    bild.append(code).append("' d='").append(dreieck).append("'/%3E%3C/svg%3E\")");
    return bild;
}

} // namespace

// The eight scrollbar fields name the parts of the old classic scrollbar. Today's browsers
// know two ways to colour a scrollbar: the standard property scrollbar-color (thumb and
// track; Firefox, and Chrome and Edge since version 121, which then ignore the rules
// below) and the ::-webkit-scrollbar rules (thumb, track, buttons, corner; older Chrome
// and Edge, Safari and the preview's browser). Both are written; each browser takes the
// one it knows. The mapping:
//   thumb and button faces  SbFace, else SbGrundfarbe, else Silver;
//   track and corner        SbHintergrund, else the thumb colour lightened, three parts
//                           white to one (a very light thumb darkened, one part black to
//                           three), as the old browsers drew the track from the base colour;
//   arrows on the buttons   SbPfeilfarbe, else black on a light face and white on a dark one;
//   edges of thumb and buttons, only where chosen (else the face shows):
//     Sb3DLinie1 outer top and left, Sb3DLinie2 inner top and left,
//     Sb3DLinie3 inner bottom and right, Sb3DLinie4 outer bottom and right.
// scrollbar-color carries only thumb and track; arrows and edges show in the
// ::-webkit-scrollbar rules alone.
std::string ScrollbarRegeln(const Einstellung& e) {
    const auto grund = Gewaehlt(e.SbGrundfarbe);
    const auto face = Gewaehlt(e.SbFace);
    const auto bahnGewaehlt = Gewaehlt(e.SbHintergrund);
    const auto pfeilGewaehlt = Gewaehlt(e.SbPfeilfarbe);
    const auto linie1 = Gewaehlt(e.Sb3DLinie1);
    const auto linie2 = Gewaehlt(e.Sb3DLinie2);
    const auto linie3 = Gewaehlt(e.Sb3DLinie3);
    const auto linie4 = Gewaehlt(e.Sb3DLinie4);
    if (!grund && !face && !bahnGewaehlt && !pfeilGewaehlt && !linie1 && !linie2 && !linie3 &&
        !linie4)
        return {};

    const Farbe daumen = face ? *face : grund ? *grund : *Gewaehlt(Silber);
    constexpr int SehrHell = 224;
    const Farbe bahn = bahnGewaehlt                    ? *bahnGewaehlt
                       : Helligkeit(daumen) < SehrHell ? Gemischt(daumen, Weiss, 3)
                                                       : Gemischt(daumen, Schwarz, 1);
    const Farbe pfeil = pfeilGewaehlt               ? *pfeilGewaehlt
                        : Helligkeit(daumen) >= 128 ? Schwarz
                                                    : Weiss;

    std::string flaeche = "background-color:" + Code(daumen);
    if (linie1 || linie4) {
        // A side without its line is transparent: the face shows through.
        auto rand = [](const std::optional<Farbe>& f) { return f ? Code(*f) : "transparent"; };
        flaeche += ";border:1px solid;border-color:" + rand(linie1) + " " + rand(linie4) + " " +
                   rand(linie4) + " " + rand(linie1);
    }
    if (linie2 || linie3) {
        flaeche += ";box-shadow:";
        if (linie2) flaeche += "inset 1px 1px " + Code(*linie2);
        if (linie2 && linie3) flaeche += ",";
        if (linie3) flaeche += "inset -1px -1px " + Code(*linie3);
    }

    std::string regeln = "html{scrollbar-color:" + Code(daumen) + " " + Code(bahn) + "}\r\n";
    regeln += "::-webkit-scrollbar{width:16px;height:16px}\r\n";
    regeln +=
        "::-webkit-scrollbar-track,::-webkit-scrollbar-corner{background-color:" + Code(bahn) +
        "}\r\n";
    regeln +=
        "::-webkit-scrollbar-thumb,::-webkit-scrollbar-button:single-button{" + flaeche + "}\r\n";
    regeln += "::-webkit-scrollbar-button:single-button{width:16px;height:16px;"
              "background-repeat:no-repeat;background-position:center}\r\n";
    for (const auto& p : Pfeile) {
        regeln.append("::-webkit-scrollbar-button:single-button:").append(p.knopf);
        regeln.append("{background-image:").append(Pfeilbild(p.dreieck, pfeil)).append("}\r\n");
    }
    return regeln;
}

std::string MobilKopf(const Einstellung& e, Mobilseite seite) {
    std::string kopf(Viewport);
    kopf += "<style type=\"text/css\"><!--\r\n";
    kopf += seite == Mobilseite::Kapitel ? Kapitelregeln : Uebersichtsregeln;
    kopf += ScrollbarRegeln(e);
    kopf += "--></style>\r\n";
    return kopf;
}

} // namespace verskontor
