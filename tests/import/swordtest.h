#pragma once
// A SWORD library made by a test, for SWORD_PATH: modules that cannot be imported, each for
// its own reason. The locked one holds a copy of a real module's data.

#include <filesystem>
#include <fstream>
#include <string>

namespace verskontor::import::test {

// The Debian module whose data the made modules copy.
inline const std::filesystem::path SwordDaten = "/usr/share/sword/modules/texts/ztext/spaRV1909eb";

inline bool DebianModulDa(const std::string& name) {
    return std::filesystem::exists("/usr/share/sword/mods.d/" + name + ".conf");
}

inline void SwordBibliothekAnlegen(const std::filesystem::path& ordner) {
    namespace fs = std::filesystem;
    fs::create_directories(ordner / "mods.d");
    const auto texte = ordner / "modules" / "texts" / "ztext";
    fs::create_directories(texte / "leer");
    fs::copy(SwordDaten, texte / "gesperrt", fs::copy_options::recursive);
    for (const char* datei : {"ot.bzs", "ot.bzv", "ot.bzz", "nt.bzs", "nt.bzv", "nt.bzz"})
        std::ofstream(texte / "leer" / datei);
    auto conf = [&](const std::string& name, const std::string& zeilen) {
        std::ofstream(ordner / "mods.d" / (name + ".conf"))
            << "[" << name << "]\nDescription=" << name << " (Test)\nLang=de\n"
            << "SourceType=OSIS\nEncoding=UTF-8\nCompressType=ZIP\nBlockType=BOOK\n"
            << zeilen;
    };
    conf("Gesperrt", "DataPath=./modules/texts/ztext/gesperrt/\nModDrv=zText\nCipherKey=\n");
    conf("Kommentar", "DataPath=./modules/texts/ztext/gesperrt/\nModDrv=zCom\n");
    conf("Leer", "DataPath=./modules/texts/ztext/leer/\nModDrv=zText\n");
}

} // namespace verskontor::import::test
