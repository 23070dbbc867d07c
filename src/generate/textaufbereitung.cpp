#include "textaufbereitung.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

#include "cp1252.h"
#include "text.h"
#include "utf8.h"

namespace verskontor {

namespace {

// Reasons why a chapter text cannot be prepared (German, UTF-8). The creation run skips
// such a chapter and names the reason to command-line users.
constexpr std::string_view AnschlussOhneVersmarke = "Anschlussmarke „/“ ohne Versmarke „*“ davor";
constexpr std::string_view AnschlussOhneFolgevers =
    "Anschlussmarke „/“ ohne folgende Versmarke „*“";
constexpr std::string_view AnschlussInVersnummer = "Anschlussmarke „/“ in der Versnummer";
constexpr std::string_view VersmarkeOhneLeerzeichen = "Versmarke „*“ ohne folgendes Leerzeichen";
constexpr std::string_view BereichsgrenzeZuGross = "Versbereich mit einer Grenze über 32767";
constexpr std::string_view ZuVieleBereichsnummern =
    "Versbereiche ergeben zusammen mehr als 65536 Versnummern";
constexpr std::string_view UeberschriftOhneEnde =
    "Überschrift ohne Endzeichen (Zeichen 5) nach dem Anfangszeichen (Zeichen 6)";
constexpr std::string_view VerszeileOhneLeerzeichen = "Verszeile ohne Leerzeichen";

// One complete 16-bit range; more numbers than this in one chapter only come from damaged
// or hostile data and would blow the page up to many megabytes.
constexpr long HoechsteBereichsnummern = 65536;
constexpr long HoechsteBereichsgrenze = 32767;

bool IstFolgebyte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A short piece of the text around a fault, line ends shown as blanks, for the reason. A
// UTF-8 piece is widened to whole characters.
std::string Stelle(std::string_view text, std::size_t pos, Zeichensatz zeichensatz) {
    constexpr std::size_t Davor = 12, Laenge = 32;
    std::size_t anfang = pos > Davor ? pos - Davor : 0;
    std::size_t ende = std::min(text.size(), anfang + Laenge);
    if (zeichensatz == Zeichensatz::Utf8) {
        while (anfang > 0 && IstFolgebyte(text[anfang])) --anfang;
        while (ende < text.size() && IstFolgebyte(text[ende])) ++ende;
    }
    std::string stueck(text.substr(anfang, ende - anfang));
    for (char& c : stueck) {
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    }
    const std::string utf8 =
        zeichensatz == Zeichensatz::Utf8 ? Utf8Bereinigt(stueck) : Cp1252ZuUtf8(stueck);
    return " (bei „" + utf8 + "“)";
}

Fehler Markupfehler(std::string_view grund, std::string_view text, std::size_t pos,
                    Zeichensatz zeichensatz) {
    return Fehler{std::string(grund) + Stelle(text, pos, zeichensatz)};
}

Fehler Zeilenfehler(std::string_view grund, std::size_t zeilennummer) {
    return Fehler{"Zeile " + std::to_string(zeilennummer) + ": " + std::string(grund)};
}

// A replacement text for every byte; bytes without one are copied as they are. Looking at
// eight bytes at a time for the few replaced ones gained nothing measurable here (42.6 ms of
// processor time per KJV run with it, 41.6 ms without; bench/messwerte_naehte.md).
struct Ersatztabelle {
    std::array<bool, 256> ersetzen{};
    std::array<std::string_view, 256> ersatz{};

    void Setzen(char zeichen, std::string_view text) {
        const auto code = static_cast<unsigned char>(zeichen);
        ersetzen[code] = true;
        ersatz[code] = text;
    }
};

// Appends text to ziel with every byte replaced by its table entry. Runs of bytes that stay
// are copied in one piece.
void ErsetzendAnhaengen(std::string& ziel, std::string_view text, const Ersatztabelle& tabelle) {
    const std::size_t n = text.size();
    std::size_t von = 0;
    std::size_t p = 0;
    while (true) {
        while (p < n && !tabelle.ersetzen[static_cast<unsigned char>(text[p])]) ++p;
        ziel.append(text.substr(von, p - von));
        if (p == n) return;
        ziel.append(tabelle.ersatz[static_cast<unsigned char>(text[p])]);
        von = ++p;
    }
}

// The entities of the Latin-1 characters 160-255, and whatever `zusatz` adds.
Ersatztabelle EntitaetenMit(std::initializer_list<std::pair<char, std::string_view>> zusatz) {
    Ersatztabelle tabelle;
    for (std::size_t i = 0; i < 96; ++i) {
        const Entitaet& eintrag = Entitaetentabelle()[i];
        tabelle.Setzen(eintrag.Zeichen[0], eintrag.Ersatz);
    }
    for (const auto& [zeichen, ersatz] : zusatz) tabelle.Setzen(zeichen, ersatz);
    return tabelle;
}

// Step 1. "&lt;" holds no ">", so both replacements can run in one pass.
std::string SpitzeKlammernErsetzen(std::string_view text) {
    static const Ersatztabelle klammern = [] {
        Ersatztabelle tabelle;
        tabelle.Setzen('<', "&lt;");
        tabelle.Setzen('>', "&gt;");
        return tabelle;
    }();
    std::string ergebnis;
    ergebnis.reserve(text.size() + text.size() / 16);
    ErsetzendAnhaengen(ergebnis, text, klammern);
    return ergebnis;
}

// Step 3. Each "/" drops everything from the blank after its verse marker up to the next
// verse marker and puts "<BR>" there. Done by copying the kept pieces once: after a merge
// the text before the next verse marker holds no "/", and the next "/" always lies behind
// that marker, so every search can run on the unchanged text.
Ergebnis<std::string> AnschluesseVerbinden(std::string_view text, Zeichensatz zeichensatz) {
    std::string ergebnis;
    ergebnis.reserve(text.size());
    std::size_t kopiertBis = 0;
    for (auto p = text.find('/'); p != std::string_view::npos; p = text.find('/', kopiertBis)) {
        auto s = text.rfind('*', p);
        if (s == std::string_view::npos)
            return Markupfehler(AnschlussOhneVersmarke, text, p, zeichensatz);
        auto b = text.find(' ', s);
        // A "/" inside the verse-number field would never be removed: the merge keeps
        // everything before the blank.
        if (b == std::string_view::npos || b > p) {
            return Markupfehler(AnschlussInVersnummer, text, p, zeichensatz);
        }
        auto e = text.find('*', p + 1);
        if (e == std::string_view::npos)
            return Markupfehler(AnschlussOhneFolgevers, text, p, zeichensatz);
        ergebnis.append(text.substr(kopiertBis, b - kopiertBis));
        ergebnis += "<BR>";
        kopiertBis = e;
    }
    ergebnis.append(text.substr(kopiertBis));
    return ergebnis;
}

// The decimal number formed by the digits at the start, blanks skipped, 0 without digits;
// nothing when it does not fit 16 bits.
std::optional<long> Zahlenwert(std::string_view text) {
    long wert = 0;
    for (char c : text) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        wert = wert * 10 + (c - '0');
        if (wert > HoechsteBereichsgrenze) return std::nullopt;
    }
    return wert;
}

// Step 5. A field "a-z" becomes "a<BR>a+1<BR>…<BR>z". The new field holds no "*", and a
// "*" inside an old field shares that field's blank, so the scan goes on behind the blank.
// A text without ranges is handed back as it is.
Ergebnis<std::string> BereicheAufloesen(std::string text, Zeichensatz zeichensatz) {
    std::string ergebnis;
    std::size_t kopiertBis = 0;
    bool geaendert = false;
    long nummern = 0;
    for (auto p = text.find('*'); p != std::string::npos;) {
        auto b = text.find(' ', p);
        if (b == std::string::npos)
            return Markupfehler(VersmarkeOhneLeerzeichen, text, p, zeichensatz);
        auto feld = std::string_view(text).substr(p + 1, b - p - 1);
        auto bindestrich = feld.find('-');
        if (bindestrich != std::string_view::npos) {
            auto a = Zahlenwert(feld.substr(0, bindestrich));
            auto z = Zahlenwert(feld.substr(bindestrich + 1));
            if (!a || !z) return Markupfehler(BereichsgrenzeZuGross, text, p, zeichensatz);
            nummern += std::max(0L, *z - *a + 1);
            if (nummern > HoechsteBereichsnummern) {
                return Markupfehler(ZuVieleBereichsnummern, text, p, zeichensatz);
            }
            if (!geaendert) ergebnis.reserve(text.size() + 64);
            geaendert = true;
            ergebnis.append(std::string_view(text).substr(kopiertBis, p + 1 - kopiertBis));
            for (long n = *a; n <= *z; ++n) {
                if (n > *a) ergebnis += "<BR>";
                ergebnis += std::to_string(n);
            }
            kopiertBis = b;
        }
        p = text.find('*', b);
    }
    if (!geaendert) return text;
    ergebnis.append(std::string_view(text).substr(kopiertBis));
    return ergebnis;
}

// Steps 6 and 7 touch disjoint characters and insert nothing the other step would change,
// so one pass does both. A UTF-8 text gets step 6 only.
std::string KursivUndEntitaeten(std::string_view text, Zeichensatz zeichensatz) {
    static const Ersatztabelle mitEntitaeten = EntitaetenMit({{'{', "<i>"}, {'}', "</i>"}});
    static const Ersatztabelle nurKursiv = [] {
        Ersatztabelle tabelle;
        tabelle.Setzen('{', "<i>");
        tabelle.Setzen('}', "</i>");
        return tabelle;
    }();
    std::string ergebnis;
    ergebnis.reserve(text.size() + text.size() / 8);
    ErsetzendAnhaengen(ergebnis, text,
                       zeichensatz == Zeichensatz::Utf8 ? nurKursiv : mitEntitaeten);
    return ergebnis;
}

Ergebnis<Zeilenansicht> ZeileEinordnen(std::string_view zeile, std::size_t zeilennummer) {
    Zeilenansicht ergebnis;
    if (auto anfang = zeile.find('\x06'); anfang != std::string_view::npos) {
        auto ende = zeile.find('\x05');
        if (ende == std::string_view::npos || ende < anfang) {
            return Zeilenfehler(UeberschriftOhneEnde, zeilennummer);
        }
        ergebnis.typ = Zeilentyp::Ueberschrift;
        ergebnis.ueberschrift = Getrimmt(zeile.substr(anfang + 1, ende - anfang - 1));
        return ergebnis;
    }
    if (zeile.empty()) {
        ergebnis.typ = Zeilentyp::Leer;
        return ergebnis;
    }
    if (zeile.find('*') == std::string_view::npos) {
        ergebnis.typ = Zeilentyp::Text;
        ergebnis.text = zeile.substr(0, zeile.find('#'));
        return ergebnis;
    }
    auto leer = zeile.find(' ');
    if (leer == std::string_view::npos) {
        return Zeilenfehler(VerszeileOhneLeerzeichen, zeilennummer);
    }
    ergebnis.typ = Zeilentyp::Verstext;
    ergebnis.versfeld = zeile.substr(1, leer - 1);
    auto vers = zeile.substr(leer + 1);
    ergebnis.text = vers.substr(0, vers.find('#'));
    return ergebnis;
}

} // namespace

const std::array<Entitaet, AnzahlEntitaeten>& Entitaetentabelle() {
    static const std::array<Entitaet, AnzahlEntitaeten> tabelle = {{
        {"\xA0", "&nbsp;"},   {"\xA1", "&iexcl;"},  {"\xA2", "&cent;"},   {"\xA3", "&pound;"},
        {"\xA4", "&curren;"}, {"\xA5", "&yen;"},    {"\xA6", "&brvbar;"}, {"\xA7", "&sect;"},
        {"\xA8", "&uml;"},    {"\xA9", "&copy;"},   {"\xAA", "&ordf;"},   {"\xAB", "&laquo;"},
        {"\xAC", "&not;"},    {"\xAD", "&shy;"},    {"\xAE", "&reg;"},    {"\xAF", "&macr;"},
        {"\xB0", "&deg;"},    {"\xB1", "&plusmn;"}, {"\xB2", "&sup2;"},   {"\xB3", "&sup3;"},
        {"\xB4", "&acute;"},  {"\xB5", "&micro;"},  {"\xB6", "&para;"},   {"\xB7", "&middot;"},
        {"\xB8", "&cedil;"},  {"\xB9", "&sup1;"},   {"\xBA", "&ordm;"},   {"\xBB", "&raquo;"},
        {"\xBC", "&frac14;"}, {"\xBD", "&frac12;"}, {"\xBE", "&frac34;"}, {"\xBF", "&iquest;"},
        {"\xC0", "&Agrave;"}, {"\xC1", "&Aacute;"}, {"\xC2", "&Acirc;"},  {"\xC3", "&Atilde;"},
        {"\xC4", "&Auml;"},   {"\xC5", "&Aring;"},  {"\xC6", "&AElig;"},  {"\xC7", "&Ccedil;"},
        {"\xC8", "&Egrave;"}, {"\xC9", "&Eacute;"}, {"\xCA", "&Ecirc;"},  {"\xCB", "&Euml;"},
        {"\xCC", "&Igrave;"}, {"\xCD", "&Iacute;"}, {"\xCE", "&Icirc;"},  {"\xCF", "&Iuml;"},
        {"\xD0", "&ETH;"},    {"\xD1", "&Ntilde;"}, {"\xD2", "&Ograve;"}, {"\xD3", "&Oacute;"},
        {"\xD4", "&Ocirc;"},  {"\xD5", "&Otilde;"}, {"\xD6", "&Ouml;"},   {"\xD7", "&times;"},
        {"\xD8", "&Oslash;"}, {"\xD9", "&Ugrave;"}, {"\xDA", "&Uacute;"}, {"\xDB", "&Ucirc;"},
        {"\xDC", "&Uuml;"},   {"\xDD", "&Yacute;"}, {"\xDE", "&THORN;"},  {"\xDF", "&szlig;"},
        {"\xE0", "&agrave;"}, {"\xE1", "&aacute;"}, {"\xE2", "&acirc;"},  {"\xE3", "&atilde;"},
        {"\xE4", "&auml;"},   {"\xE5", "&aring;"},  {"\xE6", "&aelig;"},  {"\xE7", "&ccedil;"},
        {"\xE8", "&egrave;"}, {"\xE9", "&eacute;"}, {"\xEA", "&ecirc;"},  {"\xEB", "&euml;"},
        {"\xEC", "&igrave;"}, {"\xED", "&iacute;"}, {"\xEE", "&icirc;"},  {"\xEF", "&iuml;"},
        {"\xF0", "&eth;"},    {"\xF1", "&ntilde;"}, {"\xF2", "&ograve;"}, {"\xF3", "&oacute;"},
        {"\xF4", "&ocirc;"},  {"\xF5", "&otilde;"}, {"\xF6", "&ouml;"},   {"\xF7", "&divide;"},
        {"\xF8", "&oslash;"}, {"\xF9", "&ugrave;"}, {"\xFA", "&uacute;"}, {"\xFB", "&ucirc;"},
        {"\xFC", "&uuml;"},   {"\xFD", "&yacute;"}, {"\xFE", "&thorn;"},  {"\xFF", "&yuml;"},
        {"<", "&lt;"},        {">", "&gt;"},
    }};
    return tabelle;
}

std::string EntitaetenErsetzen(std::string_view text) {
    // Entries 0-95 in one pass: their replacements are plain ASCII, so no entry can meet
    // the output of another.
    static const Ersatztabelle tabelle = EntitaetenMit({});
    std::string ergebnis;
    ergebnis.reserve(text.size() + 16);
    ErsetzendAnhaengen(ergebnis, text, tabelle);
    return ergebnis;
}

std::string MarkupzeichenErsetzen(std::string_view text, bool anfuehrung) {
    static const auto tabellen = [] {
        std::array<Ersatztabelle, 2> t;
        for (auto& tabelle : t) {
            tabelle.Setzen('<', "&lt;");
            tabelle.Setzen('>', "&gt;");
        }
        t[1].Setzen('"', "&quot;");
        return t;
    }();
    std::string ergebnis;
    ergebnis.reserve(text.size() + 16);
    ErsetzendAnhaengen(ergebnis, text, tabellen[anfuehrung ? 1 : 0]);
    return ergebnis;
}

std::string EntitaetenUndMarkupzeichenErsetzen(std::string_view text, bool anfuehrung) {
    // The replacements are plain ASCII without "<", ">" or quotes: no entry meets the output
    // of another.
    static const std::array<Ersatztabelle, 2> tabellen = {
        EntitaetenMit({{'<', "&lt;"}, {'>', "&gt;"}}),
        EntitaetenMit({{'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}}),
    };
    std::string ergebnis;
    ergebnis.reserve(text.size() + 16);
    ErsetzendAnhaengen(ergebnis, text, tabellen[anfuehrung ? 1 : 0]);
    return ergebnis;
}

Ergebnis<std::string> TextAufbereiten(std::string_view textKap, Zeichensatz zeichensatz) {
    // Steps that find nothing to do are skipped: the text stays as it is. After step 1 the
    // text holds no "<" of its own, so "<BR>*" can only come from step 3.
    std::string text = SpitzeKlammernErsetzen(textKap);
    if (text.find('/') != std::string::npos) {
        if (text.find("//") != std::string::npos) text = AlleErsetzen(text, "//", "");
        auto verbunden = AnschluesseVerbinden(text, zeichensatz);
        if (!verbunden) return Fehler{verbunden.Grund()};
        text = AlleErsetzen(verbunden.Wert(), "<BR>*", "<BR>");
    }
    auto aufgeloest = BereicheAufloesen(std::move(text), zeichensatz);
    if (!aufgeloest) return Fehler{aufgeloest.Grund()};
    return KursivUndEntitaeten(aufgeloest.Wert(), zeichensatz);
}

Ergebnis<std::vector<Zeilenansicht>> ZeilenansichtenAufteilen(std::string_view aufbereitet) {
    std::vector<Zeilenansicht> zeilen;
    if (aufbereitet.empty()) return zeilen;
    constexpr std::string_view Zeilenende = "\r\n";
    zeilen.reserve(aufbereitet.size() / 64 + 1);
    std::size_t von = 0;
    while (true) {
        auto bis = aufbereitet.find(Zeilenende, von);
        auto zeile = Getrimmt(aufbereitet.substr(von, bis - von));
        auto eingeordnet = ZeileEinordnen(zeile, zeilen.size() + 1);
        if (!eingeordnet) return Fehler{eingeordnet.Grund()};
        zeilen.push_back(eingeordnet.Wert());
        if (bis == std::string_view::npos) break;
        von = bis + Zeilenende.size();
    }
    return zeilen;
}

Ergebnis<std::vector<Textzeile>> ZeilenAufteilen(std::string_view aufbereitet) {
    auto ansichten = ZeilenansichtenAufteilen(aufbereitet);
    if (!ansichten) return Fehler{ansichten.Grund()};
    std::vector<Textzeile> zeilen;
    zeilen.reserve(ansichten.Wert().size());
    for (const Zeilenansicht& ansicht : ansichten.Wert()) {
        Textzeile& zeile = zeilen.emplace_back();
        zeile.typ = ansicht.typ;
        zeile.ueberschrift = ansicht.ueberschrift;
        VersnummernDurchgehen(ansicht.versfeld,
                              [&](std::string_view n) { zeile.versnummern.emplace_back(n); });
        zeile.text = ansicht.text;
    }
    return zeilen;
}

Ergebnis<AufbereitetesKapitel> KapitelAufbereiten(std::string_view textKap,
                                                  Zeichensatz zeichensatz) {
    auto aufbereitet = TextAufbereiten(textKap, zeichensatz);
    if (!aufbereitet) return Fehler{aufbereitet.Grund()};
    AufbereitetesKapitel kapitel;
    kapitel.text = std::make_unique<const std::string>(std::move(aufbereitet).Wert());
    auto zeilen = ZeilenansichtenAufteilen(*kapitel.text);
    if (!zeilen) return Fehler{zeilen.Grund()};
    kapitel.zeilen = std::move(zeilen).Wert();
    return kapitel;
}

Ergebnis<std::vector<Textzeile>> KapitelzeilenErmitteln(std::string_view textKap,
                                                        Zeichensatz zeichensatz) {
    auto aufbereitet = TextAufbereiten(textKap, zeichensatz);
    if (!aufbereitet) return Fehler{aufbereitet.Grund()};
    return ZeilenAufteilen(aufbereitet.Wert());
}

} // namespace verskontor
