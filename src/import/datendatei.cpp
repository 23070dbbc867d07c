/*
 * Turns the user's header choices and an import's chapter texts into the bytes of a data file, and
 * checks the Kürzel and the file name beforehand. DatendateiBauen builds every header text in
 * UTF-8 and tests each one against cp1252. When a header text does not fit while the chapters were
 * made cp1252, it turns those chapters back, so the whole file keeps one character set, which the
 * Zusatzangabe records. The checks return a German reason or nothing. DatendateiAblegen hands the
 * bytes to dateien::Ersetzen.
 */
#include "datendatei.h"

#include <cstdio>
#include <vector>

#include "cp1252.h"
#include "dateien.h"
#include "text.h"
#include "utf8.h"
#include "zeichen.h"

namespace verskontor::import {

namespace {

constexpr std::string_view KopfZuLang =
    "Kürzel, Name, Listenname und Informationen sind zusammen zu lang für den Kopf der "
    "Datendatei; bitte kürzen Sie die Informationen.";
constexpr std::string_view DateiZuGross = "Die Datendatei würde zu groß (über 2 GB).";
constexpr std::string_view KuerzelFehlt = "Das Kürzel fehlt.";
// Followed by the character that is not allowed, and ".".
constexpr std::string_view KuerzelZeichen =
    "Das Kürzel benennt einen Ordner in jeder Adresse der Website und darf nur Buchstaben "
    "A–Z und a–z, Ziffern, „-“ und „_“ enthalten, nicht ";
// Followed by the Kürzel.
constexpr std::string_view KuerzelZuLang = "Das Kürzel hat mehr als 16 Zeichen: ";
constexpr std::string_view DateinameFalsch =
    "Die Datendatei muss BibleForHtml*.dat heißen, sonst findet das Programm sie nicht: ";
constexpr std::string_view DateinameZuLang = "Der Name der Datendatei ist zu lang: ";

// The longest name a file may have on the file systems the tool runs on.
constexpr std::size_t LaengsterDateiname = 255;

// Info1 … Info4 stand in the overview page as they are: angle brackets and ampersands become
// entities there.
std::string FuerSeite(std::string_view text) {
    // Ampersands are replaced first. If they were replaced after "<", the "&lt;" just made would
    // become "&amp;lt;".
    auto t = AlleErsetzen(text, "&", "&amp;");
    t = AlleErsetzen(t, "<", "&lt;");
    return AlleErsetzen(t, ">", "&gt;");
}

// Every text of the header record, in UTF-8, as it is written when the file is UTF-8.
Bibeltextdaten KopfInUtf8(const Kopfangaben& angaben, Zeichenzaehler& zaehler) {
    auto text = [&zaehler](std::string_view utf8) {
        return LeerraumVereinheitlichen(utf8, zaehler);
    };
    Bibeltextdaten kopf;
    kopf.Kuerzel = text(angaben.kuerzel);
    kopf.Uebersetzungsname = text(angaben.name);
    kopf.Umfang = angaben.nurNeuesTestament ? 2 : 1;
    kopf.InfoText = text(angaben.info);
    kopf.Listenname = text(angaben.listenname.empty() ? angaben.name : angaben.listenname);
    kopf.Dateiname = text(angaben.dateiname);
    // The overview page shows the name in bold and the first lines of the information below.
    kopf.Info1 = FuerSeite(text(angaben.name));
    // Splits info at "|" into at most three lines, each trimmed and escaped: "A | B|C|D" gives
    // "A", "B" and "C". Whatever follows stays only in InfoText.
    std::vector<std::string> zeilen;
    std::string_view rest = angaben.info;
    while (!rest.empty() && zeilen.size() < 3) {
        auto strich = rest.find('|');
        zeilen.push_back(FuerSeite(text(Getrimmt(rest.substr(0, strich)))));
        rest = strich == std::string_view::npos ? std::string_view{} : rest.substr(strich + 1);
    }
    if (zeilen.size() > 0) kopf.Info2 = zeilen[0];
    if (zeilen.size() > 1) kopf.Info3 = zeilen[1];
    if (zeilen.size() > 2) kopf.Info4 = zeilen[2];
    return kopf;
}

template <typename F> void JederKopftext(Bibeltextdaten& kopf, F&& f) {
    for (auto* feld : {&kopf.Kuerzel, &kopf.Uebersetzungsname, &kopf.InfoText, &kopf.Listenname,
                       &kopf.Dateiname, &kopf.Info1, &kopf.Info2, &kopf.Info3, &kopf.Info4})
        f(*feld);
}

} // namespace

Ergebnis<Datendatei> DatendateiBauen(const Kopfangaben& angaben, Importergebnis& ergebnis) {
    auto& bericht = ergebnis.bericht;
    Datendatei datei;
    datei.kopf = KopfInUtf8(angaben, bericht.zeichen);
    bool kopfPasst = true;
    // PasstInCp1252 stands before the &&, so every field is still checked after the first miss and
    // every character outside cp1252 reaches the report.
    JederKopftext(datei.kopf, [&](std::string& text) {
        kopfPasst = PasstInCp1252(text, bericht.ausserhalbCp1252) && kopfPasst;
    });
    // Header and chapters share one character set. Chapters already in UTF-8 stay as they are;
    // chapters made cp1252 return to UTF-8 when a header text does not fit.
    if (!kopfPasst && !bericht.utf8) {
        // The chapters were made cp1252 from fitting UTF-8: back without loss.
        for (auto& kapitel : ergebnis.kapitel) kapitel = Cp1252ZuUtf8(kapitel);
        bericht.utf8 = true;
    }
    // An invalid language tag is written as empty. The last argument marks a partial text when any
    // chapter in scope is empty.
    datei.kopf.Zusatzangabe =
        ZusatzangabeBilden(bericht.utf8 ? Zeichensatz::Utf8 : Zeichensatz::Cp1252,
                           SprachkennungGueltig(angaben.sprache) ? angaben.sprache : "",
                           !ergebnis.leereKapitel.empty());
    // This point is reached only when every header text fits cp1252, so the conversion loses
    // nothing.
    if (!bericht.utf8) {
        JederKopftext(datei.kopf, [](std::string& text) { text = Utf8ZuCp1252(text).text; });
    }
    // The size is checked in the encoding actually written, where cp1252 needs fewer bytes than
    // UTF-8 for non-ASCII letters.
    if (!KopfPasst(datei.kopf)) return Fehler{std::string(KopfZuLang)};
    datei.bytes = BibeldateiErzeugen(datei.kopf, ergebnis.kapitel);
    if (datei.bytes.empty()) return Fehler{std::string(DateiZuGross)};
    return datei;
}

// The character rules come before the length rule, so a long Kürzel that also holds a bad
// character names the character.
std::optional<std::string> KuerzelPruefen(std::string_view kuerzel) {
    if (kuerzel.empty()) return std::string(KuerzelFehlt);
    // Allowed ASCII bytes advance one at a time. The first other byte starts a UTF-8 decode, so
    // the whole character can be named.
    for (std::size_t i = 0; i < kuerzel.size();) {
        if (KuerzelzeichenErlaubt(kuerzel[i])) {
            ++i;
            continue;
        }
        // The first character not allowed, named so that it can be found.
        const auto zeichen = Utf8Lesen(kuerzel, i);
        std::string name;
        char code[16];
        // Invalid UTF-8 is named by its first byte, e.g. "das Byte 0xFF". DEL and the C0 controls
        // are named by code point, e.g. a tab as "U+0009".
        if (!zeichen.gueltig) {
            std::snprintf(code, sizeof code, "das Byte 0x%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(kuerzel[i])));
            name = code;
        } else if (zeichen.wert == ' ') {
            name = "das Leerzeichen";
        } else if (zeichen.wert < 0x20 || zeichen.wert == 0x7F) {
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(zeichen.wert));
            name = "das Steuerzeichen " + std::string(code);
        } else {
            name = "„" + std::string(kuerzel.substr(i, zeichen.laenge)) + "“";
        }
        return std::string(KuerzelZeichen) + name + ".";
    }
    // The length counts bytes, which are all ASCII after the loop, so a Kürzel of 17 letters
    // fails.
    if (kuerzel.size() > LaengstesKuerzel) return std::string(KuerzelZuLang) + std::string(kuerzel);
    return std::nullopt;
}

bool KuerzelzeichenErlaubt(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '_';
}

// Unlike KuerzelzeichenErlaubt, this also escapes "_" (as "_5F_"), so an escape in the name cannot
// also be read as plain Kürzel text. For example, "Lü" becomes "L_FC_" between the fixed start and
// end.
std::string DateinameFuerKuerzel(std::string_view kuerzel) {
    std::string name(bibelformat::DateiAnfang);
    std::size_t i = 0;
    while (i < kuerzel.size()) {
        const char c = kuerzel[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-') {
            name.push_back(c);
            ++i;
            continue;
        }
        const auto zeichen = Utf8Lesen(kuerzel, i);
        i += zeichen.laenge;
        char hex[16];
        std::snprintf(hex, sizeof hex, "_%X_", static_cast<unsigned>(zeichen.wert));
        name += hex;
    }
    return name + std::string(bibelformat::DateiEnde);
}

std::optional<std::string> DateinamePruefen(std::string_view name) {
    if (!BeginntOhneGrossschreibung(name, bibelformat::DateiAnfang) ||
        !EndetOhneGrossschreibung(name, bibelformat::DateiEnde))
        return std::string(DateinameFalsch) + std::string(name);
    if (name.size() > LaengsterDateiname) return std::string(DateinameZuLang) + std::string(name);
    return std::nullopt;
}

std::optional<Fehler> DatendateiAblegen(const std::filesystem::path& datei,
                                        std::string_view bytes) {
    // A failure becomes a German message naming the path and giving the reason from
    // dateien::Ersetzen.
    if (auto ausgang = dateien::Ersetzen(datei, bytes); !ausgang)
        return Fehler{"Die Datei " + datei.string() +
                      " kann nicht geschrieben werden: " + ausgang.grund};
    return std::nullopt;
}

} // namespace verskontor::import
