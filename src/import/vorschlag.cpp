/*
 * Builds the header proposal an import dialog shows for a source, and the helpers the dialog uses
 * beside it. VorschlagAus derives Kürzel, names, information text, language tag and book list from
 * the Quelle's description fields. Where a field is missing it falls back on the file name and on
 * fixed German text. Vorschlagen first reads the sources with QuellenLesen, and QuellenErkennen
 * checks before that that all chosen paths exist and share one format. The Sprachen table serves
 * both SpracheAlsWort, which gives the German word for list names, and SprachkennungAus, which
 * gives the normalised tag.
 */
#include "vorschlag.h"

#include <algorithm>
#include <filesystem>

#include "cp1252.h"
#include "datendatei.h"
#include "kanon.h"
#include "text.h"
#include "utf8.h"
#include "zeichen.h"

namespace verskontor::import {

namespace {

// A line of the source's description in the information text: long descriptions are cut
// at a word, so that the header keeps within its room.
constexpr std::size_t LaengsteInfozeile = 300;
// With the origin line added below these, the information text has at most five lines.
constexpr std::size_t MeisteInfozeilen = 4;

// What QuellenErkennen says, each followed by the source (and the formats met).
constexpr std::string_view QuelleFehlt = "Es ist keine Quelle gewählt.";
constexpr std::string_view QuelleGibtEsNicht = "Diese Quelle gibt es nicht: ";
constexpr std::string_view QuelleUnbekannt =
    "Das ist weder Zefania-XML noch OSIS-XML noch USFM (auch kein Ordner mit solchen "
    "Dateien): ";
constexpr std::string_view QuellenGemischt =
    "Die gewählten Quellen haben verschiedene Formate; ein Import liest nur eines: ";

// Text longer than `laenge` bytes is cut at the last blank at or before that byte and marked with
// " …", so the result may exceed `laenge` by those bytes. A blank at position 0 would leave
// nothing, so it counts as no blank. Example: with laenge 300 and the last blank at byte 287,
// bytes 0-286 are kept.
std::string Gekuerzt(std::string_view text, std::size_t laenge) {
    if (text.size() <= laenge) return std::string(text);
    auto ende = text.rfind(' ', laenge);
    if (ende == std::string_view::npos || ende == 0) {
        // No blank: cut before a UTF-8 continuation byte never.
        ende = laenge;
        while (ende > 0 && (static_cast<unsigned char>(text[ende]) & 0xC0u) == 0x80u) --ende;
    }
    return std::string(text.substr(0, ende)) + " …";
}

// A Kürzel from a source's word: blanks become "-", every character a Kürzel may not hold
// is dropped; at most LaengstesKuerzel characters.
std::string KuerzelAus(std::string_view wort) {
    // A run of blanks becomes a single "-", and blanks before the first kept character vanish. A
    // "-" at the end is stripped after the loop. The length cap is checked before each character,
    // so the stripping can leave fewer than LaengstesKuerzel characters.
    std::string kuerzel;
    for (const char c : wort) {
        if (kuerzel.size() == LaengstesKuerzel) break;
        if (c == ' ') {
            if (!kuerzel.empty() && kuerzel.back() != '-') kuerzel.push_back('-');
        } else if (KuerzelzeichenErlaubt(c)) {
            kuerzel.push_back(c);
        }
    }
    while (!kuerzel.empty() && kuerzel.back() == '-') kuerzel.pop_back();
    return kuerzel;
}

// code1 is the form pages use (two letters where they exist). code2 and code3 are the three-letter
// forms, which differ for some languages ("deu" and "ger"). wort is the German name.
struct Sprache {
    std::string_view code1, code2, code3, wort;
};
constexpr Sprache Sprachen[] = {
    {"de", "deu", "ger", "deutsch"},       {"en", "eng", "eng", "englisch"},
    {"es", "spa", "spa", "spanisch"},      {"fr", "fra", "fre", "französisch"},
    {"it", "ita", "ita", "italienisch"},   {"nl", "nld", "dut", "niederländisch"},
    {"pt", "por", "por", "portugiesisch"}, {"pl", "pol", "pol", "polnisch"},
    {"cs", "ces", "cze", "tschechisch"},   {"sk", "slk", "slo", "slowakisch"},
    {"ru", "rus", "rus", "russisch"},      {"uk", "ukr", "ukr", "ukrainisch"},
    {"el", "ell", "gre", "griechisch"},    {"grc", "grc", "grc", "altgriechisch"},
    {"he", "heb", "heb", "hebräisch"},     {"hbo", "hbo", "hbo", "althebräisch"},
    {"la", "lat", "lat", "lateinisch"},    {"sv", "swe", "swe", "schwedisch"},
    {"da", "dan", "dan", "dänisch"},       {"no", "nor", "nor", "norwegisch"},
    {"fi", "fin", "fin", "finnisch"},      {"hu", "hun", "hun", "ungarisch"},
    {"ro", "ron", "rum", "rumänisch"},     {"hr", "hrv", "hrv", "kroatisch"},
    {"sr", "srp", "srp", "serbisch"},      {"bg", "bul", "bul", "bulgarisch"},
    {"tr", "tur", "tur", "türkisch"},      {"ar", "ara", "ara", "arabisch"},
    {"zh", "zho", "chi", "chinesisch"},    {"ko", "kor", "kor", "koreanisch"},
    {"ja", "jpn", "jpn", "japanisch"},     {"af", "afr", "afr", "afrikaans"},
    {"fa", "fas", "per", "persisch"},      {"ur", "urd", "urd", "urdu"},
    {"syr", "syr", "syr", "syrisch"},      {"yi", "yid", "yid", "jiddisch"},
    {"dv", "div", "div", "dhivehi"},       {"nqo", "nqo", "nqo", "N’Ko"},
};

} // namespace

std::string SpracheAlsWort(std::string_view code) {
    // Only the part before the first "-" or "_" is compared, ignoring case, so "EN_us" and "eng"
    // both give "englisch". An unknown code comes back without its region: "xx-YY" gives "xx". A
    // blank field gives "".
    code = Getrimmt(code);
    code = code.substr(0, code.find_first_of("-_"));
    for (const auto& s : Sprachen) {
        if (GleichOhneGrossschreibung(code, s.code1) || GleichOhneGrossschreibung(code, s.code2) ||
            GleichOhneGrossschreibung(code, s.code3))
            return std::string(s.wort);
    }
    return std::string(code);
}

Importvorschlag VorschlagAus(const Quelle& quelle, Quellformat format,
                             const std::vector<std::string>& quellen) {
    const auto& angaben = quelle.angaben;
    Importvorschlag v;

    // Kürzel: the source's own, else the name of the file or folder, else "bibel".
    v.kuerzel = KuerzelAus(angaben.kuerzel);
    // A non-empty answer from KuerzelPruefen counts as a refusal, here and in the final fallback.
    // For a path ending in a separator has_filename is false, so the folder's own name is used.
    // Sword takes the whole path string, other formats the file name without extension:
    // "bibeln/elb.xml" gives "elb".
    if ((v.kuerzel.empty() || KuerzelPruefen(v.kuerzel)) && !quellen.empty()) {
        std::filesystem::path pfad(quellen.front());
        if (!pfad.has_filename()) pfad = pfad.parent_path();
        v.kuerzel = KuerzelAus(format == Quellformat::Sword ? pfad.string() : pfad.stem().string());
    }
    if (v.kuerzel.empty() || KuerzelPruefen(v.kuerzel)) v.kuerzel = "bibel";

    v.name = angaben.name.empty() ? v.kuerzel : angaben.name;
    const auto sprache = SpracheAlsWort(angaben.sprache);
    // The language field "de" gives "Name (deutsch)"; an empty or blank field leaves the name
    // alone.
    v.listenname = sprache.empty() ? v.name : v.name + " (" + sprache + ")";

    std::vector<std::string> zeilen;
    for (const auto& zeile : angaben.info) {
        if (zeilen.size() == MeisteInfozeilen) break;
        // A "|" inside a source line becomes "/", because "|" separates the lines of the
        // information text.
        zeilen.push_back(Gekuerzt(AlleErsetzen(zeile, "|", "/"), LaengsteInfozeile));
    }
    // A source without a description still gets its name as the first line, and the origin line
    // always closes the text.
    if (zeilen.empty()) zeilen.push_back(v.name);
    zeilen.push_back(!angaben.herkunft.empty()
                         ? angaben.herkunft
                         : "Aus einer " + std::string(FormatName(format)) + "-Quelle übernommen.");
    for (std::size_t i = 0; i < zeilen.size(); ++i) v.info += (i ? "|" : "") + zeilen[i];

    bool altesTestament = false, neuesTestament = false;
    for (const auto& buch : quelle.buecher)
        (buch.buch < kanon::ErstesNtBuch ? altesTestament : neuesTestament) = true;
    // An empty source, or one with any Old Testament book, is not New-Testament-only.
    v.nurNeuesTestament = neuesTestament && !altesTestament;
    v.buecher = quelle.buecher.size();
    for (const auto& buch : quelle.buecher) v.gefundeneBuecher.push_back(buch.buch);
    std::sort(v.gefundeneBuecher.begin(), v.gefundeneBuecher.end());
    v.sprache = SprachkennungAus(angaben.sprache);
    return v;
}

std::string SprachkennungAus(std::string_view angabe) {
    std::string tag(Getrimmt(angabe));
    std::replace(tag.begin(), tag.end(), '_', '-');
    // The language itself in small letters, as pages write it; region and script as given.
    for (auto& c : tag) {
        if (c == '-') break;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // A three-letter code of a language that has a two-letter one ("HEB", "ger") as pages
    // name it.
    const auto strich = tag.find('-');
    const std::string_view erstes = std::string_view(tag).substr(0, strich);
    for (const auto& s : Sprachen) {
        // Only the three-letter forms are compared, after the language part was lowered: "HEB"
        // becomes "he" and "ger-DE" becomes "de-DE". A code whose forms are all alike, such as
        // "grc", stays as it is.
        if (erstes == s.code2 || erstes == s.code3) {
            tag = std::string(s.code1) + (strich == std::string::npos ? "" : tag.substr(strich));
            break;
        }
    }
    // A tag that SprachkennungGueltig refuses gives the empty string, which means the language is
    // unknown.
    return SprachkennungGueltig(tag) ? tag : std::string();
}

std::vector<int> FehlendeBuecher(const std::vector<int>& gefunden, bool nurNeuesTestament) {
    std::vector<int> fehlend;
    // The scope runs from the first New Testament book, or from book 1, up to
    // kanon::AnzahlBuecher. Found books outside the scope are ignored.
    for (int buch = nurNeuesTestament ? kanon::ErstesNtBuch : 1; buch <= kanon::AnzahlBuecher;
         ++buch) {
        if (std::find(gefunden.begin(), gefunden.end(), buch) == gefunden.end())
            fehlend.push_back(buch);
    }
    return fehlend;
}

std::string BuecherUebersicht(const std::vector<int>& gefunden, bool nurNeuesTestament) {
    // Whole testaments by their name, other books one by one.
    auto liste = [](const std::vector<int>& buecher) {
        std::string text;
        const auto enthalten = [&buecher](int von, int bis) {
            for (int b = von; b <= bis; ++b)
                if (std::find(buecher.begin(), buecher.end(), b) == buecher.end()) return false;
            return true;
        };
        const bool at = enthalten(1, kanon::ErstesNtBuch - 1);
        const bool nt = enthalten(kanon::ErstesNtBuch, kanon::AnzahlBuecher);
        if (at) text = "das ganze Alte Testament";
        if (nt) text += std::string(text.empty() ? "" : ", ") + "das ganze Neue Testament";
        for (int b : buecher) {
            if ((at && b < kanon::ErstesNtBuch) || (nt && b >= kanon::ErstesNtBuch)) continue;
            // kanon's book names are Windows-1252 and are turned into UTF-8 for the dialog.
            text += (text.empty() ? "" : ", ") + Cp1252ZuUtf8(kanon::BuchName(b));
        }
        return text;
    };
    std::vector<int> imUmfang;
    // For a New-Testament-only proposal, found Old Testament books are left out of the count, so
    // both halves share the scope of FehlendeBuecher.
    for (int b : gefunden)
        if (!nurNeuesTestament || b >= kanon::ErstesNtBuch) imUmfang.push_back(b);
    const auto fehlend = FehlendeBuecher(gefunden, nurNeuesTestament);
    auto anzahl = [](std::size_t n) {
        return std::to_string(n) + (n == 1 ? " Buch" : " Bücher");
    };
    std::string text = "Gefunden: " + anzahl(imUmfang.size());
    if (!imUmfang.empty()) text += " (" + liste(imUmfang) + ")";
    text += ". Fehlend: ";
    text += fehlend.empty() ? std::string("keine") : anzahl(fehlend.size()) + " (" + liste(fehlend) + ")";
    return text + ".";
}

Ergebnis<Quellformat> QuellenErkennen(const std::vector<std::string>& quellen) {
    // The paths are checked in order, and the first failure ends the check. exists with an
    // error_code does not throw: an error while checking makes it return false, so the source
    // counts as missing.
    if (quellen.empty()) return Fehler{std::string(QuelleFehlt)};
    std::optional<Quellformat> gemeinsam;
    std::string erste;
    for (const auto& quelle : quellen) {
        std::error_code fehler;
        if (!std::filesystem::exists(quelle, fehler))
            return Fehler{std::string(QuelleGibtEsNicht) + quelle};
        const auto format = FormatErkennen(quelle);
        if (!format) return Fehler{std::string(QuelleUnbekannt) + quelle};
        // Every format is compared with the first one found. The message names the first source
        // and the first one that differs, each with its format.
        if (gemeinsam && *format != *gemeinsam) {
            return Fehler{std::string(QuellenGemischt) + erste + " (" +
                          std::string(FormatName(*gemeinsam)) + "), " + quelle + " (" +
                          std::string(FormatName(*format)) + ")"};
        }
        if (!gemeinsam) erste = quelle;
        gemeinsam = format;
    }
    // gemeinsam is set here, because a non-empty list either returned an error or set it in the
    // loop.
    return *gemeinsam;
}

// Splits at "\n", trims blanks, tabs and carriage returns at both ends of each line and drops
// empty lines: "  a \n\n b\r\n" gives "a|b".
std::string InfoAusZeilen(std::string_view zeilen) {
    std::string info;
    while (!zeilen.empty()) {
        const auto ende = zeilen.find('\n');
        auto zeile = zeilen.substr(0, ende);
        const auto anfang = zeile.find_first_not_of(" \t\r");
        zeile = anfang == std::string_view::npos
                    ? std::string_view{}
                    : zeile.substr(anfang, zeile.find_last_not_of(" \t\r") - anfang + 1);
        if (!zeile.empty()) info += (info.empty() ? "" : "|") + std::string(zeile);
        zeilen = ende == std::string_view::npos ? std::string_view{} : zeilen.substr(ende + 1);
    }
    return info;
}

// Blank lines and trimmed spaces that InfoAusZeilen dropped do not come back.
std::string InfoAlsZeilen(std::string_view info) {
    return AlleErsetzen(info, "|", "\n");
}

Ergebnis<Importvorschlag> Vorschlagen(Quellformat format, const std::vector<std::string>& quellen,
                                      const Lesefortschritt& fortschritt) {
    auto quelle = QuellenLesen(format, quellen, fortschritt);
    if (!quelle) return Fehler{quelle.Grund()};
    return VorschlagAus(quelle.Wert(), format, quellen);
}

} // namespace verskontor::import
