/*
 * Checks how chapter text with verse markup is prepared. TextAufbereiten turns raw markup into
 * HTML text, KapitelzeilenErmitteln splits a chapter into typed lines with their verse numbers,
 * and EntitaetenErsetzen with Entitaetentabelle covers the step from byte to entity. Calls without
 * a Zeichensatz read the input as cp1252. Passing Zeichensatz::Utf8 leaves out only the entity
 * step. Each table case carries a name that is printed on failure, so the loop runs on past EXPECT
 * failures and still shows which case broke.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "textaufbereitung.h"

using namespace verskontor;

namespace {

// One success case: eingabe must come out of TextAufbereiten equal to erwartet byte for byte, and
// name serves only as the failure label.
struct Aufbereitungsfall {
    const char* name;
    std::string eingabe;
    std::string erwartet;
};

TEST(TextAufbereiten, Beispiele) {
    // The cases trace the markup rules. A line "*N /#" joins the next verse line, so both numbers
    // share one line separated by <BR>, and the text before the "/" is dropped. "*a-b" expands to
    // every number from a to b, and a bound a greater than b gives none. "//" is deleted, so "///"
    // still leaves one "/" that joins. "{" and "}" become italic tags each on its own. Only "<"
    // and ">" are escaped, while "&" and quotes stay as they are.
    const std::vector<Aufbereitungsfall> faelle = {
        {"spitze Klammern maskiert, & bleibt", "a <b> & c", "a &lt;b&gt; & c"},
        {"Anfuehrungszeichen bleiben", "\"x\" & 'y'", "\"x\" & 'y'"},
        {"Umlaute als Entitaeten",
         "Gr\xFC\xDF"
         "e",
         "Gr&uuml;&szlig;e"},
        {"geschuetztes Leerzeichen",
         "a\xA0"
         "b",
         "a&nbsp;b"},
        {"Euro bleibt Zeichen", "5 \x80 \x93x\x94", "5 \x80 \x93x\x94"},
        {"leerer Text", "", ""},
        {"doppelter Schraegstrich geloescht", "aa//bb", "aabb"},
        {"Kursiv", "{Herr}", "<i>Herr</i>"},
        {"einzelne schliessende Klammer", "a}", "a</i>"},
        {"Anschluss", "*2 /# \r\n*3 Text# ", "*2<BR>3 Text# "},
        {"Anschluss verwirft Text vor dem Schraegstrich", "*2 weg / auch weg# \r\n*3 Text# ",
         "*2<BR>3 Text# "},
        {"Anschlusskette", "*1 /# \r\n*2 /# \r\n*3 Text# ", "*1<BR>2<BR>3 Text# "},
        {"zwei getrennte Anschluesse", "*1 /# \r\n*2 A# \r\n*3 /# \r\n*4 B# ",
         "*1<BR>2 A# \r\n*3<BR>4 B# "},
        {"dreifacher Schraegstrich laesst einen Anschluss", "*1 a///# \r\n*2 b# ", "*1<BR>2 b# "},
        {"Bereich", "*3-5 Text# ", "*3<BR>4<BR>5 Text# "},
        {"Bereich rueckwaerts ergibt keine Nummer", "*5-3 Text# ", "* Text# "},
        {"Anschluss mit Bereich", "*2 /# \r\n*3-5 Text# ", "*2<BR>3<BR>4<BR>5 Text# "},
        {"Grenzen ohne Ziffern zaehlen 0", "*x-y Text# ", "*0 Text# "},
        {"Grenze liest nur fuehrende Ziffern", "*3*4-6 T# ", "*3<BR>4<BR>5<BR>6 T# "},
        {"groesste Grenze", "*32767-32767 T# ", "*32767 T# "},
        {"Bindestrich im Verstext ist kein Bereich", "*4 Jung-Frau# ", "*4 Jung-Frau# "},
        {"BR aus den Daten bleibt Text", "x <BR>*1 T# ", "x &lt;BR&gt;*1 T# "},
        {"Ueberschrift mit Umlaut",
         "\x06\xDC"
         "ber\x05 ",
         "\x06&Uuml;ber\x05 "},
    };
    // Worked bounds: in "*3*4-6" only the leading digits of each bound count, so the range is 3 to
    // 6 and gives four numbers. In "*x-y" both bounds have no digits and count 0, giving "*0".
    // 32767 is the largest bound accepted.
    for (const auto& fall : faelle) {
        auto ergebnis = TextAufbereiten(fall.eingabe);
        // ASSERT leaves the test before Wert() is read on a failed result, and Grund() carries the
        // refusal reason into the message.
        ASSERT_TRUE(ergebnis.Ok()) << fall.name << ": " << ergebnis.Grund();
        EXPECT_EQ(ergebnis.Wert(), fall.erwartet) << fall.name;
    }
}

// Failure case: the call must fail, and only a fragment of the German reason is matched, not its
// whole wording.
struct Fehlerfall {
    const char* name;
    std::string eingabe;
    std::string grundTeil; // a piece of the German reason
};

TEST(KapitelzeilenErmitteln, MarkupfehlerWerdenGemeldet) {
    // Limits shown here: a bound above 32767 is refused, and even a twenty-digit bound yields a
    // reason naming 32767. Two full ranges 0-32767 give 65536 numbers, and the third range 1-1
    // adds one too many. A heading needs byte 5 after byte 6. A "/" needs a verse mark before it
    // and on the following line, and may not stand inside the verse number.
    const std::vector<Fehlerfall> faelle = {
        {"Schraegstrich ohne Versmarke davor", "ein / Text", "davor"},
        {"Schraegstrich ohne Versmarke danach", "*1 Text/# ", "folgende"},
        {"Schraegstrich in der Versnummer", "*2/ Text# \r\n*3 x# ", "in der Versnummer"},
        {"Schraegstrich in Versnummer ohne Leerzeichen", "*2/", "in der Versnummer"},
        {"Versmarke ohne Leerzeichen danach", "*1 a# \r\n*2", "ohne folgendes Leerzeichen"},
        {"Bereichsgrenze ueber 16 Bit", "*1-32768 T# ", "32767"},
        {"riesige Bereichsgrenze", "*99999999999999999999-1 T# ", "32767"},
        {"Bereiche ueber 65536 Nummern", "*0-32767 a# \r\n*0-32767 b# \r\n*1-1 c# ", "65536"},
        {"Ueberschrift ohne Zeichen 5", "\x06Kopf ", "Zeichen 5"},
        {"Ueberschrift mit Zeichen 5 vor Zeichen 6", "\x05 x \x06Kopf", "Zeichen 5"},
        {"Verszeile ohne Leerzeichen", "*1\r\n*2 Text# ", "Zeile 1: Verszeile"},
    };
    for (const auto& fall : faelle) {
        auto ergebnis = KapitelzeilenErmitteln(fall.eingabe);
        ASSERT_FALSE(ergebnis.Ok()) << fall.name;
        // The fragment may sit anywhere in the reason, and on a mismatch the whole reason is
        // printed.
        EXPECT_NE(ergebnis.Grund().find(fall.grundTeil), std::string::npos)
            << fall.name << ": " << ergebnis.Grund();
    }
}

// A UTF-8 text goes through the same markup steps; only the Latin-1 entities are left out,
// which would take the bytes of its sequences for letters of their own.
TEST(TextAufbereiten, Utf8OhneEntitaeten) {
    // Multi-byte letters, including continuation bytes in 0x80-0x9F, pass untouched. The markup
    // steps still run: angle brackets are escaped, braces become <i>, "//" is deleted, joins and
    // ranges expand, and heading bytes 6 and 5 stay.
    const std::vector<Aufbereitungsfall> faelle = {
        {"Umlaute bleiben", "Grüße", "Grüße"},
        {"geschuetztes Leerzeichen bleibt", "a\u00A0b", "a\u00A0b"},
        {"Folgebytes 0x80-0x9F bleiben", "ἀ — ῇ", "ἀ — ῇ"},
        {"spitze Klammern maskiert, & bleibt", "α <β> & γ", "α &lt;β&gt; & γ"},
        {"Kursiv", "{Κύριος}", "<i>Κύριος</i>"},
        {"doppelter Schraegstrich geloescht", "λό//γος", "λόγος"},
        {"Anschluss", "*2 ἐγένετο /# \r\n*3 λόγος# ", "*2<BR>3 λόγος# "},
        {"Bereich", "*4-6 דָּבָר# ", "*4<BR>5<BR>6 דָּבָר# "},
        {"Ueberschrift", "\x06Ἡ γένεσις\x05 ", "\x06Ἡ γένεσις\x05 "},
    };
    for (const auto& fall : faelle) {
        auto ergebnis = TextAufbereiten(fall.eingabe, Zeichensatz::Utf8);
        ASSERT_TRUE(ergebnis.Ok()) << fall.name << ": " << ergebnis.Grund();
        EXPECT_EQ(ergebnis.Wert(), fall.erwartet) << fall.name;
    }
    // The same bytes read as cp1252 get entities: the step that must not run here.
    EXPECT_EQ(TextAufbereiten("Grüße").Wert(), "Gr&Atilde;&frac14;&Atilde;\x9F"
                                               "e");
}

TEST(KapitelzeilenErmitteln, Utf8FehlerstelleInGanzenZeichen) {
    // The piece shown begins 12 bytes before the "/", inside a two-byte letter: it is
    // widened to whole letters, and the reason is UTF-8 throughout.
    auto ergebnis = KapitelzeilenErmitteln("aλόγοςλόγος /", Zeichensatz::Utf8);
    ASSERT_FALSE(ergebnis.Ok());
    // Counting back from "/", the blank and "λόγος" take 11 bytes, so the twelfth is the second
    // byte of the first "ς". Widening takes in that whole letter, which is why the quoted piece
    // starts with "ς". The quote marks themselves are UTF-8 too.
    EXPECT_NE(ergebnis.Grund().find("„ςλόγος /“"), std::string::npos) << ergebnis.Grund();
}

// This is the upper edge that the failure case crosses by one number. Two full 0-32767 ranges
// pass, and each expands to 32768 strings from "0" to "32767".
TEST(TextAufbereiten, BereicheBisZurGrenzeSindErlaubt) {
    // Exactly 65536 numbers, the most one chapter may produce.
    auto ergebnis = KapitelzeilenErmitteln("*0-32767 a# \r\n*0-32767 b# ");
    ASSERT_TRUE(ergebnis.Ok()) << ergebnis.Grund();
    // One Textzeile results per CRLF-separated chapter line.
    ASSERT_EQ(ergebnis.Wert().size(), 2u);
    const auto& nummern = ergebnis.Wert()[1].versnummern;
    ASSERT_EQ(nummern.size(), 32768u);
    EXPECT_EQ(nummern.front(), "0");
    EXPECT_EQ(nummern.back(), "32767");
}

// These helpers build expected lines by position: type, heading text, verse numbers, line text. A
// heading fills the second slot, while text and verse lines fill the fourth.
Textzeile Ueberschrift(std::string text) {
    return {Zeilentyp::Ueberschrift, std::move(text), {}, {}};
}
Textzeile Leer() {
    return {Zeilentyp::Leer, {}, {}, {}};
}
Textzeile Text(std::string text) {
    return {Zeilentyp::Text, {}, {}, std::move(text)};
}
Textzeile Vers(std::vector<std::string> nummern, std::string text) {
    return {Zeilentyp::Verstext, {}, std::move(nummern), std::move(text)};
}

struct Zeilenfall {
    const char* name;
    std::string eingabe;
    std::vector<Textzeile> erwartet;
};

TEST(KapitelzeilenErmitteln, ZeilenWerdenEingeordnet) {
    // Rules traced: a line is trimmed on both ends before it is classed. A heading keeps only what
    // lies between bytes 6 and 5, trimmed, even when it holds a "*". Other text ends before the
    // first "#" and keeps its trailing blanks. A "*" later in a line still makes a verse line,
    // whose number in the "ab*3" case is "b*3". Only CRLF separates lines, and a trailing CRLF
    // adds an empty line.
    const std::vector<Zeilenfall> faelle = {
        {"leerer Text ergibt keine Zeile", "", {}},
        {"Ueberschrift getrimmt", "\x06  Kopf  \x05 ", {Ueberschrift("Kopf")}},
        {"vor 6 und nach 5 entfaellt", "vor\x06Kopf\x05nach", {Ueberschrift("Kopf")}},
        {"Ueberschrift mit Stern bleibt Ueberschrift",
         "\x06Kopf *1 x\x05 ",
         {Ueberschrift("Kopf *1 x")}},
        {"Blanks ergeben Leerzeile", "   ", {Leer()}},
        {"Text endet vor der Raute", "Vorwort# Anmerkung", {Text("Vorwort")}},
        {"Text wird nicht nachgetrimmt", "Vorwort # x", {Text("Vorwort ")}},
        {"Verszeile", "*12 Text# mehr", {Vers({"12"}, "Text")}},
        {"Verstext nicht nachgetrimmt", "*1  zwei# ", {Vers({"1"}, " zwei")}},
        {"Verszeile ohne Raute", "*1 Text ohne Raute", {Vers({"1"}, "Text ohne Raute")}},
        {"Zeile vor dem Einordnen getrimmt", "   *7 x#   ", {Vers({"7"}, "x")}},
        {"Stern nicht am Anfang", "ab*3 Text# ", {Vers({"b*3"}, "Text")}},
        {"Anschluss ergibt eine Zeile mit zwei Nummern",
         "*2 /# \r\n*3 Text# ",
         {Vers({"2", "3"}, "Text")}},
        {"Bereich ergibt drei Nummern", "*3-5 Text# ", {Vers({"3", "4", "5"}, "Text")}},
        {"Bereich rueckwaerts ergibt keine Nummer", "*5-3 Text# ", {Vers({}, "Text")}},
        {"Zeilenende am Schluss ergibt Leerzeile", "a\r\n", {Text("a"), Leer()}},
        {"doppeltes Zeilenende ergibt zwei Leerzeilen",
         "*1 a# \r\n\r\n",
         {Vers({"1"}, "a"), Leer(), Leer()}},
        {"einzelnes LF trennt keine Zeilen", "a\nb", {Text("a\nb")}},
        {"Kursiv und Entitaeten im Vers",
         "*1 {Gr\xFC\xDF"
         "e}# ",
         {Vers({"1"}, "<i>Gr&uuml;&szlig;e</i>")}},
    };
    for (const auto& fall : faelle) {
        auto ergebnis = KapitelzeilenErmitteln(fall.eingabe);
        ASSERT_TRUE(ergebnis.Ok()) << fall.name << ": " << ergebnis.Grund();
        EXPECT_EQ(ergebnis.Wert(), fall.erwartet) << fall.name;
    }
}

// The table holds bytes 160 to 255 in order, so index i stands for byte 160+i. After them come "<"
// and ">" as entries 96 and 97. Every Latin-1 name must be distinct and have the form "&...;" with
// at least four characters.
TEST(Entitaetentabelle, LateinEinsUndSpitzeKlammern) {
    const auto& tabelle = Entitaetentabelle();
    ASSERT_EQ(tabelle.size(), 98u);
    // The string_views point into the table's own strings, which Entitaetentabelle returns by
    // reference, so they stay valid for the test.
    std::set<std::string_view> namen;
    for (std::size_t i = 0; i < 96; ++i) {
        ASSERT_EQ(tabelle[i].Zeichen.size(), 1u) << i;
        EXPECT_EQ(static_cast<unsigned char>(tabelle[i].Zeichen[0]), 160 + i);
        const auto ersatz = tabelle[i].Ersatz;
        ASSERT_GE(ersatz.size(), 4u) << i;
        EXPECT_EQ(ersatz.front(), '&') << i;
        EXPECT_EQ(ersatz.back(), ';') << i;
        namen.insert(ersatz);
    }
    EXPECT_EQ(namen.size(), 96u) << "every entity name appears once";
    // The spot checks fix names at given offsets. For example, index 92 is byte 252 and must be
    // "&uuml;".
    const std::vector<std::pair<std::size_t, std::string_view>> stichproben = {
        {0, "&nbsp;"},   {1, "&iexcl;"},   {12, "&not;"},   {13, "&shy;"},   {22, "&para;"},
        {38, "&AElig;"}, {48, "&ETH;"},    {55, "&times;"}, {62, "&THORN;"}, {63, "&szlig;"},
        {68, "&auml;"},  {87, "&divide;"}, {92, "&uuml;"},  {95, "&yuml;"},
    };
    for (const auto& [index, ersatz] : stichproben) {
        EXPECT_EQ(tabelle[index].Ersatz, ersatz) << index;
    }
    EXPECT_EQ(tabelle[96].Zeichen, "<");
    EXPECT_EQ(tabelle[96].Ersatz, "&lt;");
    EXPECT_EQ(tabelle[97].Zeichen, ">");
    EXPECT_EQ(tabelle[97].Ersatz, "&gt;");
}

TEST(EntitaetenErsetzen, NurZeichenAb160) {
    std::string alle;
    // Every byte from 1 to 255 occurs once. The first 159 characters of the result are bytes 1 to
    // 159 unchanged, and from offset 159 on each of bytes 160 to 255 appears as its table name in
    // order.
    for (int c = 1; c < 256; ++c) alle += static_cast<char>(c);
    const std::string ergebnis = EntitaetenErsetzen(alle);
    // Everything below 160 passes unchanged, "<", ">", "&", quotes and 128-159 included.
    EXPECT_EQ(ergebnis.substr(0, 159), alle.substr(0, 159));
    std::string rest;
    for (std::size_t i = 0; i < 96; ++i) rest += Entitaetentabelle()[i].Ersatz;
    EXPECT_EQ(ergebnis.substr(159), rest);
    // Unlike TextAufbereiten, EntitaetenErsetzen leaves "<" and ">" as they are, so table entries
    // 96 and 97 are not applied here.
    EXPECT_EQ(EntitaetenErsetzen("Matth\xE4us & <Co>"), "Matth&auml;us & <Co>");
}

} // namespace
