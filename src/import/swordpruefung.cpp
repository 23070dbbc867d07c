/*
 * Checks what a SWORD repository supplies before any of it becomes a path, file or folder here:
 * names, DataPath and File entries, the catalogue tar.gz, the repository list, and source
 * addresses. Most path checks go through RelativPruefen. It strips a leading "./" and one trailing
 * "/", then requires every element from Teile to be a plain name and none to be "..".
 * DatenpfadPruefen and the archive check add their own demands on top. Each check returns nothing
 * when it accepts, or a German reason ending in what it met. AdresseLesen splits an address into a
 * Quelladresse, AdresseText joins one back, and KennungFuer derives a folder name from that joined
 * text.
 */
#include "swordpruefung.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "text.h"

namespace verskontor::import {

namespace {

// Why a check refuses, each completed by what it met.
constexpr std::string_view NameUngueltig = "kein schlichter Name: ";
constexpr std::string_view DatenpfadLeer = "DataPath fehlt";
constexpr std::string_view PfadAbsolut = "der Pfad ist absolut: ";
constexpr std::string_view PfadZeigtHinaus = "der Pfad zeigt aus dem SWORD-Ordner hinaus: ";
constexpr std::string_view PfadUngewoehnlich =
    "der Pfad liegt nicht in einem eigenen Ordner unter modules/: ";
constexpr std::string_view ArchivUnlesbar = "das Archiv lässt sich nicht öffnen";
constexpr std::string_view ArchivBeschaedigt = "das Archiv ist beschädigt oder abgeschnitten";
constexpr std::string_view ArchivFremderEintrag =
    "das Archiv enthält etwas anderes als Dateien und Ordner: ";
constexpr std::string_view ArchivNameZuLang = "ein Name im Archiv ist nicht abgeschlossen";
constexpr std::string_view ArchivAusserhalb =
    "das Archiv legt eine Datei außerhalb von mods.d/ ab: ";
constexpr std::string_view ArchivZuGross = "das Archiv ist entpackt größer als ";
constexpr std::string_view ArchivZuViele = "das Archiv enthält mehr als ";
constexpr std::string_view ListeUngueltig =
    "die Liste nennt eine Quelle mit ungültigem Schlüssel: ";
constexpr std::string_view AdresseUngueltig =
    "Keine gültige Adresse (erwartet: http://, https://, ftp:// oder ein Ordner): ";
constexpr std::string_view AdresseMitAnmeldung =
    "Anmeldedaten in der Adresse werden nicht unterstützt: ";

// ASCII letters and digits only, compared by value, so the result does not depend on a locale.
bool Buchstabe(char z) {
    return (z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || (z >= '0' && z <= '9');
}

// Splits at every "/" and keeps empty elements: "a//b" gives "a", "", "b", and "" gives one empty
// element, which SchlichterName later refuses.
std::vector<std::string_view> Teile(std::string_view pfad) {
    std::vector<std::string_view> teile;
    while (true) {
        const auto ende = pfad.find('/');
        teile.push_back(pfad.substr(0, ende));
        if (ende == std::string_view::npos) break;
        pfad.remove_prefix(ende + 1);
    }
    return teile;
}

// A relative path of plain elements; a trailing "/" (a folder) and a leading "./" allowed.
std::optional<std::string> RelativPruefen(std::string_view pfad) {
    // The reason quotes the path as given, before the prefix and suffix are stripped below.
    const std::string gezeigt(pfad);
    if (pfad.starts_with('/')) return std::string(PfadAbsolut) + gezeigt;
    while (pfad.starts_with("./")) pfad.remove_prefix(2);
    if (pfad.ends_with('/')) pfad.remove_suffix(1);
    // Only "./" repetitions or a lone trailing slash leave nothing; such a path names the SWORD
    // folder itself and is refused. "/" alone was already refused as absolute.
    if (pfad.empty()) return std::string(PfadZeigtHinaus) + gezeigt;
    // ".." is tested first only to get its own reason; SchlichterName would refuse it anyway,
    // since a name may not start with ".". Only one trailing "/" was removed, so "a//" leaves an
    // empty element and fails.
    for (auto teil : Teile(pfad)) {
        if (teil == "..") return std::string(PfadZeigtHinaus) + gezeigt;
        if (!SchlichterName(teil)) return std::string(NameUngueltig) + gezeigt;
    }
    return std::nullopt;
}

// The tar header as libsword's unpacker reads it.
constexpr std::size_t Block = 512;
// Offsets in a 512-byte tar header: the name occupies bytes 0 to 99, the size field 12 bytes from
// 124, and the type flag byte 156.
constexpr std::size_t NamenFeld = 100;
constexpr std::size_t GroessenFeld = 124, GroessenLaenge = 12;
constexpr std::size_t ArtFeld = 156;

// The size field as the unpacker reads it (blanks skipped, up to a NUL); nothing for a
// character that is no octal digit. Past the bound it stops counting.
std::optional<std::uint64_t> Oktal(const char* feld, std::size_t laenge) {
    // Each value is capped at one past GroessterKatalogInhalt. That keeps wert * 8 from
    // overflowing while any oversized entry still reads as too large. Example: "00000001000" gives
    // 512, and a blank or empty field gives 0.
    std::uint64_t wert = 0;
    for (std::size_t i = 0; i < laenge && feld[i] != '\0'; ++i) {
        if (feld[i] == ' ') continue;
        if (feld[i] < '0' || feld[i] > '7') return std::nullopt;
        wert = std::min(wert * 8 + static_cast<std::uint64_t>(feld[i] - '0'),
                        GroessterKatalogInhalt + 1);
    }
    return wert;
}

// Deleter so that gzclose runs on every return path of KatalogarchivPruefen.
struct GzSchliessen {
    void operator()(gzFile_s* datei) const { gzclose(datei); }
};

// XORs each byte into the value, then multiplies (the FNV-1a order). The same text always gives
// the same 32-bit value.
std::uint32_t Fnv32(std::string_view text) {
    std::uint32_t wert = 2166136261u;
    for (char z : text) {
        wert ^= static_cast<unsigned char>(z);
        wert *= 16777619u;
    }
    return wert;
}

} // namespace

// Integer division rounds down: 64 MiB gives "64 MiB", and anything under 1 MiB gives "0 MiB".
std::string MibText(std::uint64_t bytes) {
    return std::to_string(bytes / MiB) + " MiB";
}

bool SchlichterName(std::string_view name) {
    // The first character must be a letter or digit, which rules out names such as ".", "-x" or an
    // empty element. ".." anywhere is refused below, so "a.b" passes and "a..b" does not.
    if (name.empty() || name.size() > 100 || !Buchstabe(name[0])) return false;
    for (char z : name) {
        if (!Buchstabe(z) && z != '_' && z != '-' && z != '+' && z != '.') return false;
    }
    return name.find("..") == std::string_view::npos;
}

std::optional<std::string> DatenpfadPruefen(std::string_view datenpfad) {
    // A DataPath that is empty after Getrimmt gets its own reason, not a path reason.
    if (Getrimmt(datenpfad).empty()) return std::string(DatenpfadLeer);
    if (auto grund = RelativPruefen(datenpfad)) return grund;
    // The stripping RelativPruefen did is repeated here, because that function returns only a
    // reason and not the stripped path.
    std::string_view rest = datenpfad;
    while (rest.starts_with("./")) rest.remove_prefix(2);
    if (rest.ends_with('/')) rest.remove_suffix(1);
    // modules/texts/ztext/NAME at least: a DataPath shared by many modules would let the
    // removal of one take all of them.
    const auto teile = Teile(rest);
    // "./modules/texts/ztext/kjv/" splits into modules, texts, ztext, kjv and passes.
    // "modules/texts" has two elements and is refused.
    if (teile.size() < 4 || teile.front() != "modules")
        return std::string(PfadUngewoehnlich) + std::string(datenpfad);
    return std::nullopt;
}

// The same rules as a DataPath, without the demand to lie below modules/.
std::optional<std::string> DateipfadPruefen(std::string_view pfad) {
    return RelativPruefen(pfad);
}

std::optional<std::string> KatalogarchivPruefen(const std::filesystem::path& archiv) {
    std::unique_ptr<gzFile_s, GzSchliessen> datei(gzopen(archiv.c_str(), "rb"));
    if (!datei) return std::string(ArchivUnlesbar);
    std::array<char, Block> block{};
    // rest counts the content bytes of the current entry still to skip, inhalt sums the declared
    // sizes, and eintraege counts headers.
    std::uint64_t rest = 0, inhalt = 0;
    std::size_t eintraege = 0;
    while (true) {
        const int gelesen = gzread(datei.get(), block.data(), static_cast<unsigned>(Block));
        // The unpacker takes a short block as a whole one and goes on after a read error:
        // only whole blocks pass, and a tar that ends early is damaged.
        if (gelesen == 0 && rest == 0) break;
        if (gelesen != static_cast<int>(Block)) return std::string(ArchivBeschaedigt);
        // Content blocks are skipped unread, 512 bytes each. A size of 1000 is skipped in two
        // blocks: 1000 becomes 488, then 0.
        if (rest > 0) {
            rest -= std::min<std::uint64_t>(rest, Block);
            continue;
        }
        // Reading stops at the first zero block, so nothing after it is examined. An archive that
        // ends exactly after an entry's content, with no zero block, passes through the break
        // above.
        if (block[0] == '\0') break; // the end block
        // The name must end with a NUL inside its 100 bytes, so the std::string below never reads
        // into the next field.
        if (std::find(block.begin(), block.begin() + NamenFeld, '\0') == block.begin() + NamenFeld)
            return std::string(ArchivNameZuLang);
        const std::string name(block.data());
        const char art = block[ArtFeld];
        // Tar types '0' and '\0' are regular files and '5' is a folder; links, devices and every
        // other type are refused.
        if (art != '0' && art != '\0' && art != '5')
            return std::string(ArchivFremderEintrag) + name;
        std::string_view pfad = name;
        while (pfad.starts_with("./")) pfad.remove_prefix(2);
        // RelativPruefen refuses absolute names and "..". The prefix test then demands mods.d
        // itself or something below it, so "mods.dx/a" is refused.
        if (auto grund = RelativPruefen(name);
            grund || !(pfad == "mods.d/" || pfad == "mods.d" || pfad.starts_with("mods.d/")))
            return std::string(ArchivAusserhalb) + name;
        const auto groesse = Oktal(block.data() + GroessenFeld, GroessenLaenge);
        if (!groesse) return std::string(ArchivBeschaedigt);
        // A folder that declares content is treated as damage.
        if (art == '5' && *groesse != 0) return std::string(ArchivBeschaedigt);
        // The bound is applied to declared sizes as each header arrives, before any content is
        // read.
        inhalt += *groesse;
        if (inhalt > GroessterKatalogInhalt)
            return std::string(ArchivZuGross) + MibText(GroessterKatalogInhalt);
        if (++eintraege > MeisteKatalogeintraege)
            return std::string(ArchivZuViele) + std::to_string(MeisteKatalogeintraege) +
                   " Einträge";
        rest = *groesse;
    }
    // Errors zlib met while reading still count as damage after the end block, since gzread's
    // return alone was not checked for them there.
    int zlibFehler = Z_OK;
    gzerror(datei.get(), &zlibFehler);
    if (zlibFehler != Z_OK && zlibFehler != Z_STREAM_END) return std::string(ArchivBeschaedigt);
    return std::nullopt;
}

std::optional<std::string> QuellenlistePruefen(std::string_view text) {
    // Only lines after a header that reads exactly "[Repos]" (after trimming) are checked; any
    // other header ends that section.
    bool inRepos = false;
    while (!text.empty()) {
        const auto ende = text.find('\n');
        auto zeile = Getrimmt(text.substr(0, ende));
        // Steps past the newline; a last line without one consumes the rest.
        text.remove_prefix(ende == std::string_view::npos ? text.size() : ende + 1);
        if (zeile.starts_with('[')) {
            inRepos = zeile == "[Repos]";
            continue;
        }
        if (!inRepos || zeile.empty() || zeile.starts_with('#')) continue;
        // The key is the trimmed text before "="; a line without "=" is checked whole. Values are
        // not looked at.
        const auto schluessel = Getrimmt(zeile.substr(0, zeile.find('=')));
        if (!SchlichterName(schluessel))
            return std::string(ListeUngueltig) + std::string(schluessel);
    }
    return std::nullopt;
}

Ergebnis<Quelladresse> AdresseLesen(std::string_view url) {
    // The reason quotes the input untrimmed.
    const std::string gezeigt(url);
    url = Getrimmt(url);
    auto ungueltig = [&] { return Fehler{std::string(AdresseUngueltig) + gezeigt}; };
    // Control characters, DEL, "|" and "\" are refused anywhere in the address.
    for (char z : url) {
        if (static_cast<unsigned char>(z) < 0x20 || z == 0x7F || z == '|' || z == '\\')
            return ungueltig();
    }
    Quelladresse adresse;
    std::string_view rest;
    if (url.starts_with("file://") || url.starts_with('/')) {
        if (url.starts_with("file://")) url.remove_prefix(7);
        if (!url.starts_with('/')) return ungueltig();
        adresse.ordner = std::filesystem::path(url).lexically_normal().string();
        if (adresse.ordner.size() > 1 && adresse.ordner.ends_with('/')) adresse.ordner.pop_back();
        return adresse;
    }
    for (std::string_view art : {"https", "http", "ftp"}) {
        const std::string vorne = std::string(art) + "://";
        // At least one character must follow the scheme. The scheme becomes art in upper case,
        // e.g. "https" gives "HTTPS".
        if (url.size() > vorne.size() && BeginntOhneGrossschreibung(url, vorne)) {
            for (char z : art) adresse.art.push_back(static_cast<char>(z - 'a' + 'A'));
            rest = url.substr(vorne.size());
            break;
        }
    }
    if (adresse.art.empty()) return ungueltig();
    const auto schnitt = rest.find('/');
    adresse.server = std::string(rest.substr(0, schnitt));
    std::string_view ordner = schnitt == std::string_view::npos ? "" : rest.substr(schnitt);
    // Any "@" in the server part means login data, which gets its own refusal.
    if (adresse.server.find('@') != std::string::npos)
        return Fehler{std::string(AdresseMitAnmeldung) + gezeigt};
    // host[:port]; a host is a name, an IPv4 address or an IPv6 address in brackets.
    std::string_view server = adresse.server;
    std::string_view wirt = server, port;
    // "[::1]:80" gives host "::1" and port ":80". Text after "]" that does not start with ":"
    // makes the port check below fail.
    if (server.starts_with('[')) {
        const auto ende = server.find(']');
        if (ende == std::string_view::npos) return ungueltig();
        wirt = server.substr(1, ende - 1);
        port = server.substr(ende + 1);
        for (char z : wirt)
            if (!Buchstabe(z) && z != ':' && z != '.') return ungueltig();
    } else {
        // Without brackets the port starts at the first ":", so "h:80:90" yields port "80:90" and
        // is refused.
        const auto doppelpunkt = server.find(':');
        wirt = server.substr(0, doppelpunkt);
        port = doppelpunkt == std::string_view::npos ? "" : server.substr(doppelpunkt);
        for (char z : wirt)
            if (!Buchstabe(z) && z != '.' && z != '-') return ungueltig();
    }
    if (wirt.empty()) return ungueltig();
    // After its ":", a port must be one to five digits; its numeric range is not tested.
    if (!port.empty()) {
        port.remove_prefix(1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char z) { return z >= '0' && z <= '9'; }))
            return ungueltig();
    }
    // Spaces, quotes, angle brackets, "?" and "#" are refused in the folder, so no query or
    // fragment can be carried along.
    for (char z : ordner) {
        if (z == ' ' || z == '"' || z == '<' || z == '>' || z == '?' || z == '#')
            return ungueltig();
    }
    while (ordner.ends_with('/')) ordner.remove_suffix(1);
    // The folder "/a/b" splits into "", "a", "b"; empty elements pass here, and only ".." is
    // refused.
    for (auto teil : Teile(ordner)) {
        if (teil == "..") return ungueltig();
    }
    adresse.ordner = std::string(ordner);
    return adresse;
}

std::string AdresseText(const Quelladresse& adresse) {
    if (adresse.art.empty()) return adresse.ordner;
    std::string art;
    for (char z : adresse.art) art.push_back(static_cast<char>(z - 'A' + 'a'));
    return art + "://" + adresse.server + adresse.ordner + "/";
}

std::string KennungFuer(const Quelladresse& adresse) {
    const auto text = AdresseText(adresse);
    std::string kennung = adresse.art.empty() ? "ordner-" : "";
    for (char z : text) {
        if (kennung.size() >= 60) break;
        const bool gut = Buchstabe(z) || z == '-';
        if (gut || (!kennung.empty() && kennung.back() != '_')) kennung.push_back(gut ? z : '_');
    }
    // Nine bytes hold eight hex digits plus the NUL; %08x pads, so 0x1a gives "0000001a".
    char pruefung[9];
    std::snprintf(pruefung, sizeof pruefung, "%08x", Fnv32(text));
    return kennung + "-" + pruefung;
}

} // namespace verskontor::import
