// A whole-Bible import from each kind of source: a SWORD module through libsword, Zefania
// XML, USFM and OSIS. Target: each under 1 s (read, versification, chapters, data file; the
// file is not written).
//
// Debian has no whole Bible as Zefania XML: the benchmark makes one, from the King James
// Version in OSIS (bibledit-data) read by the importer's own OSIS reader, into a temporary
// folder: books, chapters, verses, headings as CAPTION, italics as STYLE, Strong's numbers
// as gr, and a NOTE now and then.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "importauftrag.h"
#include "messung.h"
#include "sword.h"
#include "text.h"

namespace fs = std::filesystem;
using namespace verskontor;
using namespace verskontor::import;
using namespace verskontor::messung;

namespace {

// Seven timed runs follow one untimed warm-up; with an odd count, Median (which returns element
// size/2 of the sorted values) picks the true middle run, index 3 of 7.
constexpr int Laeufe = 7; // after one untimed run
constexpr double Ziel = 1.0;

// The ampersand is escaped first so that the ampersands in "&lt;" and "&gt;" added after it are
// not escaped again; "a<b" becomes "a&lt;b", not "a&amp;lt;b".
std::string XmlText(std::string_view text) {
    auto t = AlleErsetzen(text, "&", "&amp;");
    t = AlleErsetzen(t, "<", "&lt;");
    return AlleErsetzen(t, ">", "&gt;");
}

// A verse text of the importer ("{…}" around italics) as Zefania markup; every fifth word
// carries a Strong's number, as Zefania Bibles often do.
std::string ZefaniaVers(std::string_view text) {
    // The word counter is local, so it restarts in every verse, and the number written into str is
    // only that word's position in the verse.
    std::string xml;
    int wort = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{' || text[i] == '}') {
            xml += text[i] == '{' ? "<STYLE fs=\"italic\">" : "</STYLE>";
            ++i;
            continue;
        }
        auto ende = text.find_first_of(" {}", i);
        if (ende == std::string_view::npos) ende = text.size();
        // Braces were handled above, so an empty piece here means text[i] is a space; each space
        // is copied on its own.
        if (ende == i) {
            xml += ' ';
            ++i;
            continue;
        }
        const auto teil = XmlText(text.substr(i, ende - i));
        // Pre-increment counts words from 1, so the 5th, 10th, … words of a verse are wrapped,
        // e.g. <gr str="5">.
        xml +=
            ++wort % 5 == 0 ? "<gr str=\"" + std::to_string(wort) + "\">" + teil + "</gr>" : teil;
        i = ende;
    }
    return xml;
}

// Returns false when the stream failed, whether on opening or on any write.
bool ZefaniaSchreiben(const Quelle& quelle, const fs::path& datei) {
    std::ofstream aus(datei, std::ios::binary);
    aus << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<XMLBIBLE biblename=\"KJV\">\n"
           "<INFORMATION><title>King James Version</title><identifier>KJV</identifier>"
           "<language>ENG</language></INFORMATION>\n";
    int verse = 0;
    for (const auto& buch : quelle.buecher) {
        aus << "<BIBLEBOOK bnumber=\"" << buch.buch << "\">\n";
        for (const auto& kapitel : buch.kapitel) {
            aus << "<CHAPTER cnumber=\"" << kapitel.nummer << "\">\n";
            for (const auto& e : kapitel.eintraege) {
                // Headings and psalm titles both become CAPTION; every other kind of entry is left
                // out of the file.
                if (e.art == Eintragsart::Ueberschrift || e.art == Eintragsart::Psalmtitel) {
                    aus << "<CAPTION>" << XmlText(e.text) << "</CAPTION>\n";
                } else if (e.art == Eintragsart::Vers) {
                    aus << "<VERS vnumber=\"" << e.von;
                    // A verse spanning several numbers, e.g. von 3 and bis 4, is written as
                    // vnumber="3-4".
                    if (e.bis > e.von) aus << "-" << e.bis;
                    aus << "\">" << ZefaniaVers(e.text);
                    // This counter runs across the whole Bible, so every tenth verse written gets
                    // a note after its text.
                    if (++verse % 10 == 0) aus << "<NOTE type=\"x-studynote\">Anmerkung</NOTE>";
                    aus << "</VERS>\n";
                }
            }
            aus << "</CHAPTER>\n";
        }
        aus << "</BIBLEBOOK>\n";
    }
    aus << "</XMLBIBLE>\n";
    return static_cast<bool>(aus);
}

// One benchmark case: its printed label, the source format and the source, which is a SWORD module
// name, a file or a folder.
struct Fall {
    const char* name;
    Quellformat format;
    std::string quelle;
};

} // namespace

int main(int argc, char** argv) {
    // The folder is emptied first so nothing left from an earlier run ends up in the source files.
    const fs::path basis =
        (argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path()) / "verskontor-import-bench";
    fs::remove_all(basis);
    fs::create_directories(basis);

    const std::string kjvOsis = "/usr/share/bibledit/sources/kjv.xml";
    const auto zefania = basis / "kjv-zefania.xml";
    {
        auto quelle = QuellenLesen(Quellformat::Osis, {kjvOsis});
        // On failure the message names the file when reading worked but writing did not, and
        // otherwise the reader's reason.
        if (!quelle || !ZefaniaSchreiben(quelle.Wert(), zefania)) {
            std::fprintf(stderr, "Zefania-Datei kann nicht gemacht werden: %s\n",
                         quelle ? zefania.c_str() : quelle.Grund().c_str());
            return 3;
        }
    }

    std::vector<Fall> faelle = {
        {"SWORD engKJV2006eb", Quellformat::Sword, "engKJV2006eb"},
        {"SWORD engWEB2015eb", Quellformat::Sword, "engWEB2015eb"},
        {"Zefania (KJV)", Quellformat::Zefania, zefania.string()},
        {"USFM (WEB, bibledit-data)", Quellformat::Usfm, "/usr/share/bibledit/demo"},
        {"OSIS (KJV, bibledit-data)", Quellformat::Osis, kjvOsis},
    };
    std::printf("Last vorher (loadavg): %s\n", Last().c_str());
    std::printf("Ganze Bibel importieren, Median aus %d Laeufen (nach einem ungezaehlten)\n",
                Laeufe);
    bool erreicht = true;
    for (const auto& fall : faelle) {
        Importauftrag auftrag;
        auftrag.format = fall.format;
        auftrag.quellen = {fall.quelle};
        std::vector<double> wand, rechen;
        std::size_t groesse = 0, kapitel = 0;
        // Runs 0 to Laeufe inclusive, eight in all; run 0 is checked for errors but skipped when
        // times are recorded.
        for (int lauf = 0; lauf <= Laeufe; ++lauf) {
            const double rechenAnfang = Rechenzeit(RUSAGE_SELF);
            const auto anfang = Uhr::now();
            const auto import = Importieren(auftrag);
            const double dauer = Sekunden(Uhr::now() - anfang);
            if (!import) {
                std::fprintf(stderr, "%s: %s\n", fall.name, import.Grund().c_str());
                return 3;
            }
            // Size and chapter count are overwritten on every run, so the printed figures come
            // from the last run.
            groesse = import.Wert().datei.bytes.size();
            kapitel = static_cast<std::size_t>(import.Wert().bericht.kapitel);
            if (lauf == 0) continue;
            wand.push_back(dauer);
            rechen.push_back(Rechenzeit(RUSAGE_SELF) - rechenAnfang);
        }
        const double median = Median(wand);
        // One case over the target is enough to fail, but the loop goes on so that every case is
        // printed.
        erreicht = erreicht && median < Ziel;
        std::printf("  %-28s %7.1f ms (Rechenzeit %7.1f ms), %zu Kapitel, Datei %.2f MB%s\n",
                    fall.name, median * 1e3, Median(rechen) * 1e3, kapitel,
                    static_cast<double>(groesse) / 1e6, median < Ziel ? "" : "  UEBER DEM ZIEL");
    }
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
    std::printf("Spitzenspeicher: %.1f MB\n", static_cast<double>(nutzung.ru_maxrss) / 1024.0);
    std::printf("Last nachher (loadavg): %s\n", Last().c_str());
    fs::remove_all(basis);
    std::printf("%s\n",
                erreicht ? "Ziel erreicht: jeder Import unter 1 s." : "Ziel NICHT erreicht.");
    // Exit code 0 means every median was under the target, 1 means at least one was over, and 3
    // (returned earlier) means the setup or an import failed.
    return erreicht ? 0 : 1;
}
