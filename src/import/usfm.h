#pragma once
// Reading USFM: one file holds one or more books, each starting at its "\id" line. Text
// before the first "\id" (a licence comment, say) is not part of the book.

#include <optional>
#include <string_view>

#include "ergebnis.h"
#include "quelle.h"

namespace verskontor::import {

// Reads the file's UTF-8 bytes into the Quelle being built. `datei` names the file in
// messages. A Fehler names the file and the line ("Datei x.usfm, Zeile 12: …").
std::optional<Fehler> UsfmLesen(std::string_view inhalt, std::string_view datei,
                                Quellenbauer& bauer);

} // namespace verskontor::import
