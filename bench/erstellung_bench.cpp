// Creation of a whole-Bible site as a user runs it, through verskontor-cli, against copying
// the same site: into an empty folder against `cp -r` of its own output, over the existing
// site against `cp -rT` of the site over an old copy, and with the site option "Suchseite"
// against `cp -r` of its own output (with no index kept from an earlier run, and with the
// one the run before kept) and against creation without it. Each pair runs
// back to back, alternating which side runs first; the ratio of each pair and the medians
// are printed, with the load of the machine before and after. Then where the time goes,
// each part on its own: reading the data file, building the pages, writing them, feeding
// the search index and writing its files. Then the index's size against the chapter text,
// the bytes of index a one-word query of the commonest words reads, the time from the
// search page being ready to its first results in headless Chromium from file://, the
// preview rebuild and the peak memory of the creation.
//
// Targets: creation at most 1.0 x `cp -r`, re-creation at most 0.8 x `cp -rT`, with the
// search page at most 1.25 x `cp -r` and at most 1.25 x creation without it (with the kept
// index at most 1.0 x `cp -r`); peak memory under 32 MB; preview (build and write) under
// 1 ms; the index at most 1.5 x the chapter text, at most about 500 kB of index for a
// one-word query, first results within 150 ms.
// The data file is made in a child process; with VERSKONTOR_BENCH_DATEI naming a data file
// (the World English Bible the build imports, a KJV imported by verskontor-cli), that file
// is timed instead.

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bibeldatei.h"
#include "dateien.h"
#include "dateischritte.h"
#include "einstellung.h"
#include "einstellungladen.h"
#include "einstellungsliste.h"
#include "erstellung.h"
#include "kanon.h"
#include "kapitelseite.h"
#include "kapitelvorrat.h"
#include "messung.h"
#include "ordner.h"
#include "suchindex.h"
#include "textaufbereitung.h"
#include "xxh3pruefsumme.h"

namespace fs = std::filesystem;
using namespace verskontor;
using namespace verskontor::messung;

namespace {

// The machine is shared: many pairs, alternating which side runs first, and medians.
constexpr int Paare = 11;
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

// The installed data as the build stages it next to the executables (the benchmark depends
// on that step), so that verskontor-cli passes its installation check.
bool Installieren(const Ordner& ordner) {
    const fs::path gebaut = fs::path(VERSKONTOR_PROGRAMMORDNER) / "System";
    if (!fs::exists(gebaut / "Bilder" / "mark140.gif") ||
        !fs::exists(gebaut / "Seiten" / "übersichtatnt01.dat")) {
        std::fprintf(stderr, "Keine bereitgestellten Daten in %s\n", gebaut.c_str());
        return false;
    }
    fs::copy(gebaut / "Bilder", ordner.BilderPfad,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(gebaut / "Seiten", ordner.SeitenPfad,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return true;
}

// A program run on its own: wall time, processor time and peak memory of that process alone.
struct Prozesslauf {
    double sekunden = 0;
    double rechenzeit = 0;
    double spitzeMb = 0;
};

Prozesslauf Starten(const std::vector<std::string>& argumente) {
    std::vector<char*> argv;
    for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t umleitung;
    posix_spawn_file_actions_init(&umleitung);
    posix_spawn_file_actions_addopen(&umleitung, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&umleitung, 2, "/dev/null", O_WRONLY, 0);
    const auto anfang = Uhr::now();
    pid_t kind = 0;
    if (posix_spawnp(&kind, argv[0], &umleitung, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "%s konnte nicht gestartet werden\n", argv[0]);
        std::exit(3);
    }
    int status = 0;
    rusage nutzung{};
    wait4(kind, &status, 0, &nutzung);
    Prozesslauf lauf;
    lauf.sekunden = Sekunden(Uhr::now() - anfang);
    posix_spawn_file_actions_destroy(&umleitung);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s endete mit Status %d\n", argv[0], status);
        std::exit(3);
    }
    auto sekunden = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    lauf.rechenzeit = sekunden(nutzung.ru_utime) + sekunden(nutzung.ru_stime);
    lauf.spitzeMb = static_cast<double>(nutzung.ru_maxrss) / 1024.0;
    return lauf;
}

// Timed values of one kind, with their medians.
struct Reihe {
    std::vector<double> werte;
    double Median() const { return messung::Median(werte); }
    std::string Liste(double faktor = 1e3) const {
        std::string text;
        char zahl[32];
        for (double w : werte) {
            std::snprintf(zahl, std::size(zahl), faktor == 1 ? " %.2f" : " %.0f", w * faktor);
            text += zahl;
        }
        return text;
    }
};

// Pairs of two runs, a and b, alternating which runs first: the times of each side and the
// ratio a / b of each pair.
struct Paarvergleich {
    Reihe a, b, verhaeltnis;
};

Paarvergleich Vergleichen(const std::function<double()>& a, const std::function<double()>& b) {
    Paarvergleich v;
    for (int paar = 0; paar < Paare; ++paar) {
        double ta = 0, tb = 0;
        if (paar % 2 == 0) {
            ta = a();
            tb = b();
        } else {
            tb = b();
            ta = a();
        }
        v.a.werte.push_back(ta);
        v.b.werte.push_back(tb);
        v.verhaeltnis.werte.push_back(ta / tb);
    }
    return v;
}

void Ausgeben(const char* titel, const char* nameA, const char* nameB, const Paarvergleich& v,
              double ziel) {
    std::printf("%s, %d Paare, ms:\n", titel, Paare);
    std::printf("  %-32s%s\n", nameA, v.a.Liste().c_str());
    std::printf("  %-32s%s\n", nameB, v.b.Liste().c_str());
    std::printf("  %-32s%s\n", "Verhaeltnis je Paar", v.verhaeltnis.Liste(1).c_str());
    std::printf("  Median %.1f ms gegen %.1f ms; Median der Verhaeltnisse %.2f  Ziel <= %.2f%s\n",
                v.a.Median() * 1e3, v.b.Median() * 1e3, v.verhaeltnis.Median(), ziel,
                v.verhaeltnis.Median() <= ziel ? "" : "  VERFEHLT");
}

// Every chapter of the data file as the run reads it: mapped, with the watch on the file
// (Kapitelquelle), and the fingerprint of the search over the mapped bytes.
double LesenMitAbbild(const fs::path& datei, std::size_t& bytes) {
    const auto anfang = Uhr::now();
    Kapitelquelle quelle(datei);
    Xxh3Pruefsumme summe;
    quelle.SummeDazu(summe);
    bytes = 0;
    for (int k = 1; k <= kanon::AnzahlKapitel; ++k) bytes += quelle.Text(k).size();
    return Sekunden(Uhr::now() - anfang);
}

// The same with pread from a file kept open, with the same watch for changes looked at before
// every chapter, and the fingerprint over the file read in pieces of 1 MiB.
double LesenMitPread(const fs::path& datei, std::size_t& bytes) {
    const auto anfang = Uhr::now();
    const int wache = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(wache, datei.c_str(), IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF);
    const int offen = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat angaben {};
    ::fstat(offen, &angaben);
    const auto groesse = static_cast<std::size_t>(angaben.st_size);
    Xxh3Pruefsumme summe;
    std::string puffer(std::size_t{1} << 20, '\0');
    for (std::size_t von = 0; von < groesse;) {
        const auto n = ::pread(offen, puffer.data(), std::min(puffer.size(), groesse - von),
                               static_cast<off_t>(von));
        if (n <= 0) break;
        summe.Dazu(std::string_view(puffer.data(), static_cast<std::size_t>(n)));
        von += static_cast<std::size_t>(n);
    }
    bytes = 0;
    std::string kapitel;
    alignas(inotify_event) char ereignisse[4096];
    for (int k = 1; k <= kanon::AnzahlKapitel; ++k) {
        while (::read(wache, ereignisse, sizeof ereignisse) > 0) {
        }
        char eintrag[8];
        if (::pread(offen, eintrag, 8, static_cast<off_t>(bibelformat::EintragOffset(k))) != 8)
            continue;
        std::int32_t position = 0, laenge = 0;
        std::memcpy(&position, eintrag, 4);
        std::memcpy(&laenge, eintrag + 4, 4);
        if (position < 1 || laenge < 0) continue;
        kapitel.resize(static_cast<std::size_t>(laenge));
        if (::pread(offen, kapitel.data(), kapitel.size(), position - 1) != laenge) continue;
        bytes += kapitel.size();
    }
    ::close(offen);
    ::close(wache);
    return Sekunden(Uhr::now() - anfang);
}

// The same with the whole file read at once into memory (read again when the watch reports
// a change), each chapter copied out of it as from the mapping.
double LesenGanz(const fs::path& datei, std::size_t& bytes) {
    const auto anfang = Uhr::now();
    const int wache = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(wache, datei.c_str(), IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF);
    const auto inhalt = dateien::Lesen(datei).value_or("");
    Xxh3Pruefsumme summe;
    summe.Dazu(inhalt);
    bytes = 0;
    alignas(inotify_event) char ereignisse[4096];
    for (int k = 1; k <= kanon::AnzahlKapitel; ++k) {
        while (::read(wache, ereignisse, sizeof ereignisse) > 0) {
        }
        bytes += KapiteltextAusDaten(inhalt, k).size();
    }
    ::close(wache);
    return Sekunden(Uhr::now() - anfang);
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
            // The words of one stem follow the words' lines.
            if (zeile.starts_with("],[")) break;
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
// `gelesen`: the bytes of the index files the page had loaded by then, the directory
// (loaded with the page) included.
double ErsteTreffer(const fs::path& site, const std::string& wort, const fs::path& profil,
                    std::size_t& gelesen) {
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
    const fs::path suchordner = site / SuchordnerName;
    gelesen = static_cast<std::size_t>(
        dateien::Groesse(suchordner / SuchverzeichnisDateiname).value_or(0));
    if (const auto p = text.find("data-geladen=\""); p != std::string::npos) {
        const auto ende = text.find('"', p + 14);
        const std::string namen = text.substr(p + 14, ende - p - 14) + " ";
        for (std::size_t von = 0, bis; (bis = namen.find(' ', von)) != std::string::npos;
             von = bis + 1)
            if (bis > von)
                gelesen += static_cast<std::size_t>(
                    dateien::Groesse(suchordner / namen.substr(von, bis - von)).value_or(0));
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

    // The command line reads these settings from the settings file, and no stored site
    // options (its flags say what it makes).
    {
        auto liste = Einstellungsliste::MitVoreinstellungen();
        liste.Aktuell() = e;
        liste.AuswahlAufheben(); // a selected entry would be loaded in its place
        if (!EinstellungSpeichern(ordner.EigeneSeitenPfad, liste)) return 3;
        setenv("XDG_CONFIG_HOME", (basis / "config").c_str(), 1);
    }

    const auto site = Bibelordner(ordner, bibel);

    // For a profiler: only creations into an empty folder, no copies; with
    // VERSKONTOR_BENCH_SUCHE set, with the search page.
    if (const char* profil = std::getenv("VERSKONTOR_BENCH_PROFIL")) {
        Websitezusaetze zusaetze;
        zusaetze.suche = std::getenv("VERSKONTOR_BENCH_SUCHE") != nullptr;
        const int n = std::max(1, std::atoi(profil));
        double summe = 0;
        for (int i = 0; i < n; ++i) {
            fs::remove_all(site);
            fs::create_directories(site);
            sync();
            auto anfang = Uhr::now();
            ErstellungAusfuehren(ordner, bibel, e, {}, zusaetze);
            summe += Sekunden(Uhr::now() - anfang);
        }
        std::printf("Erstellen (leerer Ordner): %.1f ms im Mittel aus %d\n", summe / n * 1e3, n);
        fs::remove_all(basis);
        return 0;
    }

    // ---- Creation as a user runs it, against copying its output.
    const auto kopie = basis / "kopie";
    const std::string kuerzel = KopftextUtf8(bibel, bibel.Kuerzel);
    Reihe spitzeOhne, spitzeMit;
    auto cli = [&](bool suche) {
        sync();
        const auto lauf = Starten({VERSKONTOR_CLI, "--programm", (basis / "programm").string(),
                                   "--daten", (basis / "daten").string(), "erstellen", kuerzel,
                                   "--ohne-mobil", suche ? "--suche" : "--ohne-suche"});
        (suche ? spitzeMit : spitzeOhne).werte.push_back(lauf.spitzeMb);
        return lauf.sekunden;
    };
    auto erstellenInLeeren = [&](bool suche) {
        fs::remove_all(site);
        return cli(suche);
    };
    auto kopierenInLeeren = [&] {
        fs::remove_all(kopie);
        sync();
        return Starten({"cp", "-r", site.string(), kopie.string()}).sekunden;
    };
    // Into the copy of an earlier run: cp replaces every file's content, as "neu erstellen"
    // replaces every page.
    auto ueberkopieren = [&] {
        sync();
        return Starten({"cp", "-rT", site.string(), kopie.string()}).sekunden;
    };

    std::printf("Last vorher (loadavg): %s\n", Last().c_str());
    // One untimed pair warms the caches of both sides alike.
    erstellenInLeeren(false);
    kopierenInLeeren();
    if (!dateien::IstNormaleDatei(site / "xgohome01.gif")) {
        std::fprintf(stderr, "Die Einstellungen des Benchmarks kamen nicht an\n");
        return 3;
    }
    const auto neu = Vergleichen([&] { return erstellenInLeeren(false); }, kopierenInLeeren);
    const auto erneut = Vergleichen([&] { return cli(false); }, ueberkopieren);
    std::size_t anzahl = 0;
    const auto groesse = Ordnergroesse(site, anzahl);
    std::printf("Last nachher (loadavg): %s\n", Last().c_str());
    std::printf("Site: %zu Dateien, %.2f MB\n", anzahl, static_cast<double>(groesse) / 1e6);
    Ausgeben("verskontor-cli erstellen in leeren Ordner gegen cp -r der eigenen Ausgabe",
             "verskontor-cli erstellen", "cp -r", neu, 1.0);
    Ausgeben("verskontor-cli erstellen ueber die alte Site gegen cp -rT ueber eine alte Kopie",
             "verskontor-cli erstellen", "cp -rT", erneut, 0.8);

    std::printf("\nLast vorher (loadavg): %s\n", Last().c_str());
    // A run with the search page keeps its index for the next one of the same texts: first
    // without a kept index (as the first run after an import or a change of the file),
    // then as every later run finds it.
    auto erstellenOhneAblage = [&] {
        fs::remove_all(ordner.ZwischenspeicherPfad);
        return erstellenInLeeren(true);
    };
    erstellenOhneAblage();
    const auto kaltKopie = Vergleichen(erstellenOhneAblage, kopierenInLeeren);
    const auto kaltOhne =
        Vergleichen(erstellenOhneAblage, [&] { return erstellenInLeeren(false); });
    erstellenInLeeren(true);
    const auto mitKopie = Vergleichen([&] { return erstellenInLeeren(true); }, kopierenInLeeren);
    const auto mitOhne = Vergleichen([&] { return erstellenInLeeren(true); },
                                     [&] { return erstellenInLeeren(false); });
    std::printf("Last nachher (loadavg): %s\n", Last().c_str());
    erstellenInLeeren(true);
    const auto mitGroesse =
        Ordnergroesse(site, anzahl) + Ordnergroesse(site / SuchordnerName, anzahl);
    std::printf("Site mit Suchseite: %.2f MB\n", static_cast<double>(mitGroesse) / 1e6);
    Ausgeben("Mit Suchseite, Suchindex neu gebildet (kein aufbewahrter), gegen cp -r der "
             "eigenen Ausgabe",
             "verskontor-cli erstellen --suche", "cp -r", kaltKopie, 1.25);
    Ausgeben("Mit Suchseite, Suchindex neu gebildet (kein aufbewahrter), gegen ohne Suchseite",
             "verskontor-cli erstellen --suche", "verskontor-cli erstellen --ohne-suche",
             kaltOhne, 1.25);
    Ausgeben("Mit Suchseite, Suchindex aus dem Zwischenspeicher, gegen cp -r der eigenen Ausgabe",
             "verskontor-cli erstellen --suche", "cp -r", mitKopie, 1.0);
    Ausgeben("Mit Suchseite, Suchindex aus dem Zwischenspeicher, gegen ohne Suchseite",
             "verskontor-cli erstellen --suche", "verskontor-cli erstellen --ohne-suche", mitOhne,
             1.25);
    const double spitze =
        std::max(*std::max_element(spitzeOhne.werte.begin(), spitzeOhne.werte.end()),
                 *std::max_element(spitzeMit.werte.begin(), spitzeMit.werte.end()));
    std::printf("Spitzenspeicher von verskontor-cli: ohne Suche %.1f MB, mit Suche %.1f MB "
                "(hoechstens)  Ziel < 32 MB\n",
                *std::max_element(spitzeOhne.werte.begin(), spitzeOhne.werte.end()),
                *std::max_element(spitzeMit.werte.begin(), spitzeMit.werte.end()));

    // ---- Reading the data file: the mapping with its guard and watch against pread.
    {
        std::size_t bytesAbbild = 0, bytesPread = 0;
        const auto v = Vergleichen([&] { return LesenMitAbbild(bibel.Datei(), bytesAbbild); },
                                   [&] { return LesenMitPread(bibel.Datei(), bytesPread); });
        std::printf("\nDatendatei lesen (alle Kapitel und der Abdruck der Suche), %d Paare, ms:\n",
                    Paare);
        std::printf("  %-32s%s\n", "abgebildet (Kapitelquelle)", v.a.Liste().c_str());
        std::printf("  %-32s%s\n", "pread aus offener Datei", v.b.Liste().c_str());
        std::printf("  %-32s%s\n", "Verhaeltnis je Paar", v.verhaeltnis.Liste(1).c_str());
        std::printf("  Median %.2f ms gegen %.2f ms; Median der Verhaeltnisse %.2f%s\n",
                    v.a.Median() * 1e3, v.b.Median() * 1e3, v.verhaeltnis.Median(),
                    bytesAbbild == bytesPread ? "" : "  UNGLEICHE BYTES");
        std::size_t bytesGanz = 0;
        const auto g = Vergleichen([&] { return LesenMitAbbild(bibel.Datei(), bytesAbbild); },
                                   [&] { return LesenGanz(bibel.Datei(), bytesGanz); });
        std::printf("  %-32s%s\n", "abgebildet (Kapitelquelle)", g.a.Liste().c_str());
        std::printf("  %-32s%s\n", "ganz gelesen, Kapitel kopiert", g.b.Liste().c_str());
        std::printf("  %-32s%s\n", "Verhaeltnis je Paar", g.verhaeltnis.Liste(1).c_str());
        std::printf("  Median %.2f ms gegen %.2f ms; Median der Verhaeltnisse %.2f%s\n",
                    g.a.Median() * 1e3, g.b.Median() * 1e3, g.verhaeltnis.Median(),
                    bytesAbbild == bytesGanz ? "" : "  UNGLEICHE BYTES");
    }

    // ---- The tricks of writing the pages, each against the plain way it replaces, on the
    // pages of the site: an old page written over in place against deleted and made anew; the
    // page buffer used again against a fresh string for every page. And the folder opened once
    // and names relative to it against whole paths, which gained nothing and is not used.
    {
        struct Kapitelseite {
            int buch, kapitel;
            AufbereitetesKapitel aufbereitet;
            std::string name, bytes;
        };
        std::vector<Kapitelseite> kapitelseiten;
        for (auto& k : AlleKapitelAufbereiten(bibel))
            if (auto seite = KapitelseiteBauen(k.buch, k.kapitel, k.aufbereitet, bibel, e))
                kapitelseiten.push_back({k.buch, k.kapitel, std::move(k.aufbereitet),
                                         kanon::KapitelDateiname(k.buch, k.kapitel),
                                         std::move(seite).Wert()});
        const fs::path kniffe = basis / "kniffe";
        auto leererOrdner = [&] {
            fs::remove_all(kniffe);
            fs::create_directories(kniffe);
            sync();
        };
        auto alleSchreiben = [&](int griff, bool vorhanden) {
            for (const auto& k : kapitelseiten) {
                bool v = vorhanden;
                dateien::SchreibenIn(griff, k.name.c_str(), k.bytes, v);
            }
        };
        auto ueberAlteSeiten = [&](bool anOrt) {
            leererOrdner();
            const int griff = ::open(kniffe.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            alleSchreiben(griff, false);
            sync();
            const auto anfang = Uhr::now();
            if (anOrt) {
                alleSchreiben(griff, true);
            } else {
                for (const auto& k : kapitelseiten) {
                    ::unlinkat(griff, k.name.c_str(), 0);
                    bool vorhanden = false;
                    dateien::SchreibenIn(griff, k.name.c_str(), k.bytes, vorhanden);
                }
            }
            const double zeit = Sekunden(Uhr::now() - anfang);
            ::close(griff);
            return zeit;
        };
        auto inLeerenOrdner = [&](bool ordnergriff) {
            leererOrdner();
            const auto anfang = Uhr::now();
            if (ordnergriff) {
                const int griff = ::open(kniffe.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
                alleSchreiben(griff, false);
                ::close(griff);
            } else {
                for (const auto& k : kapitelseiten) {
                    bool vorhanden = false;
                    dateien::SchreibenIn(AT_FDCWD, (kniffe / k.name).c_str(), k.bytes, vorhanden);
                }
            }
            return Sekunden(Uhr::now() - anfang);
        };
        // As the writer gives them back: a few buffers, each taken again for a later page.
        auto seitenBauen = [&](bool wiederverwendet) {
            std::vector<std::string> puffer(8);
            std::size_t bytes = 0;
            const auto anfang = Uhr::now();
            for (std::size_t i = 0; i < kapitelseiten.size(); ++i) {
                const auto& k = kapitelseiten[i];
                std::string& frei = puffer[i % puffer.size()];
                frei.clear();
                auto seite = KapitelseiteBauen(k.buch, k.kapitel, k.aufbereitet, bibel, e, {},
                                               wiederverwendet ? std::move(frei) : std::string());
                if (!seite) continue;
                bytes += seite.Wert().size();
                frei = std::move(seite).Wert();
            }
            return bytes > 0 ? Sekunden(Uhr::now() - anfang) : 0.0;
        };
        std::printf("\nKniffe beim Schreiben der %zu Seiten, je gegen den schlichten Weg, %d Paare, "
                    "Median (Median der Verhaeltnisse):\n",
                    kapitelseiten.size(), Paare);
        const struct {
            const char* kniff;
            const char* schlicht;
            Paarvergleich v;
        } kniffvergleiche[] = {
            {"alte Seite an Ort und Stelle ueberschrieben", "geloescht und neu angelegt",
             Vergleichen([&] { return ueberAlteSeiten(true); },
                         [&] { return ueberAlteSeiten(false); })},
            {"(nicht genutzt) Ordner einmal geoeffnet", "ganzer Pfad je Datei",
             Vergleichen([&] { return inLeerenOrdner(true); },
                         [&] { return inLeerenOrdner(false); })},
            {"Seitenpuffer wiederverwendet", "neue Zeichenkette je Seite",
             Vergleichen([&] { return seitenBauen(true); }, [&] { return seitenBauen(false); })},
        };
        for (const auto& k : kniffvergleiche)
            std::printf("  %-44s %6.1f ms gegen %-27s %6.1f ms (%.2f): spart %.1f ms\n", k.kniff,
                        k.v.a.Median() * 1e3, k.schlicht, k.v.b.Median() * 1e3,
                        k.v.verhaeltnis.Median(), (k.v.b.Median() - k.v.a.Median()) * 1e3);
        fs::remove_all(kniffe);
    }

    // ---- Where the time goes: each part of the run alone, one after the other.
    {
        Reihe lesen, bauen, schreiben, index, indexSchreiben;
        const Websitezusaetze mitSuche{.suche = true};
        for (int lauf = 0; lauf < Anteilslaeufe; ++lauf) {
            auto t0 = Uhr::now();
            std::vector<AufbereitetesKapitel> kapitel;
            std::vector<std::pair<int, int>> stellen;
            std::vector<std::string> seiten;
            Uhr::duration bauzeit{};
            {
                Kapitelquelle quelle(bibel.Datei());
                for (int buch = 1; buch <= kanon::AnzahlBuecher; ++buch) {
                    for (int kap = 1; kap <= kanon::KapitelAnzahl(buch); ++kap) {
                        const auto text = quelle.Text(kanon::Kapitelnummer(buch, kap));
                        const auto b0 = Uhr::now();
                        auto aufbereitet = KapitelAufbereiten(text, bibel.Textzeichensatz());
                        if (!aufbereitet) continue;
                        auto seite =
                            KapitelseiteBauen(buch, kap, aufbereitet.Wert(), bibel, e, mitSuche);
                        bauzeit += Uhr::now() - b0;
                        if (seite) seiten.push_back(std::move(seite).Wert());
                        kapitel.push_back(std::move(aufbereitet).Wert());
                        stellen.push_back({buch, kap});
                    }
                }
            }
            const double gesamt = Sekunden(Uhr::now() - t0);
            bauen.werte.push_back(Sekunden(bauzeit));
            lesen.werte.push_back(gesamt - Sekunden(bauzeit));

            fs::remove_all(site);
            fs::create_directories(site);
            sync();
            auto t1 = Uhr::now();
            for (std::size_t i = 0; i < seiten.size(); ++i)
                dateien::Schreiben(
                    site / kanon::KapitelDateiname(stellen[i].first, stellen[i].second), seiten[i]);
            schreiben.werte.push_back(Sekunden(Uhr::now() - t1));
            seiten.clear();

            auto t2 = Uhr::now();
            Suchindex suchindex(bibel.Textzeichensatz(), bibel.Sprache());
            for (std::size_t i = 0; i < kapitel.size(); ++i)
                suchindex.KapitelAufnehmen(stellen[i].first, stellen[i].second, kapitel[i].zeilen);
            const auto dateienDesIndex = suchindex.Dateien();
            index.werte.push_back(Sekunden(Uhr::now() - t2));

            fs::create_directories(site / SuchordnerName);
            sync();
            auto t3 = Uhr::now();
            for (const auto& d : dateienDesIndex)
                dateien::Schreiben(site / SuchordnerName / d.name, d.inhalt);
            indexSchreiben.werte.push_back(Sekunden(Uhr::now() - t3));
        }
        std::printf("\nAnteile, jeder fuer sich nacheinander (Median aus %d): Datei lesen und "
                    "Kapitel nehmen %.1f ms, Seiten bauen %.1f ms, Seiten schreiben %.1f ms; "
                    "Suchindex aufnehmen und Dateien machen %.1f ms, seine Dateien schreiben "
                    "%.1f ms\n",
                    Anteilslaeufe, lesen.Median() * 1e3, bauen.Median() * 1e3,
                    schreiben.Median() * 1e3, index.Median() * 1e3, indexSchreiben.Median() * 1e3);
        std::printf("Summe ohne Suche %.1f ms, mit Suche %.1f ms; verskontor-cli (Median, mit "
                    "Start, Katalog und Einstellungen) ohne Suche %.1f ms, mit Suche %.1f ms\n",
                    (lesen.Median() + bauen.Median() + schreiben.Median()) * 1e3,
                    (lesen.Median() + bauen.Median() + schreiben.Median() + index.Median() +
                     indexSchreiben.Median()) *
                        1e3,
                    neu.a.Median() * 1e3, mitOhne.a.Median() * 1e3);
    }

    // ---- The search index.
    erstellenInLeeren(true);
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
    std::printf("Dazu fuer die Rangfolge nach Relevanz: %s %zu B\n",
                std::string(SuchlaengenDateiname).c_str(),
                dateigroesse(std::string(SuchlaengenDateiname)));

    // First results in headless Chromium from file://, three times each of those words.
    double ersteTrefferMedian = -1;
    if (fs::exists("/usr/bin/chromium")) {
        // Without the frameset reload, which would send the page to the user's frameset.
        Einstellung ohneRahmen = e;
        ohneRahmen.FramesetNachladen = 0;
        fs::remove_all(site);
        ErstellungAusfuehren(ordner, bibel, ohneRahmen, {}, Websitezusaetze{.suche = true});
        fs::create_directories(basis / "chromium");
        std::vector<double> zeiten;
        std::string einzeln, bytes;
        std::size_t hoechstensGelesen = 0;
        for (const auto& w : woerter) {
            for (int lauf = 0; lauf < 3; ++lauf) {
                std::size_t gelesen = 0;
                const double ms =
                    ErsteTreffer(site, w.wort, basis / "chromium" / "profil", gelesen);
                if (ms < 0) continue;
                zeiten.push_back(ms);
                einzeln += " " + std::to_string(static_cast<int>(ms + 0.5));
                if (lauf == 0) bytes += " " + w.wort + " " + std::to_string(gelesen);
                hoechstensGelesen = std::max(hoechstensGelesen, gelesen);
            }
        }
        std::printf("Bis zu den ersten Treffern geladene Indexdateien in Bytes (nach Relevanz, "
                    "mit Texten):%s; hoechstens %zu B\n",
                    bytes.c_str(), hoechstensGelesen);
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

    fs::remove_all(basis);
    const bool erreicht = neu.verhaeltnis.Median() <= 1.0 && erneut.verhaeltnis.Median() <= 0.8 &&
                          mitKopie.verhaeltnis.Median() <= 1.25 &&
                          mitOhne.verhaeltnis.Median() <= 1.25 && spitze < 32 && tVorschau < 1e-3 &&
                          indexfaktor <= 1.5 && meistGelesen <= 512 * 1024 &&
                          ersteTrefferMedian <= 150;
    std::printf("%s\n", erreicht ? "Alle Ziele erreicht." : "Ziele NICHT erreicht.");
    return erreicht ? 0 : 1;
}
