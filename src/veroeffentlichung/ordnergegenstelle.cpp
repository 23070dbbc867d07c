// A local folder as target (a mounted web root): plain file steps, the same rules as a
// server: written beside the file under a temporary name, then renamed into place.

#include <system_error>

#include <unistd.h>

#include "bestand.h"
#include "dateien.h"
#include "gegenstelle_intern.h"
#include "uebertragung.h"

namespace verskontor::veroeff {

namespace {

// Errors of kind Sonstiges: the run retries only Fehlerart::Verbindung, so a folder that cannot be
// written fails at once instead of being tried again.
Uebertragungsfehler Dateifehler(const fs::path& datei, const std::error_code& fehler) {
    return {"\"" + datei.string() + "\": " + dateien::Fehlertext(fehler.value()),
            Fehlerart::Sonstiges};
}

// Holds nothing but the root and the cancel flag, so the run can open as many of these side by
// side as it asks for.
class Ordnerverbindung : public Verbindung {
public:
    Ordnerverbindung(fs::path ordner, const std::atomic<bool>& abbruch)
        : ordner_(std::move(ordner)), abbruch_(abbruch) {}

    Ergebnis<std::optional<std::string>, Uebertragungsfehler>
    Holen(const std::string& pfad) override {
        std::error_code fehler;
        // An absent file is an empty optional, not a failure: for the list file the run reads this
        // as a target that holds nothing from us yet.
        if (!fs::exists(ordner_ / pfad, fehler)) return std::optional<std::string>{};
        auto inhalt = dateien::Lesen(ordner_ / pfad);
        if (!inhalt)
            return Uebertragungsfehler{"\"" + (ordner_ / pfad).string() + "\" ist nicht lesbar."};
        return std::optional<std::string>(std::move(*inhalt));
    }

    Schritt Hochladen(const std::string& pfad, const fs::path& datei, bool,
                      const Bytezaehler& gezaehlt) override {
        // Cancellation is checked before each upload only; Ablegen does not check, so the list can
        // still be written after a cancelled run.
        if (abbruch_) return Uebertragungsfehler{"Abgebrochen.", Fehlerart::Abgebrochen};
        return Schreiben(pfad, datei, {}, gezaehlt);
    }

    Schritt Ablegen(const std::string& pfad, const std::string& text) override {
        return Schreiben(pfad, {}, text, {});
    }

    // Exactly one source is used: a non-empty `datei` is copied, otherwise `text` is written.
    Schritt Schreiben(const std::string& pfad, const fs::path& datei, const std::string& text,
                      const Bytezaehler& gezaehlt) {
        // `teil` lies beside the target, so the rename stays within one folder and a reader sees
        // either the old file or the whole new one, never a half-written one.
        const fs::path ziel = ordner_ / pfad, teil = ordner_ / Teilname(pfad);
        std::error_code fehler;
        fs::create_directories(ziel.parent_path(), fehler);
        if (fehler) return Dateifehler(ziel.parent_path(), fehler);
        // For text the size is its byte length; for a copied file it is read back from the copy.
        std::uint64_t groesse = text.size();
        if (!datei.empty()) {
            fs::copy_file(datei, teil, fs::copy_options::overwrite_existing, fehler);
            if (fehler) return Dateifehler(teil, fehler);
            groesse = fs::file_size(teil, fehler);
        } else if (!dateien::Schreiben(teil, text)) {
            return Uebertragungsfehler{"\"" + teil.string() + "\" ist nicht zu schreiben."};
        }
        fs::rename(teil, ziel, fehler);
        if (fehler) {
            // A failed rename removes the temporary copy, so no stray part file stays behind.
            dateien::Loeschen(teil);
            return Dateifehler(ziel, fehler);
        }
        // The counter is called once, with the whole size, only after the file is in place; a
        // failed step counts nothing that the run would have to take back.
        if (gezaehlt) gezaehlt(groesse);
        return std::monostate{};
    }

    Schritt Loeschen(const std::string& pfad) override {
        if (!dateien::Loeschen(ordner_ / pfad))
            return Uebertragungsfehler{"\"" + (ordner_ / pfad).string() +
                                       "\" ist nicht zu löschen."};
        return std::monostate{};
    }

    Schritt OrdnerEntfernen(const std::string& pfad) override {
        // rmdir takes only an empty folder, and never a link.
        ::rmdir((ordner_ / pfad).c_str());
        return std::monostate{};
    }

private:
    fs::path ordner_;
    const std::atomic<bool>& abbruch_;
};

class Ordnergegenstelle : public Gegenstelle {
public:
    Ordnergegenstelle(fs::path ordner, const std::atomic<bool>& abbruch)
        : ordner_(std::move(ordner)), abbruch_(abbruch) {}
    // The folder is made by the first file written into it: checking writes nothing.
    Ergebnis<std::unique_ptr<Verbindung>, Uebertragungsfehler> Oeffnen() override {
        return std::unique_ptr<Verbindung>(std::make_unique<Ordnerverbindung>(ordner_, abbruch_));
    }

private:
    fs::path ordner_;
    const std::atomic<bool>& abbruch_;
};

} // namespace

std::unique_ptr<Gegenstelle> OrdnergegenstelleMachen(const fs::path& ordner,
                                                     const std::atomic<bool>& abbruch) {
    return std::make_unique<Ordnergegenstelle>(ordner, abbruch);
}

// Chooses by the target's kind: a folder is written locally, every other kind goes through the
// transfer module.
std::unique_ptr<Gegenstelle> GegenstelleFuer(const Ziel& ziel, const Zugang& zugang,
                                             const Rueckfragen& fragen,
                                             const std::atomic<bool>& abbruch) {
    if (ziel.art == Art::Ordner) return OrdnergegenstelleMachen(ziel.ordner, abbruch);
    return UebertragungsgegenstelleMachen(ziel, zugang, fragen, abbruch);
}

} // namespace verskontor::veroeff
