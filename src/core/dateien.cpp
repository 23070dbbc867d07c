#include "dateien.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "text.h"

namespace verskontor::dateien {

namespace {

// Writes every byte to an open file and closes it. A whole site is some thousand files: the
// file steps below use the system calls directly, one open, write and close per file.
bool AllesSchreibenUndSchliessen(int datei, std::string_view bytes) {
    bool ok = true;
    while (ok && !bytes.empty()) {
        const auto geschrieben = ::write(datei, bytes.data(), bytes.size());
        if (geschrieben > 0)
            bytes.remove_prefix(static_cast<std::size_t>(geschrieben));
        else // nothing written without an error would only repeat forever
            ok = geschrieben < 0 && errno == EINTR;
    }
    return ::close(datei) == 0 && ok;
}

bool SchreibenOhneVorarbeit(const fs::path& datei, std::string_view bytes) {
    const int offen = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return offen >= 0 && AllesSchreibenUndSchliessen(offen, bytes);
}

} // namespace

std::optional<std::string> Lesen(const fs::path& datei) {
    std::error_code fehler;
    if (!fs::is_regular_file(datei, fehler)) return std::nullopt;
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) return std::nullopt;
    std::string inhalt;
    char puffer[65536];
    while (ein.read(puffer, std::size(puffer)) || ein.gcount() > 0)
        inhalt.append(puffer, static_cast<std::size_t>(ein.gcount()));
    if (ein.bad()) return std::nullopt;
    return inhalt;
}

bool Schreiben(const fs::path& datei, std::string_view bytes) {
    // Where nothing is in the way, as for every page of a new site, nothing needs to be
    // cleared or deleted: the file is made fresh in one step.
    const int neu = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool ok = false;
    if (neu >= 0) {
        ok = AllesSchreibenUndSchliessen(neu, bytes);
    } else {
        std::error_code fehler;
        // A read-only old file would otherwise refuse the deletion.
        if (fs::exists(fs::symlink_status(datei, fehler)))
            fs::permissions(datei, fs::perms::owner_write, fs::perm_options::add, fehler);
        fs::remove(datei, fehler);
        ok = SchreibenOhneVorarbeit(datei, bytes);
    }
    if (ok) return true;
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
    // One look at the file for type and size: a data file is asked for before every chapter.
    struct stat angaben {};
    if (::stat(datei.c_str(), &angaben) != 0 || !S_ISREG(angaben.st_mode)) return std::nullopt;
    return static_cast<std::uintmax_t>(angaben.st_size);
}

bool Loeschen(const fs::path& datei) {
    std::error_code fehler;
    auto status = fs::symlink_status(datei, fehler);
    if (fs::is_directory(status)) return false;
    fs::remove(datei, fehler);
    return !fs::exists(fs::symlink_status(datei, fehler));
}

bool OrdnerAnlegen(const fs::path& ordner) {
    std::error_code fehler;
    fs::create_directory(ordner, fehler);
    return fs::is_directory(ordner, fehler);
}

bool NameVor(std::string_view a, std::string_view b) {
    // Alphabetical as the user reads it: letter case decides only between otherwise equal
    // names, so that the order does not depend on the directory's own order. Bytes compared
    // unsigned: names with umlauts (UTF-8) come after the plain letters on every platform,
    // whatever the signedness of char.
    auto klein = [](char x, char y) {
        return static_cast<unsigned char>(AsciiKlein(x)) <
               static_cast<unsigned char>(AsciiKlein(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), klein)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), klein)) return false;
    return a < b;
}

std::vector<std::string> DateienPassend(const fs::path& ordner, std::string_view anfang,
                                        std::string_view ende) {
    std::vector<std::string> namen;
    std::error_code fehler;
    for (fs::directory_iterator it(ordner, fehler), schluss; !fehler && it != schluss;
         it.increment(fehler)) {
        std::error_code artFehler;
        if (!it->is_regular_file(artFehler)) continue;
        std::string name = it->path().filename().string();
        if (name.size() < anfang.size() + ende.size()) continue;
        std::string_view n = name;
        if (GleichOhneGrossschreibung(n.substr(0, anfang.size()), anfang) &&
            GleichOhneGrossschreibung(n.substr(n.size() - ende.size()), ende))
            namen.push_back(std::move(name));
    }
    std::sort(namen.begin(), namen.end(), NameVor);
    return namen;
}

} // namespace verskontor::dateien
