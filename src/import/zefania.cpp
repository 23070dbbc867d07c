/*
 * Reads a Zefania XML document into a Quellenbauer through the shared expat loop. Anfang checks
 * the root element, routes the children of INFORMATION into metadata strings, checks book, chapter
 * and verse numbers before handing them to the builder, and picks a role for every other element.
 * Elementstapel keeps these roles so that Ende can act on the role it pops. Character data goes
 * into the current metadata field or, unless the open element or the book is discarded, to the
 * builder. After a parse without a stop, Lesen copies the metadata into the builder's Angaben
 * wherever those are still empty.
 */
#include "zefania.h"

#include <charconv>
#include <string>
#include <vector>

#include "kanon.h"
#include "text.h"

namespace verskontor::import {

namespace {

using Rolle = Elementrolle;

// "12" or, for a verse, "12-14"; nothing when it does not fit.
std::optional<std::pair<int, int>> NummerLesen(std::string_view text, bool bereich) {
    // Each part must be a whole number from 1 to 32767. With bereich, "12-14" gives {12, 14}, "12"
    // gives {12, 12}, and "14-12" or "12-" give nothing. Without bereich the dash is not split
    // off, so "12-14" fails as a whole.
    text = Getrimmt(text);
    auto zahl = [](std::string_view t, int& wert) {
        auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert);
        return fehler == std::errc() && ende == t.data() + t.size() && wert >= 1 && wert <= 32767;
    };
    const auto strich = bereich ? text.find('-') : std::string_view::npos;
    int von = 0, bis = 0;
    if (!zahl(text.substr(0, strich), von)) return std::nullopt;
    bis = von;
    if (strich != std::string_view::npos && (!zahl(text.substr(strich + 1), bis) || bis < von))
        return std::nullopt;
    return std::pair{von, bis};
}

// One reader serves one document: its flags for the root, a book seen and the metadata depth are
// never reset.
class ZefaniaLeser : public XmlLeser {
public:
    ZefaniaLeser(std::string_view datei, Quellenbauer& bauer) : datei_(datei), bauer_(bauer) {}

    std::optional<Fehler> Lesen(std::string_view inhalt, const Lesefortschritt& fortschritt) {
        // A Fehler from Parsen is returned unchanged, before the builder is finished.
        if (auto fehler = Parsen(inhalt, datei_, fortschritt)) return fehler;
        bauer_.Abschliessen();
        // buchGesehen_ is set even for a book beyond the canon, so only a document with no
        // BIBLEBOOK at all fails here, with the root element's line.
        if (!buchGesehen_)
            return Fehler{"Datei " + std::string(datei_) + ", Zeile " +
                          std::to_string(wurzelzeile_) + ": Die Zefania-Datei enthält kein Buch."};
        auto& angaben = bauer_.Angaben();
        // eintragen writes only into an empty field, so a value the builder already holds wins.
        // The title is tried before biblename, so when both are present the title becomes the
        // name.
        auto eintragen = [](std::string& ziel, std::string_view wert) {
            if (ziel.empty()) ziel = EinzeiligGetrimmt(wert);
        };
        eintragen(angaben.name, titel_);
        eintragen(angaben.name, bibelname_);
        eintragen(angaben.kuerzel, kennung_);
        eintragen(angaben.sprache, sprache_);
        // Description, rights, publisher and source each become one info line, in this order, but
        // only if they hold anything after trimming.
        for (const auto* feld : {&beschreibung_, &rechte_, &herausgeber_, &quelle_}) {
            auto zeile = EinzeiligGetrimmt(*feld);
            if (!zeile.empty()) angaben.info.push_back(std::move(zeile));
        }
        return std::nullopt;
    }

private:
    static bool Ist(std::string_view name, std::string_view gesucht) {
        return GleichOhneGrossschreibung(name, gesucht);
    }

    // Text and child elements are dropped while an enclosing element has the Verwerfen role, or
    // while inside a book numbered beyond the canon.
    bool Verworfen() const { return stapel_.Verworfen() || ausserhalbBuch_; }

    void AngabenAnfang(std::string_view name) {
        // Depth 1 is INFORMATION itself and depth 2 its direct children. Only depth 2 chooses a
        // field, so text at other depths is collected nowhere.
        ++angabenTiefe_;
        feld_ = nullptr;
        if (angabenTiefe_ == 2) {
            feld_ = Ist(name, "title")         ? &titel_
                    : Ist(name, "identifier")  ? &kennung_
                    : Ist(name, "language")    ? &sprache_
                    : Ist(name, "description") ? &beschreibung_
                    : Ist(name, "rights")      ? &rechte_
                    : Ist(name, "publisher")   ? &herausgeber_
                    : Ist(name, "source")      ? &quelle_
                                               : nullptr;
            // A repeated field, such as a second description, is joined to the first with a blank.
            if (feld_ && !feld_->empty()) feld_->push_back(' ');
        }
        // A role is pushed at every depth, so Ende lowers angabenTiefe_ once for each element.
        stapel_.Anfang(Rolle::Beschreibung);
    }

    Rolle BuchAnfang(Attribute attribute) {
        const auto nummer = NummerLesen(Attribut(attribute, "bnumber"), false);
        if (!nummer) {
            Stoppen("ungültige Buchnummer \"" + std::string(Attribut(attribute, "bnumber")) +
                    "\".");
            return Rolle::Verwerfen;
        }
        // This is set before the builder accepts the book.
        buchGesehen_ = true;
        // A number above kanon::AnzahlBuecher goes to the builder as book 0: it still gets its
        // name, and ausserhalbBuch_ drops its content.
        const int buch = nummer->first <= kanon::AnzahlBuecher ? nummer->first : 0;
        std::string name(Attribut(attribute, "bname"));
        if (name.empty()) name = Attribut(attribute, "bsname");
        if (name.empty()) name = "Buch " + std::to_string(nummer->first);
        // If BuchBeginnen refuses the book, this is reported as a second occurrence and the
        // element is discarded.
        if (!bauer_.BuchBeginnen(buch, name, datei_)) {
            Stoppen("Das Buch " + std::to_string(nummer->first) + " kommt ein zweites Mal vor.");
            return Rolle::Verwerfen;
        }
        buchnummer_ = buch;
        ausserhalbBuch_ = buch == 0;
        return Rolle::Buch;
    }

    void Anfang(std::string_view name, Attribute attribute) override {
        if (!wurzelGesehen_) {
            wurzelGesehen_ = true;
            // The root's line is kept for the Fehler that Lesen returns when no book follows.
            wurzelzeile_ = Zeile();
            if (!Ist(name, "XMLBIBLE")) {
                Stoppen("kein Zefania-Dokument.");
                return;
            }
            bibelname_ = Attribut(attribute, "biblename");
            // The root gets a role too, so that its Ende has a matching entry to pop.
            stapel_.Anfang(Rolle::Normal);
            return;
        }
        // Inside INFORMATION, every element, whatever its name, is handled as metadata.
        if (angabenTiefe_ > 0) {
            AngabenAnfang(name);
            return;
        }
        // A discarded subtree still pushes one role per element, so that pushes and pops stay
        // paired.
        if (Verworfen()) {
            stapel_.Anfang(Rolle::Verwerfen);
            return;
        }
        // Elements not named below, such as gr or SUP, keep the Normal role and their text.
        Rolle rolle = Rolle::Normal;
        if (Ist(name, "INFORMATION")) {
            AngabenAnfang(name);
            return;
        }
        if (Ist(name, "BIBLEBOOK")) {
            rolle = BuchAnfang(attribute);
        } else if (Ist(name, "CHAPTER")) {
            // A chapter must have a single number. The checks run in order: the number, then an
            // open book, then the builder's own check, whose message becomes the reason.
            const auto nummer = NummerLesen(Attribut(attribute, "cnumber"), false);
            if (!nummer) {
                Stoppen("ungültige Kapitelnummer \"" + std::string(Attribut(attribute, "cnumber")) +
                        "\".");
                return;
            }
            if (!bauer_.InBuch()) {
                Stoppen("Kapitel " + std::to_string(nummer->first) +
                        " steht außerhalb eines Buches.");
                return;
            }
            if (auto fehler = bauer_.KapitelBeginnen(nummer->first)) {
                Stoppen(*fehler);
                return;
            }
            rolle = Rolle::Kapitel;
        } else if (Ist(name, "VERS")) {
            const auto wert = Attribut(attribute, "vnumber");
            // A verse may have a range, which is passed to VersBeginnen as its first and last
            // number.
            const auto nummer = NummerLesen(wert, true);
            if (!nummer) {
                Stoppen("ungültige Versnummer \"" + std::string(wert) + "\".");
                return;
            }
            if (!bauer_.InKapitel()) {
                Stoppen("Vers " + std::string(wert) + " steht außerhalb eines Kapitels.");
                return;
            }
            if (auto fehler = bauer_.VersBeginnen(nummer->first, nummer->second)) {
                Stoppen(*fehler);
                return;
            }
            rolle = Rolle::Vers;
        } else if (Ist(name, "CAPTION")) {
            // In the Psalms a caption before the first verse is the Psalm's title.
            bauer_.UeberschriftBeginnen(buchnummer_ == PsalmBuch);
            rolle = Rolle::Ueberschrift;
        } else if (Ist(name, "NOTE")) {
            rolle = Rolle::Anmerkung;
        } else if (Ist(name, "REMARK") || Ist(name, "XREF") || Ist(name, "PROLOG") ||
                   Ist(name, "MEDIA")) {
            rolle = Rolle::Verwerfen;
        } else if (Ist(name, "STYLE")) {
            const auto stil = Attribut(attribute, "fs");
            const auto css = Attribut(attribute, "css");
            // fs is compared by name, while css is only searched for the substring "italic".
            // Italic is checked before divineName, so it wins when both apply.
            rolle = Ist(stil, "italic") || css.find("italic") != std::string_view::npos
                        ? Rolle::Kursiv
                    : Ist(stil, "divineName") ? Rolle::Gross
                                              : Rolle::Normal;
        } else if (Ist(name, "BR") || Ist(name, "DIV")) {
            rolle = Rolle::Trenner;
        }

        stapel_.Anfang(rolle);
    }

    void Ende() override {
        // The role popped here is the one that Anfang pushed for this element.
        switch (stapel_.Ende()) {
        case Rolle::Beschreibung:
            --angabenTiefe_;
            feld_ = nullptr;
            break;
        case Rolle::Buch:
            // Closing a book clears ausserhalbBuch_, so content after a book beyond the canon is
            // read again.
            bauer_.Abschliessen();
            ausserhalbBuch_ = false;
            buchnummer_ = 0;
            break;
        default:
            break;
        }
    }

    void Zeichen(std::string_view text) override {
        // Inside INFORMATION, text outside a chosen field is dropped, such as that of INFORMATION
        // itself or of deeper elements.
        if (angabenTiefe_ > 0) {
            if (feld_) feld_->append(text);
            return;
        }
        if (!Verworfen()) bauer_.Text(text);
    }

    static constexpr int PsalmBuch = 19;

    std::string_view datei_;
    Quellenbauer& bauer_;
    // stapel_ is initialised from bauer_, so it must stay declared after it.
    Elementstapel stapel_{bauer_};
    bool ausserhalbBuch_ = false;
    int buchnummer_ = 0;
    bool wurzelGesehen_ = false;
    std::size_t wurzelzeile_ = 1;
    bool buchGesehen_ = false;

    int angabenTiefe_ = 0;
    std::string* feld_ = nullptr;
    std::string bibelname_, titel_, kennung_, sprache_, beschreibung_, rechte_, herausgeber_,
        quelle_;
};

} // namespace

std::optional<Fehler> ZefaniaLesen(std::string_view inhalt, std::string_view datei,
                                   Quellenbauer& bauer, const Lesefortschritt& fortschritt) {
    // A new reader is made for each call, because its state is not reset after a document.
    ZefaniaLeser leser(datei, bauer);
    return leser.Lesen(inhalt, fortschritt);
}

} // namespace verskontor::import
