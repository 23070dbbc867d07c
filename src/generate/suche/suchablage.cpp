#include "suchablage.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "binaer.h"
#include "buchnamen.h"
#include "dateien.h"
#include "faltung.h"
#include "textaufbereitung.h"
#include "wortstamm.h"

namespace verskontor {

namespace {

using suchablage::DateikopfGroesse;
using suchablage::Kennung;
using suchablage::KopfGroesse;

// The names an index gives its files: letters, digits, ".", "_", "-", not starting with ".".
bool SchlichterName(std::string_view name) {
    if (name.empty() || name.size() > suchablage::LaengsterName || name.front() == '.')
        return false;
    for (char c : name) {
        const bool erlaubt = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!erlaubt) return false;
    }
    return true;
}

// How this program makes index files: the numbers of the format, and what its steps make
// of sample texts in both character sets (preparing, the visible text, folding, escaping,
// verse numbers and lists). A program that makes other files from the same texts has,
// short of a change to the layout of the files alone (which changes Kennung), another
// fingerprint, and builds its own index.
const Xxh3Pruefsumme& Formatabdruck() {
    static const Xxh3Pruefsumme abdruck = [] {
        Xxh3Pruefsumme summe;
        summe.Dazu(Kennung);
        summe.Dazu(suchformat::Stand);
        // The stems of a few words: another stemmer makes other groups.
        for (const char* sprache : {"en", "de", "es", "el"}) {
            Wortstaemme staemme(sprache);
            for (const char* wort :
                 {"loved", "loveth", "lieben", "amados", "\u03b1\u03b3\u03b1\u03c0\u03b7\u03c3"})
                summe.Dazu(staemme.Stamm(wort));
        }
        for (const auto& [schluessel, buch] : Buchnamen("en")) {
            summe.Dazu(schluessel);
            summe.Dazu(static_cast<std::uint64_t>(buch));
        }
        summe.Dazu(suchformat::WortteilZielgroesse);
        summe.Dazu(suchformat::TextteilZielgroesse);
        summe.Dazu(suchformat::TerminalZiffern);
        summe.Dazu(suchformat::FolgeZiffern);
        summe.Dazu(VerslisteKodieren({0, 1, 31, 32, 1000, 40000}));
        summe.Dazu(VersnummernText({"4", "5", "6"}));
        summe.Dazu(VersnummernText({"7", "9"}));
        const std::pair<Zeichensatz, std::string_view> proben[] = {
            {Zeichensatz::Cp1252,
             "\x06\xDC"
             "berschrift\x05 \r\n*1 Gr\xFC\xDF"
             "e, \x84Wort\x93 "
             "&amp; <i>\xDF</i> \x96 Joh 3:16# \r\n*2<BR>3 Zweiter Vers# \r\n"},
            {Zeichensatz::Utf8, "\x06\xC3\x9C"
                                "berschrift\x05 \r\n*1 Gr\xC3\xBC\xC3\x9F"
                                "e, "
                                "\xCE\x9B\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 \xEF\xAC\x81 "
                                "\xED\x95\x9C \xF0\x9D\x90\x80 \"x\" \\ Joh 3:16# \r\n"
                                "*2 Zweiter Vers# \r\n"},
        };
        for (const auto& [zeichensatz, text] : proben) {
            summe.Dazu(text);
            auto aufbereitet = KapitelAufbereiten(text, zeichensatz);
            if (!aufbereitet) {
                summe.Dazu(aufbereitet.Grund());
                continue;
            }
            for (const auto& zeile : aufbereitet.Wert().zeilen) {
                summe.Dazu(static_cast<std::uint64_t>(zeile.typ));
                summe.Dazu(zeile.versfeld);
                const std::string sichtbar = SichtbarerText(zeile.text, zeichensatz);
                summe.Dazu(JsZeichenkette(sichtbar));
                summe.Dazu(Falten(sichtbar));
            }
        }
        return summe;
    }();
    return abdruck;
}

} // namespace

std::optional<Indexabdruck> Indexabdruck::Nehmen(Kapitelquelle& quelle, Zeichensatz zeichensatz,
                                                 int erstesKapitel) {
    Indexabdruck abdruck;
    abdruck.summe_ = Formatabdruck();
    abdruck.summe_.Dazu(zeichensatz == Zeichensatz::Utf8 ? 1u : 0u);
    abdruck.summe_.Dazu(static_cast<std::uint64_t>(erstesKapitel));
    if (!quelle.SummeDazu(abdruck.summe_)) return std::nullopt;
    return abdruck;
}

fs::path SuchablageDatei(const Ordner& ordner, const Bibeltextdaten& bibel) {
    return ordner.ZwischenspeicherPfad / fs::path(KopftextUtf8(bibel, bibel.Kuerzel) + ".suche");
}

std::size_t SuchablageHoechstensTeile(std::size_t groesse) {
    return groesse > KopfGroesse ? (groesse - KopfGroesse) / DateikopfGroesse : 0;
}

bool SuchablageLesen(std::string_view bytes, const std::array<std::uint64_t, 2>& abdruck,
                     std::vector<Suchteil>& teile) {
    binaer::Leser k(bytes);
    if (k.Bytes(Kennung.size()) != Kennung || k.U64() != abdruck[0] || k.U64() != abdruck[1])
        return false;
    const std::array<std::uint64_t, 2> gespeichert{k.U64(), k.U64()};
    const std::size_t anzahlStelle = k.Position();
    const std::uint32_t anzahl = k.U32();
    if (!k.Ok() || anzahl > SuchablageHoechstensTeile(bytes.size())) return false;

    Xxh3Pruefsumme summe;
    summe.Dazu(bytes.substr(anzahlStelle, 4));
    binaer::Leser d(bytes, KopfGroesse);
    for (std::uint32_t i = 0; i < anzahl; ++i) {
        const std::size_t kopfStelle = d.Position();
        const std::uint32_t namenslaenge = d.U32();
        const std::uint32_t inhaltslaenge = d.U32();
        const std::string_view name = d.Bytes(namenslaenge);
        const std::string_view inhalt = d.Bytes(inhaltslaenge);
        if (!d.Ok() || !SchlichterName(name)) return false;
        summe.Dazu(bytes.substr(kopfStelle, DateikopfGroesse + namenslaenge));
        summe.Dazu(inhalt);
        teile.push_back({name, inhalt});
    }
    return d.Rest() == 0 && summe.Wert() == gespeichert;
}

Suchablagestuecke::Suchablagestuecke(const std::array<std::uint64_t, 2>& abdruck,
                                     const std::vector<Suchteil>& teile) {
    // The pieces after the head's checksum, in the order of reading, which the checksum
    // follows: the number of files, then per file its head (two lengths, its name) and its
    // bytes.
    binaer::Schreiber anzahl, koepfe;
    if (teile.size() > UINT32_MAX) return;
    anzahl.U32(static_cast<std::uint32_t>(teile.size()));
    std::vector<std::size_t> kopfEnden;
    for (const auto& teil : teile) {
        if (teil.inhalt.size() > UINT32_MAX || !SchlichterName(teil.name)) return;
        koepfe.U32(static_cast<std::uint32_t>(teil.name.size()));
        koepfe.U32(static_cast<std::uint32_t>(teil.inhalt.size()));
        koepfe.Bytes(teil.name);
        kopfEnden.push_back(koepfe.Groesse());
    }
    koepfe_ = koepfe.Abgeben();
    Xxh3Pruefsumme summe;
    summe.Dazu(anzahl.Daten());
    for (std::size_t i = 0, anfang = 0; i < teile.size(); anfang = kopfEnden[i++]) {
        summe.Dazu(std::string_view(koepfe_).substr(anfang, kopfEnden[i] - anfang));
        summe.Dazu(teile[i].inhalt);
    }

    binaer::Schreiber k;
    k.Bytes(Kennung);
    for (std::uint64_t wert : abdruck) k.U64(wert);
    for (std::uint64_t wert : summe.Wert()) k.U64(wert);
    k.Bytes(anzahl.Daten());
    kopf_ = k.Abgeben();

    stuecke_.push_back(kopf_);
    for (std::size_t i = 0, anfang = 0; i < teile.size(); anfang = kopfEnden[i++]) {
        stuecke_.push_back(std::string_view(koepfe_).substr(anfang, kopfEnden[i] - anfang));
        stuecke_.push_back(teile[i].inhalt);
    }
    gueltig_ = true;
}

std::unique_ptr<AbgelegterSuchindex> AbgelegterSuchindex::Laden(const fs::path& datei,
                                                                const Indexabdruck& abdruck) {
    std::unique_ptr<AbgelegterSuchindex> abgelegt(new AbgelegterSuchindex(datei));
    // Mapped, not read: the bytes are not copied into fresh memory, only checked where they
    // lie, under a guard that notices a file cut meanwhile. The reading itself may not
    // allocate: the room for the files' views is made beforehand, as many as the head says
    // (no more than the bytes can hold).
    const dateien::Abbild& abbild = abgelegt->abbild_;
    std::string kopf;
    if (!abbild.Kopieren(0, KopfGroesse, kopf)) return nullptr;
    binaer::Leser k(kopf, KopfGroesse - 4);
    auto& teile = abgelegt->teile_;
    teile.reserve(std::min<std::size_t>(k.U32(), SuchablageHoechstensTeile(abbild.Groesse())));
    bool gelesen = false;
    const char* anfang = nullptr;
    if (!abbild.GeschuetztLesen([&](std::string_view bytes) {
            anfang = bytes.data();
            gelesen = SuchablageLesen(bytes, abdruck.Wert(), teile);
        }) ||
        !gelesen)
        return nullptr;
    // The names go into the paths of the site: copied out of the mapping, where a cut file
    // would take them away.
    for (auto& teil : teile) {
        std::string name;
        if (!abbild.Kopieren(static_cast<std::size_t>(teil.name.data() - anfang), teil.name.size(),
                             name) ||
            !SchlichterName(name))
            return nullptr;
        teil.name = abgelegt->namen_.emplace_back(std::move(name));
    }
    return abgelegt;
}

bool SuchindexAblegen(const fs::path& datei, const Indexabdruck& abdruck,
                      const std::vector<Suchteil>& teile) {
    const Suchablagestuecke ablage(abdruck.Wert(), teile);
    if (!ablage.Gueltig()) return false;
    // Replaced as every other file is: written beside it under a name of this call's own,
    // then renamed; from the pieces where they lie, without a copy of the whole index.
    std::error_code fehler;
    fs::create_directories(datei.parent_path(), fehler);
    return static_cast<bool>(dateien::Ersetzen(datei, ablage.Stuecke()));
}

} // namespace verskontor
