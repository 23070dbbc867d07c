/*
 * Turns a read source into the tool's chapter texts and a report, and finds and reads source
 * files. Kapitelbauer first places each source chapter's entries into target chapters through
 * verse mapping, converting English numbering where it is detected; headings and text lines stay
 * with the verse they precede. It then builds each chapter text: verses are sorted, merged where
 * two land on one number and short number gaps are filled, and the lines are joined with CRLF.
 * Every text becomes cp1252 only when all of them fit. Format detection reads the first 64 KB;
 * QuellenLesen gathers files and feeds them to the format's reader.
 */
#include "importierung.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>

#include "cp1252.h"
#include "dateien.h"
#include "osis.h"
#include "sword.h"
#include "text.h"
#include "usfm.h"
#include "utf8.h"
#include "versumrechnung.h"
#include "zefania.h"

namespace verskontor::import {

namespace {

// Stands between the lines of a chapter text, with none after the last line.
constexpr std::string_view Zeilenende = "\r\n";

// A verse in the tool's numbering, with the lines that stand before and after it.
struct Zielvers {
    // The target range in the tool's numbering; bis > von marks a range such as 1-2.
    int von = 0, bis = 0;
    std::string text;
    // Pointers into the source's entries: the Quelle must outlive the builder.
    std::vector<const Eintrag*> vorher;
    std::vector<const Eintrag*> nachher;
    int quelleVon = 0, quelleBis = 0; // the numbers before gaps were filled
};

struct Zielkapitel {
    std::vector<const Eintrag*> vorspann; // lines of a chapter without any verse
    std::vector<Zielvers> verse;
};

// Walks forward while the next book starts at or before the chapter, so the result is the book
// that contains it. Numbers past the last book's start give the last book.
int BuchVonKapitel(int kapitelnummer) {
    int buch = 1;
    while (buch < kanon::AnzahlBuecher && kanon::ErstesKapitel(buch + 1) <= kapitelnummer) ++buch;
    return buch;
}

// Holds one Zielkapitel per canon chapter. Bauen moves the report out at its end, so it is called
// once per builder.
class Kapitelbauer {
public:
    Kapitelbauer(const Quelle& quelle, const Importoptionen& optionen)
        : quelle_(quelle), optionen_(optionen) {
        bericht_.zeichen = quelle.zeichen;
        bericht_.ausgelasseneBuecher = quelle.uebersprungen;
        bericht_.ausgelasseneTexte = quelle.ausgelasseneTexte;
        bericht_.modul = quelle.modul;
        // Chapters whose numbering the reader knows keep it; the rest follow what the
        // source as a whole shows.
        englisch_ = ZaehlungErkennen(quelle) == Zaehlung::Englisch;
    }

    Importergebnis Bauen() {
        for (const auto& buch : quelle_.buecher) {
            // In a New Testament import, Old Testament books are skipped whole and listed in the
            // report with their origin.
            if (optionen_.nurNeuesTestament && buch.buch < kanon::ErstesNtBuch) {
                bericht_.ausgelasseneBuecher.push_back(Cp1252ZuUtf8(kanon::BuchName(buch.buch)) +
                                                       " (" + buch.herkunft +
                                                       ", nur Neues Testament)");
                continue;
            }
            ++bericht_.buecher;
            // A book without any verse entry still counts and is also listed as a book without
            // verses.
            const bool mitVersen = std::any_of(
                buch.kapitel.begin(), buch.kapitel.end(), [](const Quellkapitel& k) {
                    return std::any_of(k.eintraege.begin(), k.eintraege.end(),
                                       [](const Eintrag& e) { return e.art == Eintragsart::Vers; });
                });
            if (!mitVersen)
                bericht_.buecherOhneVerse.push_back(Cp1252ZuUtf8(kanon::BuchName(buch.buch)) +
                                                    " (" + buch.herkunft + ")");
            for (const auto& kapitel : buch.kapitel) KapitelVerteilen(buch.buch, kapitel);
        }
        Importergebnis ergebnis;
        // In a New Testament import, the Old Testament chapters are never built. They stay empty
        // strings and are not listed as missing.
        const int erstes =
            optionen_.nurNeuesTestament ? kanon::ErstesKapitel(kanon::ErstesNtBuch) : 1;
        for (int k = erstes; k <= kanon::AnzahlKapitel; ++k) {
            auto& text = ergebnis.kapitel[static_cast<std::size_t>(k - 1)];
            text = KapiteltextBauen(k);
            // Empty chapters go to leereKapitel, from which DatendateiBauen marks the file as
            // holding a partial text.
            if (text.empty())
                ergebnis.leereKapitel.push_back(k);
            else
                ++bericht_.kapitel;
        }
        bericht_.fehlendeKapitel = ergebnis.leereKapitel;
        bool passt = true;
        // Every chapter is tested even after one fails, so the report gathers every character
        // outside cp1252.
        for (const auto& text : ergebnis.kapitel)
            passt = PasstInCp1252(text, bericht_.ausserhalbCp1252) && passt;
        bericht_.utf8 = !passt;
        // Every character of a fitting text has its byte: nothing is lost.
        if (passt) {
            for (auto& text : ergebnis.kapitel) text = Utf8ZuCp1252(text).text;
        }
        ergebnis.bericht = std::move(bericht_);
        return ergebnis;
    }

private:
    // A verse is mapped only under English numbering. A verse the mapping does not know, and every
    // verse otherwise, stays in its chapter with von = bis = vers.
    Versziel ZielVon(int buch, int kapitel, int vers, bool englisch) const {
        if (englisch) {
            if (auto ziel = Versumrechnung::Englisch().Ziel(buch, kapitel, vers)) return *ziel;
        }
        return Versziel{kapitel, vers, vers};
    }

    // Chapters beyond the book's canon count are dropped and listed once by name. The result
    // points into kapitel_, indexed by the continuous chapter number.
    Zielkapitel* Kapitel(int buch, int kapitel) {
        if (kapitel < 1 || kapitel > kanon::KapitelAnzahl(buch)) {
            auto name = Cp1252ZuUtf8(kanon::BuchName(buch)) + " " + std::to_string(kapitel);
            if (std::find(bericht_.ausgelasseneKapitel.begin(), bericht_.ausgelasseneKapitel.end(),
                          name) == bericht_.ausgelasseneKapitel.end())
                bericht_.ausgelasseneKapitel.push_back(name);
            return nullptr;
        }
        return &kapitel_[static_cast<std::size_t>(kanon::Kapitelnummer(buch, kapitel) - 1)];
    }

    void KapitelVerteilen(int buch, const Quellkapitel& quelle) {
        // A numbering the reader set for this chapter overrides the one detected for the whole
        // source.
        const bool englisch = quelle.zaehlung ? *quelle.zaehlung == Zaehlung::Englisch : englisch_;
        if (englisch) bericht_.englischeZaehlung = true;
        auto ZielVon = [this, englisch](int b, int k, int v) {
            return this->ZielVon(b, k, v, englisch);
        };
        // Collects headings and lines until the next stored verse takes them as its "vorher"
        // lines.
        std::vector<const Eintrag*> wartend; // headings and text lines waiting for their verse
        Zielvers* letzter = nullptr;
        // Returns null without touching wartend when the target chapter lies outside the canon.
        // For a dropped verse, the Vers case then clears the waiting lines, so they are dropped
        // with it.
        auto ablegen = [&](Zielkapitel* ziel, Zielvers vers) {
            if (!ziel) return static_cast<Zielvers*>(nullptr);
            vers.vorher = std::move(wartend);
            wartend.clear();
            ziel->verse.push_back(std::move(vers));
            return &ziel->verse.back();
        };
        // Pointers into the target vectors stay valid only until the next push; keep
        // indices instead.
        std::vector<std::pair<Zielkapitel*, std::size_t>> abgelegt;
        for (const auto& eintrag : quelle.eintraege) {
            switch (eintrag.art) {
            case Eintragsart::Ueberschrift:
            case Eintragsart::Text:
                wartend.push_back(&eintrag);
                break;
            case Eintragsart::Psalmtitel: {
                // The title's place follows the mapping of verse 1. If verse 1 moves to verse 3
                // within the chapter, the title becomes verse 1-2; otherwise it waits as a heading
                // for the next verse.
                const auto ziel = ZielVon(buch, quelle.nummer, 1);
                if (ziel.kapitel == quelle.nummer && ziel.von > 1) {
                    // Counted as verse 1 (1-2) by the tool's numbering.
                    ++bericht_.psalmtitelAlsVers;
                    auto* kapitel = Kapitel(buch, quelle.nummer);
                    if (ablegen(kapitel, Zielvers{1, ziel.von - 1, eintrag.text, {}, {}}))
                        abgelegt.emplace_back(kapitel, kapitel->verse.size() - 1);
                } else {
                    ++bericht_.psalmtitelAlsUeberschrift;
                    wartend.push_back(&eintrag);
                }
                break;
            }
            case Eintragsart::Vers: {
                auto anfang = ZielVon(buch, quelle.nummer, eintrag.von);
                auto ende = ZielVon(buch, quelle.nummer, eintrag.bis);
                Versziel ziel = anfang;
                // When both ends land in one chapter, the larger mapped end is kept: source 5-6
                // mapped to 6 and 7 gives 6-7. Across chapters, the source range's length is kept
                // instead.
                ziel.bis = ende.kapitel == anfang.kapitel
                               ? std::max(anfang.bis, ende.bis)
                               : anfang.bis + (eintrag.bis - eintrag.von);
                // Counted per source verse number, so a moved range 5-6 adds 2.
                if (ziel.kapitel != quelle.nummer || ziel.von != eintrag.von)
                    bericht_.verschobeneVerse += eintrag.bis - eintrag.von + 1;
                auto* kapitel = Kapitel(buch, ziel.kapitel);
                if (ablegen(kapitel, Zielvers{ziel.von, ziel.bis, eintrag.text, {}, {}}))
                    abgelegt.emplace_back(kapitel, kapitel->verse.size() - 1);
                else
                    wartend.clear();
                break;
            }
            }
        }
        // Lines left after the source chapter's last verse trail the last stored verse. If no
        // verse was stored, they become the target chapter's preface, unless that chapter lies
        // outside the canon.
        if (wartend.empty()) return;
        if (!abgelegt.empty()) {
            auto [kapitel, index] = abgelegt.back();
            letzter = &kapitel->verse[index];
            letzter->nachher.insert(letzter->nachher.end(), wartend.begin(), wartend.end());
        } else if (auto* kapitel = Kapitel(buch, quelle.nummer)) {
            kapitel->vorspann.insert(kapitel->vorspann.end(), wartend.begin(), wartend.end());
        }
    }

    // Text lines stay as they are. Headings and psalm titles are wrapped between the bytes 0x06
    // and 0x05, followed by a space.
    std::string Zeile(const Eintrag& eintrag) {
        auto text = LeerraumVereinheitlichen(eintrag.text, bericht_.zeichen);
        if (eintrag.art == Eintragsart::Text) return text;
        return "\x06" + text + "\x05 ";
    }

    std::string KapiteltextBauen(int kapitelnummer) {
        auto& kapitel = kapitel_[static_cast<std::size_t>(kapitelnummer - 1)];
        auto& verse = kapitel.verse;
        // The sort is stable, so verses with the same number keep their source order when merged
        // below.
        std::stable_sort(verse.begin(), verse.end(),
                         [](const Zielvers& a, const Zielvers& b) { return a.von < b.von; });
        // Two source verses on one verse of the tool (Psalm 13:5-6, Isaiah 64:1 on 63:19):
        // one line with both texts.
        std::vector<Zielvers> vereint;
        for (auto& vers : verse) {
            // Verses with the same number join their texts with a space, take the larger end and
            // keep both sets of surrounding lines: 5 "A" and 5-6 "B" become 5-6 "A B".
            if (!vereint.empty() && vereint.back().von == vers.von) {
                auto& vorige = vereint.back();
                if (!vers.text.empty()) vorige.text += (vorige.text.empty() ? "" : " ") + vers.text;
                vorige.bis = std::max(vorige.bis, vers.bis);
                vorige.vorher.insert(vorige.vorher.end(), vers.vorher.begin(), vers.vorher.end());
                vorige.nachher.insert(vorige.nachher.end(), vers.nachher.begin(),
                                      vers.nachher.end());
            } else {
                vereint.push_back(std::move(vers));
            }
        }

        // Gaps are filled after merging, so the neighbour checks see one verse per number.
        VerslueckenFuellen(vereint, kapitelnummer);

        std::vector<std::string> zeilen;
        for (const auto* e : kapitel.vorspann) zeilen.push_back(Zeile(*e));
        // Collects the source's own numbers, before gap filling, for the comparison with the
        // canon.
        std::set<int> nummern;
        for (const auto& vers : vereint) {
            for (const auto* e : vers.vorher) zeilen.push_back(Zeile(*e));
            for (int v = vers.quelleVon; v <= vers.quelleBis; ++v) nummern.insert(v);
            std::string nummer = std::to_string(vers.von);
            if (vers.bis > vers.von) nummer += "-" + std::to_string(vers.bis);
            // A verse line is "*", the number or range, a space, the text and "# ".
            zeilen.push_back("*" + nummer + " " +
                             LeerraumVereinheitlichen(vers.text, bericht_.zeichen) + "# ");
            for (const auto* e : vers.nachher) zeilen.push_back(Zeile(*e));
        }
        // Counts verse lines after merging, not source verses.
        bericht_.verse += static_cast<int>(vereint.size());

        // Only a chapter with lines is compared. It differs when the count of distinct source
        // numbers or the highest number is not the canon's verse count: verses 1–30 of a 31-verse
        // chapter give "30 statt 31".
        if (!zeilen.empty()) {
            const int kanonVerse = kanon::VersAnzahl(kapitelnummer);
            const int hoechster = nummern.empty() ? 0 : *nummern.rbegin();
            if (static_cast<int>(nummern.size()) != kanonVerse || hoechster != kanonVerse)
                bericht_.abweichungen.push_back(
                    Kapitelabweichung{kapitelnummer, static_cast<int>(nummern.size()), kanonVerse});
        }

        std::string text;
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            if (i) text += Zeilenende;
            text += zeilen[i];
        }
        return text;
    }

    // The chapter pages link to every verse the canon counts. A verse number the source
    // does not have (where the German numbering splits an English verse, or a verse a
    // translation leaves out) is shown with its neighbour: "38-39" for a missing last verse,
    // "1-2" for a missing first one. The numbers the source really had stay recorded for the
    // report's list of chapters that differ from the canon. Only short gaps are such
    // splits or omissions; a longer one means the source lacks part of the chapter, which
    // the report shows and nothing here should paper over.
    static constexpr int HoechsteLuecke = 2;

    void VerslueckenFuellen(std::vector<Zielvers>& verse, int kapitelnummer) {
        for (auto& vers : verse) {
            // The original numbers are saved first, so the canon check and the report use them
            // even where a range is widened below.
            vers.quelleVon = vers.von;
            vers.quelleBis = vers.bis;
        }
        if (verse.empty()) return;
        const int kanonVerse = kanon::VersAnzahl(kapitelnummer);
        // True when the verse numbers von to bis (within the canon) form a short gap.
        auto fuellbar = [this, kanonVerse](int von, int bis) {
            const int luecke = std::min(bis, kanonVerse) - von + 1;
            if (luecke <= 0 || luecke > HoechsteLuecke) return false;
            bericht_.verslueckenGefuellt += luecke;
            return true;
        };
        // Leading gap: a first verse 3 leaves 1–2 (two numbers) and starts at 1; a first verse 4
        // stays as it is.
        if (verse.front().von > 1 && fuellbar(1, verse.front().von - 1)) verse.front().von = 1;
        for (std::size_t i = 0; i + 1 < verse.size(); ++i) {
            // Between neighbours: verses 5 and 8 leave 6–7, so verse 5 becomes 5-7. Numbers beyond
            // the canon are not filled.
            const int bis = std::min(verse[i + 1].von - 1, kanonVerse);
            if (verse[i].bis < bis && fuellbar(verse[i].bis + 1, bis)) verse[i].bis = bis;
        }
        // Trailing gap: in a 39-verse chapter, a last verse 38 becomes 38-39.
        if (verse.back().bis < kanonVerse && fuellbar(verse.back().bis + 1, kanonVerse))
            verse.back().bis = kanonVerse;
    }

    // References only: the Quelle and the options must outlive the builder.
    const Quelle& quelle_;
    const Importoptionen& optionen_;
    bool englisch_ = false;
    Importbericht bericht_;
    // One target chapter per canon chapter, indexed by the continuous chapter number minus one.
    std::array<Zielkapitel, kanon::AnzahlKapitel> kapitel_;
};

std::string AlsText(char32_t z) {
    std::string utf8;
    Utf8Anhaengen(utf8, z);
    return utf8;
}

// At least four hex digits: the code point 0x3B1 gives "U+03B1".
std::string CodeName(char32_t z) {
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "U+%04X", static_cast<unsigned>(z));
    return puffer;
}

} // namespace

// The book name (converted to UTF-8) and the chapter number counted within that book.
std::string KapitelBezeichnung(int kapitelnummer) {
    const int buch = BuchVonKapitel(kapitelnummer);
    return Cp1252ZuUtf8(kanon::BuchName(buch)) + " " +
           std::to_string(kapitelnummer - kanon::ErstesKapitel(buch) + 1);
}

// Kapitelbauer holds one Zielkapitel per canon chapter, too large for the stack, so it lives on
// the heap.
Importergebnis KapitelUebertragen(const Quelle& quelle, const Importoptionen& optionen) {
    // The target chapters are large; keep them off the stack.
    auto bauer = std::make_unique<Kapitelbauer>(quelle, optionen);
    return bauer->Bauen();
}

Ergebnis<Importergebnis> KapitelBauen(const Quelle& quelle, const Importoptionen& optionen) {
    auto ergebnis = KapitelUebertragen(quelle, optionen);
    // An import with no non-empty chapter fails, with a message that depends on the scope.
    if (ergebnis.bericht.kapitel > 0) return ergebnis;
    return Fehler{optionen.nurNeuesTestament
                      ? "Die Quelle enthält kein Kapitel des Neuen Testaments."
                      : "Die Quelle enthält kein Kapitel der Bibel."};
}

// Reads one book's consecutive entries at a time, so the numbers must be ascending, as
// leereKapitel is.
std::string KapitellisteNachBuechern(const std::vector<int>& kapitelnummern) {
    std::string liste;
    // A whole testament by its name.
    const int ntAnfang = kanon::ErstesKapitel(kanon::ErstesNtBuch);
    // A testament counts as whole when every chapter number in its span is present.
    auto ganz = [&](int von, int bis) {
        const std::set<int> menge(kapitelnummern.begin(), kapitelnummern.end());
        for (int k = von; k <= bis; ++k)
            if (!menge.contains(k)) return false;
        return true;
    };
    const bool at = ganz(1, ntAnfang - 1), nt = ganz(ntAnfang, kanon::AnzahlKapitel);
    if (at) liste = "das ganze Alte Testament";
    if (nt) liste += std::string(liste.empty() ? "" : "; ") + "das ganze Neue Testament";
    std::size_t i = 0;
    while (i < kapitelnummern.size()) {
        // Chapters of a testament already named in full are skipped.
        if ((at && kapitelnummern[i] < ntAnfang) || (nt && kapitelnummern[i] >= ntAnfang)) {
            ++i;
            continue;
        }
        const int buch = BuchVonKapitel(kapitelnummern[i]);
        const int erstes = kanon::ErstesKapitel(buch);
        std::vector<int> kapitel; // within the book
        // Collects the run of one book, turned into chapter numbers within the book, and stops at
        // the New Testament when that testament is named in full.
        for (; i < kapitelnummern.size() && BuchVonKapitel(kapitelnummern[i]) == buch &&
               !(nt && kapitelnummern[i] >= ntAnfang);
             ++i)
            kapitel.push_back(kapitelnummern[i] - erstes + 1);
        liste += (liste.empty() ? "" : "; ") + Cp1252ZuUtf8(kanon::BuchName(buch));
        // A complete book is named with "(ganz)" instead of listing its chapters.
        if (static_cast<int>(kapitel.size()) == kanon::KapitelAnzahl(buch)) {
            liste += " (ganz)";
            continue;
        }
        // Runs of chapters as ranges: "3, 5-7".
        for (std::size_t j = 0; j < kapitel.size();) {
            std::size_t bis = j;
            while (bis + 1 < kapitel.size() && kapitel[bis + 1] == kapitel[bis] + 1) ++bis;
            liste += (j ? ", " : " ") + std::to_string(kapitel[j]);
            if (bis > j) liste += "-" + std::to_string(kapitel[bis]);
            j = bis + 1;
        }
    }
    return liste;
}

namespace {

// The element name after "<" (prefix dropped), skipping the declaration, comments,
// processing instructions and the document type.
std::string_view Wurzelelement(std::string_view text) {
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        const auto rest = text.substr(pos + 1);
        // Declarations, processing instructions, comments and the DOCTYPE are skipped to their
        // end. A comment ends only at "-->", so a ">" inside it does not end it early. An
        // unterminated one gives an empty name.
        if (rest.starts_with("?") || rest.starts_with("!")) {
            const auto ende = rest.starts_with("!--") ? text.find("-->", pos) : text.find('>', pos);
            if (ende == std::string_view::npos) return {};
            pos = ende + 1;
            continue;
        }
        // The name runs to whitespace, "/" or ">". A namespace prefix is removed, so "<x:osis"
        // gives "osis".
        auto laenge = rest.find_first_of(" \t\r\n/>");
        auto name = rest.substr(0, laenge);
        if (auto doppelpunkt = name.find(':'); doppelpunkt != std::string_view::npos)
            name.remove_prefix(doppelpunkt + 1);
        return name;
    }
    return {};
}

// An \id marker at the start of a line, followed by a book code.
bool HatUsfmKennung(std::string_view text) {
    // Each "\id " counts only when nothing but blanks stands between it and the start of the text
    // or a line break.
    for (auto p = text.find("\\id "); p != std::string_view::npos; p = text.find("\\id ", p + 1)) {
        std::size_t anfang = p;
        while (anfang > 0 && (text[anfang - 1] == ' ' || text[anfang - 1] == '\t')) --anfang;
        if (anfang == 0 || text[anfang - 1] == '\n' || text[anfang - 1] == '\r') return true;
    }
    return false;
}

} // namespace

std::optional<Quellformat> DateiformatErkennen(const std::filesystem::path& datei) {
    // The first 64 KB tell; a whole Bible need not be read for it.
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) return std::nullopt;
    // Reads at most 64 KB; gcount shrinks the buffer for shorter files.
    std::string anfang(64 * 1024, '\0');
    ein.read(anfang.data(), static_cast<std::streamsize>(anfang.size()));
    anfang.resize(static_cast<std::size_t>(ein.gcount()));
    std::string_view text = anfang;
    // A UTF-8 byte order mark is skipped before looking for "<".
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const auto erstes = text.find_first_not_of(" \t\r\n");
    if (erstes != std::string_view::npos && text[erstes] == '<') {
        const auto wurzel = Wurzelelement(text);
        // The OSIS roots must match exactly, while Zefania's root is compared without letter case.
        if (wurzel == "osis" || wurzel == "osisText") return Quellformat::Osis;
        if (GleichOhneGrossschreibung(wurzel, "XMLBIBLE")) return Quellformat::Zefania;
        // XML with any other root is not taken as a source.
        return std::nullopt;
    }
    if (HatUsfmKennung(text)) return Quellformat::Usfm;
    return std::nullopt;
}

std::optional<Quellformat> FormatErkennen(const std::filesystem::path& pfad) {
    namespace fs = std::filesystem;
    std::error_code fehler;
    // A path that is not a folder, or cannot be checked, is treated as a file.
    if (!fs::is_directory(pfad, fehler)) return DateiformatErkennen(pfad);
    std::vector<fs::path> dateien;
    for (const auto& eintrag : fs::directory_iterator(pfad, fehler)) {
        if (eintrag.is_regular_file(fehler)) dateien.push_back(eintrag.path());
    }
    // Sorting makes the same file decide on every run.
    std::sort(dateien.begin(), dateien.end());
    for (const auto& datei : dateien) {
        if (auto format = DateiformatErkennen(datei)) return format;
    }
    return std::nullopt;
}

std::string_view FormatName(Quellformat format) {
    switch (format) {
    case Quellformat::Usfm:
        return "USFM";
    case Quellformat::Osis:
        return "OSIS";
    case Quellformat::Zefania:
        return "Zefania";
    case Quellformat::Sword:
        return "SWORD";
    }
    return {};
}

Ergebnis<Quelle> QuellenLesen(Quellformat format, const std::vector<std::string>& quellen,
                              const Lesefortschritt& fortschritt) {
    namespace fs = std::filesystem;
    if (format == Quellformat::Sword) {
        Quelle quelle;
        // A SWORD import takes exactly one module name.
        if (quellen.size() != 1) return Fehler{std::string(MeldungEinModul)};
        if (auto fehler = SwordLesen(quellen.front(), quelle, fortschritt)) return *fehler;
        return quelle;
    }
    // Files are first chosen by extension; the XML extensions serve both OSIS and Zefania.
    auto passt = [format](const std::string& name) {
        return format == Quellformat::Usfm ? EndetOhneGrossschreibung(name, ".usfm") ||
                                                 EndetOhneGrossschreibung(name, ".sfm")
                                           : EndetOhneGrossschreibung(name, ".xml") ||
                                                 EndetOhneGrossschreibung(name, ".osis");
    };
    std::vector<fs::path> dateien;
    for (const auto& angabe : quellen) {
        std::error_code fehler;
        if (fs::is_directory(angabe, fehler)) {
            std::vector<fs::path> imOrdner, nachInhalt;
            for (const auto& eintrag : fs::directory_iterator(angabe, fehler)) {
                if (!eintrag.is_regular_file(fehler)) continue;
                if (passt(eintrag.path().filename().string()))
                    imOrdner.push_back(eintrag.path());
                else if (DateiformatErkennen(eintrag.path()) == format)
                    nachInhalt.push_back(eintrag.path());
            }
            // Files are chosen by content only when no file in the folder has a fitting extension.
            if (imOrdner.empty()) imOrdner = std::move(nachInhalt);
            std::sort(imOrdner.begin(), imOrdner.end());
            if (imOrdner.empty())
                return Fehler{"Im Ordner " + angabe + " liegt keine passende Datei."};
            dateien.insert(dateien.end(), imOrdner.begin(), imOrdner.end());
        } else {
            // Any other path is taken as a file as given; a failed read is reported below.
            dateien.emplace_back(angabe);
        }
    }
    // Progress counts the bytes of all files together.
    std::size_t gesamt = 0, vorher = 0;
    // An unknown size counts as 0. Progress counts the bytes of all files together.
    for (const auto& datei : dateien) gesamt += dateien::Groesse(datei).value_or(0);
    Quelle quelle;
    Quellenbauer bauer(quelle);
    for (const auto& datei : dateien) {
        const auto inhalt = dateien::Lesen(datei);
        if (!inhalt) return Fehler{"Datei " + datei.string() + " kann nicht gelesen werden."};
        const auto name = datei.filename().string();
        Lesefortschritt teil;
        if (fortschritt) {
            teil = [&](std::size_t erledigt, std::size_t) {
                // The total is raised to at least what has been read so far. With unknown sizes
                // (total 0), a 100-byte first file half read reports 50 of 100.
                return fortschritt(vorher + erledigt, std::max(gesamt, vorher + inhalt->size()));
            };
        }
        std::optional<Fehler> lesefehler;
        switch (format) {
        case Quellformat::Usfm:
            lesefehler = UsfmLesen(*inhalt, name, bauer);
            // The USFM reader takes no callback, so a USFM file reports progress, and can be
            // cancelled, only once it is read whole.
            if (!lesefehler && teil && !teil(inhalt->size(), inhalt->size()))
                lesefehler = Fehler{std::string(MeldungAbgebrochen)};
            break;
        case Quellformat::Osis:
            lesefehler = OsisLesen(*inhalt, name, bauer, teil);
            break;
        default:
            lesefehler = ZefaniaLesen(*inhalt, name, bauer, teil);
            break;
        }
        if (lesefehler) return *lesefehler;
        vorher += inhalt->size();
    }
    // Called once, after all files.
    bauer.Abschliessen();
    return quelle;
}

std::string BerichtText(const Importbericht& b) {
    std::string t;
    t += "Übernommen: " + std::to_string(b.buecher) + (b.buecher == 1 ? " Buch, " : " Bücher, ") +
         std::to_string(b.kapitel) + " Kapitel, " + std::to_string(b.verse) +
         (b.verse == 1 ? " Verszeile.\n" : " Verszeilen.\n");
    constexpr std::string_view Versumrechnung =
        "Versumrechnung nach dem Open Scriptures Hebrew Bible Project, CC BY 4.0";
    // Module details appear only when the source carried them.
    if (b.modul) {
        const auto& m = *b.modul;
        t += "Versifikation des Moduls (laut libsword): " + m.versifikation + ".\n";
        if (m.bibliothekUmgerechnet)
            t += "Von libsword auf die KJV-Zählung umgerechnet: " +
                 std::to_string(m.bibliothekUmgerechnet) + " Verse.\n";
    }
    // Three cases: English numbering per chapter with module data, English numbering detected from
    // the text, or nothing converted.
    if (b.englischeZaehlung && b.modul) {
        t += "Verszählung: nach der Versifikation englisch in " +
             std::to_string(b.modul->kapitelEnglisch) +
             " Kapiteln, diese auf die Zählung des Programms umgerechnet (" +
             std::to_string(b.verschobeneVerse) + " Verse verschoben; " +
             std::string(Versumrechnung) + "); die übrigen wie im Programm.\n";
    } else if (b.englischeZaehlung) {
        t += "Verszählung: englisch erkannt und auf die Zählung des Programms umgerechnet (" +
             std::to_string(b.verschobeneVerse) + " Verse verschoben; " +
             std::string(Versumrechnung) + ").\n";
    } else {
        t += "Verszählung: wie im Programm, nichts umgerechnet.\n";
    }
    t += "Psalmüberschriften: " + std::to_string(b.psalmtitelAlsVers) +
         " als eigener Vers (Vers 1 bzw. 1-2), " + std::to_string(b.psalmtitelAlsUeberschrift) +
         " als Überschrift.\n";
    // Each list line reads "Titel: a, b", or "Titel: keine" when the list is empty.
    auto liste = [&t](std::string_view titel, const std::vector<std::string>& eintraege) {
        t += std::string(titel) + ": ";
        if (eintraege.empty()) t += "keine";
        for (std::size_t i = 0; i < eintraege.size(); ++i) t += (i ? ", " : "") + eintraege[i];
        t += "\n";
    };
    liste("Ausgelassene Bücher", b.ausgelasseneBuecher);
    liste("Bücher ohne Verse", b.buecherOhneVerse);
    liste("Ausgelassene Kapitel (nicht im Kanon)", b.ausgelasseneKapitel);
    t += "Fehlende Kapitel (nicht in der Quelle, als fehlend vermerkt): " +
         (b.fehlendeKapitel.empty() ? std::string("keine")
                                    : KapitellisteNachBuechern(b.fehlendeKapitel)) +
         "\n";
    std::vector<std::string> texte;
    for (const auto& [art, anzahl] : b.ausgelasseneTexte)
        texte.push_back(art + ": " + std::to_string(anzahl));
    liste("Ausgelassen, weil kein Bibeltext", texte);
    std::vector<std::string> abweichungen;
    for (const auto& a : b.abweichungen)
        abweichungen.push_back(KapitelBezeichnung(a.kapitelnummer) + " (" +
                               std::to_string(a.verse) + " statt " + std::to_string(a.kanon) + ")");
    liste("Kapitel mit anderer Verszahl als im Kanon", abweichungen);
    if (b.verslueckenGefuellt)
        t += "Versnummern ohne eigenen Vers (dem Nachbarvers zugeschlagen): " +
             std::to_string(b.verslueckenGefuellt) + "\n";
    if (b.modul && b.modul->versePlainText)
        t += "Verse mit unlesbarem Markup (als reiner Text von libsword übernommen): " +
             std::to_string(b.modul->versePlainText) + "\n";

    std::vector<std::string> markup;
    for (const auto& [zeichen, anzahl] : b.zeichen.markup) {
        std::string ersatz;
        // The replacement comes from MarkupErsaetze, where a later match overrides an earlier one.
        // Without a match, the character is reported as removed.
        for (const auto& e : MarkupErsaetze) {
            if (e.zeichen == zeichen) ersatz = "\"" + std::string(e.ersatz) + "\"";
        }
        // The two control characters are named by their number; every other character is shown
        // quoted.
        std::string name = zeichen == '\x05' || zeichen == '\x06'
                               ? "Zeichen " + std::to_string(static_cast<int>(zeichen))
                               : "\"" + std::string(1, zeichen) + "\"";
        markup.push_back(name + " → " + (ersatz.empty() ? "entfernt" : ersatz) + ": " +
                         std::to_string(anzahl));
    }
    liste("Ersetzte Markup-Zeichen", markup);
    if (b.zeichen.leerraum)
        t += "Typografische Leerzeichen als einfaches Leerzeichen: " +
             std::to_string(b.zeichen.leerraum) + "\n";
    if (b.zeichen.steuerzeichen)
        t += "Entfernte Steuerzeichen: " + std::to_string(b.zeichen.steuerzeichen) + "\n";
    if (!b.utf8) {
        t += "Zeichensatz der Datendatei: Windows-1252.\n";
    } else {
        // The characters that made UTF-8 necessary, the most frequent first.
        std::vector<std::pair<char32_t, std::size_t>> haeufig(b.ausserhalbCp1252.begin(),
                                                              b.ausserhalbCp1252.end());
        // Sorted by count, highest first. The sort is stable, so equal counts keep the order of
        // the tally.
        std::stable_sort(haeufig.begin(), haeufig.end(),
                         [](const auto& x, const auto& y) { return x.second > y.second; });
        std::size_t alle = 0;
        for (const auto& [zeichen, anzahl] : haeufig) alle += anzahl;
        t += "Zeichensatz der Datendatei: UTF-8 (" + std::to_string(alle) +
             " Zeichen außerhalb von Windows-1252, " + std::to_string(haeufig.size()) +
             " verschiedene";
        // At most eight characters are named, followed by "…" when there are more.
        for (std::size_t i = 0; i < haeufig.size() && i < 8; ++i)
            t += (i ? ", " : ": ") + CodeName(haeufig[i].first) + " \"" +
                 AlsText(haeufig[i].first) + "\"";
        t += haeufig.size() > 8 ? ", …).\n" : ").\n";
    }
    return t;
}

} // namespace verskontor::import
