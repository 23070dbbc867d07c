#pragma once
// What the readers make of a source text, before versification and before the chapter
// markup: books, chapters in the source's own numbering, and in each chapter its headings,
// Psalm title, verses and loose text lines in source order. Texts are UTF-8 with white space
// collapsed, markup characters of the source replaced, and "{" "}" around italics. Beside
// them what the source says about itself, for the proposals of a data file's header.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zeichen.h"

namespace verskontor::import {

enum class Eintragsart { Ueberschrift, Psalmtitel, Vers, Text };

struct Eintrag {
    Eintragsart art = Eintragsart::Text;
    int von = 0, bis = 0; // Vers: first and last verse number (equal for one verse)
    std::string text;
};

// The two ways Bibles number the verses of the Old Testament: the tool's (Hebrew and German
// Bibles: Joel has 4 chapters, Malachi 3, Psalm titles count as verses) and the English one.
enum class Zaehlung { Deutsch, Englisch };

struct Quellkapitel {
    int nummer = 0;
    std::vector<Eintrag> eintraege;
    // Set where the reader knows the chapter's numbering (from a SWORD module's
    // versification); otherwise the numbering detected for the whole source holds.
    std::optional<Zaehlung> zaehlung;
};

struct Quellbuch {
    int buch = 0;         // 1-66
    std::string herkunft; // the file it came from, for the report
    std::vector<Quellkapitel> kapitel;
};

// What a source says about itself (UTF-8, empty where it says nothing).
struct Quellangaben {
    std::string kuerzel;           // Zefania identifier, OSIS work, SWORD Abbreviation
    std::string name;              // title, SWORD Description, the text of USFM's \id line
    std::string sprache;           // language code as the source gives it
    std::vector<std::string> info; // description, rights: one line each
    std::string herkunft;          // where the text comes from ("Aus dem SWORD-Modul …")
};

// How a SWORD module's verses were numbered (empty for the other formats).
struct Modulzaehlung {
    std::string versifikation;     // the module's versification system, as libsword names it
    int bibliothekUmgerechnet = 0; // verses libsword moved onto the KJV numbering
    int kapitelEnglisch = 0;       // chapters whose structure is the English one
    int versePlainText = 0;        // verses whose markup libsword's text had to stand for
};

// Kinds of text a source carries beside the verses, that never enter one: the names the
// report counts them by.
inline constexpr std::string_view ArtEinleitung = "Einleitung";
inline constexpr std::string_view ArtGlossar = "Glossar";
inline constexpr std::string_view ArtVorspann = "Vorspann";
inline constexpr std::string_view ArtAnhang = "Anhang";
inline constexpr std::string_view ArtKolophon = "Kolophon";
inline constexpr std::string_view ArtBuchtitel = "Buchtitel";

struct Quelle {
    std::vector<Quellbuch> buecher;
    std::vector<std::string> uebersprungen; // books outside the 66: "TOB (datei.usfm)"
    std::map<std::string, int> ausgelasseneTexte; // by kind (ArtEinleitung …): how many
    Zeichenzaehler zeichen;                 // markup characters replaced while reading
    Quellangaben angaben;
    std::optional<Modulzaehlung> modul;
};

// A text of the source's own description on one line: white space runs (line breaks
// included) become one blank, none at either end.
std::string EinzeiligGetrimmt(std::string_view utf8);

// Builds a Quelle as a reader walks through its input. Text goes to whatever is open: a
// heading, else a verse, else (inside a chapter) a loose text line; before the first chapter
// of a book and in books outside the canon it is dropped.
class Quellenbauer {
public:
    explicit Quellenbauer(Quelle& quelle) : quelle_(&quelle) {}

    // A book 1-66, or 0 for one outside the canon, whose content is then left out and
    // whose name is reported. False when the book was there already.
    bool BuchBeginnen(int buch, std::string_view name, std::string_view herkunft);
    // Chapters come in ascending order, verses within a chapter too: otherwise nothing is
    // begun and the reason comes back (German), for the reader to name file and line.
    [[nodiscard]] std::optional<std::string> KapitelBeginnen(int nummer);
    // Verse 0 is taken as the Psalm title that some sources number so. A part of a verse
    // ("3b", "Gen.1.3!b") may repeat the number of the verse before it.
    [[nodiscard]] std::optional<std::string> VersBeginnen(int von, int bis, bool teil = false);
    void VersBeenden();
    // A heading; when it stands before the first verse of a chapter and `psalmtitel` is
    // set, it is kept as the chapter's Psalm title.
    void UeberschriftBeginnen(bool psalmtitel);
    void UeberschriftBeenden();
    void Abschliessen();

    void Text(std::string_view utf8);
    void Trennen();
    void Wortgrenze();
    void KursivAn();
    void KursivAus();
    void GrossAn();
    void GrossAus();

    // The state inside the open chapter, to go back to when a piece of markup read after
    // it turns out unreadable (a SWORD module's verse).
    struct Stand {
        std::size_t ab = 0;             // entries from here on are restored …
        std::vector<Eintrag> eintraege; // … to these
        Textsammler vers, ueberschrift, textzeile;
        std::optional<std::size_t> versIndex, textIndex;
        bool ueberschriftOffen = false, alsPsalmtitel = false;
        int kursiv = 0, gross = 0;
    };
    Stand Merken() const;
    void Zuruecksetzen(const Stand& stand);

    // A piece of text of the kind `art` (ArtEinleitung …) was left out: it is no verse.
    void Auslassen(std::string_view art) { ++quelle_->ausgelasseneTexte[std::string(art)]; }

    // What the source says about itself; readers fill it as they meet it.
    Quellangaben& Angaben() { return quelle_->angaben; }

    bool InBuch() const { return buch_ != nullptr; }
    bool InKapitel() const { return kapitel_ != nullptr; }
    bool VersOffen() const { return versIndex_.has_value(); }
    int Kapitelnummer() const { return kapitel_ ? kapitel_->nummer : 0; }

private:
    Textsammler* Ziel();
    Textsammler* Offen(); // the open heading, verse or text line, if any
    void Aktivieren(Textsammler& sammler);
    std::string Abschliessen(Textsammler& sammler);
    void TextzeileBeenden();
    bool VersSchonBegonnen() const;

    struct Versnummern {
        int von = 0, bis = 0;
    };

    Quelle* quelle_;
    Quellbuch* buch_ = nullptr;
    Quellkapitel* kapitel_ = nullptr;
    bool buchAusserhalb_ = false;

    Textsammler vers_{quelle_->zeichen};
    Textsammler ueberschrift_{quelle_->zeichen};
    Textsammler textzeile_{quelle_->zeichen};
    std::optional<std::size_t> versIndex_;
    std::optional<Versnummern> letzterVers_; // of the open chapter, for the order check
    std::optional<std::size_t> textIndex_;
    bool ueberschriftOffen_ = false;
    bool alsPsalmtitel_ = false;
    int kursiv_ = 0;
    int gross_ = 0;
};

// What an element of a Bible in XML (OSIS, Zefania) does to the text. The stack of open
// elements does for both readers what their roles share; book boundaries and the
// description fields are each reader's own.
enum class Elementrolle {
    Normal,
    Verwerfen,    // nothing of it is text (chapter titles, remarks, variant readings)
    Anmerkung,    // a note: left out like those, but the words around it stay apart
    Beschreibung, // part of the source's description (OSIS header, Zefania INFORMATION)
    Kursiv,       // added words, italics
    Gross,        // the divine name in small capitals
    Trenner,      // line, paragraph, line break: words on either side stay apart
    Ueberschrift, // begun by the reader (as heading or Psalm title)
    Vers,         // a verse container
    Kapitel,      // a chapter container
    Buch,         // a book container
};

class Elementstapel {
public:
    explicit Elementstapel(Quellenbauer& bauer) : bauer_(bauer) {}

    // An element begins: what its role does at the start.
    void Anfang(Elementrolle rolle);
    // The innermost element ends: what its role does at the end. Returns the role, for what
    // is the reader's own (Beschreibung, Buch); Normal when no element is open.
    Elementrolle Ende();

    bool Verworfen() const { return verwerfen_ > 0; }
    bool InUeberschrift() const { return ueberschriften_ > 0; }
    std::size_t Tiefe() const { return rollen_.size(); }
    void Leeren();

private:
    Quellenbauer& bauer_;
    std::vector<Elementrolle> rollen_;
    int verwerfen_ = 0;
    int ueberschriften_ = 0;
};

} // namespace verskontor::import
