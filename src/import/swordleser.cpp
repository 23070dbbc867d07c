#include "swordleser.h"

#include <markupfiltmgr.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "buecher.h"
#include "cp1252.h"
#include "importierung.h"
#include "kanon.h"
#include "osis.h"
#include "swordbibliothek.h"
#include "text.h"
#include "zeichen.h"

namespace verskontor::import {

namespace {

using sword::SWMgr;
using sword::SWModule;
using sword::VerseKey;
using sword::VersificationMgr;
using System = VersificationMgr::System;
using Buch = VersificationMgr::Book;

// What is wrong with a module, after "Das SWORD-Modul „Name“ ".
constexpr std::string_view NichtInstalliert = "ist nicht installiert.";
constexpr std::string_view OhneSchluessel =
    "ist verschlüsselt; ohne Schlüssel kann es nicht übernommen werden.";
constexpr std::string_view OhneVersangaben = "hat keine Versangaben.";
constexpr std::string_view VersifikationUnbekannt =
    "nutzt eine Versifikation, die libsword nicht kennt.";
constexpr std::string_view OhneBibeltext = "enthält keinen Bibeltext.";
constexpr std::string_view FalscherSchluessel =
    "ist verschlüsselt, und der Schlüssel in seiner Konfiguration (CipherKey) ist falsch: mit "
    "ihm ergibt es keinen lesbaren Text.";
// After "SWORD-Modul „Name“, Stelle: ".
constexpr std::string_view KeinUtf8 = "kein gültiger UTF-8-Text.";

std::string Modulname(std::string_view name) {
    return "„" + std::string(name) + "“";
}

Fehler Modulmeldung(std::string_view name, std::string_view was) {
    return Fehler{"Das SWORD-Modul " + Modulname(name) + " " + std::string(was)};
}

std::string Eintrag(const SWModule& modul, const char* schluessel) {
    const char* wert = modul.getConfigEntry(schluessel);
    return wert ? std::string(wert) : std::string();
}

bool IstBibeltext(const SWModule& modul) {
    return std::strcmp(modul.getType(), SWMgr::MODTYPE_BIBLES) == 0;
}

// A module whose configuration names a cipher key but leaves it empty is locked.
bool Verschluesselt(const SWModule& modul) {
    const char* schluessel = modul.getConfigEntry("CipherKey");
    return schluessel && !*schluessel;
}

// A module whose configuration gives a cipher key: with a wrong one the library deciphers
// it into bytes that are no text, and reports no error of its own.
bool MitSchluessel(const SWModule& modul) {
    const char* schluessel = modul.getConfigEntry("CipherKey");
    return schluessel && *schluessel;
}

std::string Versifikation(const SWModule& modul) {
    auto name = Eintrag(modul, "Versification");
    return name.empty() ? "KJV" : name;
}

std::string ArtDesModuls(const char* typ) {
    if (std::strcmp(typ, SWMgr::MODTYPE_COMMENTARIES) == 0) return "ein Kommentar";
    if (std::strcmp(typ, SWMgr::MODTYPE_LEXDICTS) == 0) return "ein Wörterbuch";
    if (std::strcmp(typ, SWMgr::MODTYPE_DAILYDEVOS) == 0) return "eine Andachtssammlung";
    if (std::strcmp(typ, SWMgr::MODTYPE_GENBOOKS) == 0) return "ein Buch";
    return "ein Modul anderer Art";
}

// Verse counts of a book as the tool has them, and as a versification has them.
bool GleichWieProgramm(const Buch& b, int buch) {
    if (b.getChapterMax() != kanon::KapitelAnzahl(buch)) return false;
    for (int k = 1; k <= b.getChapterMax(); ++k) {
        if (b.getVerseMax(k) != kanon::VersAnzahl(kanon::Kapitelnummer(buch, k))) return false;
    }
    return true;
}

bool GleicherBau(const Buch& a, const Buch& b) {
    if (a.getChapterMax() != b.getChapterMax()) return false;
    for (int k = 1; k <= a.getChapterMax(); ++k) {
        if (a.getVerseMax(k) != b.getVerseMax(k)) return false;
    }
    return true;
}

const Buch* BuchIn(const System& system, std::string_view osisName) {
    const int nummer = system.getBookNumberByOSISName(std::string(osisName).c_str());
    return nummer > 0 ? system.getBook(nummer - 1) : nullptr;
}

// One entry of the module: a verse (von ≥ 1), or the headings before a chapter's first
// verse (von 0).
struct Moduleintrag {
    int kapitel = 0;
    int von = 0, bis = 0;
    std::string text; // UTF-8, OSIS-marked or (klartext) plain
    bool klartext = false;
};

class SwordLeser {
public:
    SwordLeser(std::string_view name, Quelle& quelle, const Lesefortschritt& fortschritt)
        : name_(name), quelle_(quelle), bauer_(quelle), abschnitt_(bauer_),
          fortschritt_(fortschritt) {}

    std::optional<Fehler> Lesen() {
        // The manager renders non-OSIS modules as OSIS; OSIS modules are read raw.
        SWMgr verwaltung(new sword::MarkupFilterMgr(sword::FMT_OSIS));
        verwaltung.setGlobalOption("Headings", "On");
        for (const char* aus : {"Footnotes", "Cross-references", "Strong's Numbers",
                                "Morphological Tags", "Lemmas", "Morpheme Segmentation"})
            verwaltung.setGlobalOption(aus, "Off");
        modul_ = verwaltung.getModule(name_.c_str());
        if (!modul_) return Modulmeldung(name_, NichtInstalliert);
        if (!IstBibeltext(*modul_))
            return Modulmeldung(name_,
                                "ist " + ArtDesModuls(modul_->getType()) + ", kein Bibeltext.");
        if (Verschluesselt(*modul_)) return Modulmeldung(name_, OhneSchluessel);
        const auto typ = Eintrag(*modul_, "SourceType");
        quelltyp_ = typ == "OSIS"                       ? Quelltyp::Osis
                    : typ.empty() || typ == "Plaintext" ? Quelltyp::Klartext
                                                        : Quelltyp::Gerendert;
        unicode_ = modul_->isUnicode();
        AngabenUebernehmen();

        std::unique_ptr<sword::SWKey> schluessel(modul_->createKey());
        auto* vers = dynamic_cast<VerseKey*>(schluessel.get());
        if (!vers) return Modulmeldung(name_, OhneVersangaben);
        vers->setIntros(true);
        vers->setAutoNormalize(false);
        const auto* mgr = VersificationMgr::getSystemVersificationMgr();
        system_ = mgr->getVersificationSystem(vers->getVersificationSystem());
        kjv_ = mgr->getVersificationSystem("KJV");
        kjva_ = mgr->getVersificationSystem("KJVA");
        if (!system_ || !kjv_ || !kjva_) return Modulmeldung(name_, VersifikationUnbekannt);
        quelle_.modul = Modulzaehlung{system_->getName(), 0, 0, 0};

        const int buecher = system_->getBookCount();
        const int imAt = system_->getBMAX()[0];
        for (int i = 0; i < buecher; ++i) {
            const auto* buch = system_->getBook(i);
            vers->setTestament(static_cast<char>(i < imAt ? 1 : 2));
            vers->setBook(static_cast<char>(i < imAt ? i + 1 : i - imAt + 1));
            if (auto fehler = BuchLesen(*buch, *vers)) return fehler;
            if (fortschritt_ &&
                !fortschritt_(static_cast<std::size_t>(i + 1), static_cast<std::size_t>(buecher)))
                return Fehler{std::string(MeldungAbgebrochen)};
        }
        bauer_.Abschliessen();
        if (quelle_.buecher.empty())
            return Modulmeldung(name_, MitSchluessel(*modul_) ? FalscherSchluessel : OhneBibeltext);
        return std::nullopt;
    }

private:
    enum class Quelltyp { Osis, Gerendert, Klartext };

    Fehler Modulfehler(const std::string& grund) const {
        return Fehler{"SWORD-Modul " + Modulname(name_) + ": " + grund};
    }

    void AngabenUebernehmen() {
        auto& angaben = quelle_.angaben;
        angaben.kuerzel = EinzeiligGetrimmt(Eintrag(*modul_, "Abbreviation"));
        if (angaben.kuerzel.empty()) angaben.kuerzel = name_;
        angaben.name = EinzeiligGetrimmt(modul_->getDescription());
        angaben.sprache = EinzeiligGetrimmt(modul_->getLanguage());
        // About holds RTF line breaks ("\par").
        auto ueber = Eintrag(*modul_, "About");
        std::string_view rest = ueber;
        while (!rest.empty()) {
            auto umbruch = rest.find("\\par");
            auto zeile = EinzeiligGetrimmt(rest.substr(0, umbruch));
            if (!zeile.empty()) angaben.info.push_back(std::move(zeile));
            if (umbruch == std::string_view::npos) break;
            rest.remove_prefix(umbruch + 4);
            if (rest.starts_with("d")) rest.remove_prefix(1); // "\pard"
        }
        for (const char* feld : {"DistributionLicense", "ShortCopyright", "Copyright"}) {
            auto zeile = EinzeiligGetrimmt(Eintrag(*modul_, feld));
            const bool neu = std::none_of(angaben.info.begin(), angaben.info.end(),
                                          [&zeile](const std::string& vorhanden) {
                                              return GleichOhneGrossschreibung(vorhanden, zeile);
                                          });
            if (!zeile.empty() && neu) angaben.info.push_back(std::move(zeile));
        }
        auto version = Eintrag(*modul_, "Version");
        angaben.herkunft = "Aus dem SWORD-Modul " + name_ +
                           (version.empty() ? "" : " (Version " + version + ")") + " übernommen.";
    }

    // The text of the entry the key points at, UTF-8; empty for an empty entry.
    std::optional<Fehler> Text(VerseKey& vers, Moduleintrag& eintrag) {
        modul_->setKey(vers);
        const auto& roh = modul_->getRawEntryBuf();
        if (roh.length() == 0) return std::nullopt;
        if (quelltyp_ == Quelltyp::Osis) {
            eintrag.text.assign(roh.c_str(), roh.length());
            if (!unicode_) eintrag.text = Cp1252ZuUtf8(eintrag.text);
        } else if (quelltyp_ == Quelltyp::Klartext) {
            eintrag.text = modul_->stripText();
            eintrag.klartext = true;
        } else {
            // ThML, GBF and TEI: libsword renders them as OSIS.
            eintrag.text = modul_->renderText().c_str();
        }
        if (!IstGueltigesUtf8(eintrag.text)) {
            if (MitSchluessel(*modul_)) return Modulmeldung(name_, FalscherSchluessel);
            return Fehler{"SWORD-Modul " + Modulname(name_) + ", " + vers.getOSISRef() + ": " +
                          std::string(KeinUtf8)};
        }
        return std::nullopt;
    }

    // Whether a book outside the 66 holds text: its chapters' first verses tell, without
    // reading all of it.
    bool HatText(const Buch& buch, VerseKey& vers) {
        for (int k = 1; k <= buch.getChapterMax(); ++k) {
            vers.setChapter(k);
            for (int v = 1; v <= std::min(3, buch.getVerseMax(k)); ++v) {
                vers.setVerse(v);
                modul_->setKey(vers);
                if (modul_->getRawEntryBuf().length() > 0) return true;
            }
        }
        return false;
    }

    std::optional<Fehler> BuchLesen(const Buch& buch, VerseKey& vers) {
        const int nummer = BuchAusOsisName(buch.getOSISName());
        if (nummer == 0) {
            if (HatText(buch, vers)) {
                bauer_.BuchBeginnen(0, buch.getOSISName(), "Modul " + name_);
                bauer_.Abschliessen();
            }
            return std::nullopt;
        }
        std::vector<Moduleintrag> eintraege;
        // The last entry with text, for linked verses.
        struct Voriger {
            std::unique_ptr<sword::SWKey> schluessel;
            std::string text;
        };
        std::optional<Voriger> voriger;
        for (int k = 1; k <= buch.getChapterMax(); ++k) {
            vers.setChapter(k);
            for (int v = 0; v <= buch.getVerseMax(k); ++v) {
                vers.setVerse(v);
                Moduleintrag eintrag{k, v, v, {}, false};
                if (auto fehler = Text(vers, eintrag)) return fehler;
                if (eintrag.text.empty()) continue;
                // A verse range is one entry that the later verses link to: the same text,
                // asked of the library only then (each question reads its index twice).
                if (v > 0 && voriger && eintraege.back().kapitel == k && eintraege.back().von > 0 &&
                    eintrag.text == voriger->text &&
                    modul_->isLinked(voriger->schluessel.get(), &vers)) {
                    eintraege.back().bis = v;
                    continue;
                }
                eintraege.push_back(eintrag);
                voriger =
                    Voriger{std::unique_ptr<sword::SWKey>(vers.clone()), std::move(eintrag.text)};
            }
        }
        if (eintraege.empty()) return std::nullopt;
        const auto zaehlung = Einordnen(buch, nummer, eintraege);
        return Uebergeben(buch, nummer, eintraege, zaehlung);
    }

    // How the module numbers this book, compared with the tool and the English Bibles.
    // Per chapter where the book is neither; then libsword first moves what its tables
    // know onto the KJV numbering.
    std::vector<Zaehlung> Einordnen(const Buch& buch, int nummer,
                                    std::vector<Moduleintrag>& eintraege) {
        const auto* englisch = BuchIn(*kjv_, buch.getOSISName());
        std::vector<Zaehlung> zaehlung(static_cast<std::size_t>(buch.getChapterMax() + 1),
                                       Zaehlung::Deutsch);
        auto alle = [&](Zaehlung z) { std::fill(zaehlung.begin(), zaehlung.end(), z); };
        if (GleichWieProgramm(buch, nummer) || !englisch) {
            alle(Zaehlung::Deutsch);
        } else if (GleicherBau(buch, *englisch)) {
            alle(Zaehlung::Englisch);
        } else if (NachKjvUmrechnen(buch, eintraege)) {
            zaehlung.assign(static_cast<std::size_t>(englisch->getChapterMax() + 1),
                            Zaehlung::Englisch);
        } else {
            for (int k = 1; k <= buch.getChapterMax(); ++k) {
                const bool wieEnglisch = k <= englisch->getChapterMax() &&
                                         buch.getVerseMax(k) == englisch->getVerseMax(k);
                const bool wieProgramm =
                    k <= kanon::KapitelAnzahl(nummer) &&
                    buch.getVerseMax(k) == kanon::VersAnzahl(kanon::Kapitelnummer(nummer, k));
                zaehlung[static_cast<std::size_t>(k)] =
                    wieEnglisch && !wieProgramm ? Zaehlung::Englisch : Zaehlung::Deutsch;
            }
        }
        return zaehlung;
    }

    // Moves every verse libsword's tables place elsewhere in the KJV numbering; false when
    // they place none of this book's verses elsewhere.
    bool NachKjvUmrechnen(const Buch& buch, std::vector<Moduleintrag>& eintraege) {
        int bewegt = 0;
        for (auto& e : eintraege) {
            if (e.von == 0) continue;
            const char* name = buch.getOSISName();
            int kapitel = e.kapitel, von = e.von, bis = e.bis;
            system_->translateVerse(kjva_, &name, &kapitel, &von, &bis);
            if (std::strcmp(name, buch.getOSISName()) != 0 || kapitel < 1 || von < 1) continue;
            if (kapitel == e.kapitel && von == e.von) continue;
            e.kapitel = kapitel;
            e.von = von;
            e.bis = std::max(von, bis + (e.bis - e.von));
            bewegt += e.bis - e.von + 1;
        }
        if (bewegt == 0) return false;
        quelle_.modul->bibliothekUmgerechnet += bewegt;
        // Moved verses may now stand out of order, or two on one place.
        std::stable_sort(eintraege.begin(), eintraege.end(), [](const auto& a, const auto& b) {
            return a.kapitel != b.kapitel ? a.kapitel < b.kapitel : a.von < b.von;
        });
        std::vector<Moduleintrag> vereint;
        for (auto& e : eintraege) {
            if (!vereint.empty() && vereint.back().kapitel == e.kapitel && e.von > 0 &&
                vereint.back().von > 0 && e.von <= vereint.back().bis) {
                auto& vorige = vereint.back();
                vorige.text += " " + e.text;
                vorige.klartext = vorige.klartext || e.klartext;
                vorige.bis = std::max(vorige.bis, e.bis);
            } else {
                vereint.push_back(std::move(e));
            }
        }
        eintraege = std::move(vereint);
        return true;
    }

    std::optional<Fehler> Uebergeben(const Buch& buch, int nummer,
                                     const std::vector<Moduleintrag>& eintraege,
                                     const std::vector<Zaehlung>& zaehlung) {
        bauer_.BuchBeginnen(nummer, buch.getOSISName(), "Modul " + name_);
        int kapitel = 0;
        for (const auto& e : eintraege) {
            if (e.kapitel != kapitel) {
                bauer_.VersBeenden();
                if (auto fehler = bauer_.KapitelBeginnen(e.kapitel)) return Modulfehler(*fehler);
                kapitel = e.kapitel;
                const auto index = static_cast<std::size_t>(kapitel);
                const auto z = index < zaehlung.size() ? zaehlung[index] : Zaehlung::Deutsch;
                quelle_.buecher.back().kapitel.back().zaehlung = z;
                if (z == Zaehlung::Englisch) ++quelle_.modul->kapitelEnglisch;
            }
            if (e.von > 0) {
                if (auto fehler = bauer_.VersBeginnen(e.von, e.bis)) return Modulfehler(*fehler);
            } else {
                bauer_.VersBeenden();
            }
            if (e.klartext) {
                bauer_.Text(e.text);
            } else if (!abschnitt_.Lesen(e.text, e.von == 0) && e.von > 0) {
                // Markup the reader cannot take: libsword's plain text of it stands in.
                ++quelle_.modul->versePlainText;
                bauer_.Text(modul_->stripText(e.text.c_str(), static_cast<int>(e.text.size())));
            }
        }
        bauer_.Abschliessen();
        return std::nullopt;
    }

    std::string name_;
    Quelle& quelle_;
    Quellenbauer bauer_;
    OsisAbschnittleser abschnitt_;
    const Lesefortschritt& fortschritt_;
    SWModule* modul_ = nullptr;
    Quelltyp quelltyp_ = Quelltyp::Osis;
    bool unicode_ = true;
    const System* system_ = nullptr;
    const System* kjv_ = nullptr;
    const System* kjva_ = nullptr;
};

std::vector<Swordmodul> Bibelmodule() {
    std::lock_guard sperre(BibliothekSperre());
    BibliothekEinrichten();
    const Bibliotheksausgabe ausgabe;
    SWMgr verwaltung;
    std::vector<Swordmodul> module;
    for (const auto& [name, modul] : verwaltung.Modules) {
        if (!modul || !IstBibeltext(*modul)) continue;
        module.push_back(Swordmodul{name.c_str(), EinzeiligGetrimmt(modul->getDescription()),
                                    modul->getLanguage(), Versifikation(*modul),
                                    EinzeiligGetrimmt(Eintrag(*modul, "DistributionLicense")),
                                    Verschluesselt(*modul)});
    }
    return module;
}

std::optional<Fehler> Lesen(std::string_view modul, Quelle& quelle,
                            const Lesefortschritt& fortschritt) {
    std::lock_guard sperre(BibliothekSperre());
    BibliothekEinrichten();
    const Bibliotheksausgabe ausgabe;
    SwordLeser leser(modul, quelle, fortschritt);
    return leser.Lesen();
}

} // namespace

} // namespace verskontor::import

const verskontor::import::Swordleser* verskontor_swordleser() {
    static const verskontor::import::Swordleser leser{
        &verskontor::import::Bibelmodule, &verskontor::import::Lesen,
        verskontor::import::SwordinstallationDesModuls()};
    return &leser;
}
