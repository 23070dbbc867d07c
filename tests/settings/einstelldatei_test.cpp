// The settings files: the byte layout, loading with presets and conversion, bounded reading
// of damaged files, and saving that never loses the last good file.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dateien.h"
#include "einstelldatei.h"
#include "einstellungladen.h"
#include "einstellungsliste.h"
#include "voreinstellungen.h"

namespace verskontor {
namespace {

namespace fs = std::filesystem;

// Directory of stored settings files used as input, such as the old-format alt_n3.dat.
const fs::path Fixtures = fs::path(VERSKONTOR_FIXTURES) / "settings";

// Creates a fresh, uniquely named directory under the system temp path. The destructor removes it
// with all its contents and ignores errors. Copying is deleted so that two objects never remove
// the same directory.
class TempOrdner {
public:
    TempOrdner() {
        std::string muster = (fs::temp_directory_path() / "verskontor-einst-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, hence the writable buffer muster.data().
        if (mkdtemp(muster.data()) == nullptr) throw std::runtime_error("mkdtemp");
        pfad = muster;
    }
    ~TempOrdner() {
        std::error_code fehler;
        fs::remove_all(pfad, fehler);
    }
    TempOrdner(const TempOrdner&) = delete;
    TempOrdner& operator=(const TempOrdner&) = delete;
    fs::path pfad;
};

std::string DateiLesen(const fs::path& datei) {
    // A missing or unreadable file yields an empty string, so comparisons with expected bytes fail
    // instead of throwing.
    return dateien::Lesen(datei).value_or(std::string());
}

void DateiSchreiben(const fs::path& datei, const std::string& bytes) {
    std::ofstream aus(datei, std::ios::binary);
    aus.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Little-endian by hand, so the expected bytes do not come from the code under test.
void Le16(std::string& s, int wert) {
    // Negative values come out in two's complement: -2 gives the bytes FE FF.
    s.push_back(static_cast<char>(wert & 0xFF));
    s.push_back(static_cast<char>((wert >> 8) & 0xFF));
}
// Overwrites four bytes in place, so the string must already reach position + 4. Example: -1 gives
// FF FF FF FF, and 0x7FFFFFFF gives FF FF FF 7F.
void Le32An(std::string& s, std::size_t position, std::int64_t wert) {
    for (std::size_t i = 0; i < 4; ++i)
        s[position + i] = static_cast<char>((wert >> (8 * i)) & 0xFF);
}

// Stored records carry StandardPraefix before the visible name, so the helper adds it; all other
// fields keep their defaults.
Einstellung Benannt(std::string_view name, std::int16_t schriftfarbe) {
    Einstellung e;
    e.Bezeichnung = std::string(StandardPraefix) + std::string(name);
    e.Schriftfarbe = schriftfarbe;
    return e;
}

// Shared check for every fallback case. The list must equal Voreinstellungen with 22 entries and
// entry 8 selected, and the current record must be the sixth preset. The ASSERT on the size keeps
// index 8 in range for the name check.
void VoreinstellungenErwartet(const Ladeergebnis& geladen, const std::string& fall) {
    EXPECT_EQ(geladen.herkunft, Ladeergebnis::Herkunft::Voreinstellungen) << fall;
    const auto& liste = geladen.liste;
    EXPECT_EQ(liste.Einstellungen(), Voreinstellungen()) << fall;
    ASSERT_EQ(liste.Eintraege().size(), 22u) << fall;
    EXPECT_EQ(liste.Auswahl(), std::optional<std::size_t>(8)) << fall;
    EXPECT_EQ(liste.SichtbareNamen()[8], "z.B.: Lavendel") << fall;
    EXPECT_EQ(liste.Aktuell(), Voreinstellungen()[5]) << fall; // record 6 is Lavendel
}

TEST(Einstelldatei, LeereListeMitStandardsatzIst182Bytes) {
    // The layout is built by hand. The length field is 32 bits, written as Le16 182 and Le16 0.
    // Each text has a 16-bit length before its bytes. The current record spans bytes 4-115,
    // followed by the list position at 116 (FF FF FF FF for none), n at 120 and a blank record 0
    // of 58 bytes from 124. Sum: 116 + 4 + 4 + 58 = 182.
    std::string erwartet;
    Le16(erwartet, 182);
    Le16(erwartet, 0);
    Le16(erwartet, 0); // empty Bezeichnung
    for (int wert : {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 9, 1, 1, 40, 51, 1, 95, 12, 0})
        Le16(erwartet, wert);
    Le16(erwartet, 16);
    erwartet += "../../index.html";
    Le16(erwartet, 2);
    Le16(erwartet, 0);
    Le16(erwartet, 16);
    erwartet += "../../index.html";
    Le16(erwartet, 0);
    Le16(erwartet, 22);
    erwartet += "../../datenschutz.html";
    Le16(erwartet, 2);
    erwartet += std::string("\xFF\xFF\xFF\xFF", 4); // nothing selected
    erwartet += std::string(4, '\0');               // n = 0
    erwartet += std::string(58, '\0');              // blank record 0
    ASSERT_EQ(erwartet.size(), 182u);

    TempOrdner ordner;
    ASSERT_TRUE(EinstellungSpeichern(ordner.pfad, Einstellungsliste{}));
    EXPECT_EQ(DateiLesen(ordner.pfad / "atntOptions2.dat"), erwartet);

    // Even an empty list loads as coming from the file, not from the presets.
    auto geladen = EinstellungLaden(ordner.pfad, true);
    EXPECT_EQ(geladen.herkunft, Ladeergebnis::Herkunft::Datei);
    EXPECT_TRUE(geladen.liste.Eintraege().empty());
    EXPECT_TRUE(geladen.liste.Einstellungen().empty());
    EXPECT_FALSE(geladen.liste.Auswahl());
    EXPECT_EQ(geladen.liste.Aktuell(), Einstellung{});
}

TEST(Einstelldatei, JedesFeldAnSeinerStelleUndZurueck) {
    // Every scrollbar field gets its own value, so two swapped fields in the byte layout would
    // show. listenposition 1 and two records bring the list part into the round trip.
    Einstelldateiinhalt inhalt;
    auto& e = inhalt.aktuell;
    e.Reserviert = -2;
    e.SbGrundfarbe = 3;
    e.Sb3DLinie1 = 4;
    e.SbPfeilfarbe = 5;
    e.Sb3DLinie4 = 6;
    e.SbFace = 7;
    e.Sb3DLinie2 = 8;
    e.Sb3DLinie3 = 9;
    e.SbHintergrund = 10;
    e.DatenschutzLink = 1;
    e.DatenschutzFenster = 3;
    e.DatenschutzDatei = "p.html";
    inhalt.listenposition = 1;
    inhalt.einstellungen = {Benannt("A", 5), Benannt("B", 6)};
    inhalt.einstellungen[1].FramesetDatei = "";

    auto bytes = EinstelldateiBauen(inhalt);
    // After the length field and the empty Bezeichnung come Reserviert and the scrollbar
    // fields in their stored order.
    std::string kopf;
    Le16(kopf, -2);
    for (int wert = 3; wert <= 10; ++wert) Le16(kopf, wert);
    // Offset 6 skips the 4-byte length field and the 2-byte length of the empty Bezeichnung.
    EXPECT_EQ(bytes.substr(6, kopf.size()), kopf);
    // The record ends with DatenschutzLink, DatenschutzDatei, DatenschutzFenster.
    std::string schluss;
    Le16(schluss, 1);
    Le16(schluss, 6);
    schluss += "p.html";
    Le16(schluss, 3);
    // Only the presence of this byte sequence is checked, not its offset.
    EXPECT_NE(bytes.find(schluss), std::string::npos);

    // Reading the built bytes back must give the whole content unchanged, including the second
    // record's empty FramesetDatei.
    EXPECT_EQ(EinstelldateiLesen(bytes), std::optional(inhalt));
}

TEST(Einstelldatei, UnbrauchbareDateiGibtDieVoreinstellungen) {
    // One record "Eins" behind the standard current record: n at 120, record 1 at 182.
    Einstelldateiinhalt gueltig;
    gueltig.einstellungen = {Benannt("Eins", 2)};
    const auto vorlage = EinstelldateiBauen(gueltig);
    // The 182 bytes of the standard layout plus 134 for record 1, which starts at 182.
    ASSERT_EQ(vorlage.size(), 316u);
    // Sets the length field to the real size, so the truncated cases fail on their content rather
    // than on the length check.
    auto laengeAnpassen = [](std::string s) {
        Le32An(s, 0, static_cast<std::int64_t>(s.size()));
        return s;
    };

    struct Fall {
        const char* name;
        std::function<std::optional<std::string>()> datei; // nothing: no file at all
    };
    const Fall faelle[] = {
        {"keine Datei", [] { return std::nullopt; }},
        {"kuerzer als das Laengenfeld", [] { return std::string("\x03\x00\x00", 3); }},
        {"Laengenfeld eins zu klein",
         [&] {
             auto s = vorlage;
             Le32An(s, 0, 315);
             return s;
         }},
        {"Laengenfeld eins zu gross",
         [&] {
             auto s = vorlage;
             Le32An(s, 0, 317);
             return s;
         }},
        {"n negativ",
         [&] {
             auto s = vorlage;
             Le32An(s, 120, -1);
             return s;
         }},
        {"n groesser als alle Daten",
         [&] {
             auto s = vorlage;
             Le32An(s, 120, 0x7FFFFFFF);
             return s;
         }},
        {"n ein Satz zu viel",
         [&] {
             auto s = vorlage;
             // n = 2 claims a second stored record the file does not hold, while the length field
             // still matches.
             Le32An(s, 120, 2);
             return s;
         }},
        {"Textlaenge ueber das Ende",
         [&] {
             auto s = vorlage;
             // The 16-bit text length at the start of record 1 becomes 65535, far past the end of
             // the file.
             s[182] = '\xFF';
             s[183] = '\xFF';
             return s;
         }},
        {"letzter Satz abgeschnitten", [&] { return laengeAnpassen(vorlage.substr(0, 315)); }},
        {"nur Laengenfeld", [&] { return laengeAnpassen(std::string(4, '\0')); }},
    };
    // Each case gets its own folder. Bytes that make loading fall back must also fail
    // EinstelldateiLesen directly, so the fallback does not come from some other path.
    for (const auto& fall : faelle) {
        TempOrdner ordner;
        auto datei = ordner.pfad / "atntOptions2.dat";
        auto inhalt = fall.datei();
        if (inhalt) {
            DateiSchreiben(datei, *inhalt);
            EXPECT_FALSE(EinstelldateiLesen(*inhalt)) << fall.name;
        }
        VoreinstellungenErwartet(EinstellungLaden(ordner.pfad, true), fall.name);
        // Loading writes nothing; the next save replaces a bad file.
        EXPECT_EQ(fs::exists(datei), inhalt.has_value()) << fall.name;
        if (inhalt) {
            EXPECT_EQ(DateiLesen(datei), *inhalt) << fall.name;
        }
    }
}

TEST(Einstelldatei, NameAusBlanksFaelltWegUndZaehltNichtMit) {
    // The records are stored as B, blank, A, C. The visible names are sorted and drop the name
    // made of blanks. Einstellungen keeps the stored order without it, so index 1 is A. Position 2
    // counts in the sorted names and selects C, with Schriftfarbe 4.
    Einstelldateiinhalt inhalt;
    inhalt.listenposition = 2;
    auto leer = Benannt("", 9);
    leer.Bezeichnung = "   ";
    inhalt.einstellungen = {Benannt("B", 3), leer, Benannt("A", 2), Benannt("C", 4)};

    auto liste = Einstellungsliste::AusDatei(inhalt);
    EXPECT_EQ(liste.SichtbareNamen(), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(liste.Einstellungen().size(), 3u);
    EXPECT_EQ(liste.Einstellungen()[1].Bezeichnung, std::string(StandardPraefix) + "A");
    EXPECT_EQ(liste.Auswahl(), std::optional<std::size_t>(2));
    EXPECT_EQ(liste.Aktuell().Schriftfarbe, 4);
}

TEST(Einstelldatei, GespeicherteListenpositionWirdWiederGewaehlt) {
    struct Fall {
        std::int32_t position;
        std::optional<std::size_t> auswahl;
        std::int16_t schriftfarbe;
        std::string bezeichnung;
    };
    const std::string praefix(StandardPraefix);
    // With the names sorted to A, B, C, position 0 selects A (colour 2) and position 2 selects C
    // (colour 4), whose values replace the current record. Positions -1, -2 and 3, which lies past
    // the three records, select nothing: the saved current record stays with colour 7 and loses
    // its preset name.
    const Fall faelle[] = {
        {-1, std::nullopt, 7, ""}, {3, std::nullopt, 7, ""}, {-2, std::nullopt, 7, ""},
        {0, 0, 2, praefix + "A"},  {2, 2, 4, praefix + "C"},
    };
    for (const auto& fall : faelle) {
        Einstelldateiinhalt inhalt;
        // The current record was saved under a preset's name: it comes back without it.
        inhalt.aktuell = Benannt("z.B.: Blau", 7);
        inhalt.listenposition = fall.position;
        inhalt.einstellungen = {Benannt("C", 4), Benannt("A", 2), Benannt("B", 3)};
        TempOrdner ordner;
        DateiSchreiben(ordner.pfad / "atntOptions2.dat", EinstelldateiBauen(inhalt));

        auto geladen = EinstellungLaden(ordner.pfad, true);
        EXPECT_EQ(geladen.herkunft, Ladeergebnis::Herkunft::Datei);
        EXPECT_EQ(geladen.liste.Auswahl(), fall.auswahl) << fall.position;
        EXPECT_EQ(geladen.liste.Aktuell().Schriftfarbe, fall.schriftfarbe) << fall.position;
        EXPECT_EQ(geladen.liste.Aktuell().Bezeichnung, fall.bezeichnung) << fall.position;
    }
}

TEST(Einstelldatei, LadepruefungGiltFuerAktuellenUndGespeicherteSaetze) {
    // The load check treats the current record and the stored records alike. Hyperlinkfarbe 0
    // becomes 95 while Reserviert 12 is kept. Schriftfamilie 4 becomes 0, and blanks around the
    // name and the file name are trimmed.
    Einstelldateiinhalt inhalt;
    inhalt.aktuell.Hyperlinkfarbe = 0;
    inhalt.aktuell.Reserviert = 12;
    auto satz = Benannt("X", 1);
    satz.Bezeichnung = "  " + satz.Bezeichnung + "  ";
    satz.Schriftfamilie = 4;
    satz.FramesetDatei = "  f.html ";
    inhalt.einstellungen = {satz};

    auto liste = Einstellungsliste::AusDatei(inhalt);
    EXPECT_EQ(liste.Aktuell().Hyperlinkfarbe, 95);
    EXPECT_EQ(liste.Aktuell().Reserviert, 12);
    ASSERT_EQ(liste.Einstellungen().size(), 1u);
    EXPECT_EQ(liste.Einstellungen()[0].Bezeichnung, std::string(StandardPraefix) + "X");
    EXPECT_EQ(liste.Einstellungen()[0].Schriftfamilie, 0);
    EXPECT_EQ(liste.Einstellungen()[0].FramesetDatei, "f.html");
}

TEST(Einstelldatei, AlteDateiMitDreiSaetzenWirdUmgeschrieben) {
    // The old-format fixture is converted both with and without writing. The old file stays
    // untouched either way, and only schreiben = true creates atntOptions2.dat.
    const auto alt = DateiLesen(Fixtures / "alt_n3.dat");
    ASSERT_EQ(alt.size(), 500u);
    for (bool schreiben : {true, false}) {
        TempOrdner ordner;
        DateiSchreiben(ordner.pfad / "atntOptions.dat", alt);

        auto geladen = EinstellungLaden(ordner.pfad, schreiben);
        EXPECT_EQ(geladen.herkunft, Ladeergebnis::Herkunft::AlteDatei);
        const auto& liste = geladen.liste;
        EXPECT_EQ(liste.SichtbareNamen(),
                  (std::vector<std::string>{"KW Bibel erstellt am 11.12.2026 18:12:41", "Alpha",
                                            "Gr\xFCn"}));
        // The old list position 1 chose "Alpha"; the load check trimmed its file name.
        EXPECT_EQ(liste.Auswahl(), std::optional<std::size_t>(1));
        EXPECT_EQ(liste.Aktuell().Bezeichnung, std::string(StandardPraefix) + "Alpha");
        EXPECT_EQ(liste.Aktuell().StartseiteDatei, "a.html");
        EXPECT_EQ(liste.Aktuell().StartseiteFenster, 0);
        EXPECT_EQ(liste.Aktuell().FramesetNachladen, 1);
        EXPECT_EQ(liste.Aktuell().FramesetDatei, "b.html");
        EXPECT_EQ(liste.Aktuell().DatenschutzLink, 0);
        EXPECT_EQ(liste.Aktuell().DatenschutzDatei, "../../datenschutz.html");
        EXPECT_EQ(liste.Aktuell().DatenschutzFenster, 2);
        ASSERT_EQ(liste.Einstellungen().size(), 3u);
        EXPECT_EQ(liste.Einstellungen()[0].Reserviert, 5);
        EXPECT_EQ(liste.Einstellungen()[0].Schriftfarbe, 64);

        EXPECT_EQ(DateiLesen(ordner.pfad / "atntOptions.dat"), alt) << "old file untouched";
        auto neueDatei = ordner.pfad / "atntOptions2.dat";
        ASSERT_EQ(fs::exists(neueDatei), schreiben);
        if (!schreiben) continue;

        auto neu = EinstelldateiLesen(DateiLesen(neueDatei));
        ASSERT_TRUE(neu);
        EXPECT_EQ(neu->listenposition, 1);
        ASSERT_EQ(neu->einstellungen.size(), 3u);
        // No load check before the file is written: the current record keeps its name
        // and every old value.
        const auto& aktuell = neu->aktuell;
        EXPECT_EQ(aktuell.Bezeichnung, std::string(StandardPraefix) + "Eigene");
        EXPECT_EQ(aktuell.Reserviert, 7);
        EXPECT_EQ(aktuell.Sb3DLinie2, 6);
        EXPECT_EQ(aktuell.SbHintergrund, 8);
        EXPECT_EQ(aktuell.Versmarkierungsfarbe, 11);
        EXPECT_EQ(aktuell.StartseiteDatei, "meine.html");
        EXPECT_EQ(aktuell.StartseiteFenster, 3);
        EXPECT_EQ(aktuell.FramesetDatei, "rahmen.html");
        // Stored records are also written without the load check, so the blanks around a.html stay
        // in the file, while the loaded list shows the name trimmed.
        EXPECT_EQ(neu->einstellungen[2].StartseiteDatei, "  a.html  ");
        // The old file holds no privacy-link values, so the new file has DatenschutzLink 0, an
        // empty file name and window 2 in every record. The loaded list shows the default file
        // name only after its load check.
        for (const auto* e : {&neu->aktuell, &neu->einstellungen[0], &neu->einstellungen[1],
                              &neu->einstellungen[2]}) {
            EXPECT_EQ(e->DatenschutzLink, 0);
            EXPECT_EQ(e->DatenschutzDatei, "");
            EXPECT_EQ(e->DatenschutzFenster, 2);
        }
        // The next start reads the new file.
        auto wieder = EinstellungLaden(ordner.pfad, true);
        EXPECT_EQ(wieder.herkunft, Ladeergebnis::Herkunft::Datei);
        EXPECT_EQ(wieder.liste.Eintraege(), liste.Eintraege());
        EXPECT_EQ(wieder.liste.Aktuell(), liste.Aktuell());
    }
}

TEST(Einstelldatei, AlteDateiZaehltNurOhneNeueDatei) {
    TempOrdner ordner;
    DateiSchreiben(ordner.pfad / "atntOptions.dat", DateiLesen(Fixtures / "alt_n3.dat"));
    // Four bytes that claim a length of 9 make the new file unusable. The old file beside it is
    // then not read, and the presets come instead.
    DateiSchreiben(ordner.pfad / "atntOptions2.dat", std::string("\x09\x00\x00\x00", 4));
    VoreinstellungenErwartet(EinstellungLaden(ordner.pfad, true), "neue Datei beschaedigt");

    auto alt = DateiLesen(Fixtures / "alt_n3.dat");
    // An old file whose length field is one byte too large also gives the presets, and no new file
    // is written from it.
    Le32An(alt, 0, static_cast<std::int64_t>(alt.size()) + 1);
    TempOrdner zweiter;
    DateiSchreiben(zweiter.pfad / "atntOptions.dat", alt);
    VoreinstellungenErwartet(EinstellungLaden(zweiter.pfad, true), "alte Datei beschaedigt");
    EXPECT_FALSE(fs::exists(zweiter.pfad / "atntOptions2.dat"));
}

TEST(Einstelldatei, UmlauteEinByteUndZurueck) {
    // Umlaut bytes are stored one byte per character, without conversion: the stored length 27 is
    // the length of StandardPraefix plus the 9 bytes of the name.
    const std::string name = "Gr\xFCn \xE4\xF6\xFC\xDF";
    Einstellungsliste liste;
    liste.Aktuell().StartseiteDatei = "s\xFC\xDF.html";
    ASSERT_TRUE(liste.SpeichernUnter(name));
    TempOrdner ordner;
    ASSERT_TRUE(EinstellungSpeichern(ordner.pfad, liste));

    auto bytes = DateiLesen(ordner.pfad / "atntOptions2.dat");
    std::string gespeichert;
    Le16(gespeichert, 27);
    gespeichert += std::string(StandardPraefix) + name;
    EXPECT_NE(bytes.find(gespeichert), std::string::npos);

    auto geladen = EinstellungLaden(ordner.pfad, true);
    EXPECT_EQ(geladen.liste.SichtbareNamen(), std::vector<std::string>{name});
    EXPECT_EQ(geladen.liste.Aktuell().StartseiteDatei, "s\xFC\xDF.html");
}

TEST(Einstelldatei, ZuLangerTextWirdGekuerztStattDieDateiZuZerstoeren) {
    Einstellungsliste liste;
    // 70000 bytes do not fit the 16-bit text length. Saving cuts the text to 65535 bytes, so the
    // file still loads as a file instead of falling back.
    liste.Aktuell().FramesetDatei = std::string(70000, 'r');
    TempOrdner ordner;
    ASSERT_TRUE(EinstellungSpeichern(ordner.pfad, liste));
    auto geladen = EinstellungLaden(ordner.pfad, true);
    EXPECT_EQ(geladen.herkunft, Ladeergebnis::Herkunft::Datei);
    EXPECT_EQ(geladen.liste.Aktuell().FramesetDatei, std::string(65535, 'r'));
}

TEST(Einstelldatei, SpeichernUndLadenGibtDieselbeListe) {
    // Full round trip with the presets, a user record under its own name and a history entry:
    // entries, records and the selection come back equal.
    auto liste = Einstellungsliste::MitVoreinstellungen();
    liste.Aktuell().Hyperlinkfarbe = 33;
    ASSERT_TRUE(liste.SpeichernUnter("Mein Blau"));
    liste.VerlaufseintragHinzufuegen("kw", {11, 12, 2026, 18, 12, 41});
    TempOrdner ordner;
    ASSERT_TRUE(EinstellungSpeichern(ordner.pfad, liste));

    auto geladen = EinstellungLaden(ordner.pfad, true);
    EXPECT_EQ(geladen.herkunft, Ladeergebnis::Herkunft::Datei);
    EXPECT_EQ(geladen.liste.Eintraege(), liste.Eintraege());
    EXPECT_EQ(geladen.liste.Einstellungen(), liste.Einstellungen());
    EXPECT_EQ(geladen.liste.Auswahl(), liste.Auswahl());
    EXPECT_EQ(geladen.liste.Aktuell().Hyperlinkfarbe, 33);
}

// Files may grow only to `grenze` bytes while this lives: writing more fails as on a full
// disk. The signal that would end the process is ignored meanwhile.
class Dateigroessengrenze {
public:
    // Lowers only the soft limit and keeps the hard one. SIGXFSZ would end the process at the
    // first oversized write, so it is ignored while the limit holds, and such a write then fails
    // with an error. The destructor restores the limit and the old handler.
    explicit Dateigroessengrenze(rlim_t grenze) {
        getrlimit(RLIMIT_FSIZE, &vorher_);
        rlimit neu = vorher_;
        neu.rlim_cur = grenze;
        setrlimit(RLIMIT_FSIZE, &neu);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~Dateigroessengrenze() {
        setrlimit(RLIMIT_FSIZE, &vorher_);
        std::signal(SIGXFSZ, signal_);
    }
    Dateigroessengrenze(const Dateigroessengrenze&) = delete;
    Dateigroessengrenze& operator=(const Dateigroessengrenze&) = delete;

private:
    rlimit vorher_{};
    void (*signal_)(int) = nullptr;
};

// After one good save, a save with the file size capped at half of that file must fail. The
// earlier file must stay byte for byte and still load as a file.
TEST(Einstelldatei, FehlgeschlagenesSpeichernBehaeltDieLetzteGuteDatei) {
    TempOrdner ordner;
    auto datei = ordner.pfad / "atntOptions2.dat";
    auto liste = Einstellungsliste::MitVoreinstellungen();
    ASSERT_TRUE(EinstellungSpeichern(ordner.pfad, liste));
    const auto gut = DateiLesen(datei);

    ASSERT_TRUE(liste.SpeichernUnter("Neu"));
    {
        Dateigroessengrenze grenze(gut.size() / 2);
        EXPECT_FALSE(EinstellungSpeichern(ordner.pfad, liste));
    }
    EXPECT_EQ(DateiLesen(datei), gut);
    EXPECT_EQ(EinstellungLaden(ordner.pfad, true).herkunft, Ladeergebnis::Herkunft::Datei);

    // A folder that cannot exist: its parent is a file.
    DateiSchreiben(ordner.pfad / "keinOrdner", "x");
    // Saving into a path whose parent is a regular file fails and leaves that file's content as it
    // was.
    EXPECT_FALSE(EinstellungSpeichern(ordner.pfad / "keinOrdner", liste));
    EXPECT_EQ(DateiLesen(ordner.pfad / "keinOrdner"), "x");
}

} // namespace
} // namespace verskontor
