#pragma once
// What the site option "Für Mobilgeräte und heutige Browser" adds to a page: a viewport
// declaration and one style block, placed right before "</head>". Nothing else of a page
// changes, so the page stays what it is in old browsers and lays itself out on phones.

#include <string>

#include "einstellung.h"

namespace verskontor {

enum class Mobilseite { Kapitel, Uebersicht };

// The viewport line and the style block, CR LF line ends, the last line ended too. The
// chapter pages and the preview get the verse-mark rules, the overview the narrow-screen
// layout of its book and chapter tables; both get ScrollbarRegeln.
std::string MobilKopf(const Einstellung& e, Mobilseite seite);

// The scrollbar colours of e as today's browsers read them, one rule a line; empty when no
// scrollbar colour is chosen. The mapping of the eight fields is given where it is made.
std::string ScrollbarRegeln(const Einstellung& e);

} // namespace verskontor
