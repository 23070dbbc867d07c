/*
 * Turns the settings into the attribute text that the chapter page, preview and search page share,
 * and writes the sections they have in common. Colour indexes, window indexes and font families
 * are looked up in tables after a range check. Zeile and Leerzeile append CR LF lines to one page
 * string, which every section writer extends in place. SeitenstilVon works out a Seitenstil once
 * from the settings; KoerperBeginnen, ErsteNavigationszeile and Fusszeilen then read it. The text
 * helpers choose each text's encoding by the page's Zeichensatz.
 */
#include "seitenbausteine.h"

#include "schreibrichtung.h"

#include <algorithm>

#include "cp1252.h"
#include "farbtabelle.h"
#include "textaufbereitung.h"

namespace verskontor {

// Both ends of the bound count, so 0 and farben::Anzahl both read the table; −1 gives an empty
// string, and the attribute then reads color="".
std::string_view Hex(int farbindex) {
    return farbindex >= 0 && farbindex <= farben::Anzahl ? farben::Farbcode(farbindex) : "";
}

// An index outside the list falls back to entry 2 of Zielfenster, so a target is always written.
std::string_view Ziel(int fenster) {
    return fenster >= 0 && fenster < static_cast<int>(Zielfenster.size())
               ? Zielfenster[static_cast<std::size_t>(fenster)]
               : Zielfenster[2];
}

// An unknown family takes entry 0; the quotes are added here so the result can follow face=
// directly.
std::string Schriftart(int schriftfamilie) {
    const bool bekannt =
        schriftfamilie >= 0 && schriftfamilie < static_cast<int>(Schriftarten.size());
    return "\"" +
           std::string(Schriftarten[bekannt ? static_cast<std::size_t>(schriftfamilie) : 0]) + "\"";
}

void Zeile(std::string& seite, int tabs, std::initializer_list<std::string_view> teile) {
    // A negative tab count is clamped to 0 instead of turning into a huge size_t count.
    seite.append(static_cast<std::size_t>(std::max(tabs, 0)), '\t');
    for (auto teil : teile) seite.append(teil);
    seite += "\r\n";
}

void Leerzeile(std::string& seite) {
    seite += "\r\n";
}

std::string_view Charset(Zeichensatz zeichensatz) {
    // Only Utf8 gets the utf-8 declaration; every other Zeichensatz value gets iso-8859-1.
    return zeichensatz == Zeichensatz::Utf8 ? "<meta http-equiv=\"content-type\" "
                                              "content=\"text/html;charset=utf-8\">"
                                            : "<meta http-equiv=\"content-type\" "
                                              "content=\"text/html;charset=iso-8859-1\">";
}

std::string Eigentext(std::string_view cp1252, Zeichensatz seite) {
    // Entities are set while the text is still cp1252; converting to UTF-8 first would leave
    // multi-byte sequences for the Latin-1 replacement to break.
    std::string text = EntitaetenErsetzen(cp1252);
    return seite == Zeichensatz::Utf8 ? Cp1252ZuUtf8(text) : text;
}

std::string Eingabetext(std::string_view cp1252, Zeichensatz seite) {
    return seite == Zeichensatz::Utf8 ? Cp1252ZuUtf8(cp1252) : std::string(cp1252);
}

std::string Kopftext(std::string_view text, Zeichensatz seite) {
    // The second argument is false for element content here and true in Kopfattribut, where double
    // quotes are escaped as well.
    return seite == Zeichensatz::Utf8 ? MarkupzeichenErsetzen(text, false)
                                      : EntitaetenUndMarkupzeichenErsetzen(text, false);
}

std::string Kopfattribut(std::string_view text, Zeichensatz seite) {
    return seite == Zeichensatz::Utf8 ? MarkupzeichenErsetzen(text, true)
                                      : EntitaetenUndMarkupzeichenErsetzen(text, true);
}

Seitenstil SeitenstilVon(const Einstellung& e) {
    // Only a value of 1 counts as large; any other value, an out-of-range one included, gives the
    // small set: text −1, verse numbers and footer −2, and the empty cell wrapped in a −1 font.
    const bool gross = e.SchriftGross == 1;
    // titelFarbe carries its own leading blank, so it is appended straight after the font's face
    // attribute.
    return {
        .schriftart = Schriftart(e.Schriftfamilie),
        .titelFarbe = " color=\"" + std::string(Hex(e.TitelSchriftfarbe)) + "\"",
        .schriftGroesse = gross ? "" : " size=\"-1\"",
        .kleinGroesse = gross ? " size=\"-1\"" : " size=\"-2\"",
        .leerZelle = gross ? "&nbsp;" : "<font size=\"-1\">&nbsp;</font>",
        .hg1 = Hex(e.TitelHintergrund1),
        .hg2 = Hex(e.TitelHintergrund2),
        .link = Hex(e.Hyperlinkfarbe),
    };
}

void KoerperBeginnen(std::string& seite, const Einstellung& e, const Seitenstil& stil, int kopfTabs,
                     bool leerNachBody, bool framesetSkript, int tabs) {
    Zeile(seite, kopfTabs, {"</head>"});
    Leerzeile(seite);
    // link, alink and vlink all take stil.link, so visited and active links keep the same colour.
    Zeile(seite, kopfTabs,
          {"<body bgcolor=\"", Hex(e.Hintergrundfarbe), "\" text=\"", Hex(e.Schriftfarbe),
           "\" link=\"", stil.link, "\" alink=\"", stil.link, "\" vlink=\"", stil.link, "\">"});
    if (leerNachBody) Leerzeile(seite);
    if (framesetSkript) {
        // The script line is written without tabs, whatever kopfTabs and tabs are.
        Zeile(seite, 0, {"<script src=\"framesetnachladen.js\" language=\"JavaScript\"></script>"});
        Leerzeile(seite);
    }
    Zeile(seite, tabs, {"<a name=\"top\"></a>"});
    Zeile(seite, tabs, {"<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\" width=\"100%\">"});
}

void ErsteNavigationszeile(std::string& seite, int r, int z, const Seitenstil& stil,
                           const Navigationszeile& zeile) {
    Zeile(seite, r, {"<tr>"});
    // The row has two cells: the arrow link, and a cell holding a one-row table with the caption
    // at the left and the links at the right.
    Zeile(seite, z,
          {"<td bgcolor=\"", stil.hg1, "\"><a href=\"", zeile.uebersicht,
           "\" target=\"_self\" title=\"Zur Kapitel&uuml;bersicht\"><img src=\"", zeile.pfeilHoch,
           "\" width=\"14\" height=\"10\" border=\"0\"></a></td>"});
    Zeile(seite, z, {"<td bgcolor=\"", stil.hg1, "\">"});
    Zeile(seite, z, {"<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">"});
    Zeile(seite, z, {"<tr>"});
    Zeile(seite, z, {"<td>"});
    Zeile(seite, z,
          {"<div align=\"left\"><font", stil.schriftGroesse, " face=", stil.schriftart,
           stil.titelFarbe, ">Zur Kapitel&uuml;bersicht</font></div>"});
    Zeile(seite, z, {"</td>"});
    // The search link stands at the right, before the start-page link.
    if (zeile.startseite) {
        Zeile(seite, z, {"<td>"});
        // The two non-breaking spaces stand only between a search link and the start-page image,
        // never before the image alone.
        Zeile(seite, z,
              {"<div align=\"right\">", zeile.suchverweis,
               zeile.suchverweis.empty() ? "" : "&nbsp;&nbsp;", "<a href=\"", zeile.startseiteZiel,
               "\" target=\"", zeile.startseiteFenster, "\" title=\"Zur Startseite\"><img src=\"",
               zeile.bildStartseite, "\" width=\"16\" height=\"14\" border=\"0\"></a></div>"});
    } else {
        // Without a start page the right cell gets &nbsp; when there is no search link, so it is
        // never empty; this line opens the cell that the shared line after the branch closes.
        Zeile(seite, z,
              {"<td><div align=\"right\">",
               zeile.suchverweis.empty() ? "&nbsp;" : zeile.suchverweis, "</div>"});
    }
    Zeile(seite, z, {"</td>"});
    Zeile(seite, z, {"</tr>"});
    Zeile(seite, z, {"</table>"});
    Zeile(seite, z, {"</td>"});
    Zeile(seite, r, {"</tr>"});
}

void Fusszeilen(std::string& seite, int r, int z, const Seitenstil& stil,
                std::string_view fusszeile, std::string_view informationen,
                std::string_view datenschutz) {
    // The spacer row and the footer row both leave their first cell empty, so the text stays in
    // line with the column after the arrow.
    Zeile(seite, r, {"<tr>"});
    Zeile(seite, z, {"<td></td><td>&nbsp;</td>"});
    Zeile(seite, r, {"</tr>"});
    Zeile(seite, r, {"<tr>"});
    Zeile(seite, z, {"<td></td>"});
    Zeile(seite, z,
          {"<td><font face=", stil.schriftart, stil.kleinGroesse, ">", fusszeile, "<br>"});
    // datenschutz follows "Informationen</a>" with nothing between, so it must bring its own
    // separator, as the " - " of Datenschutzverweis does.
    Zeile(seite, z,
          {"Weitere <a href=\"", informationen,
           "\" target=\"_self\" title=\"Zu den Informationen\">Informationen</a>", datenschutz,
           "</font></td>"});
    Zeile(seite, r, {"</tr>"});
}

std::string Datenschutzverweis(const Einstellung& e, Zeichensatz seite) {
    // Only the value 1 turns the link on; the file name is converted by Eingabetext without
    // escaping, and the window name comes through the range check of Ziel.
    if (e.DatenschutzLink != 1) return {};
    return " - Hinweise zum <a href=\"" + Eingabetext(e.DatenschutzDatei, seite) + "\" target=\"" +
           std::string(Ziel(e.DatenschutzFenster)) +
           "\" title=\"Zu den Informationen\">Datenschutz</a>";
}

std::string Textsprache::Attribute() const {
    // Empty sprache and rtl false give an empty string; lang always comes before dir.
    std::string a;
    if (!sprache.empty()) a += " lang=\"" + sprache + "\"";
    if (rtl) a += " dir=\"rtl\"";
    return a;
}

Textsprache TextspracheVon(const Bibeltextdaten& bibel, std::string_view probe) {
    if (!bibel.TexteInUtf8()) return {};
    Textsprache t;
    t.sprache = bibel.Sprache(); // a well-formed tag: safe inside an attribute
    // A file that names no language keeps the pages it always had.
    if (t.sprache.empty()) return {};
    // Right to left follows either from the declared language or from the probe text, so a file
    // whose tag is not right-to-left can still get dir="rtl".
    t.rtl = SpracheRechtsNachLinks(t.sprache) || TextRechtsNachLinks(probe);
    return t;
}

} // namespace verskontor
