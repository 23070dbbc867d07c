#include "erstellung.h"

#include <cstdio>
#include <optional>
#include <system_error>
#include <thread>

#include "dateien.h"
#include "dateischreiber.h"
#include "kanon.h"
#include "kapitelseite.h"
#include "suchlauf.h"
#include "suchseite.h"
#include "textaufbereitung.h"
#include "uebersicht.h"

namespace verskontor {

namespace {

constexpr std::string_view SuchdateienOhneSpeicher =
    "Für die Dateien der Suchseite reichte der Arbeitsspeicher nicht: sie sind nicht "
    "vollständig geschrieben.";

std::string DreiStellen(int zahl) {
    char puffer[16];
    std::snprintf(puffer, std::size(puffer), "%03d", zahl);
    return puffer;
}

// The images of a site, in the order they are copied: the arrows down, next, up,
// previous; the verse-mark dot; the invisible dot; the home image.
struct Bildkopie {
    std::string quelle;
    std::string ziel;
};

std::vector<Bildkopie> Bildkopien(const Einstellung& e) {
    const std::string farbe = e.Pfeilfarbe == 1 ? "001" : "009";
    std::vector<Bildkopie> kopien;
    for (std::string_view pfeil : {"xgdown", "xgnext", "xgoup", "xgprev"}) {
        auto name = std::string(pfeil) + farbe + ".gif";
        kopien.push_back({name, name});
    }
    auto ein = DreiStellen(e.Versmarkierungsfarbe);
    kopien.push_back({"mark" + ein + ".gif", "xmark" + ein + "ein.gif"});
    auto aus = DreiStellen(e.Hintergrundfarbe);
    kopien.push_back({"mark" + aus + ".gif", "xmark" + aus + "aus.gif"});
    if (e.StartseiteLink == 1) kopien.push_back({"xgohome01.gif", "xgohome01.gif"});
    return kopien;
}

void BilderErneuern(const Ordner& ordner, const fs::path& bibelordner, const Einstellung& e,
                    std::vector<fs::path>& nichtGeschrieben) {
    // Only the images of the latest run stay in the folder.
    for (const auto& name : dateien::DateienPassend(bibelordner, "", ".gif"))
        dateien::Loeschen(bibelordner / name);

    // Written as every file of the site is: a link in the way is replaced, never followed,
    // and a copy cut short by a full disk leaves no image.
    for (const auto& kopie : Bildkopien(e)) {
        const auto bild = dateien::Lesen(ordner.BilderPfad / kopie.quelle);
        if (!bild || !dateien::Schreiben(bibelordner / kopie.ziel, *bild))
            nichtGeschrieben.push_back(bibelordner / kopie.ziel);
    }
}

} // namespace

std::string MeldungDateiBeschaedigt(std::string_view dateinameUtf8) {
    std::string meldung(dateinameUtf8);
    meldung += "\r\n\r\nDie markierte Bibeltextdatei ist beschädigt!\r\n"
               "Die Vezevaza-Dirir konnte nicht erstellt werden.";
    return meldung;
}

std::string MeldungNichtVollstaendig(std::size_t nichtGeschrieben) {
    return "Die Vezevaza-Dirir wurde nicht vollständig erstellt:\r\n" +
           std::to_string(nichtGeschrieben) +
           (nichtGeschrieben == 1 ? " Datei konnte" : " Dateien konnten") +
           " nicht geschrieben werden.";
}

std::string MeldungNichtVollstaendig(const std::vector<fs::path>& nichtGeschrieben) {
    // A full disk can leave a thousand pages unwritten: the first ones say enough.
    constexpr std::size_t Genannt = 8;
    std::string meldung = MeldungNichtVollstaendig(nichtGeschrieben.size()) + "\r\n";
    for (std::size_t i = 0; i < nichtGeschrieben.size() && i < Genannt; ++i)
        meldung += "\r\n" + nichtGeschrieben[i].filename().string();
    if (nichtGeschrieben.size() > Genannt)
        meldung += "\r\n… und " + std::to_string(nichtGeschrieben.size() - Genannt) + " weitere";
    return meldung;
}

std::string MeldungNichtVollstaendig(const Erstellungsergebnis& ergebnis, bool mitDateinamen) {
    std::string meldung;
    for (const auto& fehler : ergebnis.fehler) meldung += (meldung.empty() ? "" : "\r\n") + fehler;
    if (ergebnis.ausgang == Erstellungsergebnis::Ausgang::Verweigert) return meldung;
    if (!meldung.empty()) {
        meldung = "Die Vezevaza-Dirir wurde nicht vollständig erstellt:\r\n" + meldung;
        if (ergebnis.nichtGeschrieben.empty()) return meldung;
        meldung += "\r\n\r\n";
    }
    return meldung + (mitDateinamen ? MeldungNichtVollstaendig(ergebnis.nichtGeschrieben)
                                    : MeldungNichtVollstaendig(ergebnis.nichtGeschrieben.size()));
}

std::string MeldungBesetzt(const fs::path& bibelordner) {
    return "Die Vezevaza-Dirir im Ordner " + bibelordner.string() +
           " wird gerade von einem anderen Aufruf erstellt. Dieser Aufruf hat nichts "
           "geschrieben; erstellen Sie sie noch einmal, wenn der andere fertig ist.";
}

fs::path Bibelordner(const Ordner& ordner, const Bibeltextdaten& bibel) {
    return ordner.Ausgabepfad / fs::path(KopftextUtf8(bibel, bibel.Kuerzel));
}

Erstellungsergebnis ErstellungAusfuehren(const Ordner& ordner, const Bibeltextdaten& bibel,
                                         const Einstellung& e, const Fortschritt& fortschritt,
                                         const Websitezusaetze& zusaetze) {
    return ErstellungAusfuehren(ordner, Katalogeintrag{{bibel}, ordner.BibelnPfad}, e, fortschritt,
                                zusaetze);
}

Erstellungsergebnis ErstellungAusfuehren(const Ordner& ordner, const Katalogeintrag& bibel,
                                         const Einstellung& e, const Fortschritt& fortschritt,
                                         const Websitezusaetze& zusaetze) {
    Erstellungsergebnis ergebnis;

    // A Kuerzel that cannot name a folder below the output root (empty, "..", a slash)
    // comes from a damaged header: nothing may be written anywhere for it.
    if (!KuerzelTaugtAlsOrdner(bibel.Kuerzel)) {
        ergebnis.ausgang = Erstellungsergebnis::Ausgang::DateiBeschaedigt;
        return ergebnis;
    }
    const fs::path bibelordner = Bibelordner(ordner, bibel);
    dateien::OrdnerAnlegen(bibelordner);
    // Two runs into one site at once would write each other's pages over in place: the
    // second one refuses, before it writes anything.
    const dateien::Ordnersperre sperre(bibelordner);
    if (sperre.Besetzt()) {
        ergebnis.ausgang = Erstellungsergebnis::Ausgang::Verweigert;
        ergebnis.fehler.push_back(MeldungBesetzt(bibelordner));
        return ergebnis;
    }
    if (zusaetze.suche) {
        if (auto link = SuchordnerPruefen(bibelordner)) {
            ergebnis.ausgang = Erstellungsergebnis::Ausgang::Verweigert;
            ergebnis.fehler.push_back(std::move(*link));
            return ergebnis;
        }
    }

    // The pages are written on a thread of their own while the next ones are built on this
    // one, which also counts the progress, so that the caller's progress display is only
    // ever touched from the caller's thread. The search takes each prepared chapter; its
    // files are written after the overview page.
    const Zeichensatz zeichensatz = bibel.Textzeichensatz();
    const int erstesBuch = bibel.Umfang == 1 ? 1 : kanon::ErstesNtBuch;
    Kapitelquelle quelle(bibel.Datei());
    const Kapitelmenge fehlend = FehlendeKapitel(bibel);
    dateien::Dateischreiber schreiber;
    std::optional<Suchlauf> suche;
    if (zusaetze.suche) suche.emplace(ordner, bibel, quelle, erstesBuch, fehlend);

    // The overview needs nothing of the pages: it is made on a thread of its own while they
    // are, and written in its place after them.
    Uebersichtsseite uebersicht;
    auto uebersichtMachen = [&] {
        uebersicht = UebersichtAusVorlage(ordner.SeitenPfad / UebersichtsvorlageName(bibel.Umfang),
                                          bibel, e, zusaetze);
    };
    std::jthread uebersichtsfaden;
    try {
        uebersichtsfaden = std::jthread(uebersichtMachen);
    } catch (const std::system_error&) {
        // made when it is written
    }

    int zaehler = 0;
    int seiten = 0;
    bool beschaedigt = false;
    for (int buch = erstesBuch; buch <= kanon::AnzahlBuecher && !beschaedigt; ++buch) {
        for (int kapitel = 1; kapitel <= kanon::KapitelAnzahl(buch); ++kapitel) {
            ++zaehler;
            if (fortschritt) fortschritt(zaehler);

            const int nummer = kanon::Kapitelnummer(buch, kapitel);
            const std::string_view text = quelle.Text(nummer);
            if (text.empty() && fehlend.test(static_cast<std::size_t>(nummer))) {
                // Its page says so, and the search has nothing of it.
                schreiber.Schreiben(
                    bibelordner / kanon::KapitelDateiname(buch, kapitel),
                    FehlendesKapitelBauen(buch, kapitel, bibel, e, zusaetze, schreiber.Puffer()));
                ++seiten;
                continue;
            }
            if (text.empty()) {
                beschaedigt = true;
                break;
            }
            auto aufbereitet = KapitelAufbereiten(text, zeichensatz);
            if (!aufbereitet) {
                ergebnis.uebersprungen.push_back({buch, kapitel, aufbereitet.Grund()});
                continue;
            }
            auto seite = KapitelseiteBauen(buch, kapitel, aufbereitet.Wert(), bibel, e, zusaetze,
                                           schreiber.Puffer());
            if (suche) suche->KapitelGeben(buch, kapitel, std::move(aufbereitet).Wert());
            if (!seite) {
                ergebnis.uebersprungen.push_back({buch, kapitel, seite.Grund()});
                continue;
            }
            // Every page has a name of its own: when the writer is behind, this thread
            // writes the page itself.
            schreiber.Schreiben(bibelordner / kanon::KapitelDateiname(buch, kapitel),
                                std::move(seite).Wert());
            ++seiten;
        }
    }

    // Every page given is on the disk before anything else is touched.
    ergebnis.nichtGeschrieben = schreiber.Abwarten();
    ergebnis.geschriebeneKapitel = seiten - static_cast<int>(ergebnis.nichtGeschrieben.size());
    if (beschaedigt) {
        // Pages written so far stay; images, script and overview of the earlier run are
        // left as they are, and so is its search index.
        ergebnis.ausgang = Erstellungsergebnis::Ausgang::DateiBeschaedigt;
        return ergebnis;
    }

    BilderErneuern(ordner, bibelordner, e, ergebnis.nichtGeschrieben);

    if (hScriptFramesetNachladen(bibelordner, e) == Scriptausgang::NichtGeschrieben)
        ergebnis.nichtGeschrieben.push_back(bibelordner / FramesetScriptDateiname);

    if (uebersichtsfaden.joinable())
        uebersichtsfaden.join();
    else
        uebersichtMachen();
    if (!UebersichtSchreiben(bibelordner, uebersicht))
        ergebnis.nichtGeschrieben.push_back(bibelordner / UebersichtDateiname);

    if (!zusaetze.suche) {
        SuchdateienEntfernen(bibelordner);
        return ergebnis;
    }
    auto geschrieben = suche->Schreiben(bibelordner, e, zusaetze, schreiber);
    ergebnis.nichtGeschrieben.insert(ergebnis.nichtGeschrieben.end(),
                                     geschrieben.nichtGeschrieben.begin(),
                                     geschrieben.nichtGeschrieben.end());
    if (geschrieben.indexOhneSpeicher) ergebnis.fehler.emplace_back(MeldungSuchindexOhneSpeicher);
    if (geschrieben.dateienOhneSpeicher) ergebnis.fehler.emplace_back(SuchdateienOhneSpeicher);
    return ergebnis;
}

} // namespace verskontor
