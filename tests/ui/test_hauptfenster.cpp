// The main window as a user meets it: start-up, the bound controls, the stored settings,
// "Erstellen" and closing, driven offscreen with the real browser and real files.

#include "arbeitsplatz.h"
#include "einstellungsregister.h"
#include "einzelinstanz.h"
#include "erstellenkarte.h"
#include "farblisten.h"
#include "hauptfenster.h"
#include "plattform.h"
#include "zusatzspeicher.h"

#include "dateien.h"
#include "ordner.h"
#include "websitezusaetze.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <filesystem>
#include <memory>

using namespace verskontor;
using namespace verskontor::ui;
namespace fs = std::filesystem;

namespace {

// Extends the shared workspace with a listing of the stored-settings list, so a case can check
// both how many entries there are and in which order they stand.
struct Arbeitsplatz : fenstertest::Arbeitsplatz {
    // Collects the visible text of every row of List1 in list order and builds a new list on each
    // call, so it shows the list as it is at that moment; front() and indexOf() on the result
    // check the sorting.
    QStringList Eintraege() {
        QStringList texte;
        for (int i = 0; i < K().List1->count(); ++i) texte << K().List1->item(i)->text();
        return texte;
    }
};

} // namespace

// QtTest calls init before each private slot. Every case builds its own Arbeitsplatz, so it gets
// new program and data folders and a new recorded platform, while the per-user store in the
// temporary HOME that TestsAusfuehren sets stays shared.
class TestHauptfenster : public QObject {
    Q_OBJECT
private slots:
    void init();
    void ersterStartZeigtLavendel();
    void voreinstellungWaehlenFuelltDieSteuerelemente();
    void aenderungenHebenDieAuswahlAuf();
    void speichernUnterUndUeberschreiben();
    void loeschenStdUndAlleStd();
    void erstellenAbgelehntOderUnvollstaendig();
    void erstellenSchreibtDieSite();
    void beschaedigteDateiHaeltAn();
    void schliessenSpeichertEinstellungen();
    void installationspruefungBeendet();
    void nurEineInstanz();
    void unvollstaendigeSiteIstKeinErfolg();
    void utf8UebersetzungAusDemEigenenOrdner();
    void websitezusaetzeGespeichertUndGezeigt();
    void vorschauZeigtFarbigeScrollbar();
};

// All tests share one user: each starts with the site options off, as on a first start.
void TestHauptfenster::init() {
    // Writes false for every entry of Websitezusatzliste, so a case that switches the mobile
    // option on cannot carry it into the next case's preview or site.
    for (const auto& zusatz : Websitezusatzliste) ZusatzSpeichern(zusatz, false);
}

// A first start without a settings file, because the constructor removed it: the Lavendel preset
// is chosen, there are 22 entries, the first card and first settings tab show, exactly one preview
// is rendered and no message appears.
void TestHauptfenster::ersterStartZeigtLavendel() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    QCOMPARE(a.Gewaehlt(), QStringLiteral("z.B.: Lavendel"));
    QCOMPARE(a.Eintraege().size(), 22);
    QCOMPARE(a.fenster->AktuellesRegister(), 1);
    QCOMPARE(a.R().AktuellesRegisterEinst(), 1);
    QCOMPARE(a.R().NetFarbenListe[3]->Colorindex(), 122); // SlateBlue verse numbers
    QCOMPARE(a.fenster->AnzahlVorschauen(), 1);
    // The preview is checked on disk as well as in the browser: the file in System/Seiten must
    // carry the page title and the colour as text.
    auto vorschau = dateien::Lesen(a.Seiten() / "temp.html");
    QVERIFY(vorschau.has_value());
    QVERIFY(vorschau->find("<title>Bibel KW Markus 1</title>") != std::string::npos);
    QVERIFY(vorschau->find("#6A5ACD") != std::string::npos); // SlateBlue in the page
    // WB1 loads the preview asynchronously, so its address is polled for up to 10 s instead of
    // being read once.
    QTRY_VERIFY_WITH_TIMEOUT(a.K().WB1->url().fileName() == QStringLiteral("temp.html"), 10000);
    QVERIFY(a.plattform.gezeigt.empty());
    // Recorded for other programs: the program folder with its trailing separator.
    QSettings speicher(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"));
    // The stored value is the program folder plus one '/', read back through a QSettings with
    // organisation and application both "Verskontor".
    QCOMPARE(speicher.value(QStringLiteral("Data/DataPath")).toString(),
             QString::fromStdString(a.programm.string()) + QLatin1Char('/'));
}

// Choosing a preset fills the controls from the stored record and renders exactly one new preview;
// counting renders first makes the +1 independent of how many renders start-up made.
void TestHauptfenster::voreinstellungWaehlenFuelltDieSteuerelemente() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    const int vorher = a.fenster->AnzahlVorschauen();
    a.Waehlen(QStringLiteral("z.B.: Zeitung"));
    // The font list showing Times New Roman agrees with Schriftfamilie 1, checked at the end, so
    // list row and stored value match.
    QCOMPARE(a.R().ListSchriftLosung->currentItem()->text(), QStringLiteral("Times New Roman"));
    QVERIFY(a.R().Check6->isChecked());
    QCOMPARE(a.R().NetFarbenListe[6]->Colorindex(), 1);
    QCOMPARE(a.fenster->AnzahlVorschauen(), vorher + 1);
    QCOMPARE(a.Gewaehlt(), QStringLiteral("z.B.: Zeitung"));
    QCOMPARE(a.fenster->Einstellungen().Aktuell().Schriftfamilie, 1);
}

void TestHauptfenster::aenderungenHebenDieAuswahlAuf() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    // Re-read after each step that renders, so each comparison counts only the renders that step
    // caused.
    int vorschauen = a.fenster->AnzahlVorschauen();

    // Typing a file name stores it trimmed and deselects, but shows nothing new.
    a.R().TextStartseite->setText(QStringLiteral("  ../start.html "));
    // The blanks around "  ../start.html " are dropped and the relative "../" is kept as typed.
    QCOMPARE(a.fenster->Einstellungen().Aktuell().StartseiteDatei, std::string("../start.html"));
    QCOMPARE(a.Gewaehlt(), QString());
    QCOMPARE(a.fenster->AnzahlVorschauen(), vorschauen);

    // Choosing the preset again restores it; a colour change renders and deselects.
    a.Waehlen(QStringLiteral("z.B.: Lavendel"));
    // Choosing the preset renders too, so the count is taken again before the colour change.
    vorschauen = a.fenster->AnzahlVorschauen();
    // The model is driven through the control as a user would: the new index lands in Schriftfarbe
    // and the selection is cleared.
    a.R().NetFarbenListe[1]->setColorindex(12);
    QCOMPARE(a.fenster->Einstellungen().Aktuell().Schriftfarbe, 12);
    QCOMPARE(a.Gewaehlt(), QString());
    QCOMPARE(a.fenster->AnzahlVorschauen(), vorschauen + 1);

    // A link box enables its own controls and renders.
    QVERIFY(!a.R().TextDatenschutz->isEnabled());
    // Ticking Check1 both enables TextDatenschutz and sets DatenschutzLink to 1, and it is a
    // second render after the colour change, hence vorschauen + 2.
    a.R().Check1->setChecked(true);
    QVERIFY(a.R().TextDatenschutz->isEnabled());
    QCOMPARE(a.fenster->Einstellungen().Aktuell().DatenschutzLink, 1);
    QCOMPARE(a.fenster->AnzahlVorschauen(), vorschauen + 2);
}

// The recorded platform answers the name dialog with the queued NaechsterName and yes/no questions
// with the queued NaechsteAntwort; vorschlaege records each name the dialog proposed.
void TestHauptfenster::speichernUnterUndUeberschreiben() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    a.R().NetFarbenListe[2]->setColorindex(51);

    // Saved trimmed as "Gemeinde grün" and selected; the 22 presets become 23.
    a.plattform.NaechsterName(QStringLiteral("  Gemeinde grün "));
    a.K().BefSpeichern->click();
    QVERIFY(!a.plattform.vorschlaege.empty());
    QCOMPARE(a.plattform.vorschlaege.back(), QString()); // nothing was selected
    QCOMPARE(a.Gewaehlt(), QStringLiteral("Gemeinde grün"));
    QCOMPARE(a.Eintraege().size(), 23);
    QCOMPARE(a.Eintraege().indexOf(QStringLiteral("Gemeinde grün")), 0); // sorts before "z.B."

    // The same name again: asked, answered Ja, replaced instead of added.
    a.R().NetFarbenListe[2]->setColorindex(52);
    a.Waehlen(QStringLiteral("Gemeinde grün"));
    QCOMPARE(a.fenster->Einstellungen().Aktuell().Hintergrundfarbe, 51);
    a.R().NetFarbenListe[2]->setColorindex(52);
    a.plattform.NaechsterName(QStringLiteral("Gemeinde grün"));
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefSpeichern->click();
    // Saving under an existing name asks a question titled "Farbeinstellung speichern"; the count
    // stays 23, so the entry was replaced, not added.
    QCOMPARE(a.plattform.gezeigt.back().titel, QStringLiteral("Farbeinstellung speichern"));
    QCOMPARE(a.Eintraege().size(), 23);
    // Choosing another entry and then this one again reloads it from the store, so 52 proves the
    // overwrite was stored and not only kept in the controls.
    a.Waehlen(QStringLiteral("z.B.: Blau"));
    a.Waehlen(QStringLiteral("Gemeinde grün"));
    QCOMPARE(a.fenster->Einstellungen().Aktuell().Hintergrundfarbe, 52);

    // With an entry selected the dialog proposes its name; blanks save nothing.
    a.plattform.NaechsterName(QStringLiteral("   "));
    // A name of blanks only trims to empty: the dialog still proposed the selected name, but
    // nothing is added.
    a.K().BefSpeichern->click();
    QCOMPARE(a.plattform.vorschlaege.back(), QStringLiteral("Gemeinde grün"));
    QCOMPARE(a.Eintraege().size(), 23);
}

// Covers deleting the selected entry, resetting only the scrollbar colours (BefAlleStd) and
// resetting the whole record (Command6).
void TestHauptfenster::loeschenStdUndAlleStd() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    // Copied before deleting, to show that deleting an entry leaves the current settings as they
    // are.
    const Einstellung lavendel = a.fenster->Einstellungen().Aktuell();

    // With Nein the entry stays (22); with Ja it goes (21) and nothing is selected, while the
    // current record keeps the Lavendel values.
    a.plattform.NaechsteAntwort(Antwort::Nein);
    a.K().BefLoeschen->click();
    QCOMPARE(a.Eintraege().size(), 22);
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefLoeschen->click();
    QCOMPARE(a.plattform.gezeigt.back().titel, QStringLiteral("Einstellung löschen"));
    QCOMPARE(a.Eintraege().size(), 21);
    QVERIFY(!a.Eintraege().contains(QStringLiteral("z.B.: Lavendel")));
    QCOMPARE(a.Gewaehlt(), QString());
    QCOMPARE(a.fenster->Einstellungen().Aktuell(), lavendel);

    a.Waehlen(QStringLiteral("z.B.: Scrollbar Blau 3D tief"));
    // The preset has set a scrollbar colour other than 0 before the reset, so the loop below
    // proves BefAlleStd changed something.
    QCOMPARE(a.R().SbFarben1[0]->Colorindex(), 105);
    // Sets every SbFarben1 list to index 0, leaves other fields such as Versmarkierungsfarbe
    // alone, and clears the selection.
    a.R().BefAlleStd->click();
    for (auto* liste : a.R().SbFarben1) QCOMPARE(liste->Colorindex(), 0);
    QCOMPARE(a.fenster->Einstellungen().Aktuell().Versmarkierungsfarbe, 95); // kept
    QCOMPARE(a.Gewaehlt(), QString());

    a.Waehlen(QStringLiteral("z.B.: Zeitung"));
    // Makes the record equal to a default-constructed Einstellung; the controls follow: Arial,
    // Check6 off, the first Option3 button, index 40 in NetFarbenListe[4].
    a.K().Command6->click();
    Einstellung standard;
    QCOMPARE(a.fenster->Einstellungen().Aktuell(), standard);
    QCOMPARE(a.R().ListSchriftLosung->currentItem()->text(), QStringLiteral("Arial"));
    QVERIFY(!a.R().Check6->isChecked());
    QVERIFY(a.R().Option3[0]->isChecked());
    QCOMPARE(a.R().NetFarbenListe[4]->Colorindex(), 40);
    QCOMPARE(a.Gewaehlt(), QString());
}

// Three ways "Erstellen" writes no pages and no history entry: no Bible file installed, the user
// answers Nein, and a reload that is switched on without a file name.
void TestHauptfenster::erstellenAbgelehntOderUnvollstaendig() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    // With no Bible file there is no question, only the message.
    a.K().BefErstellen->click();
    QCOMPARE(a.LetzteMeldung(), QStringLiteral("Es ist keine Bibeltext-Datendatei installiert!"));

    // Starten runs a second time on the same Arbeitsplatz and replaces the window held in the
    // unique_ptr, so the new window finds the file just written.
    test::TestbibelSchreiben(a.programm / "System" / "Bibeln", test::TestbibelKopf("kw"),
                             test::TestbibelStandardtext);
    QVERIFY(a.Starten());
    QCOMPARE(a.K().List2->count(), 1);
    // The info text keeps the CRLF of the file header; the confirmation question is this text
    // followed by two CRLF and the question.
    QCOMPARE(a.K().BezInfo->text(), QStringLiteral("Testbibel\r\nzweite Zeile"));

    a.plattform.NaechsteAntwort(Antwort::Nein);
    a.K().BefErstellen->click();
    QCOMPARE(a.plattform.gezeigt.back().text,
             QStringLiteral("Testbibel\r\nzweite Zeile\r\n\r\nSoll die Vezevaza-Dirir jetzt "
                            "erstellt werden?"));
    QVERIFY(!fs::exists(a.Ausgabe() / "kw" / "1mos1.html"));
    QCOMPARE(a.Eintraege().size(), 22);

    // A reload without a file name: asked, then the "Hyperlinks" panel with its text box.
    a.R().Check2->setChecked(true);
    // Blanks count as no file name; the check comes after the Ja to the question and then shows
    // settings tab 3.
    a.R().TextFrameset->setText(QStringLiteral("   "));
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefErstellen->click();
    QCOMPARE(a.LetzteMeldung(),
             QStringLiteral("Sie haben die Funktion 'Mein Frameset ggf. nachladen' aktiviert, "
                            "aber keinen Dateinamen eingegeben!"));
    QCOMPARE(a.R().AktuellesRegisterEinst(), 3);
    QVERIFY(!fs::exists(a.Ausgabe() / "kw" / "1mos1.html"));
    QCOMPARE(a.Eintraege().size(), 22);
}

// The fixed clock of Arbeitsplatz::Starten makes the history entry's name predictable; being the
// newest entry, it stands first in the list.
void TestHauptfenster::erstellenSchreibtDieSite() {
    Arbeitsplatz a;
    test::TestbibelSchreiben(a.programm / "System" / "Bibeln", test::TestbibelKopf("kw"),
                             test::TestbibelStandardtext);
    QVERIFY(a.Starten());
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefErstellen->click();
    QCOMPARE(a.plattform.gezeigt.back().titel, QStringLiteral("Vezevaza-Dirir"));
    QCOMPARE(a.LetzteMeldung(), QStringLiteral("Die Vezevaza-Dirir wurde erstellt!"));
    // A sample of the pages and images the site consists of, each reported by name if missing.
    for (const char* datei : {"1mos1.html", "matt2.html", "offe22.html", "uebersicht.html",
                              "xmark012ein.gif", "xmark009aus.gif", "xgoup001.gif"})
        QVERIFY2(fs::exists(a.Ausgabe() / "kw" / datei), datei);
    QCOMPARE(a.Gewaehlt(), QStringLiteral("KW Bibel erstellt am 11.12.2026 18:12:41"));
    QCOMPARE(a.Eintraege().front(), QStringLiteral("KW Bibel erstellt am 11.12.2026 18:12:41"));
    // After creating, the card is enabled again and the progress bar hidden.
    QVERIFY(a.K().isEnabled());
    QVERIFY(a.K().Progress1->isHidden());

    // Again in the same second: asked about overwriting, the history entry is replaced.
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefErstellen->click();
    // The overwrite question is the second to last message, because the success message follows
    // it; the same second gives the same history name, so the count stays 23.
    QVERIFY(a.plattform.gezeigt[a.plattform.gezeigt.size() - 2].text.endsWith(
        QStringLiteral("Die schon vorhandenen Daten werden überschrieben!\r\nSoll die "
                       "Vezevaza-Dirir jetzt neu erstellt werden?")));
    QCOMPARE(a.Eintraege().size(), 23);
}

// Text number 5 is written empty: the pages before it exist, that page and the overview do not,
// and an error titled "Vezevaza-Dirir erstellen" names the file.
void TestHauptfenster::beschaedigteDateiHaeltAn() {
    Arbeitsplatz a;
    test::TestbibelSchreiben(
        a.programm / "System" / "Bibeln", test::TestbibelKopf("kw"),
        [](int k) { return k == 5 ? std::string() : test::TestbibelStandardtext(k); });
    QVERIFY(a.Starten());
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefErstellen->click();
    QCOMPARE(a.plattform.gezeigt.back().titel, QStringLiteral("Vezevaza-Dirir erstellen"));
    QCOMPARE(a.LetzteMeldung(),
             QStringLiteral("BibleForHtmlkw.dat\r\n\r\nDie markierte Bibeltextdatei ist "
                            "beschädigt!\r\nDie Vezevaza-Dirir konnte nicht erstellt werden."));
    QVERIFY(fs::exists(a.Ausgabe() / "kw" / "1mos4.html"));
    QVERIFY(!fs::exists(a.Ausgabe() / "kw" / "1mos5.html"));
    QVERIFY(!fs::exists(a.Ausgabe() / "kw" / "uebersicht.html"));
    QCOMPARE(a.Eintraege().size(), 23); // the history entry stays
    QVERIFY(a.K().isEnabled());
}

// BefAbbrechen asks before closing: after Nein no settings file exists; after Ja, with the window
// shown, atntOptions2.dat is written and the next Starten chooses Orange again.
void TestHauptfenster::schliessenSpeichertEinstellungen() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    a.Waehlen(QStringLiteral("z.B.: Orange"));
    a.plattform.NaechsteAntwort(Antwort::Nein);
    a.K().BefAbbrechen->click();
    QVERIFY(!fs::exists(a.Seiten() / "atntOptions2.dat"));

    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.fenster->show();
    a.K().BefAbbrechen->click();
    QVERIFY(fs::exists(a.Seiten() / "atntOptions2.dat"));

    QVERIFY(a.Starten());
    QCOMPARE(a.Gewaehlt(), QStringLiteral("z.B.: Orange"));
    QCOMPARE(a.R().NetFarbenListe[4]->Colorindex(), 14); // DarkOrange title row
}

// Removing one required image makes the installation check fail: Starten returns false, exactly
// one error message titled "Verskontor" names the path with "[Programmpfad]" and backslashes, and
// no settings file is written.
void TestHauptfenster::installationspruefungBeendet() {
    Arbeitsplatz a;
    fs::remove(a.programm / "System" / "Bilder" / "mark077.gif");
    QVERIFY(!a.Starten());
    QCOMPARE(a.plattform.gezeigt.size(), std::size_t{1});
    QCOMPARE(a.plattform.gezeigt.back().titel, QStringLiteral("Verskontor"));
    QVERIFY(a.plattform.gezeigt.back().symbol == Symbol::Fehler);
    QCOMPARE(a.LetzteMeldung(),
             QStringLiteral("[Programmpfad]\\System\\Bilder\\mark077.gif\r\nDie Datei ist nicht "
                            "vorhanden!\r\n\r\nSie können das Problem nur durch eine "
                            "Neuinstallation des Programms beheben."));
    QVERIFY(!fs::exists(a.Seiten() / "atntOptions2.dat"));
}

// Two Einzelinstanz objects in one process: the first that asks gets the single instance, the
// second does not.
void TestHauptfenster::nurEineInstanz() {
    Einzelinstanz erste;
    Einzelinstanz zweite;
    QVERIFY(erste.Erhalten());
    QVERIFY(!zweite.Erhalten());
}

// A folder named matt2.html makes that one page unwritable; creating goes on (matt3.html is
// written) and ends in an error naming the count and the file.
void TestHauptfenster::unvollstaendigeSiteIstKeinErfolg() {
    Arbeitsplatz a;
    test::TestbibelSchreiben(a.Bibeln(), test::TestbibelKopf("kw"), test::TestbibelStandardtext);
    // A folder where a page belongs cannot be replaced by the page.
    fs::create_directories(a.Ausgabe() / "kw" / "matt2.html" / "besetzt");
    QVERIFY(a.Starten());
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefErstellen->click();
    QVERIFY(a.plattform.gezeigt.back().symbol == Symbol::Fehler);
    QCOMPARE(a.plattform.gezeigt.back().titel, QStringLiteral("Vezevaza-Dirir erstellen"));
    QCOMPARE(a.LetzteMeldung(), QStringLiteral("Die Vezevaza-Dirir wurde nicht vollständig "
                                               "erstellt:\r\n1 Datei konnte nicht geschrieben "
                                               "werden.\r\n\r\nmatt2.html"));
    QVERIFY(fs::exists(a.Ausgabe() / "kw" / "matt3.html"));
}

// A Greek translation the user imported lies in the user's own folder: the window lists it
// beside the program folder's, shows its texts decoded, creates its site, keeps a history
// entry the cp1252 settings file can hold, and the test card shows the UTF-8 page.
void TestHauptfenster::utf8UebersetzungAusDemEigenenOrdner() {
    Arbeitsplatz a;
    test::TestbibelSchreiben(a.Bibeln(), test::TestbibelKopf("kw"), test::TestbibelStandardtext);
    // Its file goes into the user's Bibeln folder under daten, not into the program folder.
    const auto griechisch = test::GriechischeTestbibel();
    test::TestbibelSchreiben(a.daten / "Vellmor" / "Verskontor" / "Bibeln", griechisch.kopf,
                             [&](int n) { return test::SchrifttestText(griechisch, n); });
    QVERIFY(a.Starten());
    a.fenster->show();
    // The program folder's translation is listed first, the user's second.
    QCOMPARE(a.K().List2->count(), 2);
    QCOMPARE(a.K().List2->item(0)->text(), QStringLiteral("Testbibel (kw)"));
    QCOMPARE(a.K().List2->item(1)->text(), QStringLiteral("Ἑλληνικά (ελ)"));
    a.K().List2->setCurrentRow(1);
    QCOMPARE(a.K().BezInfo->text(), QStringLiteral("Ἑλληνικὸ κείμενο\r\nδεύτερη γραμμή"));

    // Its info names no licence: asked once whether it may be published, then as always.
    a.plattform.NaechsteAntwort(Antwort::Ja);
    // Two answers are queued, one for the licence question and one for the creation question; they
    // are the third and second to last messages, before the success message.
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefErstellen->click();
    QVERIFY(a.plattform.gezeigt[a.plattform.gezeigt.size() - 3].text.startsWith(
        QStringLiteral("Die Angaben zu „Ἑλληνικά (ελ)“ nennen keine freie Lizenz")));
    QVERIFY(a.plattform.gezeigt[a.plattform.gezeigt.size() - 2].text.startsWith(
        QStringLiteral("Ἑλληνικὸ κείμενο\r\nδεύτερη γραμμή\r\n\r\n")));
    QCOMPARE(a.LetzteMeldung(), QStringLiteral("Die Vezevaza-Dirir wurde erstellt!"));
    QVERIFY(dateien::IstNormaleDatei(a.Ausgabe() / "ελ" / "matt2.html"));
    // Greek letters have no place in the cp1252 settings file.
    QCOMPARE(a.Gewaehlt(), QStringLiteral("?? Bibel erstellt am 11.12.2026 18:12:41"));

    // Switches to the test card, whose List3 lists only the site just created.
    a.fenster->RegisterEinrichten(2);
    QCOMPARE(a.T().List3->count(), 1);
    QCOMPARE(a.T().List3->item(0)->text(), QStringLiteral("Ἑλληνικά (ελ)"));
    // UntererFrame returns empty until the frame exists, so QTRY polls the title for up to 15 s.
    QTRY_COMPARE_WITH_TIMEOUT(a.UntererFrame(QStringLiteral("document.title")),
                              QStringLiteral("Bibel ΕΛ Matthäus 2"), 15000);
    // Compares the italic text of the page with griechisch.kursiv to check that the page is read
    // as UTF-8.
    QCOMPARE(a.UntererFrame(QStringLiteral("document.querySelector('i').textContent")),
             QString::fromStdString(griechisch.kursiv));
}

// The site option: off on a first start, stored per user at once where the command line
// reads it, shown in the preview, read at the next start, written into the site.
void TestHauptfenster::websitezusaetzeGespeichertUndGezeigt() {
    Arbeitsplatz a;
    test::TestbibelSchreiben(a.Bibeln(), test::TestbibelKopf("kw", 2), test::TestbibelStandardtext);
    QVERIFY(a.Starten());
    auto* mobil = a.K().findChild<QCheckBox*>(QStringLiteral("CheckMobil"));
    QVERIFY(mobil);
    QCOMPARE(mobil->text(), QStringLiteral("Für Mobilgeräte und heutige Browser"));
    QVERIFY(mobil->toolTip().contains(QStringLiteral("Smartphones")));
    QVERIFY(!mobil->isChecked());
    const std::string viewport = "<meta name=\"viewport\"";
    // Reads temp.html again on each call; value_or("") makes a missing file count as a page
    // without the viewport tag.
    auto vorschau = [&] { return dateien::Lesen(a.Seiten() / "temp.html").value_or(""); };
    QVERIFY(vorschau().find(viewport) == std::string::npos);

    // Not part of the settings record: the chosen stored setting stays chosen.
    a.Waehlen(QStringLiteral("z.B.: Zeitung"));
    const int vorschauen = a.fenster->AnzahlVorschauen();
    // One click turns the option on: one more render, the viewport tag in the preview, the
    // selection kept, and the value stored at once in Benutzerspeicherdatei.
    mobil->click();
    QCOMPARE(a.fenster->AnzahlVorschauen(), vorschauen + 1);
    QVERIFY(vorschau().find(viewport) != std::string::npos);
    QCOMPARE(a.Gewaehlt(), QStringLiteral("z.B.: Zeitung"));
    QVERIFY(WebsitezusaetzeLaden(Benutzerspeicherdatei()).mobil);

    // The new window reads the option from the per-user store; the checkbox is looked up again
    // because the old window was replaced.
    QVERIFY(a.Starten());
    mobil = a.K().findChild<QCheckBox*>(QStringLiteral("CheckMobil"));
    QVERIFY(mobil->isChecked());
    QVERIFY(vorschau().find(viewport) != std::string::npos);
    a.plattform.NaechsteAntwort(Antwort::Ja);
    a.K().BefErstellen->click();
    QCOMPARE(a.LetzteMeldung(), QStringLiteral("Die Vezevaza-Dirir wurde erstellt!"));
    // Both a chapter page and the overview carry the tag.
    for (const char* seite : {"matt2.html", "uebersicht.html"}) {
        const auto text = dateien::Lesen(a.Ausgabe() / "kw" / seite).value_or("");
        QVERIFY2(text.find(viewport) != std::string::npos, seite);
    }

    // Clicking again turns the option off in the store and in the preview; init clears it again
    // before the next case anyway.
    mobil->click();
    QVERIFY(!WebsitezusaetzeLaden(Benutzerspeicherdatei()).mobil);
    QVERIFY(vorschau().find(viewport) == std::string::npos);
}

// The real browser of the preview shows the scrollbar colours of a preset only with the
// option: SkyBlue thumb and buttons, the track three parts white to one.
void TestHauptfenster::vorschauZeigtFarbigeScrollbar() {
    Arbeitsplatz a;
    QVERIFY(a.Starten());
    a.fenster->show();
    a.Waehlen(QStringLiteral("z.B.: Scrollbar Blau 3D tief"));
    const QColor titelzeile(0x00, 0xBF, 0xFF); // DeepSkyBlue: the page is shown
    const QColor daumen(0x87, 0xCE, 0xEB);
    const QColor bahn(0xE1, 0xF3, 0xFA);
    // Rows of the scrollbar's middle column in the colour, or -1 while the page is not shown.
    auto zeilen = [&](const QColor& farbe) {
        const QImage bild = a.K().WB1->grab().toImage();
        // The pixel in the middle of row 10 must be the DeepSkyBlue title row; until it is, the
        // lambda returns -1 so the poll keeps waiting.
        if (bild.isNull() || bild.pixelColor(bild.width() / 2, 10) != titelzeile) return -1;
        int anzahl = 0;
        for (int y = 0; y < bild.height(); ++y)
            if (bild.pixelColor(bild.width() - 8, y) == farbe) ++anzahl;
        return anzahl;
    };
    // First wait until the page shows; without the option no row has the thumb or track colour.
    QTRY_VERIFY_WITH_TIMEOUT(zeilen(daumen) >= 0, 20000);
    QCOMPARE(zeilen(daumen), 0);
    QCOMPARE(zeilen(bahn), 0);

    a.K().findChild<QCheckBox*>(QStringLiteral("CheckMobil"))->click();
    // Polled because the page re-renders asynchronously after the click; more than 20 rows of each
    // colour mean the coloured scrollbar is drawn.
    QTRY_VERIFY_WITH_TIMEOUT(zeilen(daumen) > 20, 20000);
    QVERIFY(zeilen(bahn) > 20);
}

// Runs the cases through TestsAusfuehren, which puts HOME and the XDG folders in a temporary place
// before QApplication exists; no preparation step is passed.
int main(int argc, char* argv[]) {
    TestHauptfenster tests;
    return fenstertest::TestsAusfuehren(tests, argc, argv);
}

#include "test_hauptfenster.moc"
