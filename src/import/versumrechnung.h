#pragma once
// Versification. The tool's chapters follow the Hebrew text in the Old Testament (Joel has
// 4 chapters, Malachi 3, Psalm titles count as verses); English Bibles number many places
// differently. A source counted the English way is moved verse by verse onto the tool's
// numbering with a verse map kept as data (versumrechnung.txt, with its source and licence).

#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "ergebnis.h"
#include "quelle.h"

namespace verskontor::import {

struct Versziel {
    int kapitel = 0;
    int von = 0, bis = 0;
};

class Versumrechnung {
public:
    // The map built into the program.
    static const Versumrechnung& Englisch();
    // Lines "BUCH K:V[-W] Z:X[-Y]" (OSIS book names); "#" starts a comment.
    static Ergebnis<Versumrechnung> AusText(std::string_view text);

    // Where the source's verse lands; nothing when it stays where it is.
    std::optional<Versziel> Ziel(int buch, int kapitel, int vers) const;
    std::size_t Groesse() const { return karte_.size(); }

private:
    std::map<std::tuple<int, int, int>, Versziel> karte_;
};

// Looks at the places where the two countings differ (Joel 3/4, Malachi 3/4, Genesis 31/32,
// Psalm 3) in that order; the first one the source holds decides. A source without any of
// them (a New Testament, say) needs no map: Deutsch.
Zaehlung ZaehlungErkennen(const Quelle& quelle);

} // namespace verskontor::import
