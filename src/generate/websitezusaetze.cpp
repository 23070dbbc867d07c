/*
 * Reads the site options from the text of the settings store's INI file. Lines are scanned one by
 * one while tracking whether they lie inside the group ZusatzGruppe. Each known key is looked up
 * in Websitezusatzliste, and its value sets the matching field through the member pointer. A file
 * that cannot be read leaves every option off.
 */
#include "websitezusaetze.h"

#include "dateien.h"

namespace verskontor {

namespace {

std::string_view OhneRand(std::string_view text) {
    constexpr std::string_view Rand = " \t\r";
    const auto anfang = text.find_first_not_of(Rand);
    if (anfang == std::string_view::npos) return {};
    // The length runs up to the last non-blank; for " ab\r", anfang is 1 and the last non-blank is
    // 2, giving "ab".
    return text.substr(anfang, text.find_last_not_of(Rand) - anfang + 1);
}

const Websitezusatz* ZusatzMitSchluessel(std::string_view schluessel) {
    for (const auto& zusatz : Websitezusatzliste)
        if (zusatz.schluessel == schluessel) return &zusatz;
    return nullptr;
}

} // namespace

bool SchalterwertLesen(std::string_view wert) {
    wert = OhneRand(wert);
    // The store may quote a value.
    if (wert.size() >= 2 && wert.front() == '"' && wert.back() == '"')
        wert = wert.substr(1, wert.size() - 2);
    return wert == WertAn;
}

Websitezusaetze WebsitezusaetzeLesen(std::string_view iniText) {
    // The store's INI file as the window's settings library writes it: "[Gruppe]" lines,
    // "Schluessel=Wert" lines, comments after ";" or "#". Keys count with exact case.
    Websitezusaetze zusaetze;
    bool inGruppe = false;
    while (!iniText.empty()) {
        const auto ende = iniText.find('\n');
        const auto zeile = OhneRand(iniText.substr(0, ende));
        // Without a final newline, the whole rest is consumed, so the loop ends.
        iniText.remove_prefix(ende == std::string_view::npos ? iniText.size() : ende + 1);

        if (zeile.empty() || zeile.front() == ';' || zeile.front() == '#') continue;
        if (zeile.front() == '[') {
            // Only a header that is exactly "[Websitezusaetze]", case included, enters the group;
            // any other header leaves it.
            inGruppe = zeile.size() == ZusatzGruppe.size() + 2 && zeile.back() == ']' &&
                       zeile.substr(1, ZusatzGruppe.size()) == ZusatzGruppe;
            continue;
        }
        const auto gleich = zeile.find('=');
        if (!inGruppe || gleich == std::string_view::npos) continue;
        // Keys that are not in the table are skipped; a repeated key overwrites the earlier value.
        if (const auto* zusatz = ZusatzMitSchluessel(OhneRand(zeile.substr(0, gleich))))
            zusaetze.*(zusatz->feld) = SchalterwertLesen(zeile.substr(gleich + 1));
    }
    return zusaetze;
}

Websitezusaetze WebsitezusaetzeLaden(const fs::path& speicherdatei) {
    const auto text = dateien::Lesen(speicherdatei);
    return text ? WebsitezusaetzeLesen(*text) : Websitezusaetze{};
}

} // namespace verskontor
