#pragma once
// What the readers make of a source text, before versification and before the chapter
// markup: books, chapters in the source's own numbering, and in each chapter its headings,
// Psalm title, verses and loose text lines in source order. Texts are UTF-8 with white space
// collapsed, markup characters of the source replaced, and "{" "}" around italics.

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

struct Quellkapitel {
    int nummer = 0;
    std::vector<Eintrag> eintraege;
};

struct Quellbuch {
    int buch = 0;         // 1-66
    std::string herkunft; // the file it came from, for the report
    std::vector<Quellkapitel> kapitel;
};

struct Quelle {
    std::vector<Quellbuch> buecher;
    std::vector<std::string> uebersprungen; // books outside the 66: "TOB (datei.usfm)"
    Zeichenzaehler zeichen;                 // markup characters replaced while reading
};

// Builds a Quelle as a reader walks through its input. Text goes to whatever is open: a
// heading, else a verse, else (inside a chapter) a loose text line; before the first chapter
// of a book and in books outside the canon it is dropped.
class Quellenbauer {
public:
    explicit Quellenbauer(Quelle& quelle) : quelle_(&quelle) {}

    // A book 1-66, or 0 for one outside the canon, whose content is then left out and
    // whose name is reported. False when the book was there already.
    bool BuchBeginnen(int buch, std::string_view name, std::string_view herkunft);
    void KapitelBeginnen(int nummer);
    // Verse 0 is taken as the Psalm title that some sources number so.
    void VersBeginnen(int von, int bis);
    void VersBeenden();
    // A heading; when it stands before the first verse of a chapter and `psalmtitel` is
    // set, it is kept as the chapter's Psalm title.
    void UeberschriftBeginnen(bool psalmtitel);
    void UeberschriftBeenden();
    void Abschliessen();

    void Text(std::string_view utf8);
    void Trennen();
    void KursivAn();
    void KursivAus();
    void GrossAn();
    void GrossAus();

    bool InBuch() const { return buch_ != nullptr; }
    bool InKapitel() const { return kapitel_ != nullptr; }
    bool VersOffen() const { return versIndex_.has_value(); }
    int Kapitelnummer() const { return kapitel_ ? kapitel_->nummer : 0; }

private:
    Textsammler* Ziel();
    void Aktivieren(Textsammler& sammler);
    std::string Abschliessen(Textsammler& sammler);
    void TextzeileBeenden();
    bool VersSchonBegonnen() const;

    Quelle* quelle_;
    Quellbuch* buch_ = nullptr;
    Quellkapitel* kapitel_ = nullptr;
    bool buchAusserhalb_ = false;

    Textsammler vers_{quelle_->zeichen};
    Textsammler ueberschrift_{quelle_->zeichen};
    Textsammler textzeile_{quelle_->zeichen};
    std::optional<std::size_t> versIndex_;
    std::optional<std::size_t> textIndex_;
    bool ueberschriftOffen_ = false;
    bool alsPsalmtitel_ = false;
    int kursiv_ = 0;
    int gross_ = 0;
};

} // namespace verskontor::import
