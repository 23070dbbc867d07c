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

// What the settings make of a page's look, as the page's attributes write it.
struct Seitenstil {
    std::string schriftart;          // the font list with its quotes, after "face="
    std::string titelFarbe;          // ` color="#…"` of the title rows' text
    std::string_view schriftGroesse; // text and titles: none for large fonts, else -1
    std::string_view kleinGroesse;   // verse numbers, links, footer: -1 or -2
    std::string_view leerZelle;      // an empty cell of the second title row
    std::string_view hg1, hg2;       // backgrounds of the first and second title row
    std::string_view link;           // the link colour
};
Seitenstil SeitenstilVon(const Einstellung& e);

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
// cp1252 text gets its entities; a UTF-8 text keeps its bytes, since the Latin-1 entities
// would replace the bytes of its sequences. In both, "<" and ">" become "&lt;" and "&gt;":
// a header comes from outside (an imported source, a file made by hand) and must never
// become markup of the page. For element content.
std::string Kopftext(std::string_view text, Zeichensatz seite);

// The same for a header text inside an attribute value in double quotes: a double quote
// becomes "&quot;" as well.
std::string Kopfattribut(std::string_view text, Zeichensatz seite);

// From the end of the head to the page's outer table: "</head>", the body with the
// settings' colours, the frameset reload script when asked for, the top anchor and the
// table. kopfTabs: of "</head>" and the body line; leerNachBody: an empty line after it;
// tabs: of the anchor and the table line.
void KoerperBeginnen(std::string& seite, const Einstellung& e, const Seitenstil& stil, int kopfTabs,
                     bool leerNachBody, bool framesetSkript, int tabs);

// The first navigation row: the arrow and the words "Zur Kapitelübersicht", at the right the
// search link (when given) and the start-page link (when on). r, z: tabs of the row and the
// cell lines.
struct Navigationszeile {
    std::string_view uebersicht;     // address of the arrow's link
    std::string_view pfeilHoch;      // its image
    std::string_view suchverweis;    // the link "Suche" with its font, or empty
    bool startseite = false;         // the start-page link, with:
    std::string_view startseiteZiel; // its address,
    std::string_view startseiteFenster;
    std::string_view bildStartseite; // and image
};
void ErsteNavigationszeile(std::string& seite, int r, int z, const Seitenstil& stil,
                           const Navigationszeile& zeile);

// The spacer row and the footer row: the translation's name, "Weitere Informationen" leading
// to `informationen`, and the privacy link.
void Fusszeilen(std::string& seite, int r, int z, const Seitenstil& stil,
                std::string_view fusszeile, std::string_view informationen,
                std::string_view datenschutz);

// The privacy link that ends a page's footer, beginning with a blank; empty when the
// settings have none.
std::string Datenschutzverweis(const Einstellung& e, Zeichensatz seite);

// The language and direction of the Bible text on a page of a UTF-8 data file that declares
// its language: that language, and right to left for a right-to-left language or for
// `probe` (UTF-8 text of the page) written mostly in such letters. Nothing for a cp1252 file
// and for one without a language: their pages stay as they always were.
struct Textsprache {
    std::string sprache;
    bool rtl = false;
    bool Gesetzt() const { return !sprache.empty() || rtl; }
    // ' lang="he" dir="rtl"', as far as set, for the element around the Bible text.
    std::string Attribute() const;
};
Textsprache TextspracheVon(const Bibeltextdaten& bibel, std::string_view probe);

} // namespace verskontor
