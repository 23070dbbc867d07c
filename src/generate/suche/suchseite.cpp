/*
 * Builds the search page and the small search form for the overview page, and places the index
 * files, the script and the page in the folder "suche/" of a Bible. The order of calls matters:
 * SuchteileGeben first hands every part, either from a fresh Suchindex or from kept parts, to the
 * Dateischreiber. SuchseiteUndSkriptSchreiben then waits for those writes and deletes the older
 * parts that the part list does not name. It then writes the script and the page and waits again,
 * so its result lists every file that was not written. SuchordnerPruefen and SuchdateienEntfernen
 * act on the same folder without following a symbolic link.
 */
#include "suchseite.h"

#include "cp1252.h"
#include "dateien.h"
#include "kanon.h"
#include "kapitelseite.h"
#include "mobilkopf.h"
#include "seitenbausteine.h"
#include "textaufbereitung.h"
#include "uebersicht.h"
#include "utf8.h"

#include <set>

namespace verskontor {

namespace {

// The page's own texts, cp1252; they pass through Eigentext like every text of a page.
constexpr std::string_view TitelGanzeBibel = "Suche in der Bibel";
constexpr std::string_view TitelNeuesTestament = "Suche im Neuen Testament";
constexpr std::string_view Hinweis =
    "Gefunden werden die Verse und \xDC"
    "berschriften, in denen alle W\xF6rter stehen; das letzte Wort auch als "
    "Wortanfang (\x84Glaub\x93 findet \x84Glaube\x93 und \x84Glauben\x93), jedes Wort auch in "
    "seinen anderen Formen, wo die Sprache der \xDC"
    "bersetzung bekannt ist. Gro\xDF- und "
    "Kleinschreibung und Akzente z\xE4hlen nicht. \x84W\xF6rter in Anf\xFChrungszeichen\x93 "
    "m\xFCssen genau so und in dieser Reihenfolge stehen. Die Treffer stehen nach Relevanz "
    "geordnet, seltene und nah beieinander stehende W\xF6rter zuerst. Eine Bibelstelle "
    "(\x84Joh 3,16\x93, \x84Ps 23\x93) f\xFChrt mit der Eingabetaste zum Vers; die Eingabetaste "
    "\xF6" "ffnet immer den ersten Treffer.";
constexpr std::string_view OhneSkript = "Die Suche braucht JavaScript.";
constexpr std::string_view Feldname = "Suchen nach:";
constexpr std::string_view Bereichsname = "Suchen in:";
constexpr std::string_view Ergebnisname = "Suchergebnisse";

// The fields of the search form: the words, the part of the Bible, and the button.
std::string Suchformular(const Bibeltextdaten& bibel, const std::string& schriftart,
                         std::string_view schriftGroesse, Zeichensatz z) {
    // The form's fields come first when tabbing (tabindex 1), the field has the focus.
    std::string formular = "<form id=\"suchformular\" role=\"search\" action=\"" +
                           std::string(SuchseiteDateiname) +
                           "\" method=\"get\" accept-charset=\"utf-8\"><font face=" + schriftart +
                           std::string(schriftGroesse) + ">\r\n";
    formular += "<label for=\"suchwoerter\">" + Eigentext(Feldname, z) +
                "</label> <input type=\"text\" id=\"suchwoerter\" name=\"q\" size=\"30\" "
                "tabindex=\"1\" autofocus autocomplete=\"off\" aria-describedby=\"suchhinweis\"> ";
    formular += "<label for=\"bereich\">" + Eigentext(Bereichsname, z) +
                "</label> <select id=\"bereich\" name=\"b\" tabindex=\"1\">";
    // Umfang 1 is taken as the whole Bible, with three overall choices and every book; any other
    // value offers the New Testament alone and its books. In both cases the first option has the
    // empty value.
    const bool ganzeBibel = bibel.Umfang == 1;
    formular += ganzeBibel ? "<option value=\"\">Ganze Bibel</option>"
                           : "<option value=\"\">Neues Testament</option>";
    if (ganzeBibel) {
        formular += "<option value=\"at\">Altes Testament</option>"
                    "<option value=\"nt\">Neues Testament</option>";
    }
    formular += "\r\n";
    // Each option's value is the book's number in kanon, so the form sends b=5 for book 5; the
    // listed range is the same as the range of the overall choice above.
    for (int buch = ganzeBibel ? 1 : kanon::ErstesNtBuch; buch <= kanon::AnzahlBuecher; ++buch) {
        formular += "<option value=\"" + std::to_string(buch) + "\">" +
                    Eigentext(kanon::BuchName(buch), z) + "</option>";
        // Breaks the source line after every sixth book and after the last one. For example, books
        // 1 to 6 stand on one line and book 7 begins the next; a last line with fewer books still
        // ends with a break.
        if (buch % 6 == 0 || buch == kanon::AnzahlBuecher) formular += "\r\n";
    }
    // The checkbox adds o=bibel to the query only when it is ticked; an unticked box sends
    // nothing.
    formular += "</select> <input type=\"submit\" value=\"Suchen\" tabindex=\"1\">\r\n"
                "<label><input type=\"checkbox\" id=\"ordnung\" name=\"o\" value=\"bibel\" "
                "tabindex=\"1\"> nach Bibelstellen ordnen</label></font></form>";
    return formular;
}

} // namespace

std::string SuchseiteBauen(const Bibeltextdaten& bibel, const Einstellung& e,
                           const Websitezusaetze& zusaetze) {
    // The page follows the text's code page, and every fixed text below goes through Eigentext or
    // Kopftext so that it is converted to that code page.
    const Zeichensatz z = bibel.Textzeichensatz();
    const Seitenstil stil = SeitenstilVon(e);
    const auto& [schriftart, titelFarbe, schriftGroesse, kleinGroesse, leerZelle, hg1, hg2, link] =
        stil;
    // Pfeilfarbe 1 selects one arrow image, and any other value selects the other. The same image
    // is used in the navigation row and in the bottom row.
    const std::string pfeilHoch = e.Pfeilfarbe == 1 ? "xgoup001.gif" : "xgoup009.gif";
    const std::string startseite = Eingabetext(e.StartseiteDatei, z);
    const std::string_view ueberschrift = bibel.Umfang == 1 ? TitelGanzeBibel : TitelNeuesTestament;
    // The short name is uppercased by the rules of the text's code page, because uppercasing
    // cp1252 bytes as UTF-8, or the reverse, would corrupt letters outside ASCII.
    const std::string kuerzel =
        z == Zeichensatz::Utf8 ? Utf8Gross(bibel.Kuerzel) : Cp1252Gross(bibel.Kuerzel);

    std::string seite;
    Zeile(seite, 0, {"<html>"});
    Leerzeile(seite);
    Zeile(seite, 0, {"<head>"});
    Zeile(seite, 1, {"<meta name=\"robots\" content=\"noindex\">"});
    Zeile(seite, 1, {Charset(z)});
    Zeile(seite, 1,
          {"<title>", Eigentext("Bibel ", z), Kopftext(kuerzel, z), Eigentext(" Suche", z),
           "</title>"});
    Zeile(seite, 1, {"<meta name=\"author\" content=\"Tamo Ekland\">"});
    Zeile(seite, 1,
          {"<meta name=\"description\" content=\"", Eigentext("Suche in der ", z),
           Kopfattribut(bibel.Uebersetzungsname, z), "\">"});
    ScrollbarBlock(seite, e);
    // The mobile head is added only for a site that has the mobile additions.
    if (zusaetze.mobil) seite += MobilKopf(e, Mobilseite::Kapitel);
    // Room between the results; the hits in a verse stand out in bold.
    Zeile(seite, 0, {"<style type=\"text/css\"><!--"});
    Zeile(seite, 0, {"#ergebnisse p{margin:0 0 .7em 0}"});
    Zeile(seite, 0,
          {".unsichtbar{position:absolute;left:-10000px;width:1px;height:1px;overflow:hidden}"});
    Zeile(seite, 0, {"--></style>"});
    KoerperBeginnen(seite, e, stil, 0, true, e.FramesetNachladen == 1, 0);

    // Navigation row: to the overview, and the start page as on the chapter pages.
    ErsteNavigationszeile(seite, 1, 2, stil,
                          {.uebersicht = UebersichtDateiname,
                           .pfeilHoch = pfeilHoch,
                           .suchverweis = {},
                           .startseite = e.StartseiteLink == 1,
                           .startseiteZiel = startseite,
                           .startseiteFenster = Ziel(e.StartseiteFenster),
                           .bildStartseite = "xgohome01.gif"});
    Leerzeile(seite);

    // Heading, form, hint, results.
    Zeile(seite, 1, {"<tr>"});
    Zeile(seite, 2, {"<td bgcolor=\"", hg2, "\">", leerZelle, "</td>"});
    Zeile(seite, 2,
          {"<td bgcolor=\"", hg2, "\"><font face=", schriftart, titelFarbe, schriftGroesse, "><b>",
           Eigentext(ueberschrift, z), "</b></font></td>"});
    Zeile(seite, 1, {"</tr>"});
    // A row with an empty left cell, and the spacer row of the chapter pages.
    auto reihe = [&seite](std::initializer_list<std::string_view> rechts) {
        Zeile(seite, 1, {"<tr>"});
        Zeile(seite, 2, {"<td></td>"});
        Zeile(seite, 2, rechts);
        Zeile(seite, 1, {"</tr>"});
    };
    auto abstand = [&seite] {
        Zeile(seite, 1, {"<tr>"});
        Zeile(seite, 2, {"<td></td><td>&nbsp;</td>"});
        Zeile(seite, 1, {"</tr>"});
    };
    reihe({"<td>", Suchformular(bibel, schriftart, schriftGroesse, z), "</td>"});
    reihe({"<td><font face=", schriftart, kleinGroesse, " color=\"gray\" id=\"suchhinweis\">",
           Eigentext(Hinweis, z), "</font></td>"});
    abstand();
    // The verses of the results in their language and direction; the script sets them on
    // each verse, so that its German words stay left to right. The number of results is
    // told to screen readers in a status line of its own.
    const auto textsprache = TextspracheVon(bibel, bibel.Uebersetzungsname);
    std::string daten;
    // Each data attribute is written only when it applies: no language tag means no data-sprache,
    // and a left-to-right text gets no data-richtung.
    if (!textsprache.sprache.empty()) daten += " data-sprache=\"" + textsprache.sprache + "\"";
    if (textsprache.rtl) daten += " data-richtung=\"rtl\"";
    // The status line stands before the results and is moved off screen by the class .unsichtbar,
    // so a screen reader hears it and a sighted reader does not see it.
    reihe({"<td><font face=", schriftart, schriftGroesse,
           "><div id=\"suchstand\" class=\"unsichtbar\" role=\"status\" aria-live=\"polite\"></div>"
           "<div id=\"ergebnisse\"", daten, " role=\"region\" aria-label=\"",
           Eigentext(Ergebnisname, z), "\"><noscript>", Eigentext(OhneSkript, z),
           "</noscript></div></font></td>"});

    // Bottom rows and footer as on the chapter pages.
    Zeile(seite, 1, {"<tr>"});
    Zeile(seite, 2,
          {"<td bgcolor=\"", hg2, "\"><a href=\"#top\" title=\"Zum Seitenanfang\"><img src=\"",
           pfeilHoch, "\" width=\"14\" height=\"10\" border=\"0\"></a></td>"});
    Zeile(seite, 2,
          {"<td bgcolor=\"", hg2, "\"><font face=", schriftart, schriftGroesse,
           ">&nbsp;</font></td>"});
    Zeile(seite, 1, {"</tr>"});
    Fusszeilen(seite, 1, 2, stil, Kopftext(bibel.Uebersetzungsname, z), "uebersicht.html#info",
               Datenschutzverweis(e, z));
    Zeile(seite, 0, {"</table>"});
    Leerzeile(seite);
    // The script and the index directory are UTF-8 whatever the page's code page. The
    // directory comes with the page, so that a query only waits for its own parts; it calls
    // the script, which therefore comes first.
    Zeile(seite, 0,
          {"<script charset=\"utf-8\" src=\"", SuchordnerName, "/", SuchskriptDateiname,
           "\"></script>"});
    Zeile(seite, 0,
          {"<script charset=\"utf-8\" src=\"", SuchordnerName, "/", SuchverzeichnisDateiname,
           "\"></script>"});
    Zeile(seite, 0, {"</body>"});
    Leerzeile(seite);
    seite += "</html>";
    return seite;
}

// The form sends its words as q to the search page by GET in UTF-8, as the search page's own form
// does. SchriftGross 1 keeps the default font size, and any other value makes the font one size
// smaller.
std::string UebersichtSuchfeld(const Einstellung& e) {
    const std::string schriftart = Schriftart(e.Schriftfamilie);
    const std::string_view groesse = e.SchriftGross == 1 ? "" : " size=\"-1\"";
    std::string feld = "\r\n<form action=\"";
    feld += SuchseiteDateiname;
    feld +=
        "\" method=\"get\" accept-charset=\"utf-8\" role=\"search\" style=\"margin:0\">"
        "<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\" width=\"100%\"><tr>"
        "<td align=\"right\"><font face=" +
        schriftart + std::string(groesse) +
        "><input type=\"text\" name=\"q\" size=\"24\" title=\"W&ouml;rter, die im Vers "
        "stehen, oder eine Bibelstelle\" aria-label=\"Suchen nach W&ouml;rtern oder einer "
        "Bibelstelle\"> <input type=\"submit\" value=\"Suchen\"></font></td></tr></table></form>"
        "\r\n";
    return feld;
}

// Inserts the field just after the top anchor, or, when the page has no such anchor, just after
// the body tag. A page that has neither is left unchanged.
void SuchfeldEinfuegen(std::string& uebersicht, const Einstellung& e) {
    constexpr std::string_view Seitenanfang = "<a name=\"top\"></a>";
    auto stelle = uebersicht.find(Seitenanfang);
    if (stelle != std::string::npos) {
        stelle += Seitenanfang.size();
    } else {
        // The body tag, in any letter case, up to its ">".
        for (auto p = uebersicht.find('<'); p != std::string::npos;
             p = uebersicht.find('<', p + 1)) {
            // A tag whose name is shorter than four characters before the end of the text gives a
            // shorter substring, which the size test rejects. OR-ing with 0x20 lowers the ASCII
            // letters, so "<BODY" and "<Body" both match.
            const auto name = uebersicht.substr(p + 1, 4);
            if (name.size() == 4 && (name[0] | 0x20) == 'b' && (name[1] | 0x20) == 'o' &&
                (name[2] | 0x20) == 'd' && (name[3] | 0x20) == 'y') {
                // When the body tag has no closing ">", the position stays npos and nothing is
                // inserted.
                stelle = uebersicht.find('>', p);
                if (stelle != std::string::npos) ++stelle;
                break;
            }
        }
    }
    if (stelle == std::string::npos) return;
    uebersicht.insert(stelle, UebersichtSuchfeld(e));
}

// Returns a message only when "suche/" is a symbolic link. A folder that does not exist gives a
// status that is not a link, so the result is nullopt and the folder may be created later.
std::optional<std::string> SuchordnerPruefen(const fs::path& bibelordner) {
    const fs::path ordner = bibelordner / SuchordnerName;
    std::error_code fehler;
    if (!fs::is_symlink(fs::symlink_status(ordner, fehler))) return std::nullopt;
    return "Der Ordner " + ordner.string() +
           " ist ein symbolischer Link. Verskontor schreibt und löscht die Dateien der "
           "Suchseite nur in einem eigenen Ordner, nicht in dem, auf den der Link zeigt; es "
           "wurde nichts geschrieben. Entfernen Sie den Link (die Dateien, auf die er zeigt, "
           "bleiben), dann legt die nächste Erstellung den Ordner selbst an.";
}

void SuchdateienEntfernen(const fs::path& bibelordner) {
    dateien::Loeschen(bibelordner / SuchseiteDateiname);
    const fs::path ordner = bibelordner / SuchordnerName;
    std::error_code fehler;
    // symlink_status does not follow a link, so a link to a folder, or a folder that does not
    // exist, stops here and nothing behind it is deleted.
    if (!fs::is_directory(fs::symlink_status(ordner, fehler))) return;
    // Only .js files that IstSuchdateiname accepts are deleted; any other file of the site author
    // stays.
    for (const auto& name : dateien::DateienPassend(ordner, "", ".js"))
        if (IstSuchdateiname(name)) dateien::Loeschen(ordner / name);
    // Only an empty folder goes; one that holds anything else stays with it.
    fs::remove(ordner, fehler);
}

void SuchteileGeben(const fs::path& bibelordner, const Suchindex& index,
                    dateien::Dateischreiber& schreiber, Suchteile& gegeben) {
    const fs::path ordner = bibelordner / SuchordnerName;
    dateien::OrdnerAnlegen(ordner);
    index.DateienDurchgehen([&](std::string_view name, std::string_view inhalt, bool bleibt) {
        // The text parts, most of the index, stay where the index holds them; the others
        // are kept here, for keeping the index.
        if (!bleibt) inhalt = gegeben.eigene.emplace_back(inhalt);
        // The name is always copied into `eigene`, because the view passed in lives only as long
        // as the call.
        gegeben.teile.push_back({gegeben.eigene.emplace_back(name), inhalt});
        // The writer receives its own string copy of the file, so it does not depend on the
        // lifetime of the views.
        schreiber.Schreiben(ordner / name, std::string(inhalt));
    });
}

// Kept parts already lie in the kept index, so they are only written out and no list is built.
void SuchteileGeben(const fs::path& bibelordner, const std::vector<Suchteil>& teile,
                    dateien::Dateischreiber& schreiber) {
    const fs::path ordner = bibelordner / SuchordnerName;
    dateien::OrdnerAnlegen(ordner);
    for (const auto& teil : teile)
        schreiber.Schreiben(ordner / teil.name, std::string(teil.inhalt));
}

Suchdateienergebnis SuchseiteUndSkriptSchreiben(const fs::path& bibelordner,
                                                const fs::path& skriptQuelle,
                                                const std::vector<Suchteil>& teile,
                                                const Bibeltextdaten& bibel, const Einstellung& e,
                                                const Websitezusaetze& zusaetze,
                                                dateien::Dateischreiber& schreiber) {
    Suchdateienergebnis ergebnis;
    const fs::path ordner = bibelordner / SuchordnerName;
    // Waits for the part files queued earlier, so that they are on disk before the older parts are
    // deleted; the files that failed begin the result list.
    ergebnis.nichtGeschrieben = schreiber.Abwarten();

    // The parts of an earlier run that this one does not write again would otherwise stay
    // beside the new ones. Deleted afterwards, so that the others are written over in place.
    auto skript = dateien::Lesen(skriptQuelle);
    std::set<std::string, std::less<>> neu;
    for (const auto& teil : teile) neu.emplace(teil.name);
    if (skript) neu.emplace(SuchskriptDateiname);
    // For example, when an earlier run wrote w0.js to w5.js and this run writes w0.js to w3.js,
    // the files w4.js and w5.js are deleted here, while the others are overwritten in place.
    for (const auto& name : dateien::DateienPassend(ordner, "", ".js"))
        if (IstSuchdateiname(name) && !neu.contains(name)) dateien::Loeschen(ordner / name);

    if (skript)
        schreiber.Schreiben(ordner / SuchskriptDateiname, std::move(*skript));
    else
        ergebnis.nichtGeschrieben.push_back(ordner / SuchskriptDateiname);
    // The page is written last, after its script and its directory, which it loads by their
    // relative paths.
    schreiber.Schreiben(bibelordner / SuchseiteDateiname, SuchseiteBauen(bibel, e, zusaetze));
    // The second wait adds the failures of the script and the page to the failures of the parts.
    for (auto& datei : schreiber.Abwarten()) ergebnis.nichtGeschrieben.push_back(std::move(datei));
    return ergebnis;
}

} // namespace verskontor
