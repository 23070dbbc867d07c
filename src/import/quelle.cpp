/*
 * Builds the imported text as a tree of books, chapters and entries (verses, headings, psalm
 * titles, loose text lines), fed by a reader through Elementstapel, which turns each element's
 * start and end into calls on Quellenbauer. At most one heading, one verse and one loose text line
 * collect text at a time; Ziel picks the heading first, then the verse, then a text line it opens
 * on demand. Closing any of them writes the collected text into the chapter's entry list. Merken
 * and Zuruecksetzen let a reader undo what one piece of markup added.
 */
#include "quelle.h"

#include <algorithm>

namespace verskontor::import {

// Runs of spaces, tabs and line breaks become one space, and those at either end are dropped: "  a
// \n b  " gives "a b".
std::string EinzeiligGetrimmt(std::string_view utf8) {
    std::string ergebnis;
    bool leer = false;
    for (char c : utf8) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            leer = !ergebnis.empty();
            continue;
        }
        if (leer) ergebnis.push_back(' ');
        leer = false;
        ergebnis.push_back(c);
    }
    return ergebnis;
}

// The book open before is closed first. Book 0 is recorded as skipped; with buch_ left null, its
// chapters and verses are ignored.
bool Quellenbauer::BuchBeginnen(int buch, std::string_view name, std::string_view herkunft) {
    Abschliessen();
    buchAusserhalb_ = buch == 0;
    if (buchAusserhalb_) {
        quelle_->uebersprungen.push_back(std::string(name) + " (" + std::string(herkunft) + ")");
        return true;
    }
    for (const auto& vorhanden : quelle_->buecher) {
        if (vorhanden.buch == buch) return false;
    }
    quelle_->buecher.push_back(Quellbuch{buch, std::string(herkunft), {}});
    buch_ = &quelle_->buecher.back();
    return true;
}

std::optional<std::string> Quellenbauer::KapitelBeginnen(int nummer) {
    if (!buch_) return std::nullopt;
    // Chapter numbers must rise within a book: after chapter 5, a 5 or a 3 is refused with a
    // message.
    if (!buch_->kapitel.empty()) {
        const int vorige = buch_->kapitel.back().nummer;
        if (nummer == vorige)
            return "Kapitel " + std::to_string(nummer) + " kommt ein zweites Mal vor.";
        if (nummer < vorige)
            return "Kapitel " + std::to_string(nummer) + " steht nach Kapitel " +
                   std::to_string(vorige) + ".";
    }
    // Heading, verse and text line are closed while kapitel_ still points at the old chapter, so
    // their text lands there.
    UeberschriftBeenden();
    VersBeenden();
    TextzeileBeenden();
    std::vector<Eintrag> mitgenommen;
    if (kapitel_) {
        // Headings after the last verse of a chapter introduce the next one
        // ("BOOK 2" before Psalm 42).
        auto& alt = kapitel_->eintraege;
        auto letzterVers = std::find_if(alt.rbegin(), alt.rend(), [](const Eintrag& e) {
            return e.art != Eintragsart::Ueberschrift;
        });
        // Moves only when at least one heading trails and there is some non-heading entry: [V1,
        // V2, H] moves H; a chapter holding nothing but headings keeps them.
        if (letzterVers != alt.rend() && letzterVers != alt.rbegin()) {
            auto ab = letzterVers.base();
            mitgenommen.assign(std::make_move_iterator(ab), std::make_move_iterator(alt.end()));
            alt.erase(ab, alt.end());
        }
    }
    buch_->kapitel.push_back(Quellkapitel{nummer, std::move(mitgenommen), std::nullopt});
    kapitel_ = &buch_->kapitel.back();
    // Verse numbering starts again with each chapter.
    letzterVers_.reset();
    return std::nullopt;
}

std::optional<std::string> Quellenbauer::VersBeginnen(int von, int bis, bool teil) {
    if (!kapitel_) return std::nullopt;
    // A verse must start after the last one's end. After verses 3–4, von 4 gives "zweites Mal",
    // von 2 gives "steht nach Vers 3"; a second part of the same verse ("Gen.1.1!b" after "!a") is
    // taken as a new entry.
    if (von > 0 && letzterVers_ && von <= letzterVers_->bis &&
        !(teil && von == letzterVers_->von)) {
        const auto kapitel = std::to_string(kapitel_->nummer);
        if (von >= letzterVers_->von)
            return "Vers " + std::to_string(von) + " kommt in Kapitel " + kapitel +
                   " ein zweites Mal vor.";
        return "Vers " + std::to_string(von) + " steht in Kapitel " + kapitel + " nach Vers " +
               std::to_string(letzterVers_->von) + ".";
    }
    UeberschriftBeenden();
    VersBeenden();
    TextzeileBeenden();
    // Verse 0 is not an entry of its own: its text is collected as a psalm title.
    if (von == 0) {
        UeberschriftBeginnen(true);
        return std::nullopt;
    }
    // bis is raised to von, so a range is never reversed.
    kapitel_->eintraege.push_back(Eintrag{Eintragsart::Vers, von, std::max(von, bis), {}});
    versIndex_ = kapitel_->eintraege.size() - 1;
    letzterVers_ = Versnummern{von, std::max(von, bis)};
    Aktivieren(vers_);
    return std::nullopt;
}

void Quellenbauer::VersBeenden() {
    // A psalm title opened while no verse is open came from verse 0; ending that verse ends the
    // heading.
    if (ueberschriftOffen_ && alsPsalmtitel_ && !versIndex_) {
        // A verse 0 ends like a verse.
        UeberschriftBeenden();
        return;
    }
    if (!versIndex_ || !kapitel_) return;
    kapitel_->eintraege[*versIndex_].text = Abschliessen(vers_);
    versIndex_.reset();
}

bool Quellenbauer::VersSchonBegonnen() const {
    if (!kapitel_) return false;
    const auto& eintraege = kapitel_->eintraege;
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        // A title inside a verse that has no text yet still comes before that verse.
        const bool offenUndLeer = versIndex_ && i == *versIndex_ && vers_.Leer();
        if (eintraege[i].art == Eintragsart::Vers && !offenUndLeer) return true;
    }
    return false;
}

void Quellenbauer::UeberschriftBeginnen(bool psalmtitel) {
    UeberschriftBeenden();
    TextzeileBeenden();
    ueberschriftOffen_ = true;
    alsPsalmtitel_ = psalmtitel && !VersSchonBegonnen();
    Aktivieren(ueberschrift_);
}

void Quellenbauer::UeberschriftBeenden() {
    if (!ueberschriftOffen_) return;
    ueberschriftOffen_ = false;
    auto text = Abschliessen(ueberschrift_);
    // An empty heading leaves no entry.
    if (text.empty() || !kapitel_) return;
    Eintrag eintrag{alsPsalmtitel_ ? Eintragsart::Psalmtitel : Eintragsart::Ueberschrift, 0, 0,
                    std::move(text)};
    auto& eintraege = kapitel_->eintraege;
    if (versIndex_ && vers_.Leer()) {
        // A heading at the very start of a verse stands before it.
        eintraege.insert(eintraege.begin() + static_cast<std::ptrdiff_t>(*versIndex_),
                         std::move(eintrag));
        // Keeps versIndex_ pointing at the open verse, which moved one place back.
        ++*versIndex_;
    } else {
        eintraege.push_back(std::move(eintrag));
    }
}

void Quellenbauer::TextzeileBeenden() {
    if (!textIndex_ || !kapitel_) return;
    auto text = Abschliessen(textzeile_);
    auto& eintraege = kapitel_->eintraege;
    // Ziel adds the entry before any text arrives, so a line that stayed empty is erased again.
    if (text.empty())
        eintraege.erase(eintraege.begin() + static_cast<std::ptrdiff_t>(*textIndex_));
    else
        eintraege[*textIndex_].text = std::move(text);
    textIndex_.reset();
}

Quellenbauer::Stand Quellenbauer::Merken() const {
    Stand stand{0,
                {},
                vers_,
                ueberschrift_,
                textzeile_,
                versIndex_,
                textIndex_,
                ueberschriftOffen_,
                alsPsalmtitel_,
                kursiv_,
                gross_};
    if (kapitel_) {
        // Headings go in before the open verse: from there on everything may change.
        const auto& eintraege = kapitel_->eintraege;
        // The snapshot starts at the open verse, or at the end when none is open, since a heading
        // may be inserted before the open verse.
        stand.ab = std::min(versIndex_.value_or(eintraege.size()), eintraege.size());
        stand.eintraege.assign(eintraege.begin() + static_cast<std::ptrdiff_t>(stand.ab),
                               eintraege.end());
    }
    return stand;
}

void Quellenbauer::Zuruecksetzen(const Stand& stand) {
    if (kapitel_) {
        auto& eintraege = kapitel_->eintraege;
        // The list is cut to the snapshot's start and the saved entries put back; the book,
        // chapter and last-verse numbers are not restored.
        eintraege.resize(std::min(stand.ab, eintraege.size()));
        eintraege.insert(eintraege.end(), stand.eintraege.begin(), stand.eintraege.end());
    }
    vers_ = stand.vers;
    ueberschrift_ = stand.ueberschrift;
    textzeile_ = stand.textzeile;
    versIndex_ = stand.versIndex;
    textIndex_ = stand.textIndex;
    ueberschriftOffen_ = stand.ueberschriftOffen;
    alsPsalmtitel_ = stand.alsPsalmtitel;
    kursiv_ = stand.kursiv;
    gross_ = stand.gross;
}

void Quellenbauer::Abschliessen() {
    UeberschriftBeenden();
    VersBeenden();
    TextzeileBeenden();
    // Afterwards no chapter is open, so text is dropped and a new book must be begun before
    // chapters are accepted.
    buch_ = nullptr;
    kapitel_ = nullptr;
    letzterVers_.reset();
    buchAusserhalb_ = false;
}

void Quellenbauer::Aktivieren(Textsammler& sammler) {
    if (kursiv_ > 0) sammler.KursivAn();
    sammler.Grossbuchstaben(gross_ > 0);
}

// Italic is closed in the finished text but kursiv_ stays, so the next Aktivieren reopens it in
// the next collector.
std::string Quellenbauer::Abschliessen(Textsammler& sammler) {
    if (kursiv_ > 0) sammler.KursivAus();
    return sammler.Fertig();
}

Textsammler* Quellenbauer::Ziel() {
    // Text outside any chapter has no target and is dropped.
    if (!kapitel_) return nullptr;
    if (ueberschriftOffen_) return &ueberschrift_;
    if (versIndex_) return &vers_;
    if (!textIndex_) {
        kapitel_->eintraege.push_back(Eintrag{Eintragsart::Text, 0, 0, {}});
        textIndex_ = kapitel_->eintraege.size() - 1;
        Aktivieren(textzeile_);
    }
    return &textzeile_;
}

void Quellenbauer::Text(std::string_view utf8) {
    // White space alone only joins an entry already open, keeping words apart without creating a
    // text line.
    if (utf8.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        // White space alone never opens a loose text line.
        if (ueberschriftOffen_ || versIndex_ || textIndex_) {
            if (auto* ziel = Ziel()) ziel->Anhaengen(utf8);
        }
        return;
    }
    if (auto* ziel = Ziel()) ziel->Anhaengen(utf8);
}

// Like Ziel, but never opens a text line: a boundary with nothing open is lost.
Textsammler* Quellenbauer::Offen() {
    if (ueberschriftOffen_) return &ueberschrift_;
    if (versIndex_) return &vers_;
    if (textIndex_) return &textzeile_;
    return nullptr;
}

void Quellenbauer::Wortgrenze() {
    if (auto* sammler = Offen()) sammler->Wortgrenze();
}

void Quellenbauer::Trennen() {
    if (auto* sammler = Offen()) sammler->Trennen();
}

void Elementstapel::Anfang(Elementrolle rolle) {
    switch (rolle) {
    case Elementrolle::Verwerfen:
    case Elementrolle::Anmerkung:
        // Notes and discarded elements share one nesting count; text is dropped while it is above
        // zero.
        ++verwerfen_;
        break;
    case Elementrolle::Kursiv:
        bauer_.KursivAn();
        break;
    case Elementrolle::Gross:
        bauer_.GrossAn();
        break;
    // A separator acts at both its start and its end.
    case Elementrolle::Trenner:
        bauer_.Trennen();
        break;
    case Elementrolle::Ueberschrift:
        ++ueberschriften_;
        break;
    default:
        break;
    }
    rollen_.push_back(rolle);
}

Elementrolle Elementstapel::Ende() {
    // An end without a start yields Normal.
    if (rollen_.empty()) return Elementrolle::Normal;
    const auto rolle = rollen_.back();
    rollen_.pop_back();
    switch (rolle) {
    case Elementrolle::Verwerfen:
        --verwerfen_;
        break;
    case Elementrolle::Anmerkung:
        // When the outermost discarded element closes, a word boundary keeps the text around a
        // note from running together.
        if (--verwerfen_ == 0) bauer_.Wortgrenze();
        break;
    case Elementrolle::Kursiv:
        bauer_.KursivAus();
        break;
    case Elementrolle::Gross:
        bauer_.GrossAus();
        break;
    case Elementrolle::Trenner:
        bauer_.Trennen();
        break;
    case Elementrolle::Ueberschrift:
        --ueberschriften_;
        bauer_.UeberschriftBeenden();
        break;
    case Elementrolle::Vers:
    case Elementrolle::Kapitel:
        // Ending a verse or a chapter container closes the open verse.
        bauer_.VersBeenden();
        break;
    default:
        break;
    }
    return rolle;
}

void Elementstapel::Leeren() {
    rollen_.clear();
    verwerfen_ = 0;
    ueberschriften_ = 0;
}

void Quellenbauer::KursivAn() {
    ++kursiv_;
    // Nesting is counted; only the step from 0 to 1 switches italic on in the collector.
    if (kursiv_ == 1) {
        if (auto* ziel = Ziel()) ziel->KursivAn();
    }
}

void Quellenbauer::KursivAus() {
    // An unmatched end is ignored, so the count never goes below zero.
    if (kursiv_ == 0) return;
    --kursiv_;
    if (kursiv_ == 0) {
        if (auto* ziel = Ziel()) ziel->KursivAus();
    }
}

void Quellenbauer::GrossAn() {
    ++gross_;
    // Every start marks capitals on; each end recomputes from the remaining count, so nested
    // capitals stay on until the outermost closes.
    if (auto* ziel = Ziel()) ziel->Grossbuchstaben(true);
}

void Quellenbauer::GrossAus() {
    if (gross_ > 0) --gross_;
    if (auto* ziel = Ziel()) ziel->Grossbuchstaben(gross_ > 0);
}

} // namespace verskontor::import
