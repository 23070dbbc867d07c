/*
 * Parses a target address into a Ziel and turns a Ziel back into text and into a fixed identifier.
 * ZielLesen takes a known scheme as a remote target, rejects any other text containing "://", and
 * treats everything else as a local folder. ZielText always writes the port, the default one
 * included. ZielKennung hashes that text, or the absolute normalized folder path, so one target
 * written in different ways, e.g. with and without ":22", gets the same identifier.
 */
#include "ziel.h"

#include <array>
#include <cstdio>

#include "bestand.h"
#include "pruefsumme.h"

namespace verskontor::veroeff {

namespace {

struct Schema {
    std::string_view name;
    Art art;
};
constexpr std::array Schemata{Schema{"sftp://", Art::Sftp}, Schema{"ftps://", Art::Ftps},
                              Schema{"ftp://", Art::Ftp}};

} // namespace

Ergebnis<Ziel> ZielLesen(std::string_view text) {
    Ziel ziel;
    const Schema* schema = nullptr;
    for (const auto& s : Schemata)
        if (text.starts_with(s.name)) schema = &s;
    if (schema == nullptr) {
        if (text.find("://") != std::string_view::npos)
            return Fehler{"Unbekannte Zieladresse \"" + std::string(text) +
                          "\": erlaubt sind sftp://, ftps://, ftp:// oder ein Ordner."};
        // The empty text is caught only after the "://" test, as it would otherwise become an
        // empty folder path.
        if (text.empty()) return Fehler{"Es ist kein Ziel angegeben."};
        ziel.ordner = fs::path(text);
        return ziel;
    }
    ziel.art = schema->art;
    std::string_view rest = text.substr(schema->name.size());
    const auto schraegstrich = rest.find('/');
    std::string_view anmeldung = rest.substr(0, schraegstrich);
    ziel.pfad =
        schraegstrich == std::string_view::npos ? "/" : std::string(rest.substr(schraegstrich));
    if (!ziel.pfad.ends_with('/')) ziel.pfad += '/';
    // The last '@' splits, so "a@b@host" gives the user "a@b" and the host "host".
    if (const auto at = anmeldung.rfind('@'); at != std::string_view::npos) {
        ziel.benutzer = std::string(anmeldung.substr(0, at));
        anmeldung = anmeldung.substr(at + 1);
    }
    // A colon left in the user part means a password was written into the address.
    if (ziel.benutzer.find(':') != std::string::npos)
        return Fehler{"Das Passwort gehört nicht in die Zieladresse: es wird abgefragt, aus "
                      "VERSKONTOR_PASSWORT oder aus dem Schlüsselbund genommen."};
    // With a ']' in the rest no port is taken, so the colons of a bracketed IPv6 host such as
    // "[::1]" stay in the host.
    if (const auto doppelpunkt = anmeldung.rfind(':');
        doppelpunkt != std::string_view::npos && anmeldung.find(']') == std::string_view::npos) {
        const auto portText = anmeldung.substr(doppelpunkt + 1);
        int port = 0;
        for (char z : portText) {
            // Checking the limit before each multiplication keeps the int from overflowing on long
            // digit strings: "700000" stops at its sixth digit, when port is already 70000.
            if (z < '0' || z > '9' || port > 65535)
                return Fehler{"Ungültiger Port in \"" + std::string(text) + "\"."};
            port = port * 10 + (z - '0');
        }
        // Rejects "host:" with no digits, port 0, and a last digit that pushed the value over
        // 65535, e.g. "70000".
        if (portText.empty() || port == 0 || port > 65535)
            return Fehler{"Ungültiger Port in \"" + std::string(text) + "\"."};
        ziel.port = port;
        anmeldung = anmeldung.substr(0, doppelpunkt);
    }
    ziel.host = std::string(anmeldung);
    if (ziel.host.empty()) return Fehler{"In der Zieladresse fehlt der Server."};
    if (ziel.benutzer.empty())
        return Fehler{"In der Zieladresse fehlt der Benutzername (BENUTZER@SERVER)."};
    return ziel;
}

int WirksamerPort(const Ziel& ziel) {
    if (ziel.port != 0) return ziel.port;
    // 22 for SFTP, 21 for FTP and FTPS.
    return ziel.art == Art::Sftp ? 22 : 21;
}

std::string ZielText(const Ziel& ziel) {
    if (ziel.art == Art::Ordner) return ziel.ordner.string();
    std::string text = ziel.art == Art::Sftp   ? "sftp://"
                       : ziel.art == Art::Ftps ? "ftps://"
                                               : "ftp://";
    return text + ziel.benutzer + "@" + ziel.host + ":" + std::to_string(WirksamerPort(ziel)) +
           ziel.pfad;
}

std::string ZielKennung(const Ziel& ziel) {
    Pruefsumme summe;
    const std::string text = ziel.art == Art::Ordner
                                 ? fs::absolute(ziel.ordner).lexically_normal().string()
                                 : ZielText(ziel);
    summe.Dazu(text);
    // The hash of the text in hex, so the identifier holds no characters of the address itself.
    return PruefsummeHex(summe);
}

} // namespace verskontor::veroeff
