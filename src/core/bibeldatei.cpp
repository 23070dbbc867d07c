#include "bibeldatei.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include "binaer.h"
#include "cp1252.h"
#include "dateien.h"

namespace verskontor {

namespace {

using namespace bibelformat;

constexpr std::size_t TextHoechstlaenge = std::numeric_limits<std::uint16_t>::max();

// Names are held in cp1252 in the records (Dateiname, Kuerzel) and stored as UTF-8 on this
// system.
fs::path PfadAusCp1252(const fs::path& ordner, std::string_view nameCp1252) {
    return ordner / fs::path(Cp1252ZuUtf8(nameCp1252));
}

bool KapitelnummerGueltig(int kapitelnummer) {
    return kapitelnummer >= 1 && kapitelnummer <= kanon::AnzahlKapitel;
}

struct Abschnitt {
    std::size_t anfang; // 0-based offset
    std::size_t laenge;
};

// Where a chapter's text lies, from its 8-byte index entry; nothing when the entry points
// outside a file of `dateigroesse` bytes. The file stores 1-based positions.
std::optional<Abschnitt> AbschnittAusEintrag(std::string_view eintrag, std::size_t dateigroesse) {
    binaer::Leser leser(eintrag);
    std::int32_t position = leser.I32();
    std::int32_t laenge = leser.I32();
    if (!leser.Ok() || position < 1 || laenge < 0) return std::nullopt;
    auto anfang = static_cast<std::size_t>(position) - 1;
    auto l = static_cast<std::size_t>(laenge);
    if (anfang > dateigroesse || l > dateigroesse - anfang) return std::nullopt;
    return Abschnitt{anfang, l};
}

// Reads exactly `anzahl` bytes from `offset`; nothing when they are not all there.
std::optional<std::string> BytesLesen(std::ifstream& ein, std::size_t offset, std::size_t anzahl) {
    std::string bytes(anzahl, '\0');
    ein.seekg(static_cast<std::streamoff>(offset));
    ein.read(bytes.data(), static_cast<std::streamsize>(anzahl));
    if (!ein || static_cast<std::size_t>(ein.gcount()) != anzahl) return std::nullopt;
    return bytes;
}

std::string Gekuerzt(std::string_view text) {
    return std::string(text.substr(0, TextHoechstlaenge));
}

std::string KopfBytes(const Bibeltextdaten& kopf) {
    binaer::Schreiber s;
    // The order of the fields is the file format: never move one.
    s.Text(Gekuerzt(kopf.Kuerzel));
    s.Text(Gekuerzt(kopf.Uebersetzungsname));
    s.I32(kopf.Umfang);
    s.Text(Gekuerzt(kopf.InfoText));
    s.Text(Gekuerzt(kopf.Listenname));
    s.Text(Gekuerzt(kopf.Zusatzangabe));
    s.Text(Gekuerzt(kopf.Dateiname));
    s.Text(Gekuerzt(kopf.Info1));
    s.Text(Gekuerzt(kopf.Info2));
    s.Text(Gekuerzt(kopf.Info3));
    s.Text(Gekuerzt(kopf.Info4));
    return s.Abgeben();
}

} // namespace

std::optional<Bibeltextdaten> BibeltextdatenLesen(std::string_view datei) {
    // The record must end before the chapter index: the reader sees nothing beyond it.
    binaer::Leser l(datei.substr(0, std::min(datei.size(), IndexAnfang)), KopfAnfang);
    Bibeltextdaten d;
    d.Kuerzel = l.Text();
    d.Uebersetzungsname = l.Text();
    d.Umfang = l.I32();
    d.InfoText = l.Text();
    d.Listenname = l.Text();
    d.Zusatzangabe = l.Text();
    d.Dateiname = l.Text();
    d.Info1 = l.Text();
    d.Info2 = l.Text();
    d.Info3 = l.Text();
    d.Info4 = l.Text();
    if (!l.Ok()) return std::nullopt;
    return d;
}

bool KuerzelTaugtAlsOrdner(std::string_view kuerzel) {
    if (kuerzel.empty() || kuerzel == "." || kuerzel == "..") return false;
    return std::none_of(kuerzel.begin(), kuerzel.end(), [](char c) {
        auto b = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || b < 32 || b == 127;
    });
}

std::vector<Bibeltextdaten> BibeltextdatenErmitteln(const fs::path& bibelnPfad,
                                                    const fs::path& ausgabepfad) {
    std::vector<Bibeltextdaten> katalog;
    for (const auto& name : dateien::DateienPassend(bibelnPfad, DateiAnfang, DateiEnde)) {
        const fs::path datei = bibelnPfad / name;
        auto groesse = dateien::Groesse(datei);
        if (!groesse || *groesse < Mindestgroesse) continue;

        // Only the length field and the record are needed: the record ends before the index.
        std::ifstream ein(datei, std::ios::binary);
        auto kopf = BytesLesen(
            ein, 0, static_cast<std::size_t>(std::min<std::uintmax_t>(*groesse, IndexAnfang)));
        if (!kopf) continue;
        binaer::Leser laenge(*kopf);
        if (static_cast<std::uint32_t>(laenge.I32()) != *groesse) continue;

        auto daten = BibeltextdatenLesen(*kopf);
        if (!daten) continue;
        // A renamed file (letter case included) is no longer the file its record describes.
        if (Cp1252ZuUtf8(daten->Dateiname) != name) continue;
        // The Kuerzel names a folder below the output root: one that would lead elsewhere
        // makes the file as unusable as a damaged one.
        if (!KuerzelTaugtAlsOrdner(daten->Kuerzel)) continue;

        dateien::OrdnerAnlegen(PfadAusCp1252(ausgabepfad, daten->Kuerzel));
        katalog.push_back(std::move(*daten));
    }
    return katalog;
}

std::string hTextErmitteln(const fs::path& bibelnPfad, std::string_view dateiname,
                           int kapitelnummer) {
    if (!KapitelnummerGueltig(kapitelnummer)) return {};
    const fs::path datei = PfadAusCp1252(bibelnPfad, dateiname);
    auto groesse = dateien::Groesse(datei);
    if (!groesse) return {};
    // One 8-byte read of the index entry and one read of the chapter's own bytes; the file
    // is closed again when this returns.
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) return {};
    auto eintrag = BytesLesen(ein, EintragOffset(kapitelnummer), EintragGroesse);
    if (!eintrag) return {};
    auto abschnitt = AbschnittAusEintrag(*eintrag, static_cast<std::size_t>(*groesse));
    if (!abschnitt) return {};
    return BytesLesen(ein, abschnitt->anfang, abschnitt->laenge).value_or(std::string());
}

std::string KapiteltextAusDaten(std::string_view datei, int kapitelnummer) {
    if (!KapitelnummerGueltig(kapitelnummer)) return {};
    auto offset = EintragOffset(kapitelnummer);
    if (offset + EintragGroesse > datei.size()) return {};
    auto abschnitt = AbschnittAusEintrag(datei.substr(offset, EintragGroesse), datei.size());
    if (!abschnitt) return {};
    return std::string(datei.substr(abschnitt->anfang, abschnitt->laenge));
}

bool KopfPasst(const Bibeltextdaten& kopf) {
    return KopfAnfang + KopfBytes(kopf).size() <= IndexAnfang;
}

std::string BibeldateiErzeugen(const Bibeltextdaten& kopf,
                               const std::array<std::string, kanon::AnzahlKapitel>& kapitel) {
    std::string kopfBytes = KopfBytes(kopf);
    if (KopfAnfang + kopfBytes.size() > IndexAnfang) return {};

    binaer::Schreiber s;
    s.I32(0); // the total length, filled in at the end
    s.Bytes(kopfBytes);
    s.Bytes(std::string(IndexEnde - s.Groesse(), '\0'));

    for (int k = 1; k <= kanon::AnzahlKapitel; ++k) {
        const std::string& text = kapitel[static_cast<std::size_t>(k - 1)];
        if (text.empty()) continue; // Position and Laenge stay 0
        if (s.Groesse() + text.size() >
            static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            return {};
        s.I32An(EintragOffset(k), static_cast<std::int32_t>(s.Groesse() + 1));
        s.I32An(EintragOffset(k) + 4, static_cast<std::int32_t>(text.size()));
        s.Bytes(text);
    }
    s.I32An(0, static_cast<std::int32_t>(s.Groesse()));
    return s.Abgeben();
}

} // namespace verskontor
