/*
 * Builds the HTML of a site's chapter page and of the settings preview through one routine,
 * SeiteBauen. It reads a Seitenwerte record that Kapitelwerte or Vorschauwerte fills beforehand;
 * the Seitenform inside that record carries every layout difference between the two. The public
 * entry points check book and chapter, prepare raw text with KapitelAufbereiten when needed, and
 * build into a buffer the caller may reuse. The hKapitelErstellen functions then write the page
 * through dateien::Schreiben. A page is assembled in a fixed order: head, verse-mark script,
 * scrollbar style, body start, navigation, verse links, chapter rows with their anchors, bottom
 * rows, browser switch. Its lines end in CR LF.
 */
#include "kapitelseite.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <vector>

#include "cp1252.h"
#include "dateien.h"
#include "farbtabelle.h"
#include "kanon.h"
#include "mobilkopf.h"
#include "seitenbausteine.h"
#include "suchindex.h"
#include "textaufbereitung.h"
#include "utf8.h"

namespace verskontor {

namespace {

// Both KapitelseiteBauen overloads return this before building anything, so no page is made for a
// position outside the canon.
constexpr std::string_view BuchOderKapitelUngueltig =
    "Buch oder Kapitel liegt außerhalb des Kanons";
// SeiteSchreiben appends the full path of the file to this text.
constexpr std::string_view NichtGeschriebenGrund = "Die Seite konnte nicht geschrieben werden: ";

// How the preview differs from a chapter page of a site in its layout. Both are built by
// the same code; these switches are all that tells them apart.
struct Seitenform {
    bool kurzerKopf = false;           // no robots/author/description/keywords lines,
                                       // head lines indented, no empty line after <body>
    int zusatzTabs = 0;                // from <a name="top"> down to the last table row
    bool linksAufSeitenanfang = false; // links that would leave the page lead to "#top"
    bool tabellenendeMitBody = false;  // "</table>" and "</body>" on one line
};

// Kapitelform keeps every default: the full head, no extra tabs, real links, and table and body
// closed on lines of their own. In the preview, the two extra tabs push every line from the body
// start on one level deeper.
constexpr Seitenform Kapitelform{};
constexpr Seitenform Vorschauform{
    .kurzerKopf = true, .zusatzTabs = 2, .linksAufSeitenanfang = true, .tabellenendeMitBody = true};

// The values a page is built from, worked out beforehand for a chapter or for the preview.
// All texts are in the page's character set and already encoded where they come from a
// table or a header.
struct Seitenwerte {
    // SeiteBauen reads every layout switch from this copy, never from a global.
    Seitenform form;
    // Kapitelwerte leaves this unset and KapitelseiteBauen fills it afterwards. While it is unset,
    // the chapter rows go straight into the outer table.
    Textsprache textsprache; // of the Bible text: set only for UTF-8 data files
    // Vorschauwerte never sets this, so the preview keeps this default. A chapter takes its
    // translation's Textzeichensatz.
    Zeichensatz zeichensatz = Zeichensatz::Cp1252;
    int buchNr = 0;
    int kapNr = 0;
    // These four texts are already in the page's character set and escaped, so SeiteBauen appends
    // them unchanged.
    std::string titel;
    std::string beschreibung;
    std::string stichwoerter;
    std::string fusszeile;
    // NachbarnSetzen reads these two flags, so they must be set before it is called. A false flag
    // leaves the file and title of that side empty.
    bool hatVorher = false;
    bool hatNachher = false;
    std::string vorherDatei, vorherTitel, nachherDatei, nachherTitel;
    // Gives the verse links [1] … [n] of block 6. Zero writes none, as on a missing chapter's
    // page.
    int versLinks = 0;
    // These are the sources of the verse dot, unmarked and marked. The mark() script swaps a
    // verse's image between them.
    std::string bildaus, bildein;
    std::string pfeilHoch, pfeilZurueck, pfeilVor, bildStartseite;
    // SeiteBauen passes this straight on to KoerperBeginnen.
    bool framesetSkript = false;
    bool mobil = false; // the site option: viewport and style block before "</head>"
    bool suche = false; // the site option: a link to the search page in the first row
};

// A number in decimal digits without a string on the heap, for a number a page repeats.
class Zahltext {
public:
    // to_chars needs at most 11 characters for a 32-bit int (a sign and ten digits), so twelve
    // bytes are enough. The length is where it stopped: 150 gives 3.
    explicit Zahltext(int zahl)
        : laenge_(static_cast<std::size_t>(
              std::to_chars(ziffern_.data(), ziffern_.data() + ziffern_.size(), zahl).ptr -
              ziffern_.data())) {}
    // The view points into this object. In block 6 each `n` lives for exactly one loop pass, which
    // covers every append that uses it.
    operator std::string_view() const { return {ziffern_.data(), laenge_}; }

private:
    std::array<char, 12> ziffern_{};
    std::size_t laenge_;
};

// Pads to at least three digits: 7 gives "007", 12 gives "012", and 1234 stays "1234". These are
// the digits in image names such as xmark007aus.gif.
std::string DreiStellig(int zahl) {
    std::string text = std::to_string(zahl);
    if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
    return text;
}

struct Kapitelstelle {
    int buch = 0;
    int kapitel = 0;
};

// The caller asks only when a previous chapter exists. A chapter 1 leads to the last chapter of
// the book before, as KapitelAnzahl counts it: (buch, 1) gives (buch − 1, KapitelAnzahl(buch −
// 1)).
Kapitelstelle VorherigesKapitel(int buch, int kapitel) {
    if (kapitel > 1) return {buch, kapitel - 1};
    return {buch - 1, kanon::KapitelAnzahl(buch - 1)};
}

// The last chapter of a book leads to chapter 1 of the next one. The caller asks only when a next
// chapter exists.
Kapitelstelle NaechstesKapitel(int buch, int kapitel) {
    if (kapitel < kanon::KapitelAnzahl(buch)) return {buch, kapitel + 1};
    return {buch + 1, 1};
}

// The link title reads "Zu <book> <chapter>". It is built from the program's own words and brought
// into the page's character set by Eigentext.
std::string Sprungtitel(Kapitelstelle stelle, Zeichensatz seite) {
    std::string titel = "Zu ";
    titel += kanon::BuchName(stelle.buch);
    titel += " " + std::to_string(stelle.kapitel);
    return Eigentext(titel, seite);
}

std::string Bildname(std::string_view praefix, std::string_view name) {
    return std::string(praefix) + std::string(name);
}

// Pfeilfarbe 1 picks the 001 arrows and any other value the 009 ones. This is the same choice
// Bildkopien makes when the creation run copies them. The prefix is empty for a site page, whose
// images lie beside it, and "../Bilder/" for the preview.
void BilderSetzen(Seitenwerte& w, const Einstellung& e, std::string_view praefix) {
    const bool schwarz = e.Pfeilfarbe == 1;
    w.pfeilHoch = Bildname(praefix, schwarz ? "xgoup001.gif" : "xgoup009.gif");
    w.pfeilZurueck = Bildname(praefix, schwarz ? "xgprev001.gif" : "xgprev009.gif");
    w.pfeilVor = Bildname(praefix, schwarz ? "xgnext001.gif" : "xgnext009.gif");
    w.bildStartseite = Bildname(praefix, "xgohome01.gif");
}

void NachbarnSetzen(Seitenwerte& w) {
    // Only asked for when the neighbour exists: Genesis 1 has no book before it,
    // Revelation 22 none after it.
    if (w.hatVorher) {
        auto vorher = VorherigesKapitel(w.buchNr, w.kapNr);
        w.vorherDatei = kanon::KapitelDateiname(vorher.buch, vorher.kapitel);
        // The title is converted with w.zeichensatz, so that must be set before this call.
        w.vorherTitel = Sprungtitel(vorher, w.zeichensatz);
    }
    if (w.hatNachher) {
        auto nachher = NaechstesKapitel(w.buchNr, w.kapNr);
        w.nachherDatei = kanon::KapitelDateiname(nachher.buch, nachher.kapitel);
        w.nachherTitel = Sprungtitel(nachher, w.zeichensatz);
    }
}

// Fills everything SeiteBauen needs for a site chapter except textsprache, which depends on the
// chapter's text.
Seitenwerte Kapitelwerte(int buchNr, int kapNr, const Bibeltextdaten& bibel, const Einstellung& e,
                         const Websitezusaetze& zusaetze) {
    Seitenwerte w;
    w.mobil = zusaetze.mobil;
    w.suche = zusaetze.suche;
    w.form = Kapitelform;
    w.zeichensatz = bibel.Textzeichensatz();
    w.buchNr = buchNr;
    w.kapNr = kapNr;
    const Zeichensatz z = w.zeichensatz;
    const std::string buch(kanon::BuchName(buchNr));
    const std::string kap = std::to_string(kapNr);
    // Encoded piece by piece, so that the program's words and the header's texts each get
    // the treatment of their own character set; in a cp1252 page the same as encoding the
    // whole, as the entities replace single bytes.
    const std::string kuerzel =
        z == Zeichensatz::Utf8 ? Utf8Gross(bibel.Kuerzel) : Cp1252Gross(bibel.Kuerzel);
    // Each piece goes through its own conversion. For Kuerzel "lu" in a UTF-8 file and chapter 3,
    // the title reads "Bibel LU ", then the book name, then " 3".
    w.titel = Eigentext("Bibel ", z) + Kopftext(kuerzel, z) + Eigentext(" " + buch + " " + kap, z);
    // The description stands inside content="…", so the translation name goes through
    // Kopfattribut. The foot line below is page text and goes through Kopftext.
    w.beschreibung = Eigentext("Bibeltext zu " + buch + " Kapitel " + kap + " in der ", z) +
                     Kopfattribut(bibel.Uebersetzungsname, z);
    w.stichwoerter =
        Eigentext("Bibel, Schrift, Heilige-Schrift, Testament, Bibeltext, Gott, Jesus, " + buch +
                      (buchNr < kanon::ErstesNtBuch ? ", Altes-Testament" : ", Neues-Testament"),
                  z);
    w.fusszeile = Kopftext(bibel.Uebersetzungsname, z);

    const int kapitelnummer = kanon::Kapitelnummer(buchNr, kapNr);
    // A site of the New Testament only (Umfang other than 1) starts at the first chapter of the
    // first NT book. That chapter gets no previous link, although the canon has chapters before
    // it.
    const int erstesSeitenkapitel =
        bibel.Umfang == 1 ? 1 : kanon::ErstesKapitel(kanon::ErstesNtBuch);
    w.hatVorher = kapitelnummer > erstesSeitenkapitel;
    // Only the chapter numbered AnzahlKapitel gets no next link.
    w.hatNachher = kapitelnummer < kanon::AnzahlKapitel;
    NachbarnSetzen(w);
    // The verse links follow the canon's verse count for this chapter, not the verses the text
    // actually holds.
    w.versLinks = kanon::VersAnzahl(kapitelnummer);

    // Hintergrundfarbe 5 gives "xmark005aus.gif", the name under which BilderErneuern copies the
    // image into the site.
    w.bildaus = "xmark" + DreiStellig(e.Hintergrundfarbe) + "aus.gif";
    w.bildein = "xmark" + DreiStellig(e.Versmarkierungsfarbe) + "ein.gif";
    BilderSetzen(w, e, "");
    w.framesetSkript = e.FramesetNachladen == 1;
    return w;
}

// The preview shows Mark 1,1-13 from the images of the program folder.
Seitenwerte Vorschauwerte(const Einstellung& e, const Websitezusaetze& zusaetze) {
    // This is kanon's book number for Mark, the book the preview shows.
    constexpr int Markus = 41;
    constexpr int Beispielverse = 13;
    constexpr std::string_view Bilder = "../Bilder/";
    Seitenwerte w;
    w.mobil = zusaetze.mobil;
    w.suche = zusaetze.suche;
    w.form = Vorschauform;
    w.buchNr = Markus;
    w.kapNr = 1;
    // The preview has no translation behind it: its fixed texts go through EntitaetenErsetzen
    // rather than Eigentext or Kopftext.
    w.titel = EntitaetenErsetzen("Bibel KW " + std::string(kanon::BuchName(Markus)) + " 1");
    w.fusszeile = "Bibel&uuml;bersetzung " + EntitaetenErsetzen("'Das klare Wort' (Trostbuch)");
    // Both neighbours are claimed so that both arrows appear. With linksAufSeitenanfang, their
    // links lead to "#top".
    w.hatVorher = true;
    w.hatNachher = true;
    NachbarnSetzen(w);
    // Thirteen links, one for each verse of Beispieltext.
    w.versLinks = Beispielverse;
    // The preview uses the program folder's mark images directly. These are named without the "x"
    // prefix and the ein/aus suffix that their copies in a site get.
    w.bildaus = std::string(Bilder) + "mark" + DreiStellig(e.Hintergrundfarbe) + ".gif";
    w.bildein = std::string(Bilder) + "mark" + DreiStellig(e.Versmarkierungsfarbe) + ".gif";
    BilderSetzen(w, e, Bilder);
    // The preview never writes the frameset reload call into its body start.
    w.framesetSkript = false;
    return w;
}

// `seite` may be the buffer of an earlier page. clear() keeps its capacity, so a reused buffer
// spares the allocation. textGroesse only sizes the reservation.
std::string SeiteBauen(const Seitenwerte& w, const std::vector<Zeilenansicht>& zeilen,
                       std::size_t textGroesse, const Einstellung& e, std::string seite = {}) {
    const Seitenform& form = w.form;
    const int t = form.zusatzTabs;

    // The structured binding below depends on the order of Seitenstil's eight members: a change
    // there must be mirrored on that line.
    const Seitenstil stil = SeitenstilVon(e);
    const auto& [schriftart, titelFarbe, schriftGroesse, kleinGroesse, leerZelle, hg1, hg2, link] =
        stil;
    // Every link that would leave the page goes through ziel. The preview therefore never leads to
    // a file it does not have.
    auto ziel = [&](std::string_view datei) -> std::string_view {
        return form.linksAufSeitenanfang ? "#top" : datei;
    };
    const std::string buchNr = std::to_string(w.buchNr);
    // The user's start-page file name, converted for the page's character set.
    const std::string startseiteDatei = Eingabetext(e.StartseiteDatei, w.zeichensatz);

    seite.clear();
    // Head, navigation and foot take some 6 KB, a row some 300 bytes beside its text.
    seite.reserve(8192 + static_cast<std::size_t>(std::max(w.versLinks, 0)) * 48 + textGroesse +
                  zeilen.size() * 320);

    // 1. Head.
    Zeile(seite, 0, {"<html>"});
    Leerzeile(seite);
    if (form.kurzerKopf) {
        Zeile(seite, 1, {"<head>"});
        Zeile(seite, 2, {Charset(w.zeichensatz)});
        Zeile(seite, 2, {"<title>", w.titel, "</title>"});
    } else {
        Zeile(seite, 0, {"<head>"});
        Zeile(seite, 1, {"<meta name=\"robots\" content=\"index\">"});
        Zeile(seite, 1, {Charset(w.zeichensatz)});
        Zeile(seite, 1, {"<title>", w.titel, "</title>"});
        Zeile(seite, 1, {"<meta name=\"author\" content=\"Tamo Ekland\">"});
        Zeile(seite, 1, {"<meta name=\"description\" content=\"", w.beschreibung, "\">"});
        Zeile(seite, 1, {"<meta name=\"keywords\" content=\"", w.stichwoerter, "\">"});
        Leerzeile(seite);
    }

    // 2. The verse-mark script: every 150 ms it moves the dot to the verse named by the
    // location's fragment.
    Zeile(seite, 0, {"<script language=\"JavaScript\">"});
    Zeile(seite, 0, {"<!--"});
    Zeile(seite, 1, {"var bildzuletzt=\"\", sprungverszuletzt=\"\";"});
    Zeile(seite, 1, {"function mark()"});
    Zeile(seite, 1, {"{"});
    Zeile(seite, 2, {"var sprungvers=window.location.hash, ok=0, bild=\"\", nr=\"\";"});
    Zeile(seite, 2, {"sprungvers=sprungvers.toString();"});
    // `ok` is the first character after '#'. `ok>0` holds only for a digit from 1 to 9: "#12"
    // moves the dot, while "#top", "#0" and an empty hash leave it alone.
    Zeile(seite, 2, {"if(sprungvers.length>1) {ok=sprungvers.substr(1,1)};"});
    Leerzeile(seite);
    Zeile(seite, 2, {"if(sprungverszuletzt!=sprungvers && ok>0)"});
    Zeile(seite, 3, {"{"});
    Zeile(seite, 3,
          {"if(bildzuletzt!=\"\") {window.document.images[bildzuletzt].src=\"", w.bildaus, "\"};"});
    Zeile(seite, 3, {"nr=sprungvers.substr(1,sprungvers.length-1);"});
    Zeile(seite, 3, {"bild=\"vers\";"});
    // "vers" plus the number matches the name="vers<n>" of the dot image in each verse row of
    // block 7.
    Zeile(seite, 3, {"bild+=nr;"});
    Zeile(seite, 3, {"window.document.images[bild].src=\"", w.bildein, "\";"});
    Zeile(seite, 3, {"bildzuletzt=bild;"});
    Zeile(seite, 3, {"sprungverszuletzt=sprungvers;"});
    Zeile(seite, 3, {"}"});
    // mark() schedules itself again. Once block 9 has started it, it keeps polling for as long as
    // the page stays open.
    Zeile(seite, 2, {"window.setTimeout('mark()',150);"});
    Zeile(seite, 1, {"}"});
    Zeile(seite, 0, {"//-->"});
    Zeile(seite, 0, {"</script>"});
    Leerzeile(seite);

    // 3. Scrollbar colours.
    ScrollbarBlock(seite, e);
    // The mobile block goes after the scrollbar style and before KoerperBeginnen ends the head.
    if (w.mobil) seite += MobilKopf(e, Mobilseite::Kapitel);

    // 4. End of head, body start.
    KoerperBeginnen(seite, e, stil, form.kurzerKopf ? 1 : 0, !form.kurzerKopf, w.framesetSkript, t);

    // 5. Navigation rows: overview and start page, then previous and next chapter.
    const int r = t + 1; // row lines
    const int z = t + 2; // cell and text lines
    // Links to the anchor "b" plus the book number on the overview page: book 41 gives
    // "uebersicht.html#b41".
    const std::string uebersicht = "uebersicht.html#b" + buchNr;
    std::string suchverweis;
    // ErsteNavigationszeile receives this either way. It stays empty unless the site has a search
    // page.
    if (w.suche) {
        suchverweis = "<font face=" + schriftart + std::string(schriftGroesse) + "><a href=\"" +
                      std::string(ziel(SuchseiteDateiname)) +
                      "\" target=\"_self\" title=\"Zur Suche in der Bibel\">Suche</a></font>";
    }
    ErsteNavigationszeile(seite, r, z, stil,
                          {.uebersicht = ziel(uebersicht),
                           .pfeilHoch = w.pfeilHoch,
                           .suchverweis = suchverweis,
                           .startseite = e.StartseiteLink == 1,
                           .startseiteZiel = ziel(startseiteDatei),
                           .startseiteFenster = Ziel(e.StartseiteFenster),
                           .bildStartseite = w.bildStartseite});
    Leerzeile(seite);

    Zeile(seite, r, {"<tr>"});
    // Without a previous chapter, the first cell keeps its place with the style's empty-cell
    // content, so the columns still line up.
    if (w.hatVorher) {
        Zeile(seite, z,
              {"<td bgcolor=\"", hg2, "\"><a href=\"", ziel(w.vorherDatei), "\" title=\"",
               w.vorherTitel, "\"><img src=\"", w.pfeilZurueck,
               "\" width=\"10\" height=\"10\" border=\"0\"></a></td>"});
    } else {
        Zeile(seite, z, {"<td bgcolor=\"", hg2, "\">", leerZelle, "</td>"});
    }
    Zeile(seite, z, {"<td bgcolor=\"", hg2, "\">"});
    Zeile(seite, z, {"<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">"});
    Zeile(seite, z, {"<tr>"});
    Zeile(seite, z, {"<td>"});
    Zeile(seite, z, {"<div align=\"left\">"});
    // The font tag is always written; its label appears only when a previous chapter exists.
    Zeile(seite, z,
          {"<font", schriftGroesse, " face=", schriftart, titelFarbe, ">",
           w.hatVorher ? "Kapitel zur&uuml;ck" : "", "</font></div>"});
    Zeile(seite, z, {"</td>"});
    if (w.hatNachher) {
        Zeile(seite, z, {"<td>"});
        Zeile(seite, z, {"<div align=\"right\">"});
        Zeile(seite, z,
              {"<font face=", schriftart, titelFarbe, schriftGroesse,
               ">Kapitel vor</font> <a href=\"", ziel(w.nachherDatei),
               "\" target=\"_self\" title=\"", w.nachherTitel, "\"><img src=\"", w.pfeilVor,
               "\" width=\"10\" height=\"10\" border=\"0\"></a></div>"});
        Zeile(seite, z, {"</td>"});
    } else {
        Zeile(seite, z, {"<td></td>"});
    }
    Zeile(seite, z, {"</tr>"});
    Zeile(seite, z, {"</table>"});
    Zeile(seite, z, {"</td>"});
    Zeile(seite, r, {"</tr>"});

    // 6. Book and chapter, verse links.
    Zeile(seite, r, {"<tr>"});
    Zeile(seite, z, {"<td></td><td>&nbsp;</td>"});
    Zeile(seite, r, {"</tr>"});
    Zeile(seite, r, {"<tr>"});
    Zeile(seite, z,
          {"<td></td><td><font face=", schriftart, schriftGroesse, "><b>",
           Eigentext(kanon::BuchName(w.buchNr), w.zeichensatz), " ", std::to_string(w.kapNr),
           "</b></font></td>"});
    Zeile(seite, r, {"</tr>"});
    Zeile(seite, r, {"<tr>"});
    Zeile(seite, z, {"<td></td>"});
    // The verse links are appended piece by piece on one line, not through Zeile. Each link is a
    // fixed pattern around one Zahltext.
    seite.append(static_cast<std::size_t>(z), '\t');
    seite.append("<td><font face=").append(schriftart).append(kleinGroesse);
    seite.append(" color=\"gray\">");
    // With three verses this writes `<a href="#1" title="Zum Vers 1">[1]</a> ` and so on, each
    // link followed by a space.
    for (int v = 1; v <= w.versLinks; ++v) {
        const Zahltext n(v);
        seite.append("<a href=\"#").append(n).append("\" title=\"Zum Vers ").append(n);
        seite.append("\">[").append(n).append("]</a> ");
    }
    seite.append("</font></td>\r\n");
    Zeile(seite, r, {"</tr>"});

    // 7. Chapter rows. A verse's anchors go before the last "</td>" of the row above it, or
    // of the row above its heading, so that a jump to a verse also shows the heading. Row 0
    // is the spacer row that ends block 6, row i + 1 shows line i. A verse skips the line
    // above it only when that line is a heading, never a verse, so no row receives the
    // anchors of two verses.
    constexpr std::size_t KeinVers = static_cast<std::size_t>(-1);
    // ankerVon[reihe] is the index of the line whose verse anchors close row `reihe`, or KeinVers.
    // It has one entry more than there are lines because row 0 is the spacer.
    std::vector<std::size_t> ankerVon(zeilen.size() + 1, KeinVers);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (zeilen[i].typ != Zeilentyp::Verstext) continue;
        const bool unterUeberschrift = i > 0 && zeilen[i - 1].typ == Zeilentyp::Ueberschrift;
        ankerVon[unterUeberschrift ? i - 1 : i] = i;
    }
    // The last cell end of row `reihe`, with the anchors that belong there, and the row end.
    const std::string reihenende =
        "</td>\r\n" + std::string(static_cast<std::size_t>(r), '\t') + "</tr>\r\n";
    auto reiheBeenden = [&](std::size_t reihe) {
        if (ankerVon[reihe] != KeinVers) {
            // A verse field may hold several numbers. Each gets its own anchor, so a jump to any
            // of them lands on this row.
            VersnummernDurchgehen(zeilen[ankerVon[reihe]].versfeld, [&](std::string_view n) {
                seite.append("<a name=\"").append(n).append("\"></a>");
            });
        }
        seite.append(reihenende);
    };
    const std::string tabsZ(static_cast<std::size_t>(z), '\t');
    // These pieces of a row are built once per page, not once per row.
    const std::string reihenanfang =
        std::string(static_cast<std::size_t>(r), '\t') + "<tr>\r\n" + tabsZ;
    const std::string leereZellen = "<td></td><td>&nbsp;";
    const std::string textAnfang =
        "<td><font face=" + schriftart + std::string(schriftGroesse) + ">\r\n" + tabsZ;
    const std::string textEnde = "\r\n" + tabsZ + "</font>";
    const std::string ueberschriftPfeil =
        "<td bgcolor=\"" + std::string(hg1) +
        "\"><a href=\"#top\" title=\"Zum Seitenanfang\"><img src=\"" + w.pfeilHoch +
        "\" width=\"14\" height=\"10\" border=\"0\"></a></td>\r\n" + tabsZ;
    const std::string ueberschriftOhnePfeil =
        "<td bgcolor=\"" + std::string(hg1) + "\"></td>\r\n" + tabsZ;
    const std::string ueberschriftAnfang = "<td bgcolor=\"" + std::string(hg1) +
                                           "\"><font face=" + schriftart + titelFarbe +
                                           std::string(schriftGroesse) + "><b>";
    const std::string nummernAnfang = "<td valign=\"top\"><font face=" + schriftart + " color=\"" +
                                      std::string(Hex(e.Versnummernfarbe)) + "\"" +
                                      std::string(kleinGroesse) + ">";
    // Left open after `name="vers`. The loop adds the number and the closing quote and bracket, so
    // verse 12 becomes name="vers12", the name mark() looks for.
    const std::string nummernBild =
        " <img src=\"" + w.bildaus + "\" width=\"4\" height=\"4\" border=\"0\" name=\"vers";
    const std::string nummernEnde = "</font></td>\r\n" + tabsZ;

    // The Bible text of a UTF-8 file in its language and direction: its rows in a table of
    // their own, whose columns run right to left for such a script (the verse numbers then
    // stand on the right); navigation and the German labels around stay as they are.
    if (w.textsprache.Gesetzt()) {
        Zeile(seite, r, {"<tr>"});
        Zeile(seite, z, {"<td></td><td", w.textsprache.Attribute(), ">"});
        Zeile(seite, z,
              {"<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\" width=\"100%\"",
               w.textsprache.rtl ? " dir=\"rtl\"" : "", ">"});
        // The column of the verse numbers as narrow as they are; the text takes the rest.
        Zeile(seite, z, {"<col width=\"1\"><col>"});
    }
    // Row 0, the spacer, holds two empty cells. reiheBeenden(0) closes it with the anchors of a
    // first verse that stands under a heading.
    seite.append(reihenanfang).append(leereZellen);
    reiheBeenden(0);
    bool vorherUeberschrift = false;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const Zeilenansicht& zeile = zeilen[i];
        seite.append(reihenanfang);
        switch (zeile.typ) {
        case Zeilentyp::Ueberschrift:
            // Of several headings in a row, only the first gets the arrow up; each one after it
            // gets an empty cell of the same colour.
            seite.append(vorherUeberschrift ? ueberschriftOhnePfeil : ueberschriftPfeil);
            seite.append(ueberschriftAnfang).append(zeile.ueberschrift).append("</b></font>");
            break;
        case Zeilentyp::Leer:
            seite.append(leereZellen);
            break;
        // A plain text line gets an empty number cell, so its text stands in the same column as
        // the verses.
        case Zeilentyp::Text:
            seite.append("<td></td>\r\n").append(tabsZ);
            seite.append(textAnfang).append(zeile.text).append(textEnde);
            break;
        case Zeilentyp::Verstext: {
            seite.append(nummernAnfang);
            bool erste = true;
            VersnummernDurchgehen(zeile.versfeld, [&](std::string_view n) {
                // Several verse numbers in one field stand one below the other, each with its own
                // dot image.
                if (!erste) seite.append("<BR>");
                erste = false;
                seite.append(n).append(nummernBild).append(n).append("\">");
            });
            seite.append(nummernEnde);
            seite.append(textAnfang).append(zeile.text).append(textEnde);
            break;
        }
        }
        // Line i is shown in row i + 1, the same numbering ankerVon uses.
        reiheBeenden(i + 1);
        // Set after the row, so the next heading knows whether this line was a heading too.
        vorherUeberschrift = zeile.typ == Zeilentyp::Ueberschrift;
    }

    if (w.textsprache.Gesetzt()) {
        Zeile(seite, z, {"</table>"});
        Zeile(seite, z, {"</td>"});
        Zeile(seite, r, {"</tr>"});
    }

    // 8. Bottom rows.
    Zeile(seite, r, {"<tr>"});
    Zeile(seite, z,
          {"<td bgcolor=\"", hg2, "\"><a href=\"#top\" title=\"Zum Seitenanfang\"><img src=\"",
           w.pfeilHoch, "\" width=\"14\" height=\"10\" border=\"0\"></a></td>"});
    // Without a next chapter, the cell stays, holding only a non-breaking space in the page font.
    if (w.hatNachher) {
        Zeile(seite, z,
              {"<td align=\"right\" bgcolor=\"", hg2, "\"><font face=", schriftart, titelFarbe,
               schriftGroesse, ">Kapitel vor&nbsp;</font><a href=\"", ziel(w.nachherDatei),
               "\" target=\"_self\" title=\"", w.nachherTitel, "\"><img src=\"", w.pfeilVor,
               "\" width=\"10\" height=\"10\" border=\"0\"></a></td>"});
    } else {
        Zeile(seite, z, {"<td bgcolor=\"", hg2, "\">"});
        Zeile(seite, z, {"<div align=\"right\">"});
        Zeile(seite, z, {"<font face=", schriftart, schriftGroesse, ">&nbsp;</font></div></td>"});
    }
    Zeile(seite, r, {"</tr>"});
    // The info link goes through ziel as well, so in the preview it points to "#top".
    Fusszeilen(seite, r, z, stil, w.fusszeile, ziel("uebersicht.html#info"),
               Datenschutzverweis(e, w.zeichensatz));
    // The preview closes table and body on one line at three tabs. A site page puts each at the
    // start of its own line.
    if (form.tabellenendeMitBody) {
        Zeile(seite, 3, {"</table>\t</body>"});
    } else {
        Zeile(seite, 0, {"</table>"});
        Zeile(seite, 0, {"</body>"});
    }
    Leerzeile(seite);

    // 9. Browser switch: mark() runs only in browsers that can swap images by name.
    Zeile(seite, 0, {"<script language=\"JavaScript\">"});
    Zeile(seite, 0, {"<!--"});
    Zeile(seite, 1, {"var br=0;"});
    Zeile(seite, 1,
          {"if(navigator.appName=='Netscape' && navigator.appVersion.charAt(0)>='4') {br=1};"});
    Zeile(seite, 1,
          {"if(navigator.appName=='Microsoft Internet Explorer' && "
           "navigator.appVersion.charAt(0)>='4') {br=1};"});
    Zeile(seite, 1, {"var test=navigator.userAgent;"});
    Zeile(seite, 1, {"if(test.indexOf(\"Opera\")>-1) {br=0};"});
    Zeile(seite, 1, {"if(test.indexOf(\"AOL\")>-1) {br=0};"});
    Zeile(seite, 1, {"if(test.indexOf(\"Star-Office\")>-1) {br=0};"});
    // mark() starts only when the tests above have left br at 1.
    Zeile(seite, 1, {"if(br==1) {mark()};"});
    Zeile(seite, 0, {"//-->"});
    Zeile(seite, 0, {"</script>"});
    Leerzeile(seite);
    // No line end follows "</html>": the page ends there.
    seite += "</html>";
    return seite;
}

// Seitenausgang is Geschrieben with an empty reason, or NichtGeschrieben with a reason that names
// the full path.
Seitenergebnis SeiteSchreiben(const fs::path& speicherPfadDatei, std::string_view seite) {
    if (!dateien::Schreiben(speicherPfadDatei, seite)) {
        return {Seitenausgang::NichtGeschrieben,
                std::string(NichtGeschriebenGrund) + speicherPfadDatei.string()};
    }
    return {Seitenausgang::Geschrieben, {}};
}

} // namespace

void ScrollbarBlock(std::string& seite, const Einstellung& e) {
    const std::string eigenschaften = ScrollbarEigenschaften(e);
    // When no scrollbar colour is set, nothing is written, not even the empty lines around the
    // block.
    if (eigenschaften.empty()) return;
    Leerzeile(seite);
    Zeile(seite, 0, {"<style type=\"text/css\"><!--"});
    Zeile(seite, 0, {"body{", eigenschaften, "}"});
    Zeile(seite, 0, {"--></style>"});
    Leerzeile(seite);
}

std::string ScrollbarEigenschaften(const Einstellung& e) {
    const std::array<std::pair<std::string_view, std::int16_t>, 8> felder = {{
        {"scrollbar-base-color", e.SbGrundfarbe},
        {"scrollbar-arrow-color", e.SbPfeilfarbe},
        {"scrollbar-face-color", e.SbFace},
        {"scrollbar-track-color", e.SbHintergrund},
        {"scrollbar-shadow-color", e.Sb3DLinie3},
        {"scrollbar-darkshadow-color", e.Sb3DLinie4},
        {"scrollbar-highlight-color", e.Sb3DLinie2},
        {"scrollbar-3dlight-color", e.Sb3DLinie1},
    }};
    std::string eigenschaften;
    for (const auto& [name, index] : felder) {
        // Only indices from 1 to farben::Anzahl count: 0, negative and larger values leave their
        // property out. SbPfeilfarbe 3 alone gives `scrollbar-arrow-color:"` plus colour 3's code
        // plus `";`.
        if (index <= 0 || index > farben::Anzahl) continue;
        eigenschaften.append(name).append(":\"").append(farben::Farbcode(index)).append("\";");
    }
    return eigenschaften;
}

// Checks the position, then prepares the raw text in the translation's character set. It then
// hands off to the overload for a prepared chapter, which checks the position again.
Ergebnis<std::string> KapitelseiteBauen(int buchNr, int kapNr, std::string_view textKap,
                                        const Bibeltextdaten& bibel, const Einstellung& e,
                                        const Websitezusaetze& zusaetze) {
    if (buchNr < 1 || buchNr > kanon::AnzahlBuecher || kapNr < 1 ||
        kapNr > kanon::KapitelAnzahl(buchNr)) {
        return Fehler{std::string(BuchOderKapitelUngueltig)};
    }
    // A markup error in the text becomes the Fehler returned here, with KapitelAufbereiten's
    // reason.
    auto kapitel = KapitelAufbereiten(textKap, bibel.Textzeichensatz());
    if (!kapitel) return Fehler{kapitel.Grund()};
    return KapitelseiteBauen(buchNr, kapNr, kapitel.Wert(), bibel, e, zusaetze);
}

// `puffer` is taken by value and moved into SeiteBauen. A caller can hand over the buffer of a
// page already written and get it back filled.
Ergebnis<std::string> KapitelseiteBauen(int buchNr, int kapNr, const AufbereitetesKapitel& kapitel,
                                        const Bibeltextdaten& bibel, const Einstellung& e,
                                        const Websitezusaetze& zusaetze, std::string puffer) {
    if (buchNr < 1 || buchNr > kanon::AnzahlBuecher || kapNr < 1 ||
        kapNr > kanon::KapitelAnzahl(buchNr)) {
        return Fehler{std::string(BuchOderKapitelUngueltig)};
    }
    auto w = Kapitelwerte(buchNr, kapNr, bibel, e, zusaetze);
    // The text language is taken from the translation and this chapter's text; kapitel.text is
    // dereferenced, so it must be set.
    w.textsprache = TextspracheVon(bibel, *kapitel.text);
    return SeiteBauen(w, kapitel.zeilen, kapitel.text->size(), e, std::move(puffer));
}

std::string FehlendesKapitelBauen(int buchNr, int kapNr, const Bibeltextdaten& bibel,
                                  const Einstellung& e, const Websitezusaetze& zusaetze,
                                  std::string puffer) {
    // The hint is held in UTF-8. For a cp1252 page it is converted first, so KapitelAufbereiten
    // gets bytes in the character set it is told.
    const Zeichensatz z = bibel.Textzeichensatz();
    const std::string hinweis = z == Zeichensatz::Utf8
                                    ? std::string(HinweisFehlendesKapitel)
                                    : Utf8ZuCp1252(HinweisFehlendesKapitel).text;
    // One plain text line: prepared like every chapter text, so it gets the page's font.
    auto kapitel = KapitelAufbereiten(hinweis, z);
    auto w = Kapitelwerte(buchNr, kapNr, bibel, e, zusaetze);
    // Zero links: a missing chapter has no verses to jump to, and its one text line has no number
    // cell.
    w.versLinks = 0;
    return SeiteBauen(w, kapitel.Wert().zeilen, kapitel.Wert().text->size(), e, std::move(puffer));
}

// A build failure becomes Markupfehler with its reason, and nothing is written. Otherwise
// SeiteSchreiben decides between Geschrieben and NichtGeschrieben.
Seitenergebnis hKapitelErstellen(int buchNr, int kapNr, const fs::path& speicherPfadDatei,
                                 std::string_view textKap, const Bibeltextdaten& bibel,
                                 const Einstellung& e, const Websitezusaetze& zusaetze) {
    auto seite = KapitelseiteBauen(buchNr, kapNr, textKap, bibel, e, zusaetze);
    if (!seite) return {Seitenausgang::Markupfehler, seite.Grund()};
    return SeiteSchreiben(speicherPfadDatei, seite.Wert());
}

// The same for a chapter prepared beforehand, as the creation run prepares it once for the page
// and the search.
Seitenergebnis hKapitelErstellen(int buchNr, int kapNr, const fs::path& speicherPfadDatei,
                                 const AufbereitetesKapitel& kapitel, const Bibeltextdaten& bibel,
                                 const Einstellung& e, const Websitezusaetze& zusaetze) {
    auto seite = KapitelseiteBauen(buchNr, kapNr, kapitel, bibel, e, zusaetze);
    if (!seite) return {Seitenausgang::Markupfehler, seite.Grund()};
    return SeiteSchreiben(speicherPfadDatei, seite.Wert());
}

const std::string& Beispieltext() {
    // Mark 1,1-13 in the layout of the sample: heading, verses 1-3 each followed by an
    // empty line, verse 4, verse 5 and an empty line, verses 6-8, an empty line, heading,
    // verses 9-11, an empty line, heading, verses 12-13, two empty lines.
    static const std::string text = [] {
        const std::array<std::string_view, 24> zeilen = {
            "\x06Johannes der T\xE4ufer bereitet den Weg\x05 ",
            "*1 Hier beginnt die gute Nachricht von Jesus Christus, dem Sohn Gottes.# ",
            "",
            "*2 Beim Propheten Jesaja steht geschrieben: Sieh, ich sende meinen Boten vor dir "
            "her; er soll dir den Weg bahnen.# ",
            "",
            "*3 Eine Stimme ruft in der W\xFCste: Macht dem Herrn den Weg frei, ebnet ihm die "
            "Pfade!# ",
            "",
            "*4 So trat Johannes in der W\xFCste auf. Er taufte und rief die Menschen auf, "
            "umzukehren und sich taufen zu lassen, damit Gott ihnen die Schuld vergibt.# ",
            "*5 Aus ganz Jud\xE4"
            "a und aus Jerusalem zogen die Leute zu ihm hinaus. Sie "
            "bekannten ihre Schuld und lie\xDF"
            "en sich von ihm im Jordan taufen.# ",
            "",
            "*6 Johannes trug ein Gewand aus Kamelhaar und einen Ledergurt um die H\xFC"
            "ften; "
            "er a\xDF Heuschrecken und wilden Honig.# ",
            "*7 Er rief aus: Nach mir kommt einer, der st\xE4rker ist als ich. Ich bin es nicht "
            "wert, mich zu b\xFC"
            "cken und ihm die Riemen seiner Sandalen zu l\xF6sen.# ",
            "*8 Ich habe euch mit Wasser getauft, er aber wird euch mit dem Heiligen Geist "
            "taufen.# ",
            "",
            "\x06"
            "Die Taufe Jesu\x05 ",
            "*9 In jenen Tagen kam Jesus aus Nazaret in Galil\xE4"
            "a und lie\xDF sich von "
            "Johannes im Jordan taufen.# ",
            "*10 Als er aus dem Wasser stieg, sah er den Himmel sich \xF6"
            "ffnen und den Geist "
            "wie eine Taube auf sich herabkommen.# ",
            "*11 Und eine Stimme sprach aus dem Himmel: Du bist mein geliebter Sohn, an dir habe "
            "ich Freude.# ",
            "",
            "\x06"
            "Jesus in der W\xFCste\x05 ",
            "*12 Gleich darauf trieb ihn der Geist in die W\xFCste hinaus.# ",
            "*13 Dort blieb er vierzig Tage und wurde vom Satan auf die Probe gestellt. Er lebte "
            "bei den wilden Tieren, und Engel sorgten f\xFCr ihn.# ",
            "",
            "",
        };
        std::string ergebnis;
        // Lines are joined by CR LF with none after the last, so the two trailing empty entries
        // give two empty lines at the end.
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            if (i > 0) ergebnis += "\r\n";
            ergebnis += zeilen[i];
        }
        return ergebnis;
    }();
    return text;
}

std::string BeispielseiteBauen(const Einstellung& e, const Websitezusaetze& zusaetze) {
    // The sample is fixed and free of markup errors; an empty chapter would still give a
    // complete page.
    static const std::string text = [] {
        auto aufbereitet = TextAufbereiten(Beispieltext());
        return aufbereitet ? aufbereitet.Wert() : std::string();
    }();
    auto zeilen = ZeilenansichtenAufteilen(text);
    // Given no lines, SeiteBauen still writes head, navigation, bottom rows and scripts, so the
    // preview always gets a whole page.
    return SeiteBauen(Vorschauwerte(e, zusaetze),
                      zeilen ? zeilen.Wert() : std::vector<Zeilenansicht>{}, text.size(), e);
}

} // namespace verskontor
