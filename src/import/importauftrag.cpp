/*
 * Runs a whole import in memory. It checks a given Kürzel, reads the sources and merges the
 * caller's header choices with the proposal taken from the source. It then checks the language,
 * Kürzel and file name, distributes the text into chapters, and builds the data file and the
 * report. Progress rises from 0 to 85 after reading, 95 after the chapters and 100 at the end. A
 * false from the callback at any of these steps returns the cancellation error.
 */
#include "importauftrag.h"

#include "importziel.h"
#include "vorschlag.h"

namespace verskontor::import {

namespace {

// Shares of the whole import: reading is most of it.
constexpr int AnteilLesen = 85;
constexpr int AnteilKapitel = 95;

} // namespace

Ergebnis<Import> Importieren(const Importauftrag& auftrag, const Importfortschritt& fortschritt) {
    if (auftrag.quellen.empty()) return Fehler{"Es fehlt die Quelle."};
    // Without a callback the import never cancels.
    auto weiter = [&fortschritt](int prozent) { return !fortschritt || fortschritt(prozent); };
    const Fehler abgebrochen{std::string(MeldungAbgebrochen)};
    if (!weiter(0)) return abgebrochen;

    Lesefortschritt lesen;
    if (fortschritt) {
        lesen = [&fortschritt](std::size_t erledigt, std::size_t gesamt) {
            // Reading progress is scaled into 0–85: 30 of 120 bytes gives 30 * 85 / 120 = 21. A
            // total of 0 gives 0, and the min clamps any overshoot.
            const auto anteil = gesamt == 0 ? 0 : erledigt * AnteilLesen / gesamt;
            return fortschritt(static_cast<int>(std::min<std::size_t>(anteil, AnteilLesen)));
        };
    }
    // A Kürzel given by the caller is judged before a long read of the source.
    const bool eindeutig = auftrag.ordner && auftrag.katalog;
    if (!auftrag.kuerzel.empty()) {
        if (auto grund = KuerzelPruefen(auftrag.kuerzel)) return Fehler{*grund};
        if (eindeutig)
            if (auto grund = KuerzelVergeben(*auftrag.ordner, *auftrag.katalog, auftrag.kuerzel))
                return Fehler{*grund};
    }
    auto quelle = QuellenLesen(auftrag.format, auftrag.quellen, lesen);
    if (!quelle) return Fehler{quelle.Grund()};

    const auto vorschlag = VorschlagAus(quelle.Wert(), auftrag.format, auftrag.quellen);
    Import import;
    auto& angaben = import.angaben;
    // A given Kürzel wins. Otherwise the proposed one is used, replaced by a free one when the
    // installed translations are known.
    angaben.kuerzel = !auftrag.kuerzel.empty() ? auftrag.kuerzel
                      : eindeutig ? FreiesKuerzel(*auftrag.ordner, *auftrag.katalog, vorschlag.kuerzel)
                                  : vorschlag.kuerzel;
    angaben.name = auftrag.name.empty() ? vorschlag.name : auftrag.name;
    // The list name falls back to the given name before the proposal's list name, so a name the
    // user gave is not paired with the source's list name.
    angaben.listenname = auftrag.listenname.empty()
                             ? (auftrag.name.empty() ? vorschlag.listenname : auftrag.name)
                             : auftrag.listenname;
    angaben.info = auftrag.info.empty() ? vorschlag.info : auftrag.info;
    angaben.nurNeuesTestament = auftrag.nurNeuesTestament.value_or(vorschlag.nurNeuesTestament);
    angaben.sprache = auftrag.sprache.empty() ? vorschlag.sprache : auftrag.sprache;
    if (!angaben.sprache.empty() && !SprachkennungGueltig(angaben.sprache))
        return Fehler{"Die Sprache „" + angaben.sprache +
                      "“ ist kein Sprachkürzel (etwa de, he, grc oder pt-BR)."};
    angaben.dateiname =
        auftrag.dateiname.empty() ? DateinameFuerKuerzel(angaben.kuerzel) : auftrag.dateiname;
    // Checked again, because a proposed or freed Kürzel did not pass the earlier check.
    if (auto grund = KuerzelPruefen(angaben.kuerzel)) return Fehler{*grund};
    if (auto grund = DateinamePruefen(angaben.dateiname)) return Fehler{*grund};
    if (!weiter(AnteilLesen)) return abgebrochen;

    auto kapitel = KapitelBauen(quelle.Wert(), Importoptionen{angaben.nurNeuesTestament});
    if (!kapitel) return Fehler{kapitel.Grund()};
    if (!weiter(AnteilKapitel)) return abgebrochen;

    auto datei = DatendateiBauen(angaben, kapitel.Wert());
    if (!datei) return Fehler{datei.Grund()};
    import.datei = std::move(datei.Wert());
    import.bericht = std::move(kapitel.Wert().bericht);
    import.berichtText = BerichtText(import.bericht);
    if (!weiter(100)) return abgebrochen;
    return import;
}

} // namespace verskontor::import
