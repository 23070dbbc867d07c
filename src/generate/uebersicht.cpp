#include "uebersicht.h"

#include <array>
#include <cctype>
#include <vector>

#include "dateien.h"
#include "farbtabelle.h"
#include "kapitelseite.h"
#include "mobilkopf.h"
#include "suchseite.h"
#include "text.h"
#include "textaufbereitung.h"
#include "utf8.h"

namespace verskontor {

namespace {

// The pieces of the template that the page relies on.
constexpr std::string_view MarkeDatenschutz = "datenschutzlink";
constexpr std::string_view MarkeFramesetAnfang = "<!--FramesetNachladen";
constexpr std::string_view KommentarEnde = "-->";
constexpr std::string_view StartseitenBlock =
    "<!--MitLinkZurStartseite<a href=\"../../index.html\" target=\"_parent\" "
    "title=\"Zur Startseite\"><img src=\"xgohome.gif\" width=\"16\" height=\"14\" "
    "border=\"0\"></a>-->";
constexpr std::string_view VorlageHintergrund = "#E0FFFF";
constexpr std::string_view VorlageSchrift = "Arial,Helvetica,Geneva,Swiss,SunSans-Regular";
constexpr std::string_view VorlageSchriftfarbe = "#006400";
constexpr std::string_view GroesseMinus1 = " size=\"-1\"";
constexpr std::string_view GroesseMinus2 = " size=\"-2\"";
constexpr std::string_view VorlageHyperlink = "#0000FF";
constexpr std::string_view VorlageTitel1 = "#F5F5DC";
constexpr std::string_view VorlageTitel2 = "#FFF5EE";
constexpr std::string_view VorlageTitelschrift = "#FF0000";
constexpr std::string_view KopfEnde = "</head>";

std::string_view Farbe(int index) {
    return index >= 1 && index <= farben::Anzahl ? farben::Farbcode(index) : std::string_view{};
}

std::string_view Fenster(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < std::size(Zielfenster)
               ? Zielfenster[static_cast<std::size_t>(index)]
               : Zielfenster[2];
}

std::string_view Schriftliste(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < std::size(Schriftarten)
               ? Schriftarten[static_cast<std::size_t>(index)]
               : Schriftarten[0];
}

std::string Datenschutzlink(const Einstellung& e) {
    if (e.DatenschutzLink != 1) return {};
    std::string link = " - Hinweise zum <a href=\"";
    link += e.DatenschutzDatei;
    link += "\" target=\"";
    link += Fenster(e.DatenschutzFenster);
    link += "\" title=\"Zu den Informationen\">Datenschutz</a>";
    return link;
}

// The active start-page link: the block's own link with the user's file and target put
// straight into it, so a file name holding "_parent" or "-->" stays as typed.
std::string Startseitenlink(const Einstellung& e) {
    std::string link = "<a href=\"";
    link += Getrimmt(e.StartseiteDatei);
    link += "\" target=\"";
    link += Fenster(e.StartseiteFenster);
    link += "\" title=\"Zur Startseite\"><img src=\"xgohome.gif\" width=\"16\" height=\"14\" "
            "border=\"0\"></a>";
    return link;
}

struct Ersetzung {
    std::string_view marke;
    std::string_view neu;
};

// Every marker replaced where it stands in the text, scanning left to right once: text
// that a replacement puts in is never searched again. Where two markers could start at
// the same place, the earlier in the list wins.
std::string InEinemDurchgangErsetzen(std::string_view text,
                                     const std::vector<Ersetzung>& ersetzungen) {
    std::array<bool, 256> moeglicherAnfang{};
    for (const auto& er : ersetzungen)
        if (!er.marke.empty()) moeglicherAnfang[static_cast<unsigned char>(er.marke[0])] = true;

    std::string ergebnis;
    ergebnis.reserve(text.size() + text.size() / 8);
    std::size_t kopiertBis = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!moeglicherAnfang[static_cast<unsigned char>(text[i])]) {
            ++i;
            continue;
        }
        const Ersetzung* treffer = nullptr;
        for (const auto& er : ersetzungen) {
            if (!er.marke.empty() && text.compare(i, er.marke.size(), er.marke) == 0) {
                treffer = &er;
                break;
            }
        }
        if (treffer == nullptr) {
            ++i;
            continue;
        }
        ergebnis.append(text.substr(kopiertBis, i - kopiertBis));
        ergebnis.append(treffer->neu);
        i += treffer->marke.size();
        kopiertBis = i;
    }
    ergebnis.append(text.substr(kopiertBis));
    return ergebnis;
}

std::string Scrollbarstil(const Einstellung& e) {
    const std::string liste = ScrollbarEigenschaften(e);
    if (liste.empty()) return {};
    return "\r\n<style type=\"text/css\"><!--\r\nbody{" + liste + "}\r\n--></style>\r\n\r\n\t";
}

std::size_t KopfEndeSuchen(std::string_view text) {
    auto klein = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    for (std::size_t p = text.find('<'); p != std::string_view::npos; p = text.find('<', p + 1)) {
        if (text.size() - p < KopfEnde.size()) break;
        bool gleich = true;
        for (std::size_t k = 1; k < KopfEnde.size() && gleich; ++k)
            gleich = klein(text[p + k]) == KopfEnde[k];
        if (gleich) return p;
    }
    return std::string_view::npos;
}

} // namespace

fs::path UebersichtsvorlageName(std::int32_t umfang) {
    return fs::path(umfang == 1 ? "übersichtatnt01.dat" : "übersichtnt01.dat");
}

std::string UebersichtBauen(std::string vorlage, const Bibeltextdaten& bibel, const Einstellung& e,
                            const Websitezusaetze& zusaetze) {
    // The template's bytes are worked on where they are: some 290 KB copied less.
    std::string text = std::move(vorlage);

    // Privacy link: only the first marker; a second one stays as written.
    ErstesErsetzen(text, MarkeDatenschutz, Datenschutzlink(e));

    // Frameset reload: the commented-out block becomes active.
    if (e.FramesetNachladen == 1) {
        auto anfang = text.find(MarkeFramesetAnfang);
        if (anfang != std::string::npos) {
            text.erase(anfang, MarkeFramesetAnfang.size());
            auto ende = text.find(KommentarEnde, anfang);
            if (ende != std::string::npos) text.erase(ende, KommentarEnde.size());
        }
    }

    if (e.StartseiteLink == 1) text = AlleErsetzen(text, StartseitenBlock, Startseitenlink(e));

    // The template is cp1252: a UTF-8 file's texts go in as numeric character references,
    // which read the same in a page of any character set. A cp1252 file's go in as they are.
    // Neither may become markup: "<" and ">" as their entities (the templates place them
    // in element content, where a double quote is text).
    std::array<std::string, 4> info = {bibel.Info1, bibel.Info2, bibel.Info3, bibel.Info4};
    for (auto& infotext : info) {
        infotext = MarkupzeichenErsetzen(infotext, false);
        if (bibel.TexteInUtf8()) infotext = NumerischeZeichenreferenzen(infotext);
    }

    const bool weiss = e.Pfeilfarbe != 1;
    std::vector<Ersetzung> ersetzungen = {
        {"[#Info1#]", info[0]},
        {"[#Info2#]", info[1]},
        {"[#Info3#]", info[2]},
        {"[#Info4#]", info[3]},
        {VorlageHintergrund, Farbe(e.Hintergrundfarbe)},
        {VorlageSchrift, Schriftliste(e.Schriftfamilie)},
        {VorlageSchriftfarbe, Farbe(e.Schriftfarbe)},
    };
    if (e.SchriftGross == 1) {
        ersetzungen.push_back({GroesseMinus1, ""});
        ersetzungen.push_back({GroesseMinus2, GroesseMinus1});
    }
    ersetzungen.insert(ersetzungen.end(),
                       {
                           {VorlageHyperlink, Farbe(e.Hyperlinkfarbe)},
                           {VorlageTitel1, Farbe(e.TitelHintergrund1)},
                           {VorlageTitel2, Farbe(e.TitelHintergrund2)},
                           {VorlageTitelschrift, Farbe(e.TitelSchriftfarbe)},
                           {"xgohome.gif", "xgohome01.gif"},
                           {"xgdown.gif", weiss ? "xgdown009.gif" : "xgdown001.gif"},
                           {"xgoup.gif", weiss ? "xgoup009.gif" : "xgoup001.gif"},
                           {"xgprev.gif", weiss ? "xgprev009.gif" : "xgprev001.gif"},
                           {"xgnext.gif", weiss ? "xgnext009.gif" : "xgnext001.gif"},
                       });
    text = InEinemDurchgangErsetzen(text, ersetzungen);

    auto stil = Scrollbarstil(e);
    // The site option's lines follow the scrollbar style, right before "</head>".
    if (zusaetze.mobil) stil += MobilKopf(e, Mobilseite::Uebersicht);
    if (!stil.empty()) {
        auto p = KopfEndeSuchen(text);
        if (p != std::string::npos) text.insert(p, stil);
    }
    if (zusaetze.suche) SuchfeldEinfuegen(text, e);
    return text;
}

Uebersichtsseite UebersichtAusVorlage(const fs::path& vorlagendatei, const Bibeltextdaten& bibel,
                                      const Einstellung& e, const Websitezusaetze& zusaetze) {
    auto vorlage = dateien::Lesen(vorlagendatei);
    Uebersichtsseite seite;
    seite.ausVorlage = vorlage.has_value();
    seite.text = UebersichtBauen(std::move(vorlage).value_or(std::string{}), bibel, e, zusaetze);
    return seite;
}

bool UebersichtSchreiben(const fs::path& bibelordner, const Uebersichtsseite& seite) {
    const bool geschrieben = dateien::Schreiben(bibelordner / UebersichtDateiname, seite.text);
    return geschrieben && seite.ausVorlage;
}

std::string FramesetScriptText(const Einstellung& e) {
    if (e.FramesetNachladen != 1) return {};
    auto datei = Getrimmt(e.FramesetDatei);
    if (datei.empty()) return {};
    std::string script = "//<--!\r\nif (top.location == self.location) top.location.href = \"";
    script += datei;
    script += "\";\r\n//-->\r\n";
    return script;
}

Scriptausgang hScriptFramesetNachladen(const fs::path& pfad, const Einstellung& e) {
    dateien::Loeschen(pfad / FramesetScriptDateiname);
    dateien::Loeschen(pfad / FramesetScriptAlterName);
    auto script = FramesetScriptText(e);
    if (script.empty()) return Scriptausgang::KeinScript;
    return dateien::Schreiben(pfad / FramesetScriptDateiname, script)
               ? Scriptausgang::Geschrieben
               : Scriptausgang::NichtGeschrieben;
}

} // namespace verskontor
