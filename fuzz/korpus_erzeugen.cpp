// Writes the generated seeds of the fuzz targets: small valid data files, settings files of
// both formats, chapter texts with every kind of markup. Copied fixtures (templates, RTF
// texts, sources for the importers) are added by hand. Usage: fuzz_korpus_erzeugen KORPUSORDNER

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bibeldatei.h"
#include "einstelldatei.h"
#include "einstellungsliste.h"
#include "kanon.h"
#include "kapitelseite.h"
#include "suchablage.h"
#include "suchindex.h"
#include "textaufbereitung.h"

using namespace verskontor;
namespace fs = std::filesystem;

namespace {

void Schreiben(const fs::path& ordner, const std::string& name, const std::string& bytes) {
    fs::create_directories(ordner);
    std::ofstream(ordner / name, std::ios::binary) << bytes;
}

Bibeltextdaten Kopf(std::string kuerzel, std::int32_t umfang) {
    Bibeltextdaten kopf;
    kopf.Kuerzel = kuerzel;
    kopf.Uebersetzungsname = "Saat " + kuerzel;
    kopf.Umfang = umfang;
    kopf.InfoText = "Saat|zweite Zeile";
    kopf.Listenname = "Saat (" + kuerzel + ")";
    kopf.Zusatzangabe = "z";
    kopf.Dateiname = "BibleForHtml" + kuerzel + ".dat";
    kopf.Info1 = "i1";
    kopf.Info2 = "i2";
    kopf.Info3 = "i3";
    kopf.Info4 = "i4";
    return kopf;
}

// A data file whose chapters are one short verse each: small enough to mutate quickly.
std::string KleineBibel(const Bibeltextdaten& kopf) {
    std::array<std::string, kanon::AnzahlKapitel> kapitel;
    const int erstes = kopf.NurNeuesTestament() ? kanon::ErstesKapitel(kanon::ErstesNtBuch) : 1;
    for (int k = erstes; k <= kanon::AnzahlKapitel; ++k)
        kapitel[static_cast<std::size_t>(k - 1)] = "*1 a#";
    return BibeldateiErzeugen(kopf, kapitel);
}

// Chapter texts with every kind of markup the pipeline knows.
const std::vector<std::string>& Kapiteltexte() {
    static const std::vector<std::string> texte = {
        Beispieltext(),
        "*1 Am Anfang# \r\n*2 und {die} Erde# \r\n\r\n*3 Licht# ",
        "\x06\xDC"
        "berschrift\x05 \r\n*1 a <b> & c# \r\nfreier Text\r\n",
        "*1 /# \r\n*2 /# \r\n*3 Text# \r\n*4 weg // auch# ",
        "*3-5 Bereich# \r\n*5-3 r\xFC"
        "ckw\xE4rts# \r\n*32767-32767 g# ",
        "*1 a///# \r\n*2 b# \r\n*x-y T# \r\n*3*4-6 T# ",
        "\x06K\x05 \r\n\r\n\r\n*1 \xA0\x80\x93x\x94# \r\n",
    };
    return texte;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Aufruf: fuzz_korpus_erzeugen KORPUSORDNER\n";
        return 2;
    }
    const fs::path korpus = argv[1];

    const std::string atnt = KleineBibel(Kopf("saat", 1));
    const std::string nt = KleineBibel(Kopf("nt\xE4", 2));
    Schreiben(korpus / "fuzz_bibelkopf", "atnt.dat", atnt);
    Schreiben(korpus / "fuzz_bibelkopf", "nt.dat", nt);
    Schreiben(korpus / "fuzz_bibelkopf", "nur_kopf.dat", atnt.substr(0, bibelformat::IndexAnfang));
    Schreiben(korpus / "fuzz_kapiteltext", "atnt.dat", atnt);
    Schreiben(korpus / "fuzz_kapiteltext", "nt.dat", nt);

    // The first byte picks chapter and settings: 0 is Genesis 1 with a preset, 0x87 the last
    // chapter with every option on.
    const std::string wahl[] = {std::string(1, '\0'), "\x87", "\x0C", "\x41"};
    const auto& texte = Kapiteltexte();
    for (std::size_t n = 0; n < texte.size(); ++n)
        Schreiben(korpus / "fuzz_kapitelseite", "text" + std::to_string(n) + ".txt",
                  wahl[n % std::size(wahl)] + texte[n]);
    // The high bit of the first byte picks a translation declared UTF-8.
    Schreiben(korpus / "fuzz_kapitelseite", "griechisch.txt",
              "\x81\x06Ἡ γένεσις\x05 \r\n*1 Βίβλος {γενέσεως} Ἰησοῦ <Χριστοῦ> & υἱοῦ# \r\n"
              "*2 /# \r\n*3 ἐγέννησεν// τὸν Ἰσαάκ# \r\n*4-6 λόγος — ῇ# ");

    const Einstelldateiinhalt voreinstellungen =
        Einstellungsliste::MitVoreinstellungen().Dateiinhalt();
    Schreiben(korpus / "fuzz_einstelldatei", "voreinstellungen.dat",
              EinstelldateiBauen(voreinstellungen));
    Schreiben(korpus / "fuzz_einstelldatei", "leer.dat", EinstelldateiBauen({}));
    Einstelldateiinhalt klein;
    klein.aktuell.StartseiteLink = 1;
    klein.aktuell.FramesetNachladen = 1;
    klein.listenposition = 0;
    klein.einstellungen = {voreinstellungen.einstellungen.front()};
    Schreiben(korpus / "fuzz_einstelldatei", "ein_satz.dat", EinstelldateiBauen(klein));

    // A kept index of the markup texts as chapters of Genesis (first byte even: the bytes as
    // a kept file), and a few files to keep (first byte odd: name and bytes each).
    Suchindex index(Zeichensatz::Cp1252);
    for (std::size_t n = 0; n < texte.size(); ++n) {
        if (auto kapitel = KapitelAufbereiten(texte[n]))
            index.KapitelAufnehmen(1, static_cast<int>(n + 1), kapitel.Wert().zeilen);
    }
    const auto dateien = index.Dateien();
    std::vector<Suchteil> teile;
    for (const auto& datei : dateien) teile.push_back({datei.name, datei.inhalt});
    const Suchablagestuecke ablage({0x5EED, 0x5EED}, teile);
    std::string bytes(1, '\0');
    for (const auto stueck : ablage.Stuecke()) bytes.append(stueck);
    Schreiben(korpus / "fuzz_suchablage", "ablage.dat", bytes);
    auto datei = [](const std::string& name, const std::string& inhalt) {
        return std::string(1, static_cast<char>(name.size())) + name +
               static_cast<char>(inhalt.size() & 0xFF) + static_cast<char>(inhalt.size() >> 8) +
               inhalt;
    };
    Schreiben(korpus / "fuzz_suchablage", "dateien.dat",
              "\x01" + datei("index.js", "abcde") + datei("w0.js", "") + datei("t0.js", "xyz"));
    return 0;
}
