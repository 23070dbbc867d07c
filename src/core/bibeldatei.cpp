#include "bibeldatei.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>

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

// The record of one file of the folder, or nothing when the file is not a valid data file
// of that name or its Kuerzel cannot name a folder.
std::optional<Katalogeintrag> DateiAufnehmen(const fs::path& ordner, const std::string& name) {
    const fs::path datei = ordner / name;
    auto groesse = dateien::Groesse(datei);
    if (!groesse || *groesse < Mindestgroesse) return std::nullopt;

    // Only the length field and the record are needed: the record ends before the index.
    std::ifstream ein(datei, std::ios::binary);
    auto kopf = BytesLesen(
        ein, 0, static_cast<std::size_t>(std::min<std::uintmax_t>(*groesse, IndexAnfang)));
    if (!kopf) return std::nullopt;
    binaer::Leser laenge(*kopf);
    if (static_cast<std::uint32_t>(laenge.I32()) != *groesse) return std::nullopt;

    auto daten = BibeltextdatenLesen(*kopf);
    if (!daten) return std::nullopt;
    // A renamed file (letter case included) is no longer the file its record describes.
    if (KopftextUtf8(*daten, daten->Dateiname) != name) return std::nullopt;
    // The Kuerzel names a folder below the output root: one that would lead elsewhere
    // makes the file as unusable as a damaged one.
    if (!KuerzelTaugtAlsOrdner(daten->Kuerzel)) return std::nullopt;
    return Katalogeintrag{{std::move(*daten)}, ordner};
}

void OrdnerAnlegen(const std::vector<Katalogeintrag>& katalog, const fs::path& ausgabepfad) {
    for (const auto& eintrag : katalog)
        dateien::OrdnerAnlegen(ausgabepfad / fs::path(KopftextUtf8(eintrag, eintrag.Kuerzel)));
}

// What may change the chapters of a watched file: a write or a cut, a change of its mode or
// of its links (removed, or another file renamed over it), a move.
constexpr std::uint32_t Aenderungen = IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

// One 8-byte read of the index entry and one read of the chapter's own bytes; the file is
// closed again when this returns.
std::string KapitelLesen(const fs::path& datei, int kapitelnummer) {
    if (!KapitelnummerGueltig(kapitelnummer)) return {};
    auto groesse = dateien::Groesse(datei);
    if (!groesse) return {};
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) return {};
    auto eintrag = BytesLesen(ein, EintragOffset(kapitelnummer), EintragGroesse);
    if (!eintrag) return {};
    auto abschnitt = AbschnittAusEintrag(*eintrag, static_cast<std::size_t>(*groesse));
    if (!abschnitt) return {};
    return BytesLesen(ein, abschnitt->anfang, abschnitt->laenge).value_or(std::string());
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

namespace {
// The entries of a Zusatzangabe, in order.
std::vector<std::string_view> Zusatzeintraege(std::string_view zusatzangabe) {
    std::vector<std::string_view> eintraege;
    for (std::size_t anfang = 0;;) {
        auto ende = zusatzangabe.find(bibelformat::ZusatzTrenner, anfang);
        eintraege.push_back(zusatzangabe.substr(anfang, ende - anfang));
        if (ende == std::string_view::npos) return eintraege;
        anfang = ende + 1;
    }
}

} // namespace

bool SprachkennungGueltig(std::string_view tag) {
    if (tag.empty() || tag.size() > 35 || tag.front() == '-' || tag.back() == '-') return false;
    if (tag.find("--") != std::string_view::npos) return false;
    auto erstes = tag.substr(0, tag.find('-'));
    auto buchstabe = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (erstes.size() < 2 || erstes.size() > 8) return false;
    if (!std::all_of(erstes.begin(), erstes.end(), buchstabe)) return false;
    return std::all_of(tag.begin(), tag.end(), [&](char c) {
        return buchstabe(c) || (c >= '0' && c <= '9') || c == '-';
    });
}

bool Bibeltextdaten::TexteInUtf8() const {
    return Zusatzeintraege(Zusatzangabe).front() == bibelformat::ZeichensatzUtf8;
}

std::string Bibeltextdaten::Sprache() const {
    for (auto eintrag : Zusatzeintraege(Zusatzangabe)) {
        if (!eintrag.starts_with(bibelformat::SpracheEintrag)) continue;
        auto tag = eintrag.substr(bibelformat::SpracheEintrag.size());
        return SprachkennungGueltig(tag) ? std::string(tag) : std::string();
    }
    return {};
}

bool Bibeltextdaten::Teilweise() const {
    const auto eintraege = Zusatzeintraege(Zusatzangabe);
    return std::find(eintraege.begin(), eintraege.end(), bibelformat::TeilweiseEintrag) !=
           eintraege.end();
}

std::string ZusatzangabeBilden(Zeichensatz zeichensatz, std::string_view sprache,
                               bool teilweise) {
    std::string angabe;
    auto anhaengen = [&angabe](std::string_view eintrag) {
        if (!angabe.empty()) angabe += bibelformat::ZusatzTrenner;
        angabe += eintrag;
    };
    if (zeichensatz == Zeichensatz::Utf8) angabe = bibelformat::ZeichensatzUtf8;
    if (!sprache.empty()) anhaengen(std::string(bibelformat::SpracheEintrag) + std::string(sprache));
    if (teilweise) anhaengen(bibelformat::TeilweiseEintrag);
    return angabe;
}

Kapitelmenge FehlendeKapitelAusDaten(const Bibeltextdaten& kopf, std::string_view datei) {
    Kapitelmenge fehlend;
    if (!kopf.Teilweise() || datei.size() < IndexEnde) return fehlend;
    const int erstes = kopf.NurNeuesTestament() ? kanon::ErstesKapitel(kanon::ErstesNtBuch) : 1;
    for (int k = erstes; k <= kanon::AnzahlKapitel; ++k) {
        const auto eintrag = datei.substr(EintragOffset(k), EintragGroesse);
        if (eintrag.find_first_not_of('\0') == std::string_view::npos)
            fehlend.set(static_cast<std::size_t>(k));
    }
    return fehlend;
}

Kapitelmenge FehlendeKapitel(const Katalogeintrag& bibel) {
    if (!bibel.Teilweise()) return {};
    std::ifstream ein(bibel.Datei(), std::ios::binary);
    // The index alone: the bytes before it stand in as nothing.
    auto index = BytesLesen(ein, IndexAnfang, IndexEnde - IndexAnfang);
    if (!index) return {};
    return FehlendeKapitelAusDaten(bibel, std::string(IndexAnfang, '\0') + *index);
}

std::string KopftextUtf8(const Bibeltextdaten& bibel, std::string_view kopftext) {
    return bibel.TexteInUtf8() ? std::string(kopftext) : Cp1252ZuUtf8(kopftext);
}

std::string KopftextCp1252(const Bibeltextdaten& bibel, std::string_view kopftext) {
    return bibel.TexteInUtf8() ? Utf8ZuCp1252(kopftext).text : std::string(kopftext);
}

fs::path Katalogeintrag::Datei() const {
    return Dateiordner / fs::path(KopftextUtf8(*this, Dateiname));
}

std::vector<Katalogeintrag> BibeltextdatenErmitteln(const fs::path& bibelnPfad,
                                                    const fs::path& ausgabepfad) {
    std::vector<Katalogeintrag> katalog;
    for (const auto& name : dateien::DateienPassend(bibelnPfad, DateiAnfang, DateiEnde)) {
        if (auto eintrag = DateiAufnehmen(bibelnPfad, name)) katalog.push_back(std::move(*eintrag));
    }
    OrdnerAnlegen(katalog, ausgabepfad);
    return katalog;
}

std::vector<Katalogeintrag> BibeltextdatenErmitteln(const Ordner& ordner) {
    struct Fund {
        bool eigen; // in the user's folder
        std::string name;
        std::optional<Katalogeintrag> eintrag;
    };
    std::vector<Fund> funde;
    for (bool eigen : {false, true}) {
        const fs::path& o = eigen ? ordner.EigeneBibelnPfad : ordner.BibelnPfad;
        for (auto& name : dateien::DateienPassend(o, DateiAnfang, DateiEnde)) {
            auto eintrag = DateiAufnehmen(o, name);
            funde.push_back({eigen, std::move(name), std::move(eintrag)});
        }
    }
    // The program folder's files came first: on an equal name they stay first.
    std::stable_sort(funde.begin(), funde.end(),
                     [](const Fund& a, const Fund& b) { return dateien::NameVor(a.name, b.name); });

    // Kuerzel compared as the folder names they give: two files with one Kuerzel would
    // write one site.
    std::set<std::string> eigeneKuerzel;
    for (const auto& fund : funde)
        if (fund.eigen && fund.eintrag)
            eigeneKuerzel.insert(KopftextUtf8(*fund.eintrag, fund.eintrag->Kuerzel));
    std::vector<Katalogeintrag> katalog;
    for (auto& fund : funde) {
        if (!fund.eintrag) continue;
        if (!fund.eigen &&
            eigeneKuerzel.contains(KopftextUtf8(*fund.eintrag, fund.eintrag->Kuerzel)))
            continue;
        katalog.push_back(std::move(*fund.eintrag));
    }
    OrdnerAnlegen(katalog, ordner.Ausgabepfad);
    return katalog;
}

std::string hTextErmitteln(const fs::path& bibelnPfad, std::string_view dateiname,
                           int kapitelnummer) {
    return KapitelLesen(PfadAusCp1252(bibelnPfad, dateiname), kapitelnummer);
}

std::string hTextErmitteln(const Katalogeintrag& bibel, int kapitelnummer) {
    return KapitelLesen(bibel.Datei(), kapitelnummer);
}

std::string KapiteltextAusDaten(std::string_view datei, int kapitelnummer) {
    if (!KapitelnummerGueltig(kapitelnummer)) return {};
    auto offset = EintragOffset(kapitelnummer);
    if (offset + EintragGroesse > datei.size()) return {};
    auto abschnitt = AbschnittAusEintrag(datei.substr(offset, EintragGroesse), datei.size());
    if (!abschnitt) return {};
    return std::string(datei.substr(abschnitt->anfang, abschnitt->laenge));
}

Kapitelquelle::Kapitelquelle(fs::path datei) : datei_(std::move(datei)) {
    wache_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (wache_ >= 0 && !Abbilden()) WacheBeenden();
}

Kapitelquelle::~Kapitelquelle() {
    WacheBeenden();
}

void Kapitelquelle::WacheBeenden() {
    if (wache_ >= 0) ::close(wache_);
    wache_ = -1;
    abbild_.reset();
}

bool Kapitelquelle::Abbilden() {
    // The watch comes before the mapping: a change after it cannot slip through.
    const int beobachtet = ::inotify_add_watch(wache_, datei_.c_str(), Aenderungen);
    if (beobachtet < 0) return false;
    // The watch of a file that was replaced would only report changes of that file.
    if (beobachtet_ >= 0 && beobachtet_ != beobachtet) ::inotify_rm_watch(wache_, beobachtet_);
    beobachtet_ = beobachtet;
    abbild_.reset();
    abbild_ = std::make_unique<dateien::Abbild>(datei_);
    ++stand_;
    return true;
}

bool Kapitelquelle::Geaendert() {
    // The events are not looked at: each of them may have changed the bytes.
    alignas(inotify_event) char ereignisse[4096];
    bool geaendert = false;
    while (::read(wache_, ereignisse, sizeof ereignisse) > 0) geaendert = true;
    return geaendert;
}

bool Kapitelquelle::AusAbbild(int kapitelnummer) {
    kapitel_.clear();
    if (!KapitelnummerGueltig(kapitelnummer)) return true;
    if (!abbild_->Kopieren(EintragOffset(kapitelnummer), EintragGroesse, eintrag_)) return false;
    auto abschnitt = AbschnittAusEintrag(eintrag_, abbild_->Groesse());
    return !abschnitt || abbild_->Kopieren(abschnitt->anfang, abschnitt->laenge, kapitel_);
}

void Kapitelquelle::AenderungenNachsehen() {
    if (wache_ >= 0 && Geaendert() && !Abbilden()) WacheBeenden();
}

std::string_view Kapitelquelle::Text(int kapitelnummer) {
    AenderungenNachsehen();
    // A file that could not be mapped, an entry beyond its end, a file cut while copying:
    // the chapter read on its own tells what is there now.
    if (wache_ < 0 || !abbild_->Da() || !AusAbbild(kapitelnummer)) {
        kapitel_ = KapitelLesen(datei_, kapitelnummer);
        ++stand_;
    }
    return kapitel_;
}

bool Kapitelquelle::SummeDazu(Xxh3Pruefsumme& summe) {
    AenderungenNachsehen();
    return wache_ >= 0 && abbild_->SummeDazu(0, abbild_->Groesse(), summe);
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
