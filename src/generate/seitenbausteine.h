#pragma once
// Pieces that the generated pages share (chapter page, preview, search page): colours,
// fonts and targets of the settings as a page writes them, page lines, and the encoding of
// texts for a page of either character set.

#include <initializer_list>
#include <string>
#include <string_view>

#include "bibeldatei.h"
#include "einstellung.h"

namespace verskontor {

// Out-of-range indexes only come from a record that skipped the load check; they give an
// empty colour instead of reading outside the table.
std::string_view Hex(int farbindex);

// The name of a target window by its index ("_self" for one outside the list).
std::string_view Ziel(int fenster);

// The CSS font list with its double quotes, as it follows "face=".
std::string Schriftart(int schriftfamilie);

// Appends one page line: tabs, the pieces, CR LF.
void Zeile(std::string& seite, int tabs, std::initializer_list<std::string_view> teile);
void Leerzeile(std::string& seite);

// The content-type line of a page in this character set.
std::string_view Charset(Zeichensatz zeichensatz);

// A text of the program's own (book names, captions; cp1252), encoded for a page: the
// Latin-1 letters as entities, as in every page. In a UTF-8 page the few characters the
// entities leave (cp1252 128-159: "€", "„", "–", …) go in as UTF-8, the same characters a
// cp1252 page shows.
std::string Eigentext(std::string_view cp1252, Zeichensatz seite);

// A settings text the page takes as typed (a file name in a link; cp1252): converted to a
// UTF-8 page's character set, nothing else.
std::string Eingabetext(std::string_view cp1252, Zeichensatz seite);

// A text of the data file's header, encoded for a page of the file's character set: a
// cp1252 text gets its entities; a UTF-8 text goes in as it stands, since the Latin-1
// entities would replace the bytes of its sequences.
std::string Kopftext(std::string_view text, Zeichensatz seite);

// The privacy link that ends a page's footer, beginning with a blank; empty when the
// settings have none.
std::string Datenschutzverweis(const Einstellung& e, Zeichensatz seite);

} // namespace verskontor
