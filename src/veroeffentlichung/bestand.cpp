/*
 * Keeps the record of the files uploaded to a target. BestandText writes a header line and then
 * one line per file with size, checksum or "-", and path, separated by tabs; BestandLesen reads
 * that text back and rejects it as a whole at the first malformed line. SiteErfassen builds the
 * same kind of record from the local site folder. PlanMachen compares that record with the earlier
 * one to choose uploads and deletions, and GeleerteOrdner finds the folders those deletions may
 * empty. PfadInnerhalb is applied both when a record is read and when the site folder is scanned.
 */
#include "bestand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <set>
#include <system_error>

#include "dateien.h"
#include "pruefsumme.h"

namespace verskontor::veroeff {

namespace {

// The header carries a format number; text that does not begin with it is not accepted as a
// record.
constexpr std::string_view Kopfzeile = "Verskontor-Bestand 1\n";

// Only lowercase is accepted, which matches the %x output of PruefsummeHex.
bool IstHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char z) { return (z >= '0' && z <= '9') || (z >= 'a' && z <= 'f'); });
}

// A relative path that stays inside the folder: no leading "/", no empty, "." or ".." part;
// and no control character, which in an FTP command (DELE, RMD) would end it and begin
// another.
bool PfadInnerhalb(std::string_view pfad) {
    if (pfad.empty() || pfad.starts_with('/')) return false;
    if (std::any_of(pfad.begin(), pfad.end(),
                    [](char z) { return static_cast<unsigned char>(z) < 0x20 || z == 0x7F; }))
        return false;
    // Each part between slashes is checked: "a//b", "a/./b" and "a/b/" all fail on an empty or "."
    // part.
    while (true) {
        const auto ende = pfad.find('/');
        const auto teil = pfad.substr(0, ende);
        if (teil.empty() || teil == "." || teil == "..") return false;
        if (ende == std::string_view::npos) return true;
        pfad.remove_prefix(ende + 1);
    }
}

} // namespace

std::string BestandText(const Bestand& bestand) {
    std::string text(Kopfzeile);
    // The map's order puts the lines in path order, for example "1200\t<32 hex
    // digits>\tindex.html\n".
    for (const auto& [pfad, eintrag] : bestand)
        text += std::to_string(eintrag.groesse) + "\t" +
                (eintrag.pruefsumme.empty() ? "-" : eintrag.pruefsumme) + "\t" + pfad + "\n";
    return text;
}

std::optional<Bestand> BestandLesen(std::string_view text) {
    if (!text.starts_with(Kopfzeile)) return std::nullopt;
    text.remove_prefix(Kopfzeile.size());
    Bestand bestand;
    while (!text.empty()) {
        const auto ende = text.find('\n');
        // A last line without its newline makes the whole record invalid.
        if (ende == std::string_view::npos) return std::nullopt; // cut off
        const std::string_view zeile = text.substr(0, ende);
        text.remove_prefix(ende + 1);
        const auto t1 = zeile.find('\t');
        const auto t2 = t1 == std::string_view::npos ? t1 : zeile.find('\t', t1 + 1);
        if (t2 == std::string_view::npos) return std::nullopt;
        Eintrag eintrag;
        const auto zahl = zeile.substr(0, t1);
        auto [rest, fehler] =
            std::from_chars(zahl.data(), zahl.data() + zahl.size(), eintrag.groesse);
        // from_chars must consume the whole field, so "12x" and an empty size are rejected.
        if (fehler != std::errc{} || rest != zahl.data() + zahl.size()) return std::nullopt;
        const auto summe = zeile.substr(t1 + 1, t2 - t1 - 1);
        if (summe != "-") {
            if (summe.size() != 32 || !IstHex(summe)) return std::nullopt;
            eintrag.pruefsumme = std::string(summe);
        }
        const auto pfad = zeile.substr(t2 + 1);
        // A list that names paths outside the folder is not ours: nothing of it is deleted.
        if (!PfadInnerhalb(pfad)) return std::nullopt;
        // If a path appears twice, the later line wins.
        bestand[std::string(pfad)] = eintrag;
    }
    return bestand;
}

Ergebnis<Bestand> SiteErfassen(const fs::path& ordner) {
    std::error_code fehler;
    if (!fs::is_directory(ordner, fehler))
        return Fehler{"Der Ordner der Website \"" + ordner.string() +
                      "\" fehlt: bitte die Seiten zuerst erstellen."};
    Bestand bestand;
    for (fs::recursive_directory_iterator it(ordner, fehler), ende; !fehler && it != ende;
         it.increment(fehler)) {
        if (!it->is_regular_file(fehler)) continue;
        const auto relativ = it->path().lexically_relative(ordner).generic_string();
        const auto name = it->path().filename().string();
        // The record file and half-uploaded files are skipped at any depth, so they never count as
        // part of the site.
        if (name == BestandsdateiName || name.ends_with(Teilendung)) continue;
        // The list of uploaded files could not hold it, nor an FTP command name it.
        if (!PfadInnerhalb(relativ))
            return Fehler{"Der Name der Datei \"" + it->path().string() +
                          "\" enthält ein Steuerzeichen; so kann sie nicht übertragen werden."};
        auto inhalt = dateien::Lesen(it->path());
        if (!inhalt) return Fehler{"Die Datei \"" + it->path().string() + "\" ist nicht lesbar."};
        Pruefsumme summe;
        summe.Dazu(*inhalt);
        // The key is the relative path with "/" separators, the same form that the record stores.
        bestand[relativ] = {inhalt->size(), PruefsummeHex(summe)};
    }
    if (fehler)
        return Fehler{"Der Ordner \"" + ordner.string() +
                      "\" ist nicht lesbar: " + dateien::Fehlertext(fehler.value())};
    return bestand;
}

Plan PlanMachen(const Bestand& site, const Bestand& frueher,
                const std::vector<std::string>& zuletzt) {
    Plan plan;
    std::vector<std::string> spaeter;
    for (const auto& [pfad, eintrag] : site) {
        const auto alt = frueher.find(pfad);
        // A file counts as unchanged only when the earlier entry has a known checksum and both
        // size and checksum match; an empty checksum always leads to an upload.
        if (alt != frueher.end() && !alt->second.pruefsumme.empty() && alt->second == eintrag) {
            ++plan.unveraendert;
            continue;
        }
        if (std::find(zuletzt.begin(), zuletzt.end(), pfad) != zuletzt.end())
            spaeter.push_back(pfad);
        else
            plan.hochladen.push_back(pfad);
    }
    // Example: five changed files, one of them named in zuletzt, give four regular uploads
    // followed by that one, and zuletztAb 4.
    plan.zuletztAb = plan.hochladen.size();
    plan.hochladen.insert(plan.hochladen.end(), spaeter.begin(), spaeter.end());
    // Anything recorded earlier that is no longer in the site is deleted, in the earlier record's
    // path order.
    for (const auto& [pfad, eintrag] : frueher)
        if (!site.count(pfad)) plan.loeschen.push_back(pfad);
    return plan;
}

std::string PruefsummeHex(const Pruefsumme& summe) {
    std::string text;
    for (auto teil : summe.Wert()) {
        char hex[17];
        // Each value of Wert() becomes 16 zero-padded lowercase hex digits; BestandLesen accepts
        // only 32 digits in total.
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(teil));
        text += hex;
    }
    return text;
}

std::string Teilname(const std::string& pfad) {
    const auto schnitt = pfad.rfind('/');
    const auto ordner = schnitt == std::string::npos ? std::string() : pfad.substr(0, schnitt + 1);
    const auto name = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
    // "a/b/c.html" gives "a/b/.c.html.verskontor-neu", and "index.html" gives
    // ".index.html.verskontor-neu".
    return ordner + "." + name + std::string(Teilendung);
}

std::vector<std::string> GeleerteOrdner(const std::vector<std::string>& geloescht,
                                        const Bestand& site) {
    // The folders a path lies in, innermost first: "a/b/c.html" lies in "a/b" and "a".
    auto umgebende = [](const std::string& pfad, std::set<std::string>& ordner) {
        // For "a/b/c.html" the slash at index 3 gives "a/b" and the one at index 1 gives "a". The
        // test schnitt > 0 stops the loop before rfind could be called with schnitt - 1 at zero.
        for (auto schnitt = pfad.rfind('/'); schnitt != std::string::npos && schnitt > 0;
             schnitt = pfad.rfind('/', schnitt - 1))
            ordner.insert(pfad.substr(0, schnitt));
    };
    std::set<std::string> belegt, geleert;
    for (const auto& [pfad, eintrag] : site) umgebende(pfad, belegt);
    for (const auto& pfad : geloescht) umgebende(pfad, geleert);
    std::vector<std::string> ordner;
    // Both sets are sorted, so the difference keeps only the folders of deleted files that hold no
    // file still in the site.
    std::set_difference(geleert.begin(), geleert.end(), belegt.begin(), belegt.end(),
                        std::back_inserter(ordner));
    // Sorting by slash count puts deeper folders first; folders of the same depth keep their
    // alphabetical order.
    std::stable_sort(ordner.begin(), ordner.end(), [](const std::string& a, const std::string& b) {
        return std::count(a.begin(), a.end(), '/') > std::count(b.begin(), b.end(), '/');
    });
    return ordner;
}

} // namespace verskontor::veroeff
