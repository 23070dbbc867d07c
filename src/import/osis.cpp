#include "osis.h"

#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "buecher.h"
#include "text.h"

namespace verskontor::import {

namespace {

struct OsisStelle {
    std::string buch;
    int kapitel = 0;
    int vers = 0;
    bool teil = false; // "Gen.1.1!a": a part of the verse
};

// "Gen.1.1" (a verse) or "Gen.1" (a chapter); nothing when it does not fit.
std::optional<OsisStelle> StelleLesen(std::string_view id) {
    // "KJV:Gen.1.1": a work prefix is not part of the reference.
    if (auto doppelpunkt = id.find(':'); doppelpunkt != std::string_view::npos)
        id.remove_prefix(doppelpunkt + 1);
    auto punkt = id.find('.');
    if (punkt == std::string_view::npos || punkt == 0) return std::nullopt;
    OsisStelle stelle{std::string(id.substr(0, punkt)), 0, 0, false};
    auto rest = id.substr(punkt + 1);
    auto zahl = [](std::string_view text, int& wert) {
        auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
        return fehler == std::errc() && ende == text.data() + text.size() && wert >= 0 &&
               wert <= 32767;
    };
    auto punkt2 = rest.find('.');
    if (!zahl(rest.substr(0, punkt2), stelle.kapitel)) return std::nullopt;
    if (punkt2 != std::string_view::npos) {
        auto vers = rest.substr(punkt2 + 1);
        // "Gen.1.1!a" (part of a verse) counts as the verse.
        if (auto teil = vers.find('!'); teil != std::string_view::npos) {
            vers = vers.substr(0, teil);
            stelle.teil = true;
        }
        if (!zahl(vers, stelle.vers)) return std::nullopt;
    }
    return stelle;
}

using Rolle = Elementrolle;

// The kind of a division that holds no Bible text (ArtEinleitung …), or nothing for one
// that may (a book, a section, a paragraph).
std::optional<std::string_view> ArtOhneVerse(std::string_view typ) {
    if (typ == "introduction") return ArtEinleitung;
    if (typ == "glossary") return ArtGlossar;
    if (typ == "colophon") return ArtKolophon;
    for (std::string_view vorn : {"front", "titlePage", "coverPage", "preface", "dedication",
                                  "acknowledgement", "publicationData", "imprimatur"})
        if (typ == vorn) return ArtVorspann;
    for (std::string_view hinten :
         {"back", "appendix", "bibliography", "index", "map", "gazetteer", "concordance"})
        if (typ == hinten) return ArtAnhang;
    return std::nullopt;
}

// One <work> of the header: the fields that describe the text.
struct Werk {
    std::string kennung; // osisWork
    std::string titel, beschreibung, rechte, sprache, herausgeber, quelle;
};

} // namespace

class OsisLeser : public XmlLeser {
public:
    // A whole document, or (abschnitt) the markup of one verse of a SWORD module.
    OsisLeser(std::string_view datei, Quellenbauer& bauer, bool abschnitt)
        : datei_(datei), bauer_(bauer), abschnitt_(abschnitt) {}

    std::optional<Fehler> Lesen(std::string_view inhalt, const Lesefortschritt& fortschritt) {
        if (auto fehler = Parsen(inhalt, datei_, fortschritt)) return fehler;
        bauer_.Abschliessen();
        if (!osisGesehen_)
            return Fehler{"Datei " + std::string(datei_) + ", Zeile 1: kein OSIS-Dokument."};
        AngabenUebernehmen();
        return std::nullopt;
    }

    // The verses of a module go through one stream, each wrapped in an element of its own;
    // a verse that breaks the stream is taken back and the stream begun anew.
    bool AbschnittLesen(std::string_view abschnitt, bool nurUeberschriften) {
        if (!stromOffen_) {
            stapel_.Leeren();
            stromOffen_ = StromBeginnen("<r>");
            if (!stromOffen_) return false;
        }
        nurUeberschriften_ = nurUeberschriften;
        // The key places each entry on its own: what one entry left open ends with it.
        meilensteine_.clear();
        nachBuchende_ = false;
        const auto stand = bauer_.Merken();
        if (StromWeiter("<v>") && StromWeiter(abschnitt) && StromWeiter("</v>") &&
            stapel_.Tiefe() == 1)
            return true;
        bauer_.Zuruecksetzen(stand);
        stromOffen_ = false;
        return false;
    }

private:
    bool Verworfen() const {
        return stapel_.Verworfen() || ausserhalbBuch_ > 0 || !meilensteine_.empty() ||
               nachBuchende_;
    }

    // A book seen first by its name (from a div or a verse).
    void BuchSicherstellen(const std::string& name) {
        if (name == aktuellesBuch_) return;
        aktuellesBuch_ = name;
        const int buch = BuchAusOsisName(name);
        if (!bauer_.BuchBeginnen(buch, name, datei_))
            Stoppen("Das Buch " + name + " kommt ein zweites Mal vor.");
        aktuellesKapitel_ = 0;
    }

    void KapitelSicherstellen(const OsisStelle& stelle) {
        BuchSicherstellen(stelle.buch);
        if (stelle.kapitel != aktuellesKapitel_ && stelle.kapitel > 0) {
            aktuellesKapitel_ = stelle.kapitel;
            if (auto fehler = bauer_.KapitelBeginnen(stelle.kapitel)) Stoppen(*fehler);
        }
    }

    // The first and last verse an osisID names: "Gen.1.1" or "Gen.1.1 Gen.1.2".
    bool VersBeginnen(std::string_view ids) {
        std::optional<OsisStelle> erste, letzte;
        while (!ids.empty()) {
            auto leer = ids.find(' ');
            auto id = ids.substr(0, leer);
            ids = leer == std::string_view::npos ? std::string_view{} : ids.substr(leer + 1);
            if (id.empty()) continue;
            auto stelle = StelleLesen(id);
            if (!stelle || stelle->kapitel == 0) {
                Stoppen("ungültige Versangabe \"" + std::string(id) + "\".");
                return false;
            }
            if (!erste) erste = stelle;
            if (stelle->buch == erste->buch && stelle->kapitel == erste->kapitel) letzte = stelle;
        }
        if (!erste) {
            Stoppen("Vers ohne osisID.");
            return false;
        }
        KapitelSicherstellen(*erste);
        if (Gestoppt()) return false;
        if (auto fehler = bauer_.VersBeginnen(erste->vers, letzte->vers, erste->teil)) {
            Stoppen(*fehler);
            return false;
        }
        return true;
    }

    // Inside the header: a <work> and the fields below it.
    void KopfAnfang(std::string_view name, Attribute attribute) {
        ++kopf_;
        feld_ = nullptr;
        if (name == "work" && kopf_ == 2) {
            werke_.push_back(
                Werk{std::string(Attribut(attribute, "osisWork")), {}, {}, {}, {}, {}, {}});
        } else if (kopf_ == 3 && !werke_.empty()) {
            auto& werk = werke_.back();
            feld_ = name == "title"         ? &werk.titel
                    : name == "description" ? &werk.beschreibung
                    : name == "rights"      ? &werk.rechte
                    : name == "language"    ? &werk.sprache
                    : name == "publisher"   ? &werk.herausgeber
                    : name == "source"      ? &werk.quelle
                                            : nullptr;
            if (feld_ && !feld_->empty()) feld_->push_back(' ');
        }
        stapel_.Anfang(Rolle::Beschreibung);
    }

    void Anfang(std::string_view name, Attribute attribute) override {
        if (kopf_ > 0) {
            KopfAnfang(name, attribute);
            return;
        }
        if (name == "osis" || name == "osisText") osisGesehen_ = true;
        if (name == "osisText") {
            werkKennung_ = Attribut(attribute, "osisIDWork");
            textSprache_ = Attribut(attribute, "lang");
        }
        Rolle rolle = Rolle::Normal;
        const auto typ = Attribut(attribute, "type");
        if (name == "div") {
            // The end of a division given as two milestones (sID … eID).
            const auto eid = Attribut(attribute, "eID");
            if (!eid.empty() && meilensteine_.erase(std::string(eid)) > 0) {
                stapel_.Anfang(Rolle::Trenner);
                return;
            }
            // A module's last verse of a book may carry what follows the book (a glossary,
            // the back matter): none of it belongs to the verse.
            if (abschnitt_ && !eid.empty() && typ == "book") nachBuchende_ = true;
            // A division without verses, counted where it is not inside one already.
            auto art = ArtOhneVerse(typ);
            if (art && !stapel_.Verworfen() && meilensteine_.empty() && ausserhalbBuch_ == 0) {
                bauer_.Auslassen(*art);
                const auto sid = Attribut(attribute, "sID");
                if (!sid.empty()) meilensteine_.insert(std::string(sid));
                stapel_.Anfang(sid.empty() ? Rolle::Verwerfen : Rolle::Trenner);
                return;
            }
        }
        if (Verworfen()) {
            stapel_.Anfang(Rolle::Verwerfen);
            return;
        }
        if (name == "header" && !abschnitt_) {
            KopfAnfang(name, attribute);
            return;
        }
        if (name == "note") {
            rolle = Rolle::Anmerkung;
        } else if (name == "header" || name == "rdg" || name == "figure" || name == "index") {
            rolle = Rolle::Verwerfen;
        } else if (abschnitt_ &&
                   (name == "chapter" || name == "verse" || (name == "div" && typ == "book"))) {
            // The module's key places the text; its own milestones only part the words.
            rolle = Rolle::Trenner;
        } else if (name == "div" && typ == "book") {
            auto id = Attribut(attribute, "osisID");
            BuchSicherstellen(std::string(id));
            if (BuchAusOsisName(id) == 0) ++ausserhalbBuch_;
            rolle = Rolle::Buch;
        } else if (name == "chapter") {
            auto id = Attribut(attribute, "osisID");
            if (id.empty()) id = Attribut(attribute, "sID");
            if (!id.empty()) {
                auto stelle = StelleLesen(id);
                if (!stelle || stelle->kapitel == 0) {
                    Stoppen("ungültige Kapitelangabe \"" + std::string(id) + "\".");
                } else {
                    bauer_.VersBeenden();
                    KapitelSicherstellen(*stelle);
                }
            }
            rolle = Attribut(attribute, "sID").empty() && Attribut(attribute, "eID").empty()
                        ? Rolle::Kapitel
                        : Rolle::Trenner;
        } else if (name == "verse") {
            const auto sid = Attribut(attribute, "sID");
            const auto eid = Attribut(attribute, "eID");
            if (!eid.empty()) {
                bauer_.VersBeenden();
                rolle = Rolle::Trenner;
            } else {
                auto id = Attribut(attribute, "osisID");
                if (id.empty()) id = sid;
                if (!VersBeginnen(id)) return;
                rolle = sid.empty() ? Rolle::Vers : Rolle::Trenner;
            }
        } else if (name == "title") {
            if (typ == "chapter" || typ == "main" || typ == "runningHead" || !bauer_.InKapitel()) {
                if (typ == "main") bauer_.Auslassen(ArtBuchtitel);
                rolle = Rolle::Verwerfen;
            } else {
                bauer_.UeberschriftBeginnen(typ == "psalm");
                rolle = Rolle::Ueberschrift;
            }
        } else if (name == "speaker") {
            bauer_.UeberschriftBeginnen(false);
            rolle = Rolle::Ueberschrift;
        } else if (name == "transChange") {
            rolle = typ.empty() || typ == "added" ? Rolle::Kursiv : Rolle::Normal;
        } else if (name == "hi") {
            rolle = typ == "italic"       ? Rolle::Kursiv
                    : typ == "small-caps" ? Rolle::Gross
                                          : Rolle::Normal;
        } else if (name == "divineName") {
            rolle = Rolle::Gross;
        } else if (name == "l" || name == "lg" || name == "p" || name == "lb" || name == "div" ||
                   name == "milestone" || name == "list" || name == "item" || name == "row" ||
                   name == "cell" || name == "table") {
            rolle = Rolle::Trenner;
        }

        stapel_.Anfang(rolle);
    }

    void Ende() override {
        switch (stapel_.Ende()) {
        case Rolle::Beschreibung:
            --kopf_;
            feld_ = nullptr;
            break;
        case Rolle::Buch:
            if (ausserhalbBuch_ > 0) --ausserhalbBuch_;
            bauer_.Abschliessen();
            aktuellesBuch_.clear();
            break;
        default:
            break;
        }
    }

    void Zeichen(std::string_view text) override {
        if (kopf_ > 0) {
            if (feld_) feld_->append(text);
            return;
        }
        if (Verworfen() || (nurUeberschriften_ && !stapel_.InUeberschrift())) return;
        bauer_.Text(text);
    }

    // The work the text names (osisIDWork), else the first one described.
    void AngabenUebernehmen() {
        if (werke_.empty()) return;
        const Werk* werk = &werke_.front();
        for (const auto& w : werke_) {
            if (!werkKennung_.empty() && w.kennung == werkKennung_) werk = &w;
        }
        auto& angaben = bauer_.Angaben();
        auto eintragen = [](std::string& ziel, std::string_view wert) {
            if (ziel.empty()) ziel = EinzeiligGetrimmt(wert);
        };
        eintragen(angaben.kuerzel, werk->kennung);
        eintragen(angaben.name, werk->titel);
        eintragen(angaben.sprache, werk->sprache.empty() ? textSprache_ : werk->sprache);
        for (const auto* feld :
             {&werk->beschreibung, &werk->rechte, &werk->herausgeber, &werk->quelle}) {
            auto zeile = EinzeiligGetrimmt(*feld);
            if (!zeile.empty()) angaben.info.push_back(std::move(zeile));
        }
    }

    std::string_view datei_;
    Quellenbauer& bauer_;
    const bool abschnitt_;
    bool nurUeberschriften_ = false;
    bool stromOffen_ = false;
    Elementstapel stapel_{bauer_};
    int ausserhalbBuch_ = 0;
    // Divisions without verses given as milestones, by sID, until their eID.
    std::set<std::string, std::less<>> meilensteine_;
    bool nachBuchende_ = false; // a module's entry after the end of its book
    std::string aktuellesBuch_;
    int aktuellesKapitel_ = 0;
    bool osisGesehen_ = false;

    int kopf_ = 0; // depth inside <header>
    std::string* feld_ = nullptr;
    std::vector<Werk> werke_;
    std::string werkKennung_, textSprache_;
};

std::optional<Fehler> OsisLesen(std::string_view inhalt, std::string_view datei,
                                Quellenbauer& bauer, const Lesefortschritt& fortschritt) {
    OsisLeser leser(datei, bauer, false);
    return leser.Lesen(inhalt, fortschritt);
}

OsisAbschnittleser::OsisAbschnittleser(Quellenbauer& bauer)
    : leser_(std::make_unique<OsisLeser>("", bauer, true)) {}

OsisAbschnittleser::~OsisAbschnittleser() = default;

bool OsisAbschnittleser::Lesen(std::string_view abschnitt, bool nurUeberschriften) {
    return leser_->AbschnittLesen(abschnitt, nurUeberschriften);
}

} // namespace verskontor::import
