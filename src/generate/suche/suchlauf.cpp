#include "suchlauf.h"

#include <new>
#include <utility>

#include "kanon.h"
#include "suchseite.h"

namespace verskontor {

namespace {

// Chapters waiting for the index: a few dozen, some KB each. The pages wait for the index
// when it is behind: with room for every chapter the first run with the search page took
// 1.16 to 1.19 times as long (more fresh memory, the cores shared longer), with 8 about the
// same (verskontor-cli erstellen --suche on the KJV, two series of 31 pairs each).
constexpr std::size_t IndexWarteplaetze = 32;

} // namespace

Suchlauf::Suchlauf(const Ordner& ordner, const Katalogeintrag& bibel, Kapitelquelle& quelle,
                   int erstesBuch, const Kapitelmenge& fehlend)
    : ordner_(ordner),
      bibel_(bibel),
      quelle_(quelle),
      erstesBuch_(erstesBuch),
      zeichensatz_(bibel.Textzeichensatz()),
      fehlend_(fehlend) {
    abdruck_ = Indexabdruck::Nehmen(quelle_, zeichensatz_, kanon::Kapitelnummer(erstesBuch_, 1));
    stand_ = quelle_.Stand();
    if (abdruck_) abgelegt_ = AbgelegterSuchindex::Laden(SuchablageDatei(ordner_, bibel_), *abdruck_);
    if (abgelegt_) return;
    // The index takes each prepared chapter on a thread of its own.
    index_.emplace(zeichensatz_, bibel_.Sprache());
    aufnahme_.emplace(
        [this](Indexkapitel& k) {
            index_->KapitelAufnehmen(k.buch, k.kapitel, k.aufbereitet.zeilen);
            k.aufbereitet = {};
        },
        IndexWarteplaetze);
}

Suchlauf::~Suchlauf() = default;

void Suchlauf::KapitelGeben(int buch, int kapitel, AufbereitetesKapitel aufbereitet) {
    if (aufnahme_) aufnahme_->Geben({buch, kapitel, std::move(aufbereitet)});
}

// The index of the chapters as the file holds them now, taken on this thread, as the run
// takes them: up to an empty chapter, leaving out those that cannot be prepared and those
// a partial text does not contain.
void Suchlauf::IndexNeuAufnehmen() {
    abgelegt_.reset();
    index_.emplace(zeichensatz_, bibel_.Sprache());
    for (int buch = erstesBuch_; buch <= kanon::AnzahlBuecher; ++buch) {
        for (int kapitel = 1; kapitel <= kanon::KapitelAnzahl(buch); ++kapitel) {
            const int nummer = kanon::Kapitelnummer(buch, kapitel);
            const std::string_view text = quelle_.Text(nummer);
            if (text.empty() && fehlend_.test(static_cast<std::size_t>(nummer))) continue;
            if (text.empty()) return;
            if (auto aufbereitet = KapitelAufbereiten(text, zeichensatz_))
                index_->KapitelAufnehmen(buch, kapitel, aufbereitet.Wert().zeilen);
        }
    }
}

Suchlaufergebnis Suchlauf::Schreiben(const fs::path& bibelordner, const Einstellung& e,
                                     const Websitezusaetze& zusaetze,
                                     dateien::Dateischreiber& schreiber) {
    Suchlaufergebnis ergebnis;
    if (aufnahme_) aufnahme_->Abwarten();
    // The chapters of the pages are those of the fingerprint unless the file changed during
    // the run: a kept index is then not taken, nor is the one built kept.
    const bool unveraendert = abdruck_ && quelle_.Stand() == stand_;
    if (abgelegt_ && !unveraendert) IndexNeuAufnehmen();
    // An index that ran out of memory is no index: the pages stay as written, the search
    // files of an earlier run as they were.
    if (!abgelegt_ && index_->Erschoepft()) {
        ergebnis.indexOhneSpeicher = true;
        return ergebnis;
    }
    try {
        Suchteile suchteile;
        if (abgelegt_)
            SuchteileGeben(bibelordner, abgelegt_->Teile(), schreiber);
        else
            SuchteileGeben(bibelordner, *index_, schreiber, suchteile);
        const auto& teile = abgelegt_ ? abgelegt_->Teile() : suchteile.teile;
        // Kept for the next run while the writer writes the site's copy; a run that cannot
        // keep it has lost nothing.
        if (!abgelegt_ && unveraendert)
            SuchindexAblegen(SuchablageDatei(ordner_, bibel_), *abdruck_, teile);
        auto suche = SuchseiteUndSkriptSchreiben(bibelordner,
                                                 ordner_.SeitenPfad / SuchskriptDateiname, teile,
                                                 bibel_, e, zusaetze, schreiber);
        ergebnis.nichtGeschrieben = std::move(suche.nichtGeschrieben);
    } catch (const std::bad_alloc&) {
        // The index files are made as they are written: some may be new, some old.
        ergebnis.nichtGeschrieben = schreiber.Abwarten();
        ergebnis.dateienOhneSpeicher = true;
    }
    return ergebnis;
}

} // namespace verskontor
