#include "suchindex.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>

#include "cp1252.h"
#include "faltung.h"
#include "kanon.h"
#include "utf8.h"

namespace verskontor {

namespace {

std::string Zahl(std::uint64_t zahl) {
    std::array<char, 24> ziffern{};
    auto ende = std::to_chars(ziffern.data(), ziffern.data() + ziffern.size(), zahl).ptr;
    return std::string(ziffern.data(), ende);
}

// The entities a chapter page holds, by name, for decoding: the Latin-1 ones of the
// entity table (code point = byte) and the four the browser reads in any text.
struct Entitaetsname {
    std::string_view name; // without "&" and ";"
    char32_t zeichen;
};

const std::vector<Entitaetsname>& Entitaetsnamen() {
    static const std::vector<Entitaetsname> namen = [] {
        std::vector<Entitaetsname> liste = {
            {"lt", U'<'}, {"gt", U'>'}, {"amp", U'&'}, {"quot", U'"'}};
        for (std::size_t i = 0; i < 96; ++i) {
            const auto ersatz = Entitaetentabelle()[i].Ersatz;
            liste.push_back({ersatz.substr(1, ersatz.size() - 2),
                             static_cast<char32_t>(
                                 static_cast<unsigned char>(Entitaetentabelle()[i].Zeichen[0]))});
        }
        std::sort(liste.begin(), liste.end(),
                  [](const auto& a, const auto& b) { return a.name < b.name; });
        return liste;
    }();
    return namen;
}

// The entity that starts at text[pos] ("&"), its character and length; nothing for an "&"
// the browser shows as it is.
bool EntitaetLesen(std::string_view text, std::size_t pos, char32_t& zeichen, std::size_t& laenge) {
    constexpr std::size_t LaengsterName = 8;
    const auto ende = text.find(';', pos + 1);
    if (ende == std::string_view::npos || ende - pos - 1 > LaengsterName) return false;
    const auto name = text.substr(pos + 1, ende - pos - 1);
    const auto& namen = Entitaetsnamen();
    auto p =
        std::lower_bound(namen.begin(), namen.end(), name,
                         [](const Entitaetsname& e, std::string_view n) { return e.name < n; });
    if (p == namen.end() || p->name != name) return false;
    zeichen = p->zeichen;
    laenge = ende - pos + 1;
    return true;
}

// Sort key of a word in the order JavaScript compares strings: by UTF-16 code units.
std::u16string Utf16(std::string_view utf8) {
    std::u16string ergebnis;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto z = Utf8Lesen(utf8, i);
        i += z.laenge;
        if (z.wert < 0x10000) {
            ergebnis.push_back(static_cast<char16_t>(z.wert));
        } else {
            const char32_t v = z.wert - 0x10000;
            ergebnis.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            ergebnis.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return ergebnis;
}

constexpr std::string_view DateiEnde = "]);\n";

} // namespace

// The words met so far and their verses, in an open-addressing table: some 800 000 words
// of a whole Bible pass through it while the pages are made.
struct Suchindex::Woerterbuch {
    std::vector<std::string> woerter;
    std::vector<std::vector<std::uint32_t>> verse;
    std::vector<std::uint64_t> streuwerte;
    std::vector<std::uint32_t> plaetze = std::vector<std::uint32_t>(1 << 14, 0); // word + 1

    static std::uint64_t Streuwert(std::string_view wort) {
        std::uint64_t h = 14695981039346656037u; // FNV-1a
        for (char c : wort) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211u;
        }
        return h;
    }

    void Aufnehmen(std::string_view wort, std::uint32_t vers) {
        if ((woerter.size() + 1) * 2 > plaetze.size()) Vergroessern();
        const std::uint64_t h = Streuwert(wort);
        const std::size_t maske = plaetze.size() - 1;
        for (std::size_t i = h & maske;; i = (i + 1) & maske) {
            const std::uint32_t platz = plaetze[i];
            if (platz == 0) {
                woerter.emplace_back(wort);
                verse.push_back({vers});
                streuwerte.push_back(h);
                plaetze[i] = static_cast<std::uint32_t>(woerter.size());
                return;
            }
            if (streuwerte[platz - 1] == h && woerter[platz - 1] == wort) {
                auto& liste = verse[platz - 1];
                if (liste.back() != vers) liste.push_back(vers);
                return;
            }
        }
    }

    void Vergroessern() {
        std::vector<std::uint32_t> neu(plaetze.size() * 2, 0);
        const std::size_t maske = neu.size() - 1;
        for (std::size_t w = 0; w < woerter.size(); ++w) {
            std::size_t i = streuwerte[w] & maske;
            while (neu[i] != 0) i = (i + 1) & maske;
            neu[i] = static_cast<std::uint32_t>(w + 1);
        }
        plaetze = std::move(neu);
    }
};

std::string JsZeichenkette(std::string_view utf8) {
    std::string ergebnis;
    ergebnis.reserve(utf8.size() + 2);
    ergebnis.push_back('"');
    auto unicode = [&ergebnis](char32_t c) {
        constexpr std::string_view Hex = "0123456789abcdef";
        ergebnis.append("\\u");
        for (int schiebe = 12; schiebe >= 0; schiebe -= 4)
            ergebnis.push_back(Hex[(c >> schiebe) & 0xF]);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            if (byte == '"' || byte == '\\') {
                ergebnis.push_back('\\');
                ergebnis.push_back(static_cast<char>(byte));
            } else if (byte < 0x20 || byte == '<' || byte == 0x7F) {
                unicode(byte);
            } else {
                ergebnis.push_back(static_cast<char>(byte));
            }
            ++i;
            continue;
        }
        const auto z = Utf8Lesen(utf8, i);
        if (!z.gueltig)
            Utf8Anhaengen(ergebnis, 0xFFFD);
        else if (z.wert == 0x2028 || z.wert == 0x2029)
            unicode(z.wert);
        else
            ergebnis.append(utf8.substr(i, z.laenge));
        i += z.laenge;
    }
    ergebnis.push_back('"');
    return ergebnis;
}

std::string VerslisteKodieren(const std::vector<std::uint32_t>& verse) {
    using suchformat::FolgeZiffern;
    using suchformat::TerminalZiffern;
    std::string kodiert;
    kodiert.reserve(verse.size() + verse.size() / 4);
    std::int64_t vorher = -1;
    for (std::uint32_t vers : verse) {
        // The difference is at least 1: written less one, so that 0 is used.
        auto wert = static_cast<std::uint64_t>(static_cast<std::int64_t>(vers) - vorher - 1);
        vorher = vers;
        std::array<char, 14> ziffern{};
        std::size_t n = 0;
        ziffern[n++] = TerminalZiffern[wert & 31];
        for (wert >>= 5; wert > 0; wert >>= 5) ziffern[n++] = FolgeZiffern[wert & 31];
        while (n > 0) kodiert.push_back(ziffern[--n]);
    }
    return kodiert;
}

std::string VersnummernText(const std::vector<std::string>& nummern) {
    if (nummern.empty()) return {};
    if (nummern.size() == 1) return nummern.front();
    auto wert = [](const std::string& n) -> long {
        if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        return std::stol(n);
    };
    bool folgen = wert(nummern.front()) >= 0;
    for (std::size_t i = 1; i < nummern.size() && folgen; ++i)
        folgen = wert(nummern[i - 1]) >= 0 && wert(nummern[i]) == wert(nummern[i - 1]) + 1;
    if (folgen) return nummern.front() + "-" + nummern.back();
    std::string text;
    for (const auto& n : nummern) text += (text.empty() ? "" : ".") + n;
    return text;
}

std::string SichtbarerText(std::string_view zeilentext, Zeichensatz zeichensatz) {
    std::string text;
    text.reserve(zeilentext.size() + 8);
    for (std::size_t i = 0; i < zeilentext.size();) {
        const char c = zeilentext[i];
        if (c == '<') {
            // The only tags a prepared text line holds are the italics marks.
            if (zeilentext.substr(i, 3) == "<i>") {
                i += 3;
                continue;
            }
            if (zeilentext.substr(i, 4) == "</i>") {
                i += 4;
                continue;
            }
        } else if (c == '&') {
            char32_t zeichen = 0;
            std::size_t laenge = 0;
            if (EntitaetLesen(zeilentext, i, zeichen, laenge)) {
                Utf8Anhaengen(text, zeichen);
                i += laenge;
                continue;
            }
        } else if (static_cast<unsigned char>(c) >= 0x80 && zeichensatz == Zeichensatz::Cp1252) {
            // Only cp1252 128-159 are left after the entities.
            text.append(Cp1252ZuUtf8(zeilentext.substr(i, 1)));
            ++i;
            continue;
        }
        text.push_back(c);
        ++i;
    }
    return text;
}

Suchindex::Suchindex(Zeichensatz zeichensatz)
    : zeichensatz_(zeichensatz), woerter_(std::make_unique<Woerterbuch>()) {}

Suchindex::~Suchindex() = default;

void Suchindex::KapitelAufnehmen(int buch, int kapitel, const std::vector<Zeilenansicht>& zeilen) {
    const std::string kapiteltext = Zahl(static_cast<std::uint64_t>(kapitel));
    std::vector<std::string> nummern;
    for (const Zeilenansicht& zeile : zeilen) {
        if (zeile.typ != Zeilentyp::Verstext) continue;
        if (buecher_.empty() || buecher_.back().first != buch)
            buecher_.push_back({buch, versanzahl_});

        if (textteil_.empty()) {
            textteilAnfaenge_.push_back(versanzahl_);
            textteil_ = "Suchindex.texte(" + Zahl(textteile_.size()) + ",[\n";
        } else {
            textteil_ += ",\n";
        }
        nummern.clear();
        VersnummernDurchgehen(zeile.versfeld, [&](std::string_view n) {
            nummern.push_back(zeichensatz_ == Zeichensatz::Utf8 ? std::string(n) : Cp1252ZuUtf8(n));
        });
        const std::string bezeichnung = VersnummernText(nummern);
        sichtbar_ = SichtbarerText(zeile.text, zeichensatz_);

        textteil_.append("[").append(kapiteltext).append(",");
        textteil_.append(JsZeichenkette(bezeichnung)).append(",");
        textteil_.append(JsZeichenkette(sichtbar_));
        if (!nummern.empty() && nummern.front() != bezeichnung)
            textteil_.append(",").append(JsZeichenkette(nummern.front()));
        textteil_.append("]");

        Wortzerlegung woerter(sichtbar_);
        while (woerter.Naechstes(wort_)) woerter_->Aufnehmen(wort_, versanzahl_);
        ++versanzahl_;

        if (textteil_.size() >= suchformat::TextteilZielgroesse) TextteilBeenden();
    }
}

void Suchindex::TextteilBeenden() {
    textteil_ += DateiEnde;
    textteile_.push_back(std::move(textteil_));
    textteil_.clear();
}

std::vector<Suchdatei> Suchindex::Dateien() const {
    std::vector<Suchdatei> dateien;

    // Word parts, in the order of the words.
    const auto& w = *woerter_;
    std::vector<std::u16string> schluessel;
    schluessel.reserve(w.woerter.size());
    for (const auto& wort : w.woerter) schluessel.push_back(Utf16(wort));
    std::vector<std::size_t> reihenfolge(w.woerter.size());
    std::iota(reihenfolge.begin(), reihenfolge.end(), std::size_t{0});
    std::sort(reihenfolge.begin(), reihenfolge.end(),
              [&](std::size_t a, std::size_t b) { return schluessel[a] < schluessel[b]; });

    std::vector<std::string> ersteWoerter;
    std::string teil;
    auto teilBeenden = [&] {
        teil += DateiEnde;
        dateien.push_back({"w" + Zahl(ersteWoerter.size() - 1) + ".js", std::move(teil)});
        teil.clear();
    };
    for (std::size_t index : reihenfolge) {
        const std::string wort = JsZeichenkette(w.woerter[index]);
        if (teil.empty()) {
            ersteWoerter.push_back(wort);
            teil = "Suchindex.woerter(" + Zahl(ersteWoerter.size() - 1) + ",[\n";
        } else {
            teil += ",\n";
        }
        teil.append(wort).append(",\"").append(VerslisteKodieren(w.verse[index])).append("\"");
        if (teil.size() >= suchformat::WortteilZielgroesse) teilBeenden();
    }
    if (!teil.empty()) teilBeenden();

    // Text parts.
    for (std::size_t i = 0; i < textteile_.size(); ++i)
        dateien.push_back({"t" + Zahl(i) + ".js", textteile_[i]});
    if (!textteil_.empty())
        dateien.push_back(
            {"t" + Zahl(textteile_.size()) + ".js", textteil_ + std::string(DateiEnde)});

    // The directory.
    std::string verzeichnis =
        "Suchindex.verzeichnis({\n\"verse\":" + Zahl(versanzahl_) + ",\n\"buecher\":[";
    for (std::size_t i = 0; i < buecher_.size(); ++i) {
        const auto [buch, anfang] = buecher_[i];
        verzeichnis += (i == 0 ? "\n[" : ",\n[") + Zahl(static_cast<std::uint64_t>(buch)) + "," +
                       JsZeichenkette(Cp1252ZuUtf8(kanon::BuchName(buch))) + "," +
                       JsZeichenkette(kanon::DateiKuerzel(buch)) + "," + Zahl(anfang) + "]";
    }
    verzeichnis += "],\n\"woerter\":[";
    for (std::size_t i = 0; i < ersteWoerter.size(); ++i)
        verzeichnis += (i == 0 ? "" : ",") + ersteWoerter[i];
    verzeichnis += "],\n\"texte\":[";
    for (std::size_t i = 0; i < textteilAnfaenge_.size(); ++i)
        verzeichnis += (i == 0 ? "" : ",") + Zahl(textteilAnfaenge_[i]);
    verzeichnis += "]\n});\n";
    dateien.push_back({std::string(SuchverzeichnisDateiname), std::move(verzeichnis)});
    return dateien;
}

} // namespace verskontor
