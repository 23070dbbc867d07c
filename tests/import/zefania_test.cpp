// Zefania XML into chapter texts: every element kind, both numberings, Greek and Hebrew
// letters kept in a UTF-8 data file, and input that is no usable Bible.

#include <gtest/gtest.h>

#include <string>

#include "bibeldatei.h"
#include "datendatei.h"
#include "importtest.h"
#include "zefania.h"

namespace verskontor::import::test {
namespace {

// EXPECT_TRUE is used rather than ASSERT_TRUE, because this helper returns a value. When reading
// fails, the failure is recorded and an empty result is returned, so the caller's checks fail
// instead of reading an empty optional.
Importergebnis FixtureUebertragen(const std::string& datei) {
    const auto quelle = QuellenLesen(Quellformat::Zefania, {Fixtures() + "/" + datei});
    EXPECT_TRUE(quelle) << quelle.Grund();
    return quelle ? KapitelUebertragen(quelle.Wert(), {}) : Importergebnis{};
}

// Each chapter line ends in "\r\n". A heading is wrapped in \x06…\x05, and a verse is "*n text# ".
// A verse range keeps "3-4", and braces in the text stay as they are.
TEST(ZefaniaLesen, JedeElementart) {
    const auto ergebnis = FixtureUebertragen("zefania_elemente.xml");
    EXPECT_EQ(Kapitel(ergebnis, 1, 1), "\x06"
                                       "Die Sch\xF6pfung\x05 \r\n"
                                       "*1 Im {Anfang} schuf Gott Himmel und Erde.# \r\n"
                                       "*2 Und die Erde war w\xFCst und leer.# \r\n"
                                       "*3-4 Es werde LICHT.# ");
    // A book the canon lacks (Tobit) is skipped and reported together with the file it came from.
    EXPECT_EQ(ergebnis.bericht.ausgelasseneBuecher,
              std::vector<std::string>{"Tobit (zefania_elemente.xml)"});
    // Every letter here fits cp1252 (ö and ü become \xF6 and \xFC), so the data file is not UTF-8.
    EXPECT_FALSE(ergebnis.bericht.utf8);
}

// The same places in both numberings land on the same verses of the tool; a source in the
// tool's numbering comes through unchanged.
TEST(ZefaniaLesen, ZaehlungErkanntUndNurEinmalUmgerechnet) {
    struct Erwartet {
        int buch, kapitel;
        std::string text;
    };
    // Both fixtures hold the same places. The English one numbers Genesis 31:55 and Joel 3 the
    // English way, and these must end up at Genesis 32:1 and Joel 4.
    const struct {
        const char* datei;
        bool englisch;
        std::vector<Erwartet> kapitel;
    } faelle[] = {
        {"zefania_englisch.xml",
         true,
         {{1, 32,
           "*1 And early in the morning Laban rose up.# \r\n*2 And Jacob went on his way.# "},
          {19, 3,
           "*1 A Psalm of David.# \r\n*2 LORD, how are they increased that trouble me!# \r\n"
           "*9 Salvation belongeth unto the LORD.# "},
          {29, 3, "*1 I will pour out my spirit upon all flesh.# "},
          {29, 4, "*1 For, behold, in those days.# \r\n*21 For the LORD dwelleth in Zion.# "},
          {39, 3, "\x06The day of the LORD\x05 \r\n*19 For, behold, the day cometh.# "}}},
        {"zefania_deutsch.xml",
         false,
         {{1, 32,
           "*1 Und Laban stand des Morgens fr\xFCh auf.# \r\n"
           "*33 Daher essen die Kinder Israel keine Sehne.# "},
          {19, 3,
           "*1 Ein Psalm Davids, da er floh vor seinem Sohn Absalom.# \r\n"
           "*2 Ach HERR, wie sind meiner Feinde so viel!# \r\n"
           "*9 Bei dem HERRN findet man Hilfe.# "},
          {29, 3,
           "*1 Und nach diesem will ich meinen Geist ausgie\xDF"
           "en.# "},
          {29, 4, "*1 Denn siehe, in den Tagen.# \r\n*21 Und der HERR wird wohnen zu Zion.# "},
          {39, 3,
           "\x06"
           "Der Tag des HERRN\x05 \r\n*19 Denn siehe, es kommt ein Tag.# \r\n"
           "*24 Der soll das Herz der V\xE4ter bekehren.# "}}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        const auto ergebnis = FixtureUebertragen(fall.datei);
        EXPECT_EQ(ergebnis.bericht.englischeZaehlung, fall.englisch);
        // Moved verses show that a conversion happened. The German file must report none, which
        // shows the German numbering is not converted a second time.
        EXPECT_EQ(ergebnis.bericht.verschobeneVerse > 0, fall.englisch);
        for (const auto& k : fall.kapitel)
            EXPECT_EQ(Kapitel(ergebnis, k.buch, k.kapitel), k.text) << k.buch << " " << k.kapitel;
    }
}

// Scripts that cp1252 cannot hold: the data file is UTF-8, declares it, and holds the
// letters (accents, breathings, vowel points) byte for byte as the source has them.
TEST(ZefaniaLesen, GriechischUndHebraeischWerdenUtf8Datei) {
    // Each case names the book, chapter and expected line, and the name that goes into the header.
    const struct {
        const char* datei;
        int buch, kapitel;
        std::string text;
        std::string name;
    } faelle[] = {
        {"zefania_griechisch.xml", 43, 3,
         "*16 Οὕτως γὰρ ἠγάπησεν ὁ θεὸς τὸν κόσμον, ὥστε τὸν υἱὸν τὸν μονογενῆ ἔδωκεν, ἵνα πᾶς ὁ "
         "πιστεύων εἰς αὐτὸν μὴ ἀπόληται ἀλλ᾽ ἔχῃ ζωὴν αἰώνιον.# ",
         "Ἡ Καινὴ Διαθήκη"},
        {"zefania_hebraeisch.xml", 1, 1, "*1 בְּרֵאשִׁ֖ית בָּרָ֣א אֱלֹהִ֑ים אֵ֥ת הַשָּׁמַ֖יִם וְאֵ֥ת הָאָֽרֶץ׃# ", "תנ״ך"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        auto ergebnis = FixtureUebertragen(fall.datei);
        EXPECT_TRUE(ergebnis.bericht.utf8);
        // The data file's header is filled from this aggregate, with the case's name in second
        // place. The same name is then expected back both as the translation name and as the first
        // information line.
        Kopfangaben angaben{"x", fall.name, "", "Zeile", "BibleForHtmlX.dat", false, ""};
        // The file is built and its header is read back from the bytes, so the round trip covers
        // the header flag as well as the text.
        const auto datei = DatendateiBauen(angaben, ergebnis);
        ASSERT_TRUE(datei) << datei.Grund();
        const auto kopf = BibeltextdatenLesen(datei.Wert().bytes);
        ASSERT_TRUE(kopf);
        EXPECT_TRUE(kopf->TexteInUtf8());
        EXPECT_EQ(kopf->Uebersetzungsname, fall.name);
        EXPECT_EQ(kopf->Info1, fall.name);
        // The chapter is read back from the finished file's bytes and compared byte for byte,
        // accents and vowel points included.
        EXPECT_EQ(
            KapiteltextAusDaten(datei.Wert().bytes, kanon::Kapitelnummer(fall.buch, fall.kapitel)),
            fall.text);
        // The printed report tells the user which character set the data file uses.
        EXPECT_NE(BerichtText(ergebnis.bericht).find("Zeichensatz der Datendatei: UTF-8"),
                  std::string::npos);
    }
}

// Many German Zefania files declare Windows-1252, which expat does not know by itself.
TEST(ZefaniaLesen, Windows1252Deklariert) {
    Quelle quelle;
    {
        // The builder fills quelle and lives in its own block, so it is gone before quelle is
        // converted below.
        Quellenbauer bauer(quelle);
        const auto fehler = ZefaniaLesen(
            "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n<XMLBIBLE><BIBLEBOOK "
            "bnumber=\"1\"><CHAPTER cnumber=\"1\"><VERS vnumber=\"1\">Sch\xF6pfung \x84so\x93 "
            "\x80</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>",
            "t.xml", bauer);
        ASSERT_FALSE(fehler) << fehler->grund;
    }
    // The bytes \x84, \x93 and \x80 arrive exactly as the source holds them. This shows the
    // declared encoding was understood, not rejected or turned into other characters.
    EXPECT_EQ(Kapitel(KapitelUebertragen(quelle, {}), 1, 1), "*1 Sch\xF6pfung \x84so\x93 \x80# ");
}

// Entities nested ten deep, each ten of the one below: a billion characters from 1 KB.
std::string Entitaetenbombe() {
    // e0 is the four letters of "Vers", and each later entity repeats the one below it ten times.
    // So e9 stands for 10⁹ copies of e0.
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE XMLBIBLE [\n<!ENTITY e0 \"Vers\">\n";
    for (int i = 1; i <= 9; ++i) {
        text += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) text += "&e" + std::to_string(i - 1) + ";";
        text += "\">\n";
    }
    return text + "]>\n<XMLBIBLE>&e9;</XMLBIBLE>\n";
}

TEST(ZefaniaLesen, FehlerNennenDateiUndZeile) {
    const struct {
        const char* name;
        std::string quelle;
        std::string meldung;
    } faelle[] = {
        {"KeinXml", "Dies ist keine Bibel.",
         "Datei t.xml, Zeile 1: fehlerhaftes XML (Syntaxfehler)."},
        {"ZuVieleEntitaeten", Entitaetenbombe(),
         "Datei t.xml, Zeile 14: fehlerhaftes XML (zu viele Entitäten (Schutz vor "
         "Speicherüberlauf))."},
        {"KeinZefania", "<?xml version=\"1.0\"?>\n<osis><osisText/></osis>",
         "Datei t.xml, Zeile 2: kein Zefania-Dokument."},
        {"OhneBuch", "<XMLBIBLE>\n<INFORMATION><title>Leer</title></INFORMATION>\n</XMLBIBLE>",
         "Datei t.xml, Zeile 1: Die Zefania-Datei enthält kein Buch."},
        {"Abgeschnitten",
         "<XMLBIBLE><BIBLEBOOK bnumber=\"1\">\n<CHAPTER cnumber=\"1\">\n<VERS vnumber=\"1\">Im An",
         "Datei t.xml, Zeile 3: fehlerhaftes XML (kein Element gefunden)."},
        {"KapitelDoppelt",
         "<XMLBIBLE><BIBLEBOOK bnumber=\"1\">\n<CHAPTER cnumber=\"1\"/>\n<CHAPTER cnumber=\"1\"/>"
         "</BIBLEBOOK></XMLBIBLE>",
         "Datei t.xml, Zeile 3: Kapitel 1 kommt ein zweites Mal vor."},
        {"KapitelRueckwaerts",
         "<XMLBIBLE><BIBLEBOOK bnumber=\"1\">\n<CHAPTER cnumber=\"3\"/>\n<CHAPTER cnumber=\"2\"/>"
         "</BIBLEBOOK></XMLBIBLE>",
         "Datei t.xml, Zeile 3: Kapitel 2 steht nach Kapitel 3."},
        {"VersRueckwaerts",
         "<XMLBIBLE><BIBLEBOOK bnumber=\"1\"><CHAPTER cnumber=\"1\">\n<VERS vnumber=\"2\">b</VERS>"
         "\n<VERS vnumber=\"1\">a</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>",
         "Datei t.xml, Zeile 3: Vers 1 steht in Kapitel 1 nach Vers 2."},
        {"VersDoppelt",
         "<XMLBIBLE><BIBLEBOOK bnumber=\"1\"><CHAPTER cnumber=\"1\">\n<VERS vnumber=\"1-3\">a"
         "</VERS>\n<VERS vnumber=\"2\">b</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>",
         "Datei t.xml, Zeile 3: Vers 2 kommt in Kapitel 1 ein zweites Mal vor."},
        {"BuchDoppelt",
         "<XMLBIBLE>\n<BIBLEBOOK bnumber=\"2\"/>\n<BIBLEBOOK bnumber=\"2\"/></XMLBIBLE>",
         "Datei t.xml, Zeile 3: Das Buch 2 kommt ein zweites Mal vor."},
        {"UngueltigeVersnummer",
         "<XMLBIBLE><BIBLEBOOK bnumber=\"1\"><CHAPTER cnumber=\"1\">\n<VERS vnumber=\"eins\"/>"
         "</CHAPTER></BIBLEBOOK></XMLBIBLE>",
         "Datei t.xml, Zeile 2: ungültige Versnummer \"eins\"."},
        {"VersOhneKapitel",
         "<XMLBIBLE><BIBLEBOOK bnumber=\"1\">\n<VERS vnumber=\"1\">a</VERS></BIBLEBOOK></XMLBIBLE>",
         "Datei t.xml, Zeile 2: Vers 1 steht außerhalb eines Kapitels."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Quelle quelle;
        // Each case gets a fresh Quelle and builder, so nothing read in one case affects the next.
        Quellenbauer bauer(quelle);
        const auto fehler = ZefaniaLesen(fall.quelle, "t.xml", bauer);
        // A case that unexpectedly reads without an error stops the whole test, because
        // ASSERT_TRUE returns from it.
        ASSERT_TRUE(fehler);
        EXPECT_EQ(fehler->grund, fall.meldung);
    }
}

} // namespace
} // namespace verskontor::import::test
