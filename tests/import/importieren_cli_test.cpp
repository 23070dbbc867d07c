// "verskontor-cli importieren" and "module" as a process: usage errors, input that cannot
// be used (with file and line or module, nothing written, nothing damaged), a whole (tiny)
// Bible that the catalogue then lists, and a SWORD module into the user's own folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "bibeldatei.h"
#include "dateien.h"
#include "kanon.h"
#include "ordner.h"
#include "swordtest.h"
#include "testbibel.h"
#include "testordner.h"

namespace verskontor::import::test {
namespace {

namespace fs = std::filesystem;

// Result of one CLI run: status is the exit code when the process exited normally and -1 otherwise
// (for example when a signal killed it), so a crash never matches an expected 0, 1 or 2; ausgabe
// holds stdout and fehler holds stderr.
struct Lauf {
    int status = -1;
    std::string ausgabe, fehler;
};

// Wraps text in single quotes for the shell, and each single quote inside becomes '\'' (close,
// escaped quote, reopen). For example, it's becomes 'it'\''s'. Paths and arguments with blanks,
// tabs or "#" then reach the program as one argument, unchanged.
std::string Gequotet(const std::string& text) {
    std::string ergebnis = "'";
    for (char c : text) {
        if (c == '\'')
            ergebnis += "'\\''";
        else
            ergebnis.push_back(c);
    }
    return ergebnis + "'";
}

// verskontor-cli (or a copy of it) with the arguments, in the environment `umgebung`
// ("NAME=wert …").
Lauf Aufrufen(const verskontor::test::TestOrdner& ordner, const std::string& umgebung,
              const std::vector<std::string>& argumente,
              const std::string& programm = VERSKONTOR_CLI) {
    // umgebung comes before the program, so the shell sets those variables for this one command
    // only; an empty umgebung just leaves a leading blank.
    std::string befehl = umgebung + " " + Gequotet(programm);
    for (const auto& a : argumente) befehl += " " + Gequotet(a);
    // stdout and stderr go to fixed files in the test folder, and each call truncates them, so a
    // Lauf only ever holds the output of its own run.
    befehl += " >" + Gequotet((ordner / "aus.txt").string()) + " 2>" +
              Gequotet((ordner / "fehler.txt").string());
    Lauf lauf;
    // std::system returns a wait status, not the exit code, so WEXITSTATUS is taken only when
    // WIFEXITED holds.
    const int rueck = std::system(befehl.c_str());
    lauf.status = WIFEXITED(rueck) ? WEXITSTATUS(rueck) : -1;
    // Reads the captured output in binary mode, so tests compare the exact bytes, including the
    // final newline.
    auto lesen = [](const fs::path& datei) {
        std::ifstream ein(datei, std::ios::binary);
        std::stringstream puffer;
        puffer << ein.rdbuf();
        return puffer.str();
    };
    lauf.ausgabe = lesen(ordner / "aus.txt");
    lauf.fehler = lesen(ordner / "fehler.txt");
    return lauf;
}

// Puts the subcommand "importieren" first, which leaves no room for global options such as
// --programm or --daten; tests that need them call Aufrufen directly.
Lauf Importieren(const verskontor::test::TestOrdner& ordner,
                 const std::vector<std::string>& argumente) {
    std::vector<std::string> mitBefehl = {"importieren"};
    mitBefehl.insert(mitBefehl.end(), argumente.begin(), argumente.end());
    return Aufrufen(ordner, "", mitBefehl);
}

// A Bible of the canon's shape, one short verse per chapter, as one USFM file per book.
void KleineBibelSchreiben(const verskontor::test::TestOrdner& ordner, int erstesBuch) {
    // The 66 USFM book identifiers in canon order, indexed by buch - 1.
    static const char* kennungen[] = {
        "GEN", "EXO", "LEV", "NUM", "DEU", "JOS", "JDG", "RUT", "1SA", "2SA", "1KI",
        "2KI", "1CH", "2CH", "EZR", "NEH", "EST", "JOB", "PSA", "PRO", "ECC", "SNG",
        "ISA", "JER", "LAM", "EZK", "DAN", "HOS", "JOL", "AMO", "OBA", "JON", "MIC",
        "NAM", "HAB", "ZEP", "HAG", "ZEC", "MAL", "MAT", "MRK", "LUK", "JHN", "ACT",
        "ROM", "1CO", "2CO", "GAL", "EPH", "PHP", "COL", "1TH", "2TH", "1TI", "2TI",
        "TIT", "PHM", "HEB", "JAS", "1PE", "2PE", "1JN", "2JN", "3JN", "JUD", "REV"};
    // Books from erstesBuch to the last, with each chapter holding one verse "Kapitel k". Later
    // checks rely on that text: chapter k reads back as "*1 Kapitel k".
    for (int buch = erstesBuch; buch <= kanon::AnzahlBuecher; ++buch) {
        std::string text = std::string("\\id ") + kennungen[buch - 1] + "\n";
        for (int k = 1; k <= kanon::KapitelAnzahl(buch); ++k)
            text += "\\c " + std::to_string(k) + "\n\\p\n\\v 1 Kapitel " + std::to_string(k) + "\n";
        // Zero-padded to two digits so that file names sort in book order: book 5 gives "05.usfm"
        // and book 40 gives "40.usfm".
        const std::string name = (buch < 10 ? "0" : "") + std::to_string(buch) + ".usfm";
        ordner.Datei(fs::path("quelle") / name, text);
    }
}

// Usage errors exit with 2, and stderr carries both the case's message (matched as a substring)
// and the usage text starting "Aufruf:".
TEST(ImportierenCli, FalscherAufrufGibtZwei) {
    verskontor::test::TestOrdner ordner;
    const struct {
        const char* name;
        std::vector<std::string> argumente;
        const char* meldung;
    } faelle[] = {
        {"OhneFormat", {}, "zuerst das Format"},
        {"OhneQuelle", {"zefania", "--name", "N"}, "Es fehlt die Quelle."},
        {"KuerzelOhneWert", {"usfm", "q", "--kuerzel"}, "Zu --kuerzel fehlt der Wert."},
        {"ZweiModule", {"sword", "a", "b"}, "genau ein Modulname"},
        {"FalscherDateiname",
         {"usfm", "q", "--kuerzel", "x", "--name", "N", "-o", "x.dat"},
         "BibleForHtml*.dat"},
        {"UnbekannteAngabe", {"osis", "q", "--farbe", "rot"}, "Unbekannte Angabe: --farbe"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto lauf = Importieren(ordner, fall.argumente);
        EXPECT_EQ(lauf.status, 2);
        EXPECT_NE(lauf.fehler.find(fall.meldung), std::string::npos) << lauf.fehler;
        EXPECT_NE(lauf.fehler.find("Aufruf:"), std::string::npos);
    }
}

// Input that cannot be read exits with 1. The whole stderr is compared, so the message must name
// the source by its file name only, together with the line, and the target must not be created.
TEST(ImportierenCli, UnlesbareQuelleGibtEinsMitDateiUndZeile) {
    verskontor::test::TestOrdner ordner;
    const auto ziel = (ordner / "BibleForHtmlX.dat").string();
    const auto lauf =
        Importieren(ordner, {"osis", std::string(VERSKONTOR_FIXTURES) + "/import/kaputt.xml",
                             "--kuerzel", "x", "--name", "X", "-o", ziel});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.fehler,
              "verskontor-cli: Datei kaputt.xml, Zeile 4: fehlerhaftes XML (nicht zusammenpassendes Tag).\n");
    EXPECT_FALSE(fs::exists(ziel));

    // Joel and Malachi alone are a partial text; as a New Testament they are nothing.
    const auto ohneNt =
        Importieren(ordner, {"usfm", std::string(VERSKONTOR_FIXTURES) + "/import/englisch",
                             "--kuerzel", "x", "--name", "X", "--nt", "-o", ziel});
    // With --nt, a source holding only Old Testament books is refused outright instead of becoming
    // a partial text.
    EXPECT_EQ(ohneNt.status, 1);
    EXPECT_EQ(ohneNt.fehler,
              "verskontor-cli: Die Quelle enthält kein Kapitel des Neuen Testaments.\n");
    EXPECT_FALSE(fs::exists(ziel));
}

// A Kürzel that cannot name a folder is not a usage error: it exits with 1, prints no "Aufruf:",
// and the data file already in place keeps its bytes.
TEST(ImportierenCli, KuerzelDasKeinenOrdnerBenennenKannGibtEinsUndSchreibtNichts) {
    verskontor::test::TestOrdner ordner;
    const auto ziel = ordner / "BibleForHtmlX.dat";
    ordner.Datei("BibleForHtmlX.dat", "alt");
    for (const char* kuerzel : {"a/b", "..", "a\tb", "A#B", "a<b>", "Gr NT"}) {
        SCOPED_TRACE(kuerzel);
        const auto lauf = Importieren(
            ordner, {"zefania", std::string(VERSKONTOR_FIXTURES) + "/import/zefania_englisch.xml",
                     "--kuerzel", kuerzel, "-o", ziel.string()});
        EXPECT_EQ(lauf.status, 1);
        EXPECT_NE(lauf.fehler.find("Das Kürzel benennt einen Ordner in jeder Adresse der Website "
                                   "und darf nur"),
                  std::string::npos)
            << lauf.fehler;
        EXPECT_EQ(lauf.fehler.find("Aufruf:"), std::string::npos);
        // dateien::Lesen yields an optional, so this holds only when the file still exists and
        // contains exactly "alt".
        EXPECT_EQ(verskontor::dateien::Lesen(ziel), std::optional<std::string>("alt"));
    }
}

// A Kürzel taken by an installed translation without regard to case: given, it fails with
// nothing written; proposed by the source, it steps aside.
TEST(ImportierenCli, VergebenesKuerzel) {
    // A shipped translation "teb" under programm/System/Bibeln; imports without -o go to
    // daten/Vellmor/Verskontor/Bibeln, the folder eigene names.
    verskontor::test::TestOrdner ordner;
    const auto programm = ordner / "programm";
    verskontor::test::TestbibelSchreiben(programm / "System" / "Bibeln",
                                         verskontor::test::TestbibelKopf("teb"),
                                         verskontor::test::TestbibelStandardtext);
    const auto eigene = ordner / "daten" / "Vellmor" / "Verskontor" / "Bibeln";
    // The global options --programm and --daten must come before the subcommand.
    const std::vector<std::string> quelle = {
        "--programm", programm.string(), "--daten", (ordner / "daten").string(), "importieren",
        "zefania", std::string(VERSKONTOR_FIXTURES) + "/import/zefania_englisch.xml"};
    auto mit = [&](std::vector<std::string> weitere) {
        auto argumente = quelle;
        argumente.insert(argumente.end(), weitere.begin(), weitere.end());
        return Aufrufen(ordner, "", argumente);
    };
    // "TEB" differs from the shipped "teb" only in case and is still refused, with nothing written
    // to the user's folder.
    const auto vergeben = mit({"--kuerzel", "TEB"});
    EXPECT_EQ(vergeben.status, 1);
    EXPECT_EQ(vergeben.fehler,
              "verskontor-cli: Das Kürzel „TEB“ ist vergeben: „teb“ (Testbibel (teb)) gehört zu "
              "den mitgelieferten Übersetzungen und wird nicht ersetzt.\n");
    EXPECT_TRUE(verskontor::dateien::DateienPassend(eigene, "BibleForHtml", ".dat").empty());

    // Without --kuerzel, the Kürzel the source proposes clashes with "teb", so the file is written
    // as BibleForHtmlTEB-2.dat instead of failing.
    const auto vorgeschlagen = mit({});
    EXPECT_EQ(vorgeschlagen.status, 0) << vorgeschlagen.fehler;
    EXPECT_TRUE(fs::exists(eigene / "BibleForHtmlTEB-2.dat")) << vorgeschlagen.ausgabe;
}

// "entfernen": an imported translation goes with its kept search index, its site only when
// asked; a shipped or unknown Kürzel fails with a German message and removes nothing.
TEST(ImportierenCli, EntfernenEigeneNichtMitgelieferte) {
    verskontor::test::TestOrdner ordner;
    const auto programm = ordner / "programm";
    verskontor::test::TestbibelSchreiben(programm / "System" / "Bibeln",
                                         verskontor::test::TestbibelKopf("teb"),
                                         verskontor::test::TestbibelStandardtext);
    // OrdnerBerechnen is given the same program and data folders as the CLI, so the test checks
    // the very paths the CLI removes from.
    const auto orte = OrdnerBerechnen(programm, ordner / "daten");
    const std::vector<std::string> global = {"--programm", programm.string(), "--daten",
                                             (ordner / "daten").string()};
    auto cli = [&](std::vector<std::string> weitere) {
        auto argumente = global;
        argumente.insert(argumente.end(), weitere.begin(), weitere.end());
        return Aufrufen(ordner, "", argumente);
    };
    const std::string quelle = std::string(VERSKONTOR_FIXTURES) + "/import/zefania_englisch.xml";
    const auto datei = orte.EigeneBibelnPfad / "BibleForHtmlTEB-2.dat";
    const auto index = orte.ZwischenspeicherPfad / "TEB-2.suche";
    const auto site = orte.Ausgabepfad / "TEB-2";
    // Each round imports again, because the previous round removed the file; the index and site
    // files are planted after the import so that removal has something to delete.
    for (bool mitWebsite : {false, true}) {
        SCOPED_TRACE(mitWebsite);
        ASSERT_EQ(cli({"importieren", "zefania", quelle}).status, 0);
        ordner.Datei(index, "abgelegt");
        ordner.Datei(site / "matt1.html", "Seite");
        std::vector<std::string> entfernen = {"entfernen", "TEB-2"};
        if (mitWebsite) entfernen.push_back("--mit-website");
        const auto lauf = cli(entfernen);
        EXPECT_EQ(lauf.status, 0) << lauf.fehler;
        EXPECT_FALSE(fs::exists(datei));
        EXPECT_FALSE(fs::exists(index));
        // The site page survives only when --mit-website is absent.
        EXPECT_EQ(fs::exists(site / "matt1.html"), !mitWebsite);
    }
    const struct {
        const char* kuerzel;
        const char* meldung;
    } abgelehnt[] = {
        {"teb", "verskontor-cli: „teb“ gehört zu den mitgelieferten Übersetzungen und kann nicht "
                "entfernt werden.\n"},
        {"TEB", "verskontor-cli: Es ist keine Übersetzung mit dem Kürzel „TEB“ installiert.\n"},
    };
    // Unlike the import check, removal matches the Kürzel by case: "teb" is found and refused as
    // shipped, while "TEB" is reported as not installed.
    for (const auto& fall : abgelehnt) {
        const auto lauf = cli({"entfernen", fall.kuerzel});
        EXPECT_EQ(lauf.status, 1);
        EXPECT_EQ(lauf.fehler, fall.meldung);
    }
    EXPECT_TRUE(fs::exists(programm / "System" / "Bibeln" / "BibleForHtmlteb.dat"));
    // entfernen without a Kürzel is a usage error and exits with 2.
    EXPECT_EQ(cli({"entfernen"}).status, 2);
}

// Each case gets its own TestOrdner, so the catalogue sees only that case's data file.
TEST(ImportierenCli, GanzeBibelUndNeuesTestament) {
    const struct {
        const char* name;
        int erstesBuch;
        bool nt;
    } faelle[] = {{"GanzeBibel", 1, false}, {"NurNeuesTestament", kanon::ErstesNtBuch, true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        verskontor::test::TestOrdner ordner;
        KleineBibelSchreiben(ordner, fall.erstesBuch);
        // Bibeln is created beforehand so that -o points into an existing folder.
        fs::create_directories(ordner / "Bibeln");
        std::vector<std::string> argumente = {
            "usfm",         (ordner / "quelle").string(),
            "--kuerzel",    "kb",
            "--name",       "Kleine Bibel",
            "--listenname", "Kleine Bibel (Test)",
            "--info",       "Zeile eins|Zeile <zwei> & drei",
            "-o",           (ordner / "Bibeln" / "BibleForHtmlKlein.dat").string()};
        if (fall.nt) argumente.push_back("--nt");
        const auto lauf = Importieren(ordner, argumente);
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
        // The source has the canon's shape, so the report says the verse numbering is the
        // program's own.
        EXPECT_NE(lauf.ausgabe.find("Verszählung: wie im Programm"), std::string::npos)
            << lauf.ausgabe;

        const auto katalog = BibeltextdatenErmitteln(ordner / "Bibeln", ordner / "ausgabe");
        ASSERT_EQ(katalog.size(), 1u);
        const auto& kopf = katalog[0];
        EXPECT_EQ(kopf.Kuerzel, "kb");
        EXPECT_EQ(kopf.Uebersetzungsname, "Kleine Bibel");
        EXPECT_EQ(kopf.Listenname, "Kleine Bibel (Test)");
        // InfoText keeps the --info text unchanged. Info1 is the name, Info2 is the first
        // "|"-part, and Info3 is the second part with <, > and & escaped for HTML.
        EXPECT_EQ(kopf.InfoText, "Zeile eins|Zeile <zwei> & drei");
        EXPECT_EQ(kopf.Info1, "Kleine Bibel");
        EXPECT_EQ(kopf.Info2, "Zeile eins");
        EXPECT_EQ(kopf.Info3, "Zeile &lt;zwei&gt; &amp; drei");
        EXPECT_EQ(kopf.NurNeuesTestament(), fall.nt);
        const int erstes = kanon::ErstesKapitel(fall.erstesBuch);
        // Samples every 97th chapter from the first one of the range: for the whole Bible,
        // chapters 1, 98, 195 and so on.
        for (int k = erstes; k <= kanon::AnzahlKapitel; k += 97)
            EXPECT_EQ(hTextErmitteln(ordner / "Bibeln", kopf.Dateiname, k).substr(0, 11),
                      "*1 Kapitel ");
    }
}

// Each input is refused with a German message that names the file and line or the module;
// no data file is written, and one already in place keeps its bytes.
TEST(ImportierenCli, UnbrauchbareQuelleSchreibtNichts) {
    // A SWORD library inside the test folder. SWORD_PATH in umgebung points the CLI at it, so the
    // module cases do not depend on the system's modules.
    verskontor::test::TestOrdner ordner;
    SwordBibliothekAnlegen(ordner / "sword");
    // The locked module's data with a key: it is not enciphered, so any key is a wrong one.
    std::ofstream(ordner / "sword" / "mods.d" / "falscherschluessel.conf")
        << "[FalscherSchluessel]\nDescription=Test\nLang=de\nSourceType=OSIS\n"
           "Encoding=UTF-8\nCompressType=ZIP\nBlockType=BOOK\n"
           "DataPath=./modules/texts/ztext/gesperrt/\nModDrv=zText\nCipherKey=falsch1234\n";
    const auto umgebung = "SWORD_PATH=" + Gequotet((ordner / "sword").string());
    // Writes a source file under quellen/ and returns its full path, for use as the argument.
    auto datei = [&ordner](const char* name, const std::string& inhalt) {
        return ordner.Datei(fs::path("quellen") / name, inhalt).string();
    };
    const struct {
        const char* name;
        std::vector<std::string> quelle; // format and sources
        std::string meldung;
    } faelle[] = {
        {"XmlAbgeschnitten",
         {"zefania", datei("abgeschnitten.xml",
                           "<XMLBIBLE><BIBLEBOOK bnumber=\"1\">\n<CHAPTER cnumber=\"1\">\n<VERS")},
         "Datei abgeschnitten.xml, Zeile 3: fehlerhaftes XML (nicht geschlossenes Tag)."},
        {"KeineBibel",
         {"zefania", datei("brief.xml", "<brief>Lieber Paulus</brief>")},
         "Datei brief.xml, Zeile 1: kein Zefania-Dokument."},
        {"ZefaniaOhneBuecher",
         {"zefania", datei("leer.xml", "<XMLBIBLE>\n</XMLBIBLE>")},
         "Datei leer.xml, Zeile 1: Die Zefania-Datei enthält kein Buch."},
        {"KapitelDoppelt",
         {"usfm", datei("doppelt.usfm", "\\id GEN\n\\c 1\n\\v 1 a\n\\c 2\n\\v 1 b\n\\c 2\n")},
         "Datei doppelt.usfm, Zeile 6: Kapitel 2 kommt ein zweites Mal vor."},
        {"VerseVertauscht",
         {"osis", datei("vertauscht.xml", "<osis><osisText>\n<verse osisID=\"Gen.1.3\">c</verse>\n"
                                          "<verse osisID=\"Gen.1.2\">b</verse></osisText></osis>")},
         "Datei vertauscht.xml, Zeile 3: Vers 2 steht in Kapitel 1 nach Vers 3."},
        {"ModulGesperrt",
         {"sword", "Gesperrt"},
         "Das SWORD-Modul „Gesperrt“ ist verschlüsselt; ohne Schlüssel kann es nicht übernommen "
         "werden."},
        {"ModulKommentar",
         {"sword", "Kommentar"},
         "Das SWORD-Modul „Kommentar“ ist ein Kommentar, kein Bibeltext."},
        {"ModulOhneText", {"sword", "Leer"}, "Das SWORD-Modul „Leer“ enthält keinen Bibeltext."},
        {"ModulMitFalschemSchluessel",
         {"sword", "FalscherSchluessel"},
         "Das SWORD-Modul „FalscherSchluessel“ ist verschlüsselt, und der Schlüssel in seiner "
         "Konfiguration (CipherKey) ist falsch: mit ihm ergibt es keinen lesbaren Text."},
        {"ModulFehlt",
         {"sword", "GibtEsNicht"},
         "Das SWORD-Modul „GibtEsNicht“ ist nicht installiert."},
    };
    // A data file already in place. Every refused case must leave its bytes and leave it as the
    // only file in its folder.
    const auto ziel = ordner / "Bibeln" / "BibleForHtmlAlt.dat";
    const std::string alt = "die Datei von gestern";
    ordner.Datei(ziel.lexically_relative(ordner.Pfad()), alt);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto argumente = fall.quelle;
        argumente.insert(argumente.begin(), "importieren");
        // Every case imports with the Kürzel "alt" into the prepared target.
        for (const auto& zusatz : {"--kuerzel", "alt", "-o"}) argumente.push_back(zusatz);
        argumente.push_back(ziel.string());
        const auto lauf = Aufrufen(ordner, umgebung, argumente);
        EXPECT_EQ(lauf.status, 1);
        EXPECT_EQ(lauf.fehler, "verskontor-cli: " + fall.meldung + "\n");
        // A refused import prints nothing on stdout; only the one-line reason appears on stderr.
        EXPECT_EQ(lauf.ausgabe, "");
        EXPECT_EQ(dateien::Lesen(ziel), alt);
        // Empty prefix and suffix match every file in the folder, so a count of one means nothing
        // was left behind next to the target.
        EXPECT_EQ(dateien::DateienPassend(ziel.parent_path(), "", "").size(), 1u);
    }
}

// A copy of the program without its SWORD reader beside it, or beside a file that is no
// reader: the SWORD commands fail with the reason, nothing is written, nothing crashes.
TEST(ImportierenCli, OhneSwordleserNenntSwordDenGrund) {
    // A copy of the CLI in bin/, where the SWORD reader is looked for beside the copy and is not
    // found.
    verskontor::test::TestOrdner ordner;
    const auto programm = ordner / "bin" / "verskontor-cli";
    fs::create_directories(programm.parent_path());
    fs::copy_file(VERSKONTOR_CLI, programm);
    const auto leser = programm.parent_path() / VERSKONTOR_SWORDLESER;
    const auto ziel = ordner / "BibleForHtmlX.dat";
    const struct {
        const char* name;
        const char* leserdatei; // nullptr: none
        std::string grund;
    } faelle[] = {
        {"Fehlt", nullptr, "Der SWORD-Leser fehlt (gesucht: " + leser.string() + ", "},
        {"KeinModul", "kein Programmcode",
         "Der SWORD-Leser " + leser.string() +
             " lässt sich nicht laden (ist libsword installiert?): " + leser.string() + ": "},
    };
    const std::string vorne = "verskontor-cli: SWORD-Module können nicht gelesen werden: ";
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Order matters: "Fehlt" runs first, before this file exists. In the second case a text
        // file stands where the reader should be, so loading it fails.
        if (fall.leserdatei) ordner.Datei(leser.lexically_relative(ordner.Pfad()), fall.leserdatei);
        const auto liste = Aufrufen(ordner, "", {"module"}, programm.string());
        EXPECT_EQ(liste.status, 1);
        EXPECT_EQ(liste.ausgabe, "");
        // Only the start is fixed; the rest of the message (the paths searched, the loader's own
        // error) varies.
        EXPECT_TRUE(liste.fehler.starts_with(vorne + fall.grund)) << liste.fehler;
        const auto import = Aufrufen(ordner, "",
                                     {"importieren", "sword", "engKJV2006eb", "--kuerzel", "x",
                                      "--name", "X", "-o", ziel.string()},
                                     programm.string());
        EXPECT_EQ(import.status, 1);
        // The import refuses with exactly the same message as the module listing and writes no
        // file.
        EXPECT_EQ(import.fehler, liste.fehler);
        EXPECT_FALSE(fs::exists(ziel));
    }
}

// Without -o the data file goes to the user's Bibeln folder, named after the Kürzel the
// module proposes; the report names the numbering and the path.
TEST(ImportierenCli, SwordModulInDenEigenenOrdner) {
    // Needs the installed Debian module; the test is skipped without it.
    if (!DebianModulDa("spaRV1909eb")) GTEST_SKIP() << "sword-text-sparv fehlt";
    verskontor::test::TestOrdner ordner;
    // "module" lists installed modules one per line, with tab-separated fields.
    const auto liste = Aufrufen(ordner, "", {"module"});
    ASSERT_EQ(liste.status, 0) << liste.fehler;
    EXPECT_NE(liste.ausgabe.find("spaRV1909eb\tes\tKJV\tReina Valera 1909\tPublic Domain\n"), std::string::npos)
        << liste.ausgabe;
    EXPECT_EQ(liste.fehler, "");

    // Without -o, the data file goes to the user's Bibeln folder under --daten, here
    // Vellmor/Verskontor/Bibeln inside the test folder.
    const auto lauf = Aufrufen(ordner, "",
                               {"--programm", (ordner / "programm").string(), "--daten",
                                ordner.Pfad().string(), "importieren", "sword", "spaRV1909eb"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    const auto ziel = ordner / "Vellmor" / "Verskontor" / "Bibeln" / "BibleForHtmlRV1909.dat";
    EXPECT_NE(lauf.ausgabe.find("Versifikation des Moduls (laut libsword): KJV."),
              std::string::npos);
    EXPECT_NE(lauf.ausgabe.find("Verszählung: nach der Versifikation englisch in "),
              std::string::npos);
    EXPECT_NE(lauf.ausgabe.find("Geschrieben: " + ziel.string() + "\n"), std::string::npos)
        << lauf.ausgabe;
    const auto katalog = BibeltextdatenErmitteln(ziel.parent_path(), ordner / "ausgabe");
    ASSERT_EQ(katalog.size(), 1u);
    // The Kürzel, name and list name come from the module itself, since none were given on the
    // command line.
    EXPECT_EQ(katalog[0].Kuerzel, "RV1909");
    EXPECT_EQ(katalog[0].Uebersetzungsname, "Reina Valera 1909");
    EXPECT_EQ(katalog[0].Listenname, "Reina Valera 1909 (spanisch)");
}

// Two imports of one Kürzel into one file at the same moment, many times over: each writes
// its own bytes beside the file and puts them in place whole, so the file always holds the
// whole file of an import that reported success (the one that finished last).
TEST(ImportierenCli, ZweiImporteEinesKuerzelsZugleich) {
    // Only the New Testament, to keep each of the 50 imports short.
    verskontor::test::TestOrdner ordner;
    KleineBibelSchreiben(ordner, kanon::ErstesNtBuch);
    const auto ziel = ordner / "BibleForHtmlZugleich.dat";
    auto befehl = [&](const std::string& name) {
        std::string text = Gequotet(VERSKONTOR_CLI);
        for (const std::string& a :
             std::vector<std::string>{"importieren", "usfm", (ordner / "quelle").string(),
                                      "--kuerzel", "zugleich", "--name", name, "-o", ziel.string()})
            text += " " + Gequotet(a);
        return text + " >/dev/null 2>&1";
    };
    const auto statusA = ordner / "a.status", statusB = ordner / "b.status";
    // Two subshells run in the background, each writing its exit status to a file; wait returns
    // once both are done, so std::system gives 0.
    const std::string paar = "(" + befehl("Lauf A") + "; echo $? >" + Gequotet(statusA.string()) +
                             ") & (" + befehl("Lauf B") + "; echo $? >" +
                             Gequotet(statusB.string()) + ") & wait";
    // Twenty-five rounds, because how the two runs interleave changes from one round to the next.
    for (int runde = 0; runde < 25; ++runde) {
        SCOPED_TRACE(runde);
        ASSERT_EQ(std::system(paar.c_str()), 0);
        std::set<std::string> erfolgreich;
        // The status files hold what echo $? wrote, so a successful run leaves "0\n".
        if (dateien::Lesen(statusA) == "0\n") erfolgreich.insert("Lauf A");
        if (dateien::Lesen(statusB) == "0\n") erfolgreich.insert("Lauf B");
        // Exactly one data file must be listed, and its name must be that of a run that reported
        // success, never a mix of the two or a failed run.
        const auto katalog = BibeltextdatenErmitteln(ordner.Pfad(), ordner / "ausgabe");
        ASSERT_EQ(katalog.size(), 1u);
        EXPECT_TRUE(erfolgreich.contains(katalog[0].Uebersetzungsname))
            << katalog[0].Uebersetzungsname << " steht in der Datei, Erfolg meldeten "
            << ::testing::PrintToString(erfolgreich);
        // The last chapter still reads back in full, so the file was not cut short by the other
        // run.
        EXPECT_TRUE(hTextErmitteln(ordner.Pfad(), katalog[0].Dateiname, kanon::AnzahlKapitel)
                        .starts_with("*1 Kapitel 22"));
        // Nothing is left beside the file.
        EXPECT_EQ(dateien::DateienPassend(ordner.Pfad(), "BibleForHtml", "").size(), 1u);
    }
}

} // namespace
} // namespace verskontor::import::test
