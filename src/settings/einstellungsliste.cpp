/*
 * Keeps the stored settings in two parallel structures: einstellungen_ holds the records in the
 * order they were added, and eintraege_ holds their Bezeichnung texts sorted by ListenVergleich.
 * The two are linked only by equal text, found through SatzSuchen and EintragSuchen. Anhaengen and
 * AuswahlLoeschen change both together, and Waehlen copies the first record matching the selected
 * text into aktuell_ unless listensperre_ is set. Save as and the history entry both go through
 * Ablegen, which either overwrites a record of the same name or appends one.
 */
#include "einstellungsliste.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>

#include "cp1252.h"
#include "text.h"
#include "voreinstellungen.h"

namespace verskontor {

namespace {

// Base letters (upper case) of every cp1252 letter; empty for everything else.
constexpr std::array<std::string_view, 256> Grundformen = [] {
    // A byte that gets no entry below stays an empty view, so Primaerschluessel treats it as a
    // non-letter.
    std::array<std::string_view, 256> t{};
    constexpr std::string_view abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (std::size_t i = 0; i < abc.size(); ++i) {
        t['A' + i] = abc.substr(i, 1);
        t['a' + i] = abc.substr(i, 1);
    }
    // 0xC0-0xDF; the lower-case letters 0xE0-0xFF lie 0x20 above, except ÷ and ÿ.
    constexpr std::array<std::string_view, 32> latein = {
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
        "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "SS"};
    // The lower-case half also writes 0xF7 and 0xFF from the upper-case row; the two assignments
    // after the loop overwrite those two slots.
    for (std::size_t i = 0; i < latein.size(); ++i) {
        t[0xC0 + i] = latein[i];
        t[0xE0 + i] = latein[i];
    }
    t[0xF7] = "";
    t[0xFF] = "Y";
    t[0x83] = "F";
    t[0x8A] = t[0x9A] = "S";
    t[0x8C] = t[0x9C] = "OE";
    t[0x8E] = t[0x9E] = "Z";
    t[0x9F] = "Y";
    return t;
}();

// Blanks and punctuation first, then digits, then letters by their base letter.
std::vector<std::uint16_t> Primaerschluessel(std::string_view text) {
    // Keys fall into three bands: non-letters keep their byte value below 0x100, digits get 0x100
    // plus the byte, and letters get 0x200 plus each base letter. So any blank or punctuation
    // sorts before any digit, and any digit before any letter. Example: "a1" gives 0x241, 0x131; a
    // two-letter base form adds two keys, so it compares like those letters written out.
    std::vector<std::uint16_t> schluessel;
    schluessel.reserve(text.size());
    for (char zeichen : text) {
        auto byte = static_cast<unsigned char>(zeichen);
        auto grundform = Grundformen[byte];
        if (!grundform.empty()) {
            for (char buchstabe : grundform)
                schluessel.push_back(static_cast<std::uint16_t>(0x200 + buchstabe));
        } else if (byte >= '0' && byte <= '9') {
            schluessel.push_back(static_cast<std::uint16_t>(0x100 + byte));
        } else {
            schluessel.push_back(byte);
        }
    }
    return schluessel;
}

// Pads on the left only and keeps a longer value whole: MitNullen(5, 4) gives "0005",
// MitNullen(123) gives "123".
std::string MitNullen(int wert, std::size_t stellen = 2) {
    auto text = std::to_string(wert);
    if (text.size() < stellen) text.insert(0, stellen - text.size(), '0');
    return text;
}

} // namespace

Zeitpunkt Jetzt() {
    std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    // localtime_r gives a zero-based month and years since 1900, hence the +1 and +1900.
    localtime_r(&jetzt, &lokal);
    return {lokal.tm_mday, lokal.tm_mon + 1, lokal.tm_year + 1900,
            lokal.tm_hour, lokal.tm_min,     lokal.tm_sec};
}

std::string VerlaufsBezeichnung(std::string_view kuerzel, const Zeitpunkt& z) {
    auto datum = MitNullen(z.tag) + "." + MitNullen(z.monat) + "." + MitNullen(z.jahr, 4);
    auto zeit = MitNullen(z.stunde) + ":" + MitNullen(z.minute) + ":" + MitNullen(z.sekunde);
    // Fourteen digits and four blanks make 18 characters, equal to PraefixLaenge, so visible names
    // start at the same place as under StandardPraefix. The first digit is the tens digit of the
    // day, 0 to 3, below the leading 9 of StandardPraefix, so history entries sort before every
    // record under the standard prefix.
    auto praefix = MitNullen(z.tag) + MitNullen(z.monat) + MitNullen(z.jahr, 4) +
                   MitNullen(z.stunde) + MitNullen(z.minute) + MitNullen(z.sekunde) + "    ";
    return praefix + Cp1252Gross(kuerzel) + " Bibel erstellt am " + datum + " " + zeit;
}

std::weak_ordering ListenVergleich(std::string_view a, std::string_view b) {
    // Vectors compare element by element, and one that is a prefix of the other comes first, so
    // "Grau" sorts before "Grau in Grau".
    auto primaer = Primaerschluessel(a) <=> Primaerschluessel(b);
    if (primaer != 0) return primaer;
    // Same letters apart from accents: the plain letter first ("Apfel" before "Äpfel").
    auto sekundaer = Cp1252Gross(a).compare(Cp1252Gross(b));
    if (sekundaer != 0)
        return sekundaer < 0 ? std::weak_ordering::less : std::weak_ordering::greater;
    return std::weak_ordering::equivalent;
}

Einstellungsliste Einstellungsliste::AusDatei(const Einstelldateiinhalt& inhalt) {
    Einstellungsliste liste;
    // The file's current record is taken first; the Waehlen call below replaces it with the
    // selected stored record when the saved position is valid and its record is found.
    liste.aktuell_ = inhalt.aktuell;
    liste.aktuell_.Bezeichnung.clear();
    Ladepruefung(liste.aktuell_);
    // Each record is checked on a copy; the name is trimmed separately because Ladepruefung leaves
    // Bezeichnung alone.
    for (auto e : inhalt.einstellungen) {
        Ladepruefung(e);
        e.Bezeichnung = std::string(Getrimmt(e.Bezeichnung));
        if (e.Bezeichnung.empty()) continue;
        liste.Anhaengen(std::move(e));
    }
    // -1 selects nothing; a position past the list is ignored the same way.
    if (inhalt.listenposition >= 0 &&
        static_cast<std::size_t>(inhalt.listenposition) < liste.eintraege_.size())
        liste.Waehlen(static_cast<std::size_t>(inhalt.listenposition));
    return liste;
}

Einstellungsliste Einstellungsliste::MitVoreinstellungen() {
    Einstellungsliste liste;
    for (auto& e : Voreinstellungen()) liste.Anhaengen(std::move(e));
    // All 22 names share the prefix, so the sorted list begins Beige, Blau, Braun, Dunkelblau, the
    // Gelbgr name, Grau, Grau in Grau, Hell, Lavendel; position 8 is Lavendel, and adding or
    // renaming a preset before it moves it.
    liste.Waehlen(VoreinstellungsPosition);
    return liste;
}

Einstelldateiinhalt Einstellungsliste::Dateiinhalt() const {
    // The selection is narrowed to int32 for the file, with -1 for no selection.
    return {aktuell_, auswahl_ ? static_cast<std::int32_t>(*auswahl_) : -1, einstellungen_};
}

std::vector<std::string> Einstellungsliste::SichtbareNamen() const {
    std::vector<std::string> namen;
    namen.reserve(eintraege_.size());
    for (const auto& eintrag : eintraege_) namen.push_back(SichtbarerName(eintrag));
    return namen;
}

bool Einstellungsliste::Waehlen(std::size_t position) {
    if (position >= eintraege_.size()) return false;
    auswahl_ = position;
    // Under Listensperre the entry is selected but the current record keeps its values, and false
    // tells the window not to reload its controls.
    if (listensperre_) return false;
    // Anhaengen never rejects an equal text, so duplicates can exist; SatzSuchen then yields the
    // earliest added record.
    auto satz = SatzSuchen(eintraege_[position]);
    if (!satz) return false;
    aktuell_ = einstellungen_[*satz];
    return true;
}

std::string Einstellungsliste::Namensvorschlag() const {
    return auswahl_ ? SichtbarerName(eintraege_[*auswahl_]) : std::string();
}

bool Einstellungsliste::NameVorhanden(std::string_view sichtbarerName) const {
    auto name = Getrimmt(sichtbarerName);
    // The lookup compares bytes exactly with the prefixed text, not through ListenVergleich, so a
    // name differing only in case counts as absent.
    return !name.empty() && EintragSuchen(std::string(StandardPraefix) + std::string(name));
}

bool Einstellungsliste::SpeichernUnter(std::string_view sichtbarerName) {
    auto name = Getrimmt(sichtbarerName);
    if (name.empty()) return false;
    Ablegen(std::string(StandardPraefix) + std::string(name));
    return true;
}

bool Einstellungsliste::AuswahlLoeschen() {
    if (!auswahl_) return false;
    // The text is moved out before the erase so it can still find the record; only the first
    // matching record goes, and later duplicates stay.
    auto text = std::move(eintraege_[*auswahl_]);
    eintraege_.erase(eintraege_.begin() + static_cast<std::ptrdiff_t>(*auswahl_));
    auswahl_.reset();
    if (auto satz = SatzSuchen(text))
        einstellungen_.erase(einstellungen_.begin() + static_cast<std::ptrdiff_t>(*satz));
    return true;
}

void Einstellungsliste::Standard() {
    AufStandardSetzen(aktuell_);
    // The current record no longer matches the selected entry, so the selection is dropped.
    auswahl_.reset();
}

void Einstellungsliste::ScrollbarStandard() {
    for (auto* feld : ScrollbarFelder(aktuell_)) *feld = 0;
    auswahl_.reset();
}

std::string Einstellungsliste::VerlaufseintragHinzufuegen(std::string_view kuerzel,
                                                          const Zeitpunkt& zeitpunkt) {
    auto bezeichnung = VerlaufsBezeichnung(kuerzel, zeitpunkt);
    // The entry is made from the current record: choosing it must not reload the controls.
    auto vorher = listensperre_;
    // The previous state is restored rather than cleared, so a caller that had set Listensperre
    // itself keeps it.
    listensperre_ = true;
    Ablegen(bezeichnung);
    listensperre_ = vorher;
    return bezeichnung;
}

void Einstellungsliste::Ablegen(std::string bezeichnung) {
    if (auto satz = SatzSuchen(bezeichnung)) {
        // Overwriting keeps the record's place in einstellungen_. The name is set after the copy
        // because aktuell_ may carry another or an empty Bezeichnung.
        einstellungen_[*satz] = aktuell_;
        einstellungen_[*satz].Bezeichnung = bezeichnung;
        // Unless locked, selecting copies the record back into aktuell_, which then differs only
        // in its Bezeichnung.
        if (auto eintrag = EintragSuchen(bezeichnung))
            Waehlen(*eintrag);
        else
            auswahl_.reset();
        return;
    }
    auto neu = aktuell_;
    neu.Bezeichnung = std::move(bezeichnung);
    Waehlen(Anhaengen(std::move(neu)));
}

std::size_t Einstellungsliste::Anhaengen(Einstellung e) {
    // upper_bound places the new text behind all entries that compare equal, so equal names stay
    // in the order they were added.
    auto stelle = std::upper_bound(
        eintraege_.begin(), eintraege_.end(), e.Bezeichnung,
        [](const std::string& a, const std::string& b) { return ListenVergleich(a, b) < 0; });
    auto position = static_cast<std::size_t>(stelle - eintraege_.begin());
    eintraege_.insert(stelle, e.Bezeichnung);
    // An insertion at or before the selected entry pushes it down: with selection 3 and insertion
    // at 3 the selection becomes 4 and still names the same text.
    if (auswahl_ && *auswahl_ >= position) ++*auswahl_;
    einstellungen_.push_back(std::move(e));
    return position;
}

std::optional<std::size_t> Einstellungsliste::SatzSuchen(std::string_view bezeichnung) const {
    // Both lookups are linear and compare whole texts exactly.
    for (std::size_t i = 0; i < einstellungen_.size(); ++i)
        if (einstellungen_[i].Bezeichnung == bezeichnung) return i;
    return std::nullopt;
}

std::optional<std::size_t> Einstellungsliste::EintragSuchen(std::string_view text) const {
    for (std::size_t i = 0; i < eintraege_.size(); ++i)
        if (eintraege_[i] == text) return i;
    return std::nullopt;
}

} // namespace verskontor
