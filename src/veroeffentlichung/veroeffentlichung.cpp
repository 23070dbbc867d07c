#include "veroeffentlichung.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>

#include "dateien.h"

namespace verskontor::veroeff {

namespace {

std::string Zahl(std::size_t n, std::string_view einzahl, std::string_view mehrzahl) {
    return std::to_string(n) + " " + std::string(n == 1 ? einzahl : mehrzahl);
}

// What several transfer threads share during a run.
class Lauf {
public:
    Lauf(Gegenstelle& gegenstelle, const Auftrag& auftrag, const Bestand& site, Bestand bestand,
         const Fortschrittsmelder& melden, const std::atomic<bool>& abbruch)
        : gegenstelle_(gegenstelle), auftrag_(auftrag), site_(site), bestand_(std::move(bestand)),
          melden_(melden), abbruch_(abbruch) {}

    // Does `aufgaben` (uploads or deletions) with up to auftrag.verbindungen connections;
    // the first is `erste`, the others are opened as needed. True when every one was done.
    bool Abarbeiten(const std::vector<std::string>& aufgaben, bool loeschen,
                    std::unique_ptr<Verbindung>& erste) {
        std::size_t naechste = 0;
        std::mutex vergabe;
        auto arbeiten = [&](std::unique_ptr<Verbindung>& verbindung) {
            while (true) {
                std::string pfad;
                {
                    std::lock_guard sperre(vergabe);
                    if (naechste >= aufgaben.size() || Beendet()) return;
                    pfad = aufgaben[naechste++];
                }
                if (!Erledigen(verbindung, pfad, loeschen)) return;
            }
        };
        const auto anzahl = static_cast<std::size_t>(std::clamp(auftrag_.verbindungen, 1, 16));
        const auto faeden = std::min(anzahl, aufgaben.size());
        std::vector<std::unique_ptr<Verbindung>> weitere(faeden > 1 ? faeden - 1 : 0);
        std::vector<std::thread> laeufer;
        for (auto& verbindung : weitere) {
            laeufer.emplace_back([&] {
                auto geoeffnet = gegenstelle_.Oeffnen();
                // A server that allows fewer connections leaves the work to the others.
                if (!geoeffnet) return;
                verbindung = std::move(geoeffnet).Wert();
                arbeiten(verbindung);
            });
        }
        arbeiten(erste);
        for (auto& faden : laeufer) faden.join();
        std::lock_guard sperre(mutex_);
        return !fehler_ && naechste >= aufgaben.size() && offen_.empty();
    }

    bool Beendet() {
        std::lock_guard sperre(mutex_);
        return fehler_.has_value() || abbruch_;
    }

    // One upload or deletion, tried again on a new connection when the old one was lost.
    bool Erledigen(std::unique_ptr<Verbindung>& verbindung, const std::string& pfad,
                   bool loeschen) {
        {
            std::lock_guard sperre(mutex_);
            offen_.push_back(pfad);
        }
        auto pause = auftrag_.pause;
        for (int versuch = 1;; ++versuch) {
            std::uint64_t gezaehlt = 0;
            Bytezaehler zaehler = [&](std::uint64_t bytes) {
                gezaehlt += bytes;
                std::lock_guard sperre(mutex_);
                stand_.bytesFertig += bytes;
                if (melden_) melden_(stand_);
            };
            Schritt schritt = std::monostate{};
            if (!verbindung) {
                auto geoeffnet = gegenstelle_.Oeffnen();
                if (!geoeffnet)
                    schritt = geoeffnet.Fehlschlag();
                else
                    verbindung = std::move(geoeffnet).Wert();
            }
            if (verbindung)
                schritt = loeschen ? verbindung->Loeschen(pfad)
                                   : verbindung->Hochladen(pfad, auftrag_.site / pfad,
                                                           !neu_.count(pfad), zaehler);
            std::unique_lock sperre(mutex_);
            if (schritt) {
                offen_.erase(std::find(offen_.begin(), offen_.end(), pfad));
                if (loeschen) {
                    bestand_.erase(pfad);
                    ++geloescht_;
                } else {
                    bestand_[pfad] = site_.at(pfad);
                    ++uebertragen_;
                    stand_.bytesFertig +=
                        site_.at(pfad).groesse - std::min(gezaehlt, site_.at(pfad).groesse);
                }
                ++stand_.dateienFertig;
                if (melden_) melden_(stand_);
                return true;
            }
            stand_.bytesFertig -= std::min(stand_.bytesFertig, gezaehlt);
            const auto& fehler = schritt.Fehlschlag();
            if (fehler.art != Fehlerart::Verbindung || versuch >= auftrag_.versuche || abbruch_ ||
                fehler_) {
                if (!fehler_) fehler_ = fehler;
                return false;
            }
            verbindung.reset(); // a lost connection is made anew
            sperre.unlock();
            std::this_thread::sleep_for(pause);
            pause *= 2;
        }
    }

    Stand stand_;
    std::set<std::string> neu_; // not ours before this run: nothing of that name is expected
    std::mutex mutex_;
    Gegenstelle& gegenstelle_;
    const Auftrag& auftrag_;
    const Bestand& site_;
    Bestand bestand_; // what the target holds from us, as far as known
    std::size_t uebertragen_ = 0, geloescht_ = 0;
    std::vector<std::string> offen_; // begun and not done
    std::optional<Uebertragungsfehler> fehler_;
    const Fortschrittsmelder& melden_;
    const std::atomic<bool>& abbruch_;
};

// Writes the list to the target (with a few tries) and locally. The local copy tells the next
// run which files are ours when the remote one is lost.
std::optional<Uebertragungsfehler> BestandAblegen(Gegenstelle& gegenstelle,
                                                  std::unique_ptr<Verbindung>& verbindung,
                                                  const Auftrag& auftrag, const Bestand& bestand) {
    const auto text = BestandText(bestand);
    if (!auftrag.lokalerBestand.empty()) {
        std::error_code fehler;
        fs::create_directories(auftrag.lokalerBestand.parent_path(), fehler);
        dateien::Ersetzen(auftrag.lokalerBestand, text);
    }
    std::optional<Uebertragungsfehler> letzter;
    auto pause = auftrag.pause;
    for (int versuch = 1; versuch <= std::max(1, auftrag.versuche); ++versuch) {
        if (!verbindung) {
            auto geoeffnet = gegenstelle.Oeffnen();
            if (!geoeffnet) return geoeffnet.Fehlschlag();
            verbindung = std::move(geoeffnet).Wert();
        }
        auto schritt = verbindung->Ablegen(std::string(BestandsdateiName), text);
        if (schritt) return std::nullopt;
        letzter = schritt.Fehlschlag();
        if (letzter->art != Fehlerart::Verbindung) break;
        verbindung.reset();
        std::this_thread::sleep_for(pause);
        pause *= 2;
    }
    return letzter;
}

} // namespace

std::string Berichtszeile(const Bericht& bericht) {
    return Zahl(bericht.uebertragen, "Datei", "Dateien") + " übertragen, " +
           std::to_string(bericht.geloescht) + " gelöscht, " +
           std::to_string(bericht.unveraendert) + " unverändert";
}

fs::path Ablageordner(const fs::path& vellmorVerskontor) {
    return vellmorVerskontor / "Veroeffentlichung";
}

Bericht Veroeffentlichen(Gegenstelle& gegenstelle, const Auftrag& auftrag,
                         const Fortschrittsmelder& melden, const std::atomic<bool>& abbruch) {
    Bericht bericht;
    auto site = SiteErfassen(auftrag.site);
    if (!site) {
        bericht.fehler = Uebertragungsfehler{site.Grund()};
        return bericht;
    }

    // The first connection reads the target's list; the questions about the server (its key,
    // its certificate) come up here, before anything is written.
    std::unique_ptr<Verbindung> erste;
    std::optional<std::string> entfernt;
    auto pause = auftrag.pause;
    for (int versuch = 1;; ++versuch) {
        auto geoeffnet = gegenstelle.Oeffnen();
        if (!geoeffnet) {
            bericht.fehler = geoeffnet.Fehlschlag();
            return bericht;
        }
        erste = std::move(geoeffnet).Wert();
        auto gelesen = erste->Holen(std::string(BestandsdateiName));
        if (gelesen) {
            entfernt = std::move(gelesen).Wert();
            break;
        }
        if (gelesen.Fehlschlag().art != Fehlerart::Verbindung || versuch >= auftrag.versuche ||
            abbruch) {
            bericht.fehler = gelesen.Fehlschlag();
            return bericht;
        }
        std::this_thread::sleep_for(pause);
        pause *= 2;
    }

    Bestand frueher;
    if (entfernt) {
        if (auto gelesen = BestandLesen(*entfernt)) frueher = std::move(*gelesen);
    } else if (auto lokal = dateien::Lesen(auftrag.lokalerBestand);
               lokal && !auftrag.lokalerBestand.empty()) {
        // The target lost its list (or it was never written): what this computer uploaded
        // is still ours, but whether it is still there is not known, so all of it goes again.
        if (auto gelesen = BestandLesen(*lokal)) {
            frueher = std::move(*gelesen);
            for (auto& [pfad, eintrag] : frueher) eintrag.pruefsumme.clear();
        }
    }

    const Plan plan = PlanMachen(site.Wert(), frueher, auftrag.zuletzt);
    bericht.unveraendert = plan.unveraendert;
    if (plan.hochladen.empty() && plan.loeschen.empty()) {
        if (!auftrag.lokalerBestand.empty() && entfernt) {
            std::error_code fehler;
            fs::create_directories(auftrag.lokalerBestand.parent_path(), fehler);
            dateien::Ersetzen(auftrag.lokalerBestand, BestandText(frueher));
        }
        return bericht;
    }

    // Before anything is replaced the list marks those files as ours with unknown content:
    // a run cut off midway leaves a list that holds nothing untrue.
    Bestand vorab = frueher;
    for (const auto& pfad : plan.hochladen) vorab[pfad] = {site.Wert().at(pfad).groesse, {}};
    if (auto fehler = BestandAblegen(gegenstelle, erste, auftrag, vorab)) {
        bericht.fehler = fehler;
        return bericht;
    }

    Lauf lauf(gegenstelle, auftrag, site.Wert(), vorab, melden, abbruch);
    for (const auto& pfad : plan.hochladen)
        if (!frueher.count(pfad)) lauf.neu_.insert(pfad);
    lauf.stand_.dateienGesamt = plan.hochladen.size() + plan.loeschen.size();
    for (const auto& pfad : plan.hochladen) lauf.stand_.bytesGesamt += site.Wert().at(pfad).groesse;
    if (melden) melden(lauf.stand_);

    // The pages first, then the overview that links them, then what the site no longer has.
    const std::vector<std::string> seiten(plan.hochladen.begin(),
                                          plan.hochladen.begin() +
                                              static_cast<std::ptrdiff_t>(plan.zuletztAb));
    const std::vector<std::string> uebersicht(
        plan.hochladen.begin() + static_cast<std::ptrdiff_t>(plan.zuletztAb), plan.hochladen.end());
    const bool fertig = lauf.Abarbeiten(seiten, false, erste) &&
                        lauf.Abarbeiten(uebersicht, false, erste) &&
                        lauf.Abarbeiten(plan.loeschen, true, erste);
    // A folder the site no longer has goes with its last file; one that holds a file of the
    // user's own stays.
    if (fertig && erste)
        for (const auto& ordner : GeleerteOrdner(plan.loeschen, site.Wert()))
            erste->OrdnerEntfernen(ordner);

    bericht.uebertragen = lauf.uebertragen_;
    bericht.geloescht = lauf.geloescht_;
    if (!fertig) {
        bericht.fehler = lauf.fehler_ ? *lauf.fehler_
                                      : Uebertragungsfehler{"Abgebrochen.", Fehlerart::Abgebrochen};
        for (const auto& pfad : plan.hochladen)
            if (!(lauf.bestand_.count(pfad) && lauf.bestand_.at(pfad) == site.Wert().at(pfad)))
                bericht.fehlend.push_back(pfad);
        for (const auto& pfad : plan.loeschen)
            if (lauf.bestand_.count(pfad)) bericht.fehlend.push_back(pfad);
    }
    // Written even after a failure: what did go up need not go again. A connection that
    // was lost for good leaves the list written before the transfers, which is true as well.
    if (!erste) {
        for (int versuch = 0; versuch < 1 && !erste; ++versuch) {
            auto geoeffnet = gegenstelle.Oeffnen();
            if (geoeffnet) erste = std::move(geoeffnet).Wert();
        }
    }
    if (auto fehler = BestandAblegen(gegenstelle, erste, auftrag, lauf.bestand_);
        fehler && !bericht.fehler)
        bericht.fehler = fehler;
    return bericht;
}

} // namespace verskontor::veroeff
