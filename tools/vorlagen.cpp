/*
 * Builds the book and chapter overview template as one string of tab-indented lines ended by CR
 * LF. The small helpers compose HTML fragments, and the section writers append rows to a single
 * outer two-column table. Uebersichtsvorlage calls them in a fixed order: Kopf opens that table
 * and Schluss closes it, so every writer in between must emit whole rows. Nearly every row pairs a
 * narrow left cell, empty or holding an arrow, with a content cell. The anchors "top", "at", "nt",
 * "b<n>" and "info" that one section writes are the link targets of the others.
 */
#include "vorlagen.h"

#include "kanon.h"

#include <string_view>

namespace verskontor::vorlagen {

namespace {

// The markers, written exactly as the page builder looks for them.
constexpr std::string_view Hintergrund = "#E0FFFF";
constexpr std::string_view Schriftfarbe = "#006400";
constexpr std::string_view Linkfarbe = "#0000FF";
constexpr std::string_view Titelzeile1 = "#F5F5DC"; // first title row and headings
constexpr std::string_view Titelzeile2 = "#FFF5EE"; // second and last title row
constexpr std::string_view Titelschrift = "#FF0000";
// The font list carries its own double quotes because it is always inserted straight after face=
// with no quotes around it.
constexpr std::string_view Schriftart = "\"Arial,Helvetica,Geneva,Swiss,SunSans-Regular\"";
// Both sizes begin with a space so they can follow another attribute or the tag name directly.
constexpr std::string_view TextGroesse = " size=\"-1\"";
constexpr std::string_view KleinGroesse = " size=\"-2\"";
// The marker name comes right after the opening of the HTML comment, so the start-page link stays
// hidden unless the page builder replaces this exact block.
constexpr std::string_view StartseiteBlock =
    "<!--MitLinkZurStartseite<a href=\"../../index.html\" target=\"_parent\" title=\"Zur "
    "Startseite\"><img src=\"xgohome.gif\" width=\"16\" height=\"14\" border=\"0\"></a>-->";
// A bare word, placed by Schluss directly after the last "Informationen" link.
constexpr std::string_view Datenschutzmarke = "datenschutzlink";

// The narrow-screen layout of the site option "mobil" (src/generate/mobilkopf.cpp) finds
// the book columns by width="25%", the chapter-number tables by cellpadding="1" without a
// width and their cells by width="32": keep these attributes where they are.
constexpr int BuchSpalten = 4;
// Twenty chapter cells per table row; a book with 50 chapters gets rows of 20, 20 and 10.
constexpr int KapitelJeZeile = 20;

// Accumulates the page text; the only way out is the rvalue Text(), which moves the buffer, so it
// is read once at the end.
class Seite {
public:
    // Each line gets tabs copies of '\t' as indentation and a CR LF ending, as the template format
    // requires.
    void Zeile(int tabs, std::string_view inhalt) {
        text_.append(static_cast<std::size_t>(tabs), '\t');
        text_.append(inhalt);
        text_.append("\r\n");
    }
    void Leerzeile() { text_.append("\r\n"); }
    std::string Text() && { return std::move(text_); }

private:
    std::string text_;
};

// Appends the parts in order; the views only need to live until the call returns, so temporaries
// from std::to_string inside the same expression are fine.
std::string Verbunden(std::initializer_list<std::string_view> teile) {
    std::string ergebnis;
    for (auto teil : teile) ergebnis.append(teil);
    return ergebnis;
}

// Book names are cp1252; the page carries them as entities so that it reads the same in
// any code page.
std::string HtmlText(std::string_view cp1252) {
    std::string ergebnis;
    for (char zeichen : cp1252) {
        const auto byte = static_cast<unsigned char>(zeichen);
        switch (byte) {
        case '&':
            ergebnis += "&amp;";
            break;
        case '<':
            ergebnis += "&lt;";
            break;
        case '>':
            ergebnis += "&gt;";
            break;
        case '"':
            ergebnis += "&quot;";
            break;
        case 0xC4:
            ergebnis += "&Auml;";
            break;
        case 0xD6:
            ergebnis += "&Ouml;";
            break;
        case 0xDC:
            ergebnis += "&Uuml;";
            break;
        case 0xDF:
            ergebnis += "&szlig;";
            break;
        case 0xE4:
            ergebnis += "&auml;";
            break;
        case 0xF6:
            ergebnis += "&ouml;";
            break;
        case 0xFC:
            ergebnis += "&uuml;";
            break;
        default:
            if (byte >= 0xA0) {
                ergebnis += "&#" + std::to_string(byte) + ";";
            } else {
                ergebnis += zeichen;
            }
        }
    }
    return ergebnis;
}

// A book's name from kanon, already entity-escaped, so it can go into both link text and title
// attributes.
std::string Buch(int buch) {
    return HtmlText(kanon::BuchName(buch));
}

// Body-size text in the marker font; used for the chapter links and the info texts.
std::string Text(std::string_view inhalt) {
    return Verbunden({"<font face=", Schriftart, TextGroesse, ">", inhalt, "</font>"});
}

// Bold text in the title colour; used for headings and book names.
std::string Titel(std::string_view inhalt) {
    return Verbunden({"<font face=", Schriftart, " color=\"", Titelschrift, "\"", TextGroesse,
                      "><b>", inhalt, "</b></font>"});
}

std::string Verweis(std::string_view ziel, std::string_view titel, std::string_view inhalt) {
    return Verbunden(
        {"<a href=\"", ziel, "\" target=\"_self\" title=\"", titel, "\">", inhalt, "</a>"});
}

std::string Bild(std::string_view name, int breite, int hoehe) {
    return Verbunden({"<img src=\"", name, "\" width=\"", std::to_string(breite), "\" height=\"",
                      std::to_string(hoehe), "\" border=\"0\">"});
}

std::string Zelle(std::string_view farbe, std::string_view inhalt) {
    return Verbunden({"<td bgcolor=\"", farbe, "\">", inhalt, "</td>"});
}

// Built once at static initialisation from the constexpr markers; it jumps to the "top" anchor
// that Kopf writes before the outer table.
const std::string NachOben = Verweis("#top", "Zum Seitenanfang", Bild("xgoup.gif", 14, 10));

// A spacer row; with an anchor it becomes the jump target for a section.
void Abstand(Seite& seite, std::string_view anker = {}) {
    seite.Zeile(1, "<tr>");
    if (anker.empty()) {
        seite.Zeile(2, "<td></td><td>&nbsp;</td>");
    } else {
        // The anchor sits in the row above its heading, so a jump shows the heading too.
        seite.Zeile(2, Verbunden({"<td></td><td>&nbsp;<a name=\"", anker, "\"></a></td>"}));
    }
    seite.Zeile(1, "</tr>");
}

// A heading row: the up arrow on the left and the red bold title on the right, both on the first
// title-row colour.
void Ueberschrift(Seite& seite, std::string_view text) {
    seite.Zeile(1, "<tr>");
    seite.Zeile(2, Zelle(Titelzeile1, NachOben));
    seite.Zeile(2, Zelle(Titelzeile1, Titel(text)));
    seite.Zeile(1, "</tr>");
}

// A content row with an empty left cell.
void Textzeile(Seite& seite, std::string_view inhalt) {
    seite.Zeile(1, "<tr>");
    seite.Zeile(2, "<td></td>");
    seite.Zeile(2, Verbunden({"<td>", inhalt, "</td>"}));
    seite.Zeile(1, "</tr>");
}

// Writes the head, the body tag with the colour markers and the top anchor, then opens the outer
// table, which stays open until Schluss.
void Kopf(Seite& seite, bool bibel) {
    seite.Zeile(0, "<html>");
    seite.Leerzeile();
    seite.Zeile(0, "<head>");
    seite.Zeile(1, "<meta name=\"robots\" content=\"index\">");
    seite.Zeile(1, "<meta http-equiv=\"content-type\" content=\"text/html;charset=iso-8859-1\">");
    seite.Zeile(1, bibel ? "<title>Bibel - Buch- und Kapitel&uuml;bersicht</title>"
                         : "<title>Neues Testament - Buch- und Kapitel&uuml;bersicht</title>");
    seite.Zeile(1, bibel ? "<meta name=\"description\" content=\"Buch- und "
                           "Kapitel&uuml;bersicht der Bibel mit Verweisen auf jedes Kapitel "
                           "des Alten und des Neuen Testaments\">"
                         : "<meta name=\"description\" content=\"Buch- und "
                           "Kapitel&uuml;bersicht des Neuen Testaments mit Verweisen auf "
                           "jedes Kapitel\">");
    seite.Zeile(1, bibel ? "<meta name=\"keywords\" content=\"Bibel, Schrift, Heilige-Schrift, "
                           "Testament, Bibeltext, Gott, Jesus, Kapitel&uuml;bersicht, "
                           "Altes-Testament, Neues-Testament\">"
                         : "<meta name=\"keywords\" content=\"Bibel, Schrift, Heilige-Schrift, "
                           "Testament, Bibeltext, Gott, Jesus, Kapitel&uuml;bersicht, "
                           "Neues-Testament\">");
    seite.Zeile(0, "</head>");
    seite.Leerzeile();
    seite.Zeile(
        0, Verbunden({"<body bgcolor=\"", Hintergrund, "\" text=\"", Schriftfarbe, "\" link=\"",
                      Linkfarbe, "\" alink=\"", Linkfarbe, "\" vlink=\"", Linkfarbe, "\">"}));
    seite.Leerzeile();
    // Stays a comment unless the user's frameset is to be reloaded around the page.
    seite.Zeile(0, "<!--FramesetNachladen");
    seite.Zeile(0, "<script src=\"framesetnachladen.js\" language=\"JavaScript\"></script>");
    seite.Zeile(0, "-->");
    seite.Leerzeile();
    seite.Zeile(0, "<a name=\"top\"></a>");
    seite.Zeile(0, "<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\" width=\"100%\">");
}

// Two title rows. The first holds the down arrow to "#info" and a nested table with the title on
// the left and the start-page block on the right. The second lists the jump links, with the Old
// Testament link only in the full Bible page.
void Titelzeilen(Seite& seite, bool bibel) {
    seite.Zeile(1, "<tr>");
    seite.Zeile(2, Zelle(Titelzeile1,
                         Verweis("#info", "Zu den Informationen", Bild("xgdown.gif", 14, 10))));
    seite.Zeile(2, Verbunden({"<td bgcolor=\"", Titelzeile1, "\">"}));
    seite.Zeile(2, "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">");
    seite.Zeile(2, "<tr>");
    seite.Zeile(2, "<td>");
    seite.Zeile(2, Verbunden({"<div align=\"left\">",
                              Titel(bibel ? "Die Bibel - Buch- und Kapitel&uuml;bersicht"
                                          : "Das Neue Testament - Buch- und "
                                            "Kapitel&uuml;bersicht"),
                              "</div>"}));
    seite.Zeile(2, "</td>");
    seite.Zeile(2, "<td>");
    seite.Zeile(2, Verbunden({"<div align=\"right\">", StartseiteBlock, "</div>"}));
    seite.Zeile(2, "</td>");
    seite.Zeile(2, "</tr>");
    seite.Zeile(2, "</table>");
    seite.Zeile(2, "</td>");
    seite.Zeile(1, "</tr>");
    seite.Leerzeile();

    std::string wege = "Zu den B&uuml;chern: ";
    if (bibel) {
        wege += Verweis("#at", "Zu den B&uuml;chern des Alten Testaments", "Altes Testament");
        wege += " - ";
    }
    wege += Verweis("#nt", "Zu den B&uuml;chern des Neuen Testaments", "Neues Testament");
    wege += " - ";
    wege += Verweis("#info", "Zu den Informationen", "Informationen");
    seite.Zeile(1, "<tr>");
    seite.Zeile(2, Zelle(Titelzeile2, Verbunden({"<font", TextGroesse, ">&nbsp;</font>"})));
    seite.Zeile(2,
                Zelle(Titelzeile2, Verbunden({"<font", TextGroesse, " face=", Schriftart,
                                              " color=\"", Titelschrift, "\">", wege, "</font>"})));
    seite.Zeile(1, "</tr>");
}

// The books of one testament in columns, read from top to bottom.
void Buchverzeichnis(Seite& seite, int erstesBuch, int letztesBuch, std::string_view anker,
                     std::string_view ueberschrift) {
    Abstand(seite, anker);
    Ueberschrift(seite, ueberschrift);
    // The rows needed for four columns, rounded up. The New Testament's 27 books (40–66) give 7
    // rows and columns of 7, 7, 7 and 6; the Old Testament's 39 give 10 rows and columns of 10,
    // 10, 10 and 9.
    const int anzahl = letztesBuch - erstesBuch + 1;
    const int zeilen = (anzahl + BuchSpalten - 1) / BuchSpalten;
    seite.Zeile(1, "<tr>");
    seite.Zeile(2, "<td></td>");
    seite.Zeile(2, "<td>");
    seite.Zeile(2, "<table border=\"0\" cellpadding=\"1\" cellspacing=\"0\" width=\"100%\">");
    seite.Zeile(2, "<tr>");
    for (int spalte = 0; spalte < BuchSpalten; ++spalte) {
        seite.Zeile(2, Verbunden({"<td width=\"25%\" valign=\"top\"><font face=", Schriftart,
                                  TextGroesse, ">"}));
        for (int zeile = 0; zeile < zeilen; ++zeile) {
            // Books run down each column before moving to the next, so book numbers read top to
            // bottom.
            const int buch = erstesBuch + spalte * zeilen + zeile;
            // Only the last filled column ends early; a column with no books left is still written
            // as an empty cell.
            if (buch > letztesBuch) break;
            const std::string name = Buch(buch);
            seite.Zeile(2, Verweis("#b" + std::to_string(buch), "Zu " + name, name) + "<br>");
        }
        seite.Zeile(2, "</font></td>");
    }
    seite.Zeile(2, "</tr>");
    seite.Zeile(2, "</table>");
    seite.Zeile(2, "</td>");
    seite.Zeile(1, "</tr>");
}

// One book's section: a header row with its name, chapter count and arrows, then its
// chapter-number table. Its "b<n>" anchor is the target of the index links and of its neighbours'
// arrows.
void Buchabschnitt(Seite& seite, int buch, int erstesBuch) {
    const std::string name = Buch(buch);
    const int kapitel = kanon::KapitelAnzahl(buch);
    Abstand(seite, "b" + std::to_string(buch));

    std::string rechts =
        Verbunden({"<font face=", Schriftart, " color=\"", Titelschrift, "\"", KleinGroesse, ">",
                   std::to_string(kapitel), " Kapitel&nbsp;&nbsp;</font>"});
    // No back arrow for the page's first book, since its predecessor has no section here; in the
    // New Testament page book 40 gets none.
    if (buch > erstesBuch) {
        const std::string vorher = Buch(buch - 1);
        rechts +=
            Verweis("#b" + std::to_string(buch - 1), "Zu " + vorher, Bild("xgprev.gif", 10, 10));
    }
    // No forward arrow for the last book; the &nbsp; is written only when both arrows are present.
    if (buch < kanon::AnzahlBuecher) {
        if (buch > erstesBuch) rechts += "&nbsp;";
        rechts += Verweis("#b" + std::to_string(buch + 1), "Zu " + Buch(buch + 1),
                          Bild("xgnext.gif", 10, 10));
    }
    seite.Zeile(1, "<tr>");
    seite.Zeile(2, Zelle(Titelzeile1, NachOben));
    seite.Zeile(2, Verbunden({"<td bgcolor=\"", Titelzeile1, "\">"}));
    seite.Zeile(2, "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">");
    seite.Zeile(2, "<tr>");
    seite.Zeile(2, Verbunden({"<td>", Titel(name), "</td>"}));
    seite.Zeile(2, Verbunden({"<td><div align=\"right\">", rechts, "</div></td>"}));
    seite.Zeile(2, "</tr>");
    seite.Zeile(2, "</table>");
    seite.Zeile(2, "</td>");
    seite.Zeile(1, "</tr>");

    seite.Zeile(1, "<tr>");
    seite.Zeile(2, "<td></td>");
    seite.Zeile(2, "<td>");
    seite.Zeile(2, "<table border=\"0\" cellpadding=\"1\" cellspacing=\"0\">");
    for (int k = 1; k <= kapitel; ++k) {
        // A row opens at chapters 1, 21, 41 and so on, and closes at each multiple of 20 or at the
        // last chapter. With a chapter count of zero the table stays empty.
        if (k % KapitelJeZeile == 1) seite.Zeile(2, "<tr>");
        const std::string nummer = std::to_string(k);
        // The link target is the chapter page's file name from kanon; the title reads like "Zu
        // <Buch> <n>".
        seite.Zeile(2, Verbunden({"<td width=\"32\" align=\"center\">",
                                  Text(Verweis(kanon::KapitelDateiname(buch, k),
                                               "Zu " + name + " " + nummer, nummer)),
                                  "</td>"}));
        if (k % KapitelJeZeile == 0 || k == kapitel) seite.Zeile(2, "</tr>");
    }
    seite.Zeile(2, "</table>");
    seite.Zeile(2, "</td>");
    seite.Zeile(1, "</tr>");
}

// The info section under the "info" anchor: four marker lines that the page builder replaces with
// the translation's texts, then fixed instructions for using the pages.
void Informationen(Seite& seite) {
    Abstand(seite, "info");
    Ueberschrift(seite, "Informationen");
    // The translation's own texts from its data file.
    Textzeile(seite, Text("<b>[#Info1#]</b>"));
    Textzeile(seite, Text("[#Info2#]"));
    Textzeile(seite, Text("[#Info3#]"));
    Textzeile(seite, Text("[#Info4#]"));
    Abstand(seite);
    Textzeile(seite, Text("<b>So finden Sie einen Bibeltext</b>"));
    Textzeile(
        seite,
        Text("Jedes Kapitel hat eine eigene Seite. W&auml;hlen Sie oben ein Buch und klicken Sie "
             "dann auf die Nummer des Kapitels. Die Pfeile rechts in der Zeile des Buchnamens "
             "f&uuml;hren zum vorigen und zum n&auml;chsten Buch, der Pfeil links zur&uuml;ck zum "
             "Seitenanfang."));
    Textzeile(
        seite,
        Text(
            "Auf jeder Kapitelseite f&uuml;hren die Pfeile der zweiten Titelzeile zum vorigen und "
            "zum n&auml;chsten Kapitel; der Pfeil ganz oben links bringt Sie zur&uuml;ck zu dieser "
            "&Uuml;bersicht, genau zu dem Buch, aus dem Sie kommen."));
    Textzeile(
        seite,
        Text("Unter der Kapitel&uuml;berschrift stehen die Nummern aller Verse des Kapitels. Ein "
             "Klick auf eine Nummer springt zu diesem Vers und markiert ihn mit einem farbigen "
             "Punkt neben der Versnummer. Auch ein Verweis von au&szlig;en kann einen Vers "
             "ansteuern: &bdquo;matt2.html#12&ldquo; zeigt Matth&auml;us 2 ab Vers 12."));
    Abstand(seite);
}

// The closing rows. The last one ends with the privacy marker, and the outer table opened by Kopf
// is closed here.
void Schluss(Seite& seite, bool bibel) {
    seite.Zeile(1, "<tr>");
    seite.Zeile(2, Zelle(Titelzeile2, NachOben));
    seite.Zeile(2, Verbunden({"<td align=\"right\" bgcolor=\"", Titelzeile2,
                              "\"><font face=", Schriftart, " color=\"", Titelschrift, "\"",
                              TextGroesse, ">Zum Seitenanfang&nbsp;</font></td>"}));
    seite.Zeile(1, "</tr>");
    Abstand(seite);
    seite.Zeile(1, "<tr>");
    seite.Zeile(2, "<td></td>");
    seite.Zeile(2, Verbunden({"<td><font face=", Schriftart, KleinGroesse, ">",
                              bibel ? "Buch- und Kapitel&uuml;bersicht der Bibel"
                                    : "Buch- und Kapitel&uuml;bersicht des Neuen Testaments",
                              "<br>"}));
    // The privacy link, when the user wants one, follows "Informationen" with its own blank.
    seite.Zeile(2, Verbunden({"Weitere ", Verweis("#info", "Zu den Informationen", "Informationen"),
                              Datenschutzmarke, "</font></td>"}));
    seite.Zeile(1, "</tr>");
    seite.Zeile(0, "</table>");
    seite.Zeile(0, "</body>");
    seite.Leerzeile();
    seite.Zeile(0, "</html>");
}

} // namespace

// The section order builds the page from top to bottom. erstesBuch is passed to every
// Buchabschnitt so the back arrows stop at the first book shown.
std::string Uebersichtsvorlage(bool mitAltemTestament) {
    const int erstesBuch = mitAltemTestament ? 1 : kanon::ErstesNtBuch;
    Seite seite;
    Kopf(seite, mitAltemTestament);
    Titelzeilen(seite, mitAltemTestament);
    if (mitAltemTestament) {
        // The Old Testament runs from book 1 to the book before the first New Testament book.
        Buchverzeichnis(seite, 1, kanon::ErstesNtBuch - 1, "at", "Altes Testament");
    }
    Buchverzeichnis(seite, kanon::ErstesNtBuch, kanon::AnzahlBuecher, "nt", "Neues Testament");
    for (int buch = erstesBuch; buch <= kanon::AnzahlBuecher; ++buch) {
        Buchabschnitt(seite, buch, erstesBuch);
    }
    Informationen(seite);
    Schluss(seite, mitAltemTestament);
    return std::move(seite).Text();
}

} // namespace verskontor::vorlagen
