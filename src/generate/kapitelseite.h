#pragma once
// The HTML page of one chapter, and the preview page built from the same blocks.

#include <filesystem>
#include <string>
#include <string_view>

#include "bibeldatei.h"
#include "einstellung.h"
#include "ergebnis.h"
#include "textaufbereitung.h"
#include "websitezusaetze.h"

namespace verskontor {

namespace fs = std::filesystem;

// The complete page text (cp1252, CR LF, no line end after "</html>"), or the markup
// error that stopped it. The site options add to the page's head, and the search page's
// link to the first row.
Ergebnis<std::string> KapitelseiteBauen(int buchNr, int kapNr, std::string_view textKap,
                                        const Bibeltextdaten& bibel, const Einstellung& e,
                                        const Websitezusaetze& zusaetze = {});

// The same from a chapter text prepared beforehand (KapitelAufbereiten), built into
// `puffer`, whose room a run of pages can pass on from one page to the next.
Ergebnis<std::string> KapitelseiteBauen(int buchNr, int kapNr, const AufbereitetesKapitel& kapitel,
                                        const Bibeltextdaten& bibel, const Einstellung& e,
                                        const Websitezusaetze& zusaetze = {},
                                        std::string puffer = {});

// What the page of a chapter a partial text does not contain says (UTF-8).
inline constexpr std::string_view HinweisFehlendesKapitel =
    "Dieses Kapitel ist in dieser Übersetzung nicht enthalten.";

// The page of such a chapter: the chapter page's look and navigation, the note in place of
// the verses, and no verse links (there is no verse to jump to).
std::string FehlendesKapitelBauen(int buchNr, int kapNr, const Bibeltextdaten& bibel,
                                  const Einstellung& e, const Websitezusaetze& zusaetze = {},
                                  std::string puffer = {});

enum class Seitenausgang { Geschrieben, Markupfehler, NichtGeschrieben };

struct Seitenergebnis {
    Seitenausgang ausgang = Seitenausgang::Geschrieben;
    std::string grund; // markup error or write failure, German UTF-8
};

// Builds the page completely in memory, then replaces speicherPfadDatei with it in one
// write. A markup error writes nothing, so the page of an earlier run stays.
Seitenergebnis hKapitelErstellen(int buchNr, int kapNr, const fs::path& speicherPfadDatei,
                                 std::string_view textKap, const Bibeltextdaten& bibel,
                                 const Einstellung& e, const Websitezusaetze& zusaetze = {});

// The same from a chapter text prepared beforehand.
Seitenergebnis hKapitelErstellen(int buchNr, int kapNr, const fs::path& speicherPfadDatei,
                                 const AufbereitetesKapitel& kapitel, const Bibeltextdaten& bibel,
                                 const Einstellung& e, const Websitezusaetze& zusaetze = {});

// The declarations of the scrollbar colours chosen in e, as the chapter pages and the
// overview page write them into their style block: `scrollbar-base-color:"#8B0000";` and
// so on, in a fixed order, nothing for a colour that is not chosen (0).
std::string ScrollbarEigenschaften(const Einstellung& e);

// The style block of those declarations as the chapter pages write it into their head, with an
// empty line before and after; nothing when no scrollbar colour is chosen.
void ScrollbarBlock(std::string& seite, const Einstellung& e);

// The sample chapter (Mark 1,1-13 with three headings) in the chapter-text markup.
const std::string& Beispieltext();

// The preview page "temp.html" for the given settings and site options.
std::string BeispielseiteBauen(const Einstellung& e, const Websitezusaetze& zusaetze = {});

} // namespace verskontor
