// Creation of a whole-Bible site against copying the same site with `cp -r`, the preview
// rebuild, and the peak memory of the process.
//
// Targets: creation at most 1.5 x the copy, preview (build and write) under 1 ms, peak
// memory under 32 MB. The data file is made in a child process, so that its few MB of
// text do not count towards the peak of the creation.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bibeldatei.h"
#include "dateien.h"
#include "einstellung.h"
#include "erstellung.h"
#include "kanon.h"
#include "kapitelseite.h"
#include "messung.h"
#include "ordner.h"

namespace fs = std::filesystem;
using namespace verskontor;
using namespace verskontor::messung;

namespace {

// The machine is shared: many pairs, alternating which side runs first, and medians. Over
// an old site every deleted page costs the disk a discard, so those runs are fewer.
constexpr int Paare = 11;
constexpr int Durchlaeufe = 5;
constexpr int Anteilslaeufe = 3;
constexpr int Vorschaulaeufe = 2000;

// A small deterministic generator, so every run times the same text.
class Zufall {
public:
    std::uint32_t Naechste() {
        zustand_ = zustand_ * 1664525u + 1013904223u;
        return zustand_ >> 8;
    }
    std::size_t Bis(std::size_t n) { return Naechste() % n; }

private:
    std::uint32_t zustand_ = 12345u;
};

// German words in cp1252, umlauts included, so the entity step has work to do.
constexpr std::array<std::string_view, 40> Woerter = {"und",
                                                      "der",
                                                      "die",
                                                      "das",
                                                      "Herr",
                                                      "sprach",
                                                      "zu",
                                                      "ihnen",
                                                      "Gott",
                                                      "Volk",
                                                      "Land",
                                                      "K\xF6nig",
                                                      "H\xE4nde",
                                                      "gro\xDF"
                                                      "en",
                                                      "Tage",
                                                      "Stadt",
                                                      "Haus",
                                                      "Wort",
                                                      "Himmel",
                                                      "Erde",
                                                      "siehe",
                                                      "denn",
                                                      "wird",
                                                      "nicht",
                                                      "\xFC"
                                                      "ber",
                                                      "alle",
                                                      "seinen",
                                                      "S\xF6hne",
                                                      "V\xE4ter",
                                                      "Jerusalem",
                                                      "Israel",
                                                      "Wasser",
                                                      "Feuer",
                                                      "Berg",
                                                      "Weg",
                                                      "Br\xFC"
                                                      "der",
                                                      "gehen",
                                                      "kommen",
                                                      "sagte",
                                                      "Frieden"};

std::string Saetze(Zufall& z, std::size_t woerter) {
    std::string text;
    for (std::size_t i = 0; i < woerter; ++i) {
        if (i > 0) text += ' ';
        std::string_view wort = Woerter[z.Bis(Woerter.size())];
        if (z.Bis(60) == 0) {
            text += '{';
            text += wort;
            text += '}';
        } else {
            text += wort;
        }
        if (z.Bis(9) == 0) text += z.Bis(3) == 0 ? "." : ",";
    }
    text += '.';
    return text;
}

// A chapter as data files hold it: headings every few verses, paragraphs, and about
// 145 bytes per verse, which makes some 4.5 MB for the whole Bible.
std::string Kapitel(Zufall& z, int kapitelnummer) {
    std::string text;
    const int verse = kanon::VersAnzahl(kapitelnummer);
    int bisUeberschrift = 0;
    for (int v = 1; v <= verse; ++v) {
        if (bisUeberschrift-- == 0) {
            text += "\x06";
            text += Saetze(z, 3 + z.Bis(3));
            text += "\x05 \r\n";
            bisUeberschrift = 6 + static_cast<int>(z.Bis(10));
        }
        text += '*';
        text += std::to_string(v);
        text += ' ';
        text += Saetze(z, 14 + z.Bis(14));
        text += "# \r\n";
        if (z.Bis(5) == 0) text += "\r\n";
    }
    return text;
}

void Datendatei(const fs::path& datei, std::size_t& textbytes) {
    Bibeltextdaten kopf;
    kopf.Kuerzel = "bench";
    kopf.Uebersetzungsname = "Benchmark-\xDC"
                             "bersetzung";
    kopf.Umfang = 1;
    kopf.InfoText = "Erzeugt f\xFCr den Benchmark";
    kopf.Listenname = "Benchmark";
    kopf.Dateiname = datei.filename().string();
    kopf.Info1 = "Info 1";
    kopf.Info2 = "Info 2";
    kopf.Info3 = "Info 3";
    kopf.Info4 = "Info 4";
    auto texte = std::make_unique<std::array<std::string, kanon::AnzahlKapitel>>();
    Zufall z;
    textbytes = 0;
    for (int n = 1; n <= kanon::AnzahlKapitel; ++n) {
        (*texte)[static_cast<std::size_t>(n - 1)] = Kapitel(z, n);
        textbytes += (*texte)[static_cast<std::size_t>(n - 1)].size();
    }
    if (!dateien::Schreiben(datei, BibeldateiErzeugen(kopf, *texte))) std::exit(3);
}

// The data file is made by a child process; its size comes back through a pipe.
std::size_t DatendateiImKindprozess(const fs::path& datei) {
    int rohr[2];
    if (pipe(rohr) != 0) std::exit(3);
    pid_t kind = fork();
    if (kind == 0) {
        std::size_t bytes = 0;
        Datendatei(datei, bytes);
        auto geschrieben = write(rohr[1], &bytes, sizeof bytes);
        _exit(geschrieben == static_cast<ssize_t>(sizeof bytes) ? 0 : 3);
    }
    std::size_t bytes = 0;
    auto gelesen = read(rohr[0], &bytes, sizeof bytes);
    int status = 0;
    waitpid(kind, &status, 0);
    close(rohr[0]);
    close(rohr[1]);
    if (gelesen != static_cast<ssize_t>(sizeof bytes) || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "Datendatei konnte nicht erzeugt werden\n");
        std::exit(3);
    }
    return bytes;
}

// The installed images and template, as the build stages them next to the executables
// (the benchmark depends on that step).
bool Installieren(const Ordner& ordner) {
    const fs::path gebaut = fs::path(VERSKONTOR_PROGRAMMORDNER) / "System";
    const fs::path vorlage = gebaut / "Seiten" / "übersichtatnt01.dat";
    if (!fs::exists(gebaut / "Bilder" / "mark140.gif") || !fs::exists(vorlage)) {
        std::fprintf(stderr, "Keine bereitgestellten Daten in %s\n", gebaut.c_str());
        return false;
    }
    fs::copy(gebaut / "Bilder", ordner.BilderPfad,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(vorlage, ordner.SeitenPfad / vorlage.filename());
    return true;
}

std::uintmax_t Ordnergroesse(const fs::path& ordner, std::size_t& anzahl) {
    std::uintmax_t summe = 0;
    anzahl = 0;
    for (const auto& eintrag : fs::directory_iterator(ordner)) {
        if (!eintrag.is_regular_file()) continue;
        summe += eintrag.file_size();
        ++anzahl;
    }
    return summe;
}

} // namespace

int main(int argc, char** argv) {
    fs::path basis = argc > 1 ? fs::path(argv[1]) / "verskontor-bench"
                              : fs::temp_directory_path() / "verskontor-bench";
    fs::remove_all(basis);
    fs::create_directories(basis / "programm");
    fs::create_directories(basis / "daten");
    auto ordner = OrdnerEinrichten(basis / "programm", basis / "daten");
    if (!Installieren(ordner)) return 3;

    const auto datei = ordner.BibelnPfad / "BibleForHtmlBench.dat";
    auto textbytes = DatendateiImKindprozess(datei);
    auto katalog = BibeltextdatenErmitteln(ordner.BibelnPfad, ordner.Ausgabepfad);
    if (katalog.size() != 1) {
        std::fprintf(stderr, "Datendatei wurde nicht erkannt\n");
        return 3;
    }
    const auto& bibel = katalog.front();
    std::printf("Kapiteltext: %.2f MB in %d Kapiteln (Datei %.2f MB)\n",
                static_cast<double>(textbytes) / 1e6, kanon::AnzahlKapitel,
                static_cast<double>(*dateien::Groesse(datei)) / 1e6);

    Einstellung e;
    AufStandardSetzen(e);
    e.StartseiteLink = 1;
    e.DatenschutzLink = 1;
    e.FramesetNachladen = 1;
    e.SbPfeilfarbe = 12;

    const auto site = Bibelordner(ordner, bibel);

    // For a profiler: only creations into an empty folder, no copies, no syncs.
    if (const char* profil = std::getenv("VERSKONTOR_BENCH_PROFIL")) {
        const int n = std::max(1, std::atoi(profil));
        double summe = 0;
        for (int i = 0; i < n; ++i) {
            fs::remove_all(site);
            fs::create_directories(site);
            auto anfang = Uhr::now();
            ErstellungAusfuehren(ordner, bibel, e, {});
            summe += Sekunden(Uhr::now() - anfang);
        }
        std::printf("Erstellen (leerer Ordner): %.1f ms im Mittel aus %d\n", summe / n * 1e3, n);
        fs::remove_all(basis);
        return 0;
    }
    const auto kopie = basis / "kopie";
    const std::string kopierbefehl = "cp -r '" + site.string() + "' '" + kopie.string() + "'";
    // Into an existing copy: cp replaces every file's content, as "neu erstellen" does.
    const std::string ueberkopierbefehl =
        "cp -r '" + site.string() + "/.' '" + kopie.string() + "'";
    std::printf("Last vorher (loadavg): %s\n", Last().c_str());

    // Into an empty folder, as the first creation of a translation.
    std::vector<double> rechenErstellen, rechenKopieren;
    auto erstellenInLeeren = [&]() -> double {
        fs::remove_all(site);
        fs::create_directories(site);
        sync();
        const double rechenAnfang = Rechenzeit(RUSAGE_SELF);
        auto anfang = Uhr::now();
        auto ergebnis = ErstellungAusfuehren(ordner, bibel, e, {});
        const double dauer = Sekunden(Uhr::now() - anfang);
        rechenErstellen.push_back(Rechenzeit(RUSAGE_SELF) - rechenAnfang);
        if (!ergebnis.Vollstaendig() || ergebnis.geschriebeneKapitel != kanon::AnzahlKapitel) {
            std::fprintf(stderr, "Erstellung unvollständig: %d Kapitel, %zu nicht geschrieben\n",
                         ergebnis.geschriebeneKapitel, ergebnis.nichtGeschrieben.size());
            std::exit(3);
        }
        return dauer;
    };
    // The same files copied into an empty folder on the same disk.
    auto kopierenInLeeren = [&]() -> double {
        fs::remove_all(kopie);
        sync();
        const double rechenAnfang = Rechenzeit(RUSAGE_CHILDREN);
        auto anfang = Uhr::now();
        if (std::system(kopierbefehl.c_str()) != 0) std::exit(3);
        const double dauer = Sekunden(Uhr::now() - anfang);
        rechenKopieren.push_back(Rechenzeit(RUSAGE_CHILDREN) - rechenAnfang);
        return dauer;
    };

    // One untimed pair warms the caches of both sides alike.
    erstellenInLeeren();
    kopierenInLeeren();
    rechenErstellen.clear();
    rechenKopieren.clear();
    std::vector<double> erstellen, kopieren, paarverhaeltnis;
    for (int paar = 0; paar < Paare; ++paar) {
        double tE = 0, tK = 0;
        if (paar % 2 == 0) {
            tE = erstellenInLeeren();
            tK = kopierenInLeeren();
        } else {
            tK = kopierenInLeeren();
            tE = erstellenInLeeren();
        }
        erstellen.push_back(tE);
        kopieren.push_back(tK);
        paarverhaeltnis.push_back(tE / tK);
    }

    // Over an existing site, as "neu erstellen", and the copy over its copy.
    std::vector<double> erneuern, ueberkopieren;
    for (int lauf = 0; lauf < Durchlaeufe; ++lauf) {
        sync();
        auto anfang = Uhr::now();
        ErstellungAusfuehren(ordner, bibel, e, {});
        erneuern.push_back(Sekunden(Uhr::now() - anfang));
        sync();
        anfang = Uhr::now();
        if (std::system(ueberkopierbefehl.c_str()) != 0) return 3;
        ueberkopieren.push_back(Sekunden(Uhr::now() - anfang));
    }
    std::size_t anzahl = 0;
    auto groesse = Ordnergroesse(site, anzahl);
    std::printf("Site: %zu Dateien, %.2f MB\n", anzahl, static_cast<double>(groesse) / 1e6);

    auto liste = [](const std::vector<double>& werte) {
        std::string text;
        for (double w : werte) text += " " + std::to_string(static_cast<int>(w * 1e3 + 0.5));
        return text;
    };
    auto bester = [](const std::vector<double>& werte) {
        return *std::min_element(werte.begin(), werte.end());
    };
    std::printf("Einzelwerte in ms, %d Paare in wechselnder Reihenfolge und %d Laeufe ueber die "
                "alte Site (die Platte wird von anderen Prozessen mitbenutzt):\n",
                Paare, Durchlaeufe);
    std::printf("  Erstellen in leeren Ordner:   %s\n", liste(erstellen).c_str());
    std::printf("  cp -r in leeren Ordner:       %s\n", liste(kopieren).c_str());
    std::printf("  Erstellen ueber alte Site:    %s\n", liste(erneuern).c_str());
    std::printf("  cp -r ueber alte Kopie:       %s\n", liste(ueberkopieren).c_str());
    const double tErstellen = Median(erstellen);
    const double tKopieren = Median(kopieren);
    std::printf("Erstellen %.1f ms, cp -r %.1f ms (Median): Verhaeltnis %.2f, bester Lauf %.2f, "
                "Median je Paar %.2f  Ziel <= 1.5\n",
                tErstellen * 1e3, tKopieren * 1e3, tErstellen / tKopieren,
                bester(erstellen) / bester(kopieren), Median(paarverhaeltnis));
    // The processor time of cp includes the shell that starts it.
    std::printf("Rechenzeit (Median): Erstellen %.1f ms, cp -r %.1f ms: Verhaeltnis %.2f "
                "(ohne Wartezeit auf die geteilten Kerne)\n",
                Median(rechenErstellen) * 1e3, Median(rechenKopieren) * 1e3,
                Median(rechenErstellen) / Median(rechenKopieren));
    std::printf("Ueber alte Site: Erstellen %.1f ms, cp -r %.1f ms (Median): Verhaeltnis %.2f\n",
                Median(erneuern) * 1e3, Median(ueberkopieren) * 1e3,
                Median(erneuern) / Median(ueberkopieren));
    std::printf("Last nachher (loadavg): %s\n", Last().c_str());

    // Peak memory of the creation runs, before the measurements below add their own.
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);

    // Where the time goes: the three parts of the chapter loop, timed one by one.
    {
        std::vector<double> lesenWerte, bauenWerte, schreibenWerte;
        for (int lauf = 0; lauf < Anteilslaeufe; ++lauf) {
            fs::remove_all(site);
            fs::create_directories(site);
            Uhr::duration lesen{}, bauen{}, schreiben{};
            for (int buch = 1; buch <= kanon::AnzahlBuecher; ++buch) {
                for (int kap = 1; kap <= kanon::KapitelAnzahl(buch); ++kap) {
                    auto t0 = Uhr::now();
                    auto text = hTextErmitteln(ordner.BibelnPfad, bibel.Dateiname,
                                               kanon::Kapitelnummer(buch, kap));
                    auto t1 = Uhr::now();
                    auto seite = KapitelseiteBauen(buch, kap, text, bibel, e);
                    auto t2 = Uhr::now();
                    if (seite)
                        dateien::Schreiben(site / kanon::KapitelDateiname(buch, kap), seite.Wert());
                    auto t3 = Uhr::now();
                    lesen += t1 - t0;
                    bauen += t2 - t1;
                    schreiben += t3 - t2;
                }
            }
            lesenWerte.push_back(Sekunden(lesen));
            bauenWerte.push_back(Sekunden(bauen));
            schreibenWerte.push_back(Sekunden(schreiben));
        }
        std::printf("Anteile (Median aus %d): Kapitel lesen %.1f ms, Seiten bauen %.1f ms, "
                    "Seiten schreiben %.1f ms\n",
                    Anteilslaeufe, Median(lesenWerte) * 1e3, Median(bauenWerte) * 1e3,
                    Median(schreibenWerte) * 1e3);
    }

    // Preview: build and write, as every control change does.
    const auto temp = ordner.SeitenPfad / "temp.html";
    auto anfang = Uhr::now();
    for (int i = 0; i < Vorschaulaeufe; ++i) {
        e.Hintergrundfarbe = static_cast<std::int16_t>(1 + i % 140);
        if (!dateien::Schreiben(temp, BeispielseiteBauen(e))) return 3;
    }
    const double tVorschau = Sekunden(Uhr::now() - anfang) / Vorschaulaeufe;
    std::printf("Vorschau bauen und schreiben: %.3f ms (Mittel aus %d)  Ziel < 1 ms\n",
                tVorschau * 1e3, Vorschaulaeufe);

    std::printf("Spitzenspeicher: %.1f MB  Ziel < 32 MB\n",
                static_cast<double>(nutzung.ru_maxrss) / 1024.0);

    fs::remove_all(basis);
    const bool erreicht =
        tErstellen <= 1.5 * tKopieren && tVorschau < 1e-3 && nutzung.ru_maxrss < 32 * 1024;
    std::printf("%s\n", erreicht ? "Alle Ziele erreicht." : "Ziele NICHT erreicht.");
    return erreicht ? 0 : 1;
}
