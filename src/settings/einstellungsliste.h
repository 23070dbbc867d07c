#pragma once
// The stored settings beside the current one: the records Einstellungen (numbered from 1
// in the order they were added), the sorted entries of the settings list that show them,
// the selected entry, and the operations of the buttons beside the list. Everything here
// is free of widgets: the window shows Eintraege()/SichtbareNamen() and Auswahl() after
// every operation and pushes Aktuell() into its controls when an operation says so.

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "einstelldatei.h"
#include "einstellung.h"

namespace verskontor {

// Local date and time of a creation run; passed in so that the history name can be fixed.
struct Zeitpunkt {
    int tag = 1, monat = 1, jahr = 2000;
    int stunde = 0, minute = 0, sekunde = 0;
};

// The local time now.
Zeitpunkt Jetzt();

// Bezeichnung of a history entry: fourteen digits ddmmyyyyhhmmss and four blanks as sort
// prefix, the Kuerzel in upper case, " Bibel erstellt am ", then "dd.mm.yyyy hh:mm:ss".
std::string VerlaufsBezeichnung(std::string_view kuerzel, const Zeitpunkt& zeitpunkt);

// Order of the settings list: ascending by the whole text without regard to case, letters
// with accents or umlauts beside their base letters as a German reader expects them; only
// texts that differ in nothing but case are equal.
std::weak_ordering ListenVergleich(std::string_view a, std::string_view b);

class Einstellungsliste {
public:
    // Empty list, standard current record, nothing selected.
    Einstellungsliste() = default;

    // The state of a usable settings file: current record with its name cleared and the
    // load check applied, every stored record checked and its name trimmed (records whose
    // name is then empty are dropped), and the saved list position selected again when it
    // lies in the list; selecting it makes its record the current one.
    static Einstellungsliste AusDatei(const Einstelldateiinhalt& inhalt);

    // First start: standard current record, the 22 presets, "z.B.: Lavendel" selected and
    // current.
    static Einstellungsliste MitVoreinstellungen();

    // What the settings file stores: current record, selected position (-1 if none), records.
    Einstelldateiinhalt Dateiinhalt() const;

    // The current record. The bound controls write its fields directly; a change by the
    // user also calls AuswahlAufheben().
    const Einstellung& Aktuell() const { return aktuell_; }
    Einstellung& Aktuell() { return aktuell_; }

    const std::vector<Einstellung>& Einstellungen() const { return einstellungen_; }

    // Full Bezeichnung texts in list order, and the same from the 19th character on.
    const std::vector<std::string>& Eintraege() const { return eintraege_; }
    std::vector<std::string> SichtbareNamen() const;

    std::optional<std::size_t> Auswahl() const { return auswahl_; }

    bool Listensperre() const { return listensperre_; }
    void ListensperreSetzen(bool gesetzt) { listensperre_ = gesetzt; }

    // Selects the entry at `position` and, unless Listensperre is set, copies the first record
    // with its text into the current one. True when the current record was replaced: the
    // window then pushes it into its controls and renders the preview once. A position
    // outside the list changes nothing.
    bool Waehlen(std::size_t position);

    void AuswahlAufheben() { auswahl_.reset(); }

    // Proposal of the save dialog: the visible name of the selected entry, else empty.
    std::string Namensvorschlag() const;

    // Whether saving under this visible name (trimmed, as the dialog takes it) would
    // overwrite an entry: the dialog asks before it closes.
    bool NameVorhanden(std::string_view sichtbarerName) const;

    // Save as: the current record under the standard prefix and the trimmed name, replacing
    // the first record of that name or appended as a new one, and then chosen. An empty
    // name saves nothing and gives false; otherwise the current record was replaced by the
    // saved copy (same values, the new name).
    bool SpeichernUnter(std::string_view sichtbarerName);

    // Removes the selected entry and the first record with its text; nothing is selected
    // afterwards and the current record stays. False when nothing was selected.
    bool AuswahlLoeschen();

    // "Std.": the current record to standard (Reserviert stays), selection cleared.
    void Standard();

    // "Alle Std": the eight scrollbar fields to 0, selection cleared.
    void ScrollbarStandard();

    // The create command's record of the settings used: a copy of the current record under
    // the history name, added (or, in the same second, replacing the earlier one) and
    // selected under Listensperre, so the current record is not replaced. Returns the name.
    std::string VerlaufseintragHinzufuegen(std::string_view kuerzel, const Zeitpunkt& zeitpunkt);

private:
    // Adds a record and its entry; the entry goes behind equal ones. Returns its position.
    std::size_t Anhaengen(Einstellung e);
    std::optional<std::size_t> SatzSuchen(std::string_view bezeichnung) const;
    std::optional<std::size_t> EintragSuchen(std::string_view text) const;
    // Save as and history share this: replace the first equal record or append, then select.
    void Ablegen(std::string bezeichnung);

    Einstellung aktuell_;
    std::vector<Einstellung> einstellungen_;
    std::vector<std::string> eintraege_;
    std::optional<std::size_t> auswahl_;
    bool listensperre_ = false;
};

} // namespace verskontor
