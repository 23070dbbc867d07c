// Creation of a whole-Bible site against copying the same site with `cp -r`, the preview
// rebuild, and the peak memory of the process; then the same with the site option
// "Suchseite": creation with the search index against creation without it and against
// `cp -r` of its own output, the index's size against the chapter text, the bytes of index
// a one-word query of the commonest words reads, and the time from the search page being
// ready to its first results in headless Chromium from file://.
//
// Targets: creation at most 1.5 x the copy, preview (build and write) under 1 ms, peak
// memory under 32 MB; with the search page creation at most 1.25 x creation without it,
// the index at most 1.5 x the chapter text, at most about 500 kB of index for a one-word
// query, first results within 150 ms. The data file is made in a child process, so that its
// few MB of text do not count towards the peak of the creation. With VERSKONTOR_BENCH_DATEI
// naming a data file (the World English Bible the build imports, a KJV imported by
// verskontor-cli), that file is timed instead.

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
#include <set>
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
#include "suchindex.h"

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
    fs::copy_file(gebaut / "Seiten" / SuchskriptDateiname, ordner.SeitenPfad / SuchskriptDateiname);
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

// ---- The search index as a query in the browser reads it.

// The values of a list `"name":[…]` of the directory, quotes removed (the writer puts no
// comma or quote into a folded word).
std::vector<std::string> Verzeichnisliste(const std::string& verzeichnis, const std::string& name) {
    std::vector<std::string> werte;
    auto anfang = verzeichnis.find("\"" + name + "\":[");
    if (anfang == std::string::npos) return werte;
    anfang += name.size() + 4;
    const auto ende = verzeichnis.find(']', anfang);
    std::string liste = verzeichnis.substr(anfang, ende - anfang);
    for (std::size_t von = 0; von < liste.size();) {
        auto bis = std::min(liste.find(',', von), liste.size());
        std::string wert = liste.substr(von, bis - von);
        if (wert.size() >= 2 && wert.front() == '"') wert = wert.substr(1, wert.size() - 2);
        werte.push_back(wert);
        von = bis + 1;
    }
    return werte;
}

struct Indexwort {
    std::string wort;
    std::size_t teil = 0;
    std::vector<std::uint32_t> verse;
};

// Every word of the word parts: one line `"wort","verse"` each.
std::vector<Indexwort> IndexwoerterLesen(const fs::path& suchordner, std::size_t teile) {
    std::vector<Indexwort> woerter;
    for (std::size_t n = 0; n < teile; ++n) {
        const auto text = dateien::Lesen(suchordner / ("w" + std::to_string(n) + ".js"));
        if (!text) continue;
        for (std::size_t von = 0; von < text->size();) {
            const auto bis = std::min(text->find('\n', von), text->size());
            const std::string zeile = text->substr(von, bis - von);
            von = bis + 1;
            const auto trenner = zeile.find("\",\"");
            if (zeile.empty() || zeile[0] != '"' || trenner == std::string::npos) continue;
            const auto ende = zeile.find('"', trenner + 3);
            woerter.push_back({zeile.substr(1, trenner - 1), n,
                               VerslisteDekodieren(zeile.substr(trenner + 3, ende - trenner - 3))});
        }
    }
    return woerter;
}

// Milliseconds from the search page being ready (its script running at the end of the
// page) to the first results shown, as the page records them; negative when it failed.
double ErsteTreffer(const fs::path& site, const std::string& wort, const fs::path& profil) {
    const fs::path dom = profil.parent_path() / "dom.html";
    fs::remove(dom);
    const std::string befehl =
        "timeout 60 /usr/bin/chromium --headless --no-sandbox --disable-gpu --disable-quic "
        "--no-first-run --disable-background-networking --disable-component-update "
        "--disable-sync --user-data-dir='" +
        profil.string() + "' --dump-dom 'file://" + (site / SuchseiteDateiname).string() +
        "?q=" + wort + "' >'" + dom.string() + "' 2>/dev/null";
    if (const int status = std::system(befehl.c_str()); status != 0) {
        std::fprintf(stderr, "Chromium: Status %d bei %s\n", status, befehl.c_str());
        return -1;
    }
    const auto text = dateien::Lesen(dom).value_or("");
    auto wert = [&text](const std::string& name) {
        const auto p = text.find(name + "=\"");
        return p == std::string::npos ? -1.0 : std::atof(text.c_str() + p + name.size() + 2);
    };
    const double bereit = wert("data-bereit"), gezeigt = wert("data-gezeigt");
    if (bereit < 0 || gezeigt < 0) {
        std::fprintf(stderr, "Chromium: keine Zeiten in %s\n", dom.c_str());
        return -1;
    }
    return gezeigt - bereit;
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

    fs::path datei = ordner.BibelnPfad / "BibleForHtmlBench.dat";
    std::size_t textbytes = 0;
    if (const char* eigene = std::getenv("VERSKONTOR_BENCH_DATEI")) {
        datei = ordner.BibelnPfad / fs::path(eigene).filename();
        fs::copy_file(eigene, datei);
        const auto bytes = dateien::Lesen(datei).value_or("");
        for (int n = 1; n <= kanon::AnzahlKapitel; ++n)
            textbytes += KapiteltextAusDaten(bytes, n).size();
    } else {
        textbytes = DatendateiImKindprozess(datei);
    }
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

    // For a profiler: only creations into an empty folder, no copies, no syncs; with
    // VERSKONTOR_BENCH_SUCHE set, with the search page.
    if (const char* profil = std::getenv("VERSKONTOR_BENCH_PROFIL")) {
        Websitezusaetze zusaetze;
        zusaetze.suche = std::getenv("VERSKONTOR_BENCH_SUCHE") != nullptr;
        const int n = std::max(1, std::atoi(profil));
        double summe = 0;
        for (int i = 0; i < n; ++i) {
            fs::remove_all(site);
            fs::create_directories(site);
            auto anfang = Uhr::now();
            ErstellungAusfuehren(ordner, bibel, e, {}, zusaetze);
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

    // ---- With the search page.
    const Websitezusaetze mitSuche{.suche = true};
    auto erstellenMit = [&](const Websitezusaetze& zusaetze) -> double {
        fs::remove_all(site);
        fs::create_directories(site);
        sync();
        auto anfang = Uhr::now();
        auto ergebnis = ErstellungAusfuehren(ordner, bibel, e, {}, zusaetze);
        const double dauer = Sekunden(Uhr::now() - anfang);
        if (!ergebnis.Vollstaendig()) {
            std::fprintf(stderr, "Erstellung mit Suche unvollständig\n");
            std::exit(3);
        }
        return dauer;
    };
    erstellenMit(mitSuche);
    std::vector<double> ohne, mit, suchverhaeltnis, mitKopie, kopieverhaeltnis;
    for (int paar = 0; paar < Paare; ++paar) {
        double tOhne = 0, tMit = 0;
        if (paar % 2 == 0) {
            tOhne = erstellenMit({});
            tMit = erstellenMit(mitSuche);
        } else {
            tMit = erstellenMit(mitSuche);
            tOhne = erstellenMit({});
        }
        ohne.push_back(tOhne);
        mit.push_back(tMit);
        suchverhaeltnis.push_back(tMit / tOhne);
    }
    for (int paar = 0; paar < Paare; ++paar) {
        double tMit = 0, tK = 0;
        if (paar % 2 == 0) {
            tMit = erstellenMit(mitSuche);
            tK = kopierenInLeeren();
        } else {
            tK = kopierenInLeeren(); // the site of the pair before, made with the index
            tMit = erstellenMit(mitSuche);
        }
        mitKopie.push_back(tK);
        kopieverhaeltnis.push_back(tMit / tK);
    }
    std::printf("\nMit Suchseite, Einzelwerte in ms (%d Paare in wechselnder Reihenfolge):\n",
                Paare);
    std::printf("  Erstellen ohne Suche:         %s\n", liste(ohne).c_str());
    std::printf("  Erstellen mit Suche:          %s\n", liste(mit).c_str());
    std::printf("  cp -r der Site mit Suche:     %s\n", liste(mitKopie).c_str());
    const double suchfaktor = Median(suchverhaeltnis);
    std::printf(
        "Erstellen mit Suche %.1f ms, ohne %.1f ms (Median): Median je Paar %.2f  Ziel <= 1.25\n",
        Median(mit) * 1e3, Median(ohne) * 1e3, suchfaktor);
    std::printf(
        "Erstellen mit Suche gegen cp -r der eigenen Ausgabe (%.1f ms): Median je Paar %.2f\n",
        Median(mitKopie) * 1e3, Median(kopieverhaeltnis));
    rusage nutzungMitSuche{};
    getrusage(RUSAGE_SELF, &nutzungMitSuche);

    const fs::path suchordner = site / SuchordnerName;
    std::uintmax_t indexbytes = 0, wortbytes = 0, textteilbytes = 0;
    std::size_t wortteile = 0, textteile = 0;
    for (const auto& eintrag : fs::directory_iterator(suchordner)) {
        const auto name = eintrag.path().filename().string();
        if (name == SuchskriptDateiname) continue;
        indexbytes += eintrag.file_size();
        if (name[0] == 'w') {
            wortbytes += eintrag.file_size();
            ++wortteile;
        } else if (name[0] == 't') {
            textteilbytes += eintrag.file_size();
            ++textteile;
        }
    }
    const double indexfaktor = static_cast<double>(indexbytes) / static_cast<double>(textbytes);
    std::printf("Suchindex: %.2f MB (%zu Wortteile %.2f MB, %zu Textteile %.2f MB), "
                "Kapiteltext %.2f MB: Verhaeltnis %.2f  Ziel <= 1.5\n",
                static_cast<double>(indexbytes) / 1e6, wortteile,
                static_cast<double>(wortbytes) / 1e6, textteile,
                static_cast<double>(textteilbytes) / 1e6, static_cast<double>(textbytes) / 1e6,
                indexfaktor);

    // The commonest words: what a query of one of them reads.
    const auto verzeichnis = dateien::Lesen(suchordner / SuchverzeichnisDateiname).value_or("");
    const auto verzeichnisbytes = verzeichnis.size();
    std::vector<std::uint32_t> textanfaenge;
    for (const auto& wert : Verzeichnisliste(verzeichnis, "texte"))
        textanfaenge.push_back(static_cast<std::uint32_t>(std::stoul(wert)));
    auto woerter = IndexwoerterLesen(suchordner, Verzeichnisliste(verzeichnis, "woerter").size());
    std::sort(woerter.begin(), woerter.end(), [](const Indexwort& a, const Indexwort& b) {
        return a.verse.size() > b.verse.size();
    });
    woerter.resize(std::min<std::size_t>(woerter.size(), 10));
    auto dateigroesse = [&](const std::string& name) {
        return static_cast<std::size_t>(dateien::Groesse(suchordner / name).value_or(0));
    };
    std::size_t meistGelesen = 0;
    std::printf("Ein-Wort-Anfragen der haeufigsten Woerter (Verzeichnis %zu B):\n",
                verzeichnisbytes);
    for (const auto& w : woerter) {
        const std::size_t index =
            verzeichnisbytes + dateigroesse("w" + std::to_string(w.teil) + ".js");
        std::set<std::size_t> teile;
        for (std::size_t i = 0; i < w.verse.size() && i < 50; ++i) {
            auto p = std::upper_bound(textanfaenge.begin(), textanfaenge.end(), w.verse[i]);
            teile.insert(static_cast<std::size_t>(p - textanfaenge.begin()) - 1);
        }
        std::size_t texte = 0;
        for (auto t : teile) texte += dateigroesse("t" + std::to_string(t) + ".js");
        meistGelesen = std::max(meistGelesen, index);
        std::printf("  %-12s %6zu Verse: Index %7zu B, dazu Texte der ersten Seite %6zu B\n",
                    w.wort.c_str(), w.verse.size(), index, texte);
    }
    std::printf("Hoechstens gelesener Index fuer ein Wort: %zu B  Ziel <= etwa 500 kB\n",
                meistGelesen);

    // First results in headless Chromium from file://, three times each of those words.
    double ersteTrefferMedian = -1;
    if (fs::exists("/usr/bin/chromium")) {
        // Without the frameset reload, which would send the page to the user's frameset.
        Einstellung ohneRahmen = e;
        ohneRahmen.FramesetNachladen = 0;
        fs::remove_all(site);
        ErstellungAusfuehren(ordner, bibel, ohneRahmen, {}, mitSuche);
        fs::create_directories(basis / "chromium");
        std::vector<double> zeiten;
        std::string einzeln;
        for (const auto& w : woerter) {
            for (int lauf = 0; lauf < 3; ++lauf) {
                const double ms = ErsteTreffer(site, w.wort, basis / "chromium" / "profil");
                if (ms < 0) continue;
                zeiten.push_back(ms);
                einzeln += " " + std::to_string(static_cast<int>(ms + 0.5));
            }
        }
        if (!zeiten.empty()) {
            ersteTrefferMedian = Median(zeiten);
            std::printf("Erste Treffer nach 'Seite bereit' in ms (headless Chromium, file://):%s\n",
                        einzeln.c_str());
            std::printf("Erste Treffer: Median %.1f ms, hoechstens %.1f ms  Ziel <= 150 ms\n",
                        ersteTrefferMedian, *std::max_element(zeiten.begin(), zeiten.end()));
        }
    } else {
        std::printf("Erste Treffer: nicht gemessen (kein /usr/bin/chromium)\n");
    }
    std::printf("Spitzenspeicher mit Suche: %.1f MB  Ziel < 32 MB\n",
                static_cast<double>(nutzungMitSuche.ru_maxrss) / 1024.0);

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
    const bool erreicht = tErstellen <= 1.5 * tKopieren && tVorschau < 1e-3 &&
                          nutzung.ru_maxrss < 32 * 1024 && suchfaktor <= 1.25 &&
                          indexfaktor <= 1.5 && meistGelesen <= 512 * 1024 &&
                          ersteTrefferMedian <= 150;
    std::printf("%s\n", erreicht ? "Alle Ziele erreicht." : "Ziele NICHT erreicht.");
    return erreicht ? 0 : 1;
}
