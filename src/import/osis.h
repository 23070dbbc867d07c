#pragma once
// Reading OSIS XML (one file, any number of books), through expat. Verses may be
// containers (<verse osisID="Gen.1.1">…</verse>) or milestones (sID … eID); chapters and
// books are taken from the verses' osisID. The header's work description proposes the
// data file's name and information.

#include <memory>
#include <optional>
#include <string_view>

#include "ergebnis.h"
#include "quelle.h"
#include "xml.h"

namespace verskontor::import {

// A Fehler names the file and the line of malformed XML ("Datei kjv.xml, Zeile 7: …").
std::optional<Fehler> OsisLesen(std::string_view inhalt, std::string_view datei,
                                Quellenbauer& bauer, const Lesefortschritt& fortschritt = {});

class OsisLeser;

// The OSIS-marked text of one verse, as a SWORD module holds it, read into the verse the
// caller has begun: headings, italics, the divine name; notes and the attributes of words
// (Strong's numbers, morphology) are left out. Books, chapters and verses named in the
// markup itself are not looked at: the module's key says where the text belongs.
class OsisAbschnittleser {
public:
    explicit OsisAbschnittleser(Quellenbauer& bauer);
    ~OsisAbschnittleser();

    // False, with nothing read, when the text is not well-formed markup. With
    // nurUeberschriften only headings count (a chapter's entry before its first verse).
    bool Lesen(std::string_view abschnitt, bool nurUeberschriften);

private:
    std::unique_ptr<OsisLeser> leser_;
};

} // namespace verskontor::import
