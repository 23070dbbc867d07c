#include "dateien.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace verskontor::dateien {

namespace {

char AsciiKlein(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool GleichOhneGrossschreibung(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiKlein(x) == AsciiKlein(y); });
}

bool SchreibenOhneVorarbeit(const fs::path& datei, std::string_view bytes) {
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    if (!aus)
        return false;
    aus.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    aus.close();
    return !aus.fail();
}

} // namespace

std::optional<std::string> Lesen(const fs::path& datei) {
    std::error_code fehler;
    if (!fs::is_regular_file(datei, fehler))
        return std::nullopt;
    std::ifstream ein(datei, std::ios::binary);
    if (!ein)
        return std::nullopt;
    std::string inhalt;
    char puffer[65536];
    while (ein.read(puffer, std::size(puffer)) || ein.gcount() > 0)
        inhalt.append(puffer, static_cast<std::size_t>(ein.gcount()));
    if (ein.bad())
        return std::nullopt;
    return inhalt;
}

bool Schreiben(const fs::path& datei, std::string_view bytes) {
    std::error_code fehler;
    // A read-only old file would otherwise refuse the deletion.
    if (fs::exists(fs::symlink_status(datei, fehler)))
        fs::permissions(datei, fs::perms::owner_write, fs::perm_options::add, fehler);
    fs::remove(datei, fehler);
    if (SchreibenOhneVorarbeit(datei, bytes))
        return true;
    // A write cut short (disk full) leaves the start of the file: a missing file is the
    // honest result.
    Loeschen(datei);
    return false;
}

bool Ersetzen(const fs::path& datei, std::string_view bytes) {
    fs::path neu = datei;
    neu += ".neu~";
    std::error_code fehler;
    if (!SchreibenOhneVorarbeit(neu, bytes)) {
        fs::remove(neu, fehler);
        return false;
    }
    fs::rename(neu, datei, fehler);
    if (fehler) {
        fs::remove(neu, fehler);
        return false;
    }
    return true;
}

bool IstNormaleDatei(const fs::path& datei) {
    std::error_code fehler;
    auto name = datei.filename().string();
    return !name.empty() && name.front() != '.' && fs::is_regular_file(datei, fehler);
}

std::optional<std::uintmax_t> Groesse(const fs::path& datei) {
    std::error_code fehler;
    if (!fs::is_regular_file(datei, fehler))
        return std::nullopt;
    auto groesse = fs::file_size(datei, fehler);
    if (fehler)
        return std::nullopt;
    return groesse;
}

bool Loeschen(const fs::path& datei) {
    std::error_code fehler;
    auto status = fs::symlink_status(datei, fehler);
    if (fs::is_directory(status))
        return false;
    fs::remove(datei, fehler);
    return !fs::exists(fs::symlink_status(datei, fehler));
}

bool OrdnerAnlegen(const fs::path& ordner) {
    std::error_code fehler;
    fs::create_directory(ordner, fehler);
    return fs::is_directory(ordner, fehler);
}

std::vector<std::string> DateienPassend(const fs::path& ordner, std::string_view anfang,
                                        std::string_view ende) {
    std::vector<std::string> namen;
    std::error_code fehler;
    for (fs::directory_iterator it(ordner, fehler), schluss; !fehler && it != schluss;
         it.increment(fehler)) {
        std::error_code artFehler;
        if (!it->is_regular_file(artFehler))
            continue;
        std::string name = it->path().filename().string();
        if (name.size() < anfang.size() + ende.size())
            continue;
        std::string_view n = name;
        if (GleichOhneGrossschreibung(n.substr(0, anfang.size()), anfang) &&
            GleichOhneGrossschreibung(n.substr(n.size() - ende.size()), ende))
            namen.push_back(std::move(name));
    }
    // Alphabetical as the user reads it: letter case decides only between otherwise equal
    // names, so that the order does not depend on the directory's own order.
    std::sort(namen.begin(), namen.end(), [](const std::string& a, const std::string& b) {
        // Bytes compared unsigned: names with umlauts (UTF-8) come after the plain letters
        // on every platform, whatever the signedness of char.
        auto klein = [](char x, char y) {
            return static_cast<unsigned char>(AsciiKlein(x)) <
                   static_cast<unsigned char>(AsciiKlein(y));
        };
        if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), klein))
            return true;
        if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), klein))
            return false;
        return a < b;
    });
    return namen;
}

} // namespace verskontor::dateien
