// libsword's installer in the SWORD module: sources, catalogues, installing and removing
// Bible text modules (herunterladen.h). libsword fetches, unpacks and copies; this part
// chooses what it may do: the installer's transports are ours (swordtransport.h), every
// name and path of a catalogue is checked before it becomes one (swordpruefung.h), and a
// module is installed into a hidden folder beside the user's modules first and moved into
// place only when it is whole.

#include "swordleser.h"

#include <filemgr.h>
#include <installmgr.h>
#include <remotetrans.h>
#include <swconfig.h>
#include <swmgr.h>
#include <swmodule.h>
#include <swversion.h>

#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include "dateien.h"
#include "quelle.h"
#include "swordbibliothek.h"
#include "swordpruefung.h"
#include "swordtransport.h"
#include "text.h"

namespace verskontor::import {

namespace {

namespace fs = std::filesystem;
using sword::SWMgr;
using sword::SWModule;

// The messages of the installer. "„…“" stands around names; %1, %2 are filled in order.
constexpr std::string_view QuelleUnbekannt =
    "Eine Quelle „%1“ ist nicht bekannt (siehe: verskontor-cli quellen), und eine Adresse "
    "ist es nicht.";
// Checked in QuelleHinzufuegen, which also refuses a trimmed name longer than 100 bytes; the name
// becomes a section key of InstallMgr.conf or of our own file.
constexpr std::string_view QuelleNameUngueltig =
    "Der Name einer Quelle darf nicht leer sein und kein „|“ und keinen Zeilenumbruch "
    "enthalten.";
constexpr std::string_view QuelleGibtEsNicht = "Eine Quelle „%1“ gibt es nicht.";
constexpr std::string_view OrdnerOhneKatalog =
    "Der Ordner %1 ist keine SWORD-Quelle: er enthält keinen Ordner mods.d.";
constexpr std::string_view QuelleSchluesselUngueltig =
    "Die Quelle „%1“ hat einen ungültigen Schlüssel und wird nicht benutzt.";
constexpr std::string_view PfadZuLang = "Der Ordner %1 hat einen zu langen Pfad.";
constexpr std::string_view SpeichernFehlgeschlagen = "%1 kann nicht geschrieben werden.";
// %1 is the source's name and %2 its address; AusAuftrag adds the transfer's reason and a full
// stop after the colon.
constexpr std::string_view KatalogFehler =
    "Der Katalog der Quelle „%1“ (%2) konnte nicht geladen werden: ";
constexpr std::string_view ListeFehler =
    "Die Liste der öffentlichen SWORD-Quellen konnte nicht geladen werden: ";
constexpr std::string_view ModulFehler =
    "Das Modul „%1“ konnte nicht von der Quelle „%2“ geladen werden: ";
// Starts with a blank because AusAuftrag and Installieren append it after the full stop that ends
// the reason.
constexpr std::string_view NichtsInstalliert = " Es wurde nichts installiert.";
constexpr std::string_view Abgebrochen =
    "Das Herunterladen wurde abgebrochen; es wurde nichts installiert.";
constexpr std::string_view KeinSolchesModul = "Die Quelle „%1“ bietet kein Modul „%2“ an.";
constexpr std::string_view KeinBibeltext = "„%1“ ist kein Bibeltext, sondern %2.";
constexpr std::string_view ModulAbgelehnt = "Das Modul „%1“ der Quelle „%2“ wird abgelehnt: ";
// Used by Ablehnung when the catalogue has no section of that name, by Einsetzen when no
// configuration or no data file arrived, and by Installieren when a download fails without a
// reason of its own.
constexpr std::string_view ModulLeer = "die Quelle enthält keine Dateien des Moduls";
constexpr std::string_view Mehrfach = "der Katalog beschreibt das Modul mehr als einmal";
// Filled with MibText(GroesstesModul), by Ablehnung for the catalogue's InstallSize and by
// Installieren for a folder source's size on disk.
constexpr std::string_view ZuGross = "es ist größer als %1";
constexpr std::string_view NameNichtSchlicht = "sein Name taugt nicht als Dateiname";
constexpr std::string_view EinzelneDateien =
    "es nennt einzelne Dateien (File=) statt eines Ordners";
constexpr std::string_view EineInstallationLaeuft =
    "In den SWORD-Ordner %1 wird gerade schon etwas installiert; bitte warten Sie, bis das "
    "fertig ist.";
constexpr std::string_view OrdnerBelegt =
    "Der Ordner %1 gehört schon einem anderen Modul; es wurde nichts installiert.";
constexpr std::string_view KonfigurationBelegt =
    "Die Datei %1 beschreibt schon ein anderes Modul; es wurde nichts installiert.";
constexpr std::string_view EinsetzenFehlgeschlagen =
    "Das Modul konnte nicht in den SWORD-Ordner %1 gelegt werden (%2); der vorige Stand ist "
    "erhalten.";
// Followed by the reason DatenpfadPruefen or DateipfadPruefen gives and a full stop; Einsetzen and
// Entfernen then leave the installed module as it is.
constexpr std::string_view VorhandeneUnsicher =
    "Das installierte Modul „%1“ wird nicht angetastet: ";
constexpr std::string_view NichtImBenutzerordner =
    "Das Modul „%1“ liegt nicht im eigenen SWORD-Ordner (%2), sondern in %3, und wird dort "
    "nicht entfernt.";
constexpr std::string_view NichtInstalliert = "Ein Modul „%1“ ist nicht installiert.";
constexpr std::string_view EntfernenFehlgeschlagen = "Das Modul „%1“ konnte nicht entfernt werden.";
constexpr std::string_view KeinZertifikat = "Das ist kein Zertifikat.";
constexpr std::string_view QuelleOhneZertifikat = "Die Quelle „%1“ benutzt kein HTTPS.";

// Beside InstallMgr.conf: what libsword's configuration has no room for.
constexpr const char* EigeneKonfiguration = "verskontor.conf";
// The section of verskontor.conf whose entries map a source name to a local folder;
// EigeneQuellen::Ordner reads and writes it.
constexpr const char* Ordnerquellen = "Ordnerquellen";
// Under quellenordner: AuftragFuer hands it to every transfer, and ZertifikatVertrauen writes a
// server's certificate into it.
constexpr const char* Zertifikatsordner = "verskontor-zertifikate";
// Under quellenordner; Ordnersperre takes an exclusive flock on it, so two installs into one SWORD
// folder, in one process or in two, exclude each other.
constexpr const char* Sperrdatei = "verskontor.sperre";
// In the user's SWORD folder, on its file system, hidden from libsword (which reads mods.d
// only).
constexpr const char* NeuVorsilbe = ".verskontor-neu-";
// Einsetzen moves the older copy of a module in here until the new one is in place; ResteEntfernen
// clears folders of both prefixes.
constexpr const char* AltVorsilbe = ".verskontor-alt-";
// The tar unpacker of libsword has room for 512 bytes of path, of which a name takes 100.
constexpr std::size_t LaengsterSchattenordner = 380;

// Replaces the first occurrence of each of %1, %2 … in turn with the next value; a marker the
// pattern lacks drops its value. Example: Text(KeinBibeltext, {"X", "ein Buch"}) gives "„X“ ist
// kein Bibeltext, sondern ein Buch.". The callers here pass at most three values.
std::string Text(std::string_view muster, std::initializer_list<std::string> werte) {
    std::string ergebnis(muster);
    char platz = '1';
    for (const auto& wert : werte) {
        const std::string marke = {'%', platz++};
        if (auto stelle = ergebnis.find(marke); stelle != std::string::npos)
            ergebnis.replace(stelle, marke.size(), wert);
    }
    return ergebnis;
}

// A module's configuration entry as a string; empty where the module has no such entry, so
// strtoull on it yields 0.
std::string Eintrag(const SWModule& modul, const char* schluessel) {
    const char* wert = modul.getConfigEntry(schluessel);
    return wert ? std::string(wert) : std::string();
}

// libsword names a module's kind by a type string; only the one equal to MODTYPE_BIBLES counts as
// a Bible text here.
bool IstBibeltext(const SWModule& modul) {
    return std::strcmp(modul.getType(), SWMgr::MODTYPE_BIBLES) == 0;
}

// The kind as a German noun phrase with its article, for %2 of KeinBibeltext.
std::string Art(const SWModule& modul) {
    const char* typ = modul.getType();
    if (std::strcmp(typ, SWMgr::MODTYPE_COMMENTARIES) == 0) return "ein Kommentar";
    if (std::strcmp(typ, SWMgr::MODTYPE_LEXDICTS) == 0) return "ein Wörterbuch";
    if (std::strcmp(typ, SWMgr::MODTYPE_DAILYDEVOS) == 0) return "eine Andachtssammlung";
    if (std::strcmp(typ, SWMgr::MODTYPE_GENBOOKS) == 0) return "ein Buch";
    return "ein Modul anderer Art";
}

// The installer with our transports. It takes its sources from InstallMgr.conf in its
// folder; every step it runs reports into the Ladeauftrag given last.
class Installierer final : public sword::InstallMgr {
public:
    // `ordner` is the quellenordner: InstallMgr.conf and the source folders named by each uid live
    // there.
    explicit Installierer(const fs::path& ordner) : InstallMgr(ordner.c_str()) {}

    // The window asks the user before the first access; the command line goes out only when
    // its command says so. libsword's own question (on the terminal) never comes.
    bool isUserDisclaimerConfirmed() const override { return true; }

    // Only a pointer is kept: the Ladeauftrag must live until the installer's last transfer for it
    // is over, which the callers ensure by keeping it as a local of the same function.
    void Auftrag(Ladeauftrag& auftrag) { auftrag_ = &auftrag; }

protected:
    sword::RemoteTransport* createHTTPTransport(const char* server,
                                                sword::StatusReporter*) override {
        // Each transport libsword asks for is built for the server and reports into the
        // Ladeauftrag set last, so its limits, write folders and progress apply.
        return HttpTransport(server, *auftrag_);
    }
    sword::RemoteTransport* createFTPTransport(const char* server,
                                               sword::StatusReporter*) override {
        return FtpTransport(server, *auftrag_);
    }

private:
    // Stands in until Auftrag is called, so a transport made before that still gets a Ladeauftrag
    // and never a null pointer.
    Ladeauftrag leer_;
    Ladeauftrag* auftrag_ = &leer_;
};

// The folder sources, in our own file beside the installer's.
struct EigeneQuellen {
    // `datei` is declared before `konfiguration` and so is initialised first; the SWConfig is
    // opened on its path.
    explicit EigeneQuellen(const fs::path& quellenordner)
        : datei(quellenordner / EigeneKonfiguration), konfiguration(datei.c_str()) {}
    // Indexing an SWConfig by a section name creates the section when it is missing, so this never
    // fails.
    sword::ConfigEntMap& Ordner() { return konfiguration[Ordnerquellen]; }
    // SWConfig::save reports no error: a file that does not exist afterwards while there are
    // folder sources to hold means the write failed. With no folder sources a missing file is no
    // failure.
    std::optional<Fehler> Speichern() {
        konfiguration.save();
        if (!fs::exists(datei) && !Ordner().empty())
            return Fehler{Text(SpeichernFehlgeschlagen, {datei.string()})};
        return std::nullopt;
    }
    fs::path datei;
    sword::SWConfig konfiguration;
};

// A source found by name or address: a local folder, or one of the installer.
struct Quellort {
    std::string name;
    std::string adresse;
    // The address of a folder source, whether it is listed in Ordnerquellen or was given directly
    // as an address.
    fs::path ordner; // a local folder; empty for one on a server
    // Points at the installer's own source (owned by the installer) or at `eigen`; null for a
    // folder source.
    sword::InstallSource* quelle = nullptr;
    // Owns the InstallSource made from an address that names no listed source; it lives only as
    // long as this Quellort.
    std::unique_ptr<sword::InstallSource> eigen; // an address not among the sources
};

// The progress callback is wrapped so that it runs under Bibliotheksausgabe::Laut and its output
// reaches the real streams. It holds `still` by reference, so the returned Ladeauftrag must not
// outlive that Bibliotheksausgabe. Without a progress callback the Ladeauftrag gets none.
Ladeauftrag AuftragFuer(const Swordablage& ablage, const std::string& quelle, std::uint64_t grenze,
                        const Ladefortschritt& fortschritt, Bibliotheksausgabe& still) {
    Ladeauftrag auftrag;
    auftrag.quelle = quelle;
    auftrag.grenze = grenze;
    auftrag.zertifikate = ablage.quellenordner / Zertifikatsordner;
    if (fortschritt) {
        auftrag.fortschritt = [&still, fortschritt](std::uint64_t geladen, std::uint64_t gesamt) {
            return still.Laut([&] { return fortschritt(geladen, gesamt); });
        };
    }
    return auftrag;
}

// A folder counts as a source only when it has a mods.d folder; an error from is_directory (the
// folder is missing or cannot be read) counts the same as no folder.
std::optional<Fehler> OrdnerquellePruefen(const fs::path& ordner) {
    std::error_code fehler;
    if (!fs::is_directory(ordner / "mods.d", fehler))
        return Fehler{Text(OrdnerOhneKatalog, {ordner.string()})};
    return std::nullopt;
}

// The trimmed name is looked up among the installer's sources first, then among the folder
// sources, and last read as an address. A name in both lists is taken as the installer's source.
// An address with no kind is a folder; any other address gets a temporary InstallSource. For
// server sources the shadow folder is set up here.
Ergebnis<Quellort, Netzfehler> QuelleFinden(const Swordablage& ablage, Installierer& installierer,
                                            std::string_view name) {
    const std::string gesucht(Getrimmt(name));
    Quellort ort;
    ort.name = gesucht;
    auto quelle = installierer.sources.find(gesucht.c_str());
    EigeneQuellen eigene(ablage.quellenordner);
    auto ordner = eigene.Ordner().find(gesucht.c_str());
    // The installer's map may hold a null entry; such a source is passed over.
    if (quelle != installierer.sources.end() && quelle->second) {
        ort.quelle = quelle->second;
    } else if (ordner != eigene.Ordner().end()) {
        ort.ordner = ordner->second.c_str();
    } else {
        auto adresse = AdresseLesen(gesucht);
        if (!adresse)
            return Netzfehler{Netzfehler::Art::Fehler, Text(QuelleUnbekannt, {gesucht}), {}, {}};
        // AdresseLesen leaves the kind empty for a local folder.
        if (adresse.Wert().art.empty()) {
            ort.ordner = adresse.Wert().ordner;
        } else {
            ort.eigen = std::make_unique<sword::InstallSource>(adresse.Wert().art.c_str());
            ort.eigen->caption = gesucht.c_str();
            ort.eigen->source = adresse.Wert().server.c_str();
            ort.eigen->directory = adresse.Wert().ordner.c_str();
            ort.eigen->uid = KennungFuer(adresse.Wert()).c_str();
            ort.quelle = ort.eigen.get();
        }
    }
    // A folder source is read in place: no shadow folder and no uid are involved.
    if (!ort.ordner.empty()) {
        ort.adresse = ort.ordner.string();
        if (auto fehler = OrdnerquellePruefen(ort.ordner))
            return Netzfehler{Netzfehler::Art::Fehler, fehler->grund, {}, {}};
        return ort;
    }
    auto* is = ort.quelle;
    // The address text of a server source is rebuilt from its kind, server and directory, for
    // messages such as KatalogFehler.
    ort.adresse = AdresseText({is->type.c_str(), is->source.c_str(), is->directory.c_str()});
    // The key names the source's folder of the installer, which a catalogue's refresh empties.
    if (!SchlichterName(is->uid.c_str()))
        return Netzfehler{
            Netzfehler::Art::Fehler, Text(QuelleSchluesselUngueltig, {ort.name}), {}, {}};
    // The shadow folder becomes a path under quellenordner, so the uid must be a plain name; with
    // 380 bytes at most, a 100-byte name still fits within the 512 bytes of libsword's tar
    // unpacker.
    const fs::path schatten = ablage.quellenordner / is->uid.c_str();
    if (schatten.string().size() > LaengsterSchattenordner)
        return Netzfehler{Netzfehler::Art::Fehler, Text(PfadZuLang, {schatten.string()}), {}, {}};
    // Catalogue refreshes and remoteCopy write below localShadow, which is why this setting must
    // come before either of them.
    is->localShadow = schatten.c_str();
    return ort;
}

// What the catalogue's words may make of this machine: why the module is refused, or
// nothing.
std::optional<std::string> Ablehnung(SWMgr& katalog, const std::string& name,
                                     const SWModule& modul) {
    // The checks run in this order: a plain name, a section of the catalogue, every DataPath (a
    // module without any is checked as an empty path), no File= entries, and then the size. An
    // InstallSize that is missing or not a number reads as 0 and passes here. Installieren's
    // download still has the GroesstesModul limit.
    if (!SchlichterName(name)) return std::string(NameNichtSchlicht);
    auto abschnitt = katalog.config->getSections().find(name.c_str());
    if (abschnitt == katalog.config->getSections().end()) return std::string(ModulLeer);
    const auto& eintraege = abschnitt->second;
    if (eintraege.find("DataPath") == eintraege.end()) return DatenpfadPruefen("");
    for (auto [von, bis] = eintraege.equal_range("DataPath"); von != bis; ++von) {
        if (auto grund = DatenpfadPruefen(von->second.c_str())) return grund;
    }
    // Modules that list single files (File=) instead of a folder: none is known that still
    // needs it, and a folder is what is installed and removed here.
    if (eintraege.find("File") != eintraege.end()) return std::string(EinzelneDateien);
    const auto groesse = std::strtoull(Eintrag(modul, "InstallSize").c_str(), nullptr, 10);
    if (groesse > GroesstesModul) return Text(ZuGross, {MibText(GroesstesModul)});
    return std::nullopt;
}

// A checked DataPath as a relative folder ("modules/texts/ztext/kjv").
fs::path Datenpfad(std::string_view pfad) {
    while (pfad.starts_with("./")) pfad.remove_prefix(2);
    while (pfad.ends_with('/')) pfad.remove_suffix(1);
    return fs::path(pfad).lexically_normal();
}

// weakly_canonical resolves links and ".." as far as the path exists, so a link and the folder it
// names compare equal.
bool GleicherOrdner(const fs::path& a, const fs::path& b) {
    std::error_code fehler;
    return fs::weakly_canonical(a, fehler) == fs::weakly_canonical(b, fehler);
}

// The modules installed where libsword looks, with the user's SWORD folder among them.
std::unique_ptr<SWMgr> Installierte(const Swordablage& ablage) {
    auto installiert = std::make_unique<SWMgr>();
    std::error_code fehler;
    if (fs::is_directory(ablage.swordordner / "mods.d", fehler))
        installiert->augmentModules(ablage.swordordner.c_str());
    return installiert;
}

// getModuleStatus compares each module of the catalogue with the installed ones and returns status
// flags. Only Bible texts are kept. A module installed elsewhere still counts as installed, with
// imBenutzerordner false.
std::vector<Angebotenesmodul> Angebot(const Swordablage& ablage, SWMgr& katalog) {
    const auto installiert = Installierte(ablage);
    std::vector<Angebotenesmodul> module;
    for (const auto& [modul, wert] : sword::InstallMgr::getModuleStatus(*installiert, katalog)) {
        if (!IstBibeltext(*modul)) continue;
        // The status value is a set of MODSTAT_ bits; they are tested as unsigned flags.
        const auto stand = static_cast<unsigned>(wert);
        Angebotenesmodul m;
        m.name = modul->getName();
        m.beschreibung = EinzeiligGetrimmt(modul->getDescription());
        m.sprache = EinzeiligGetrimmt(modul->getLanguage());
        m.version = EinzeiligGetrimmt(Eintrag(*modul, "Version"));
        m.lizenz = EinzeiligGetrimmt(Eintrag(*modul, "DistributionLicense"));
        m.groesse = std::strtoull(Eintrag(*modul, "InstallSize").c_str(), nullptr, 10);
        m.verschluesselt = (stand & sword::InstallMgr::MODSTAT_CIPHERED) != 0;
        if (const SWModule* vorhanden = installiert->getModule(m.name.c_str())) {
            m.installiert = true;
            m.installierteVersion = EinzeiligGetrimmt(Eintrag(*vorhanden, "Version"));
            m.imBenutzerordner =
                GleicherOrdner(Eintrag(*vorhanden, "PrefixPath"), ablage.swordordner);
            m.neuer = (stand & sword::InstallMgr::MODSTAT_UPDATED) != 0;
        }
        // A refused module stays in the list with its reason, so the catalogue can show why it
        // cannot be installed.
        if (auto grund = Ablehnung(katalog, m.name, *modul)) m.abgelehnt = *grund;
        module.push_back(std::move(m));
    }
    // Ordered by the bytes of the module name, so upper case comes before lower case.
    std::sort(module.begin(), module.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return module;
}

// A cancelled transfer wins over any error it also recorded. Otherwise the recorded Netzfehler
// keeps its kind, and its reason is framed as vorne + reason + "." + hinten. Example: vorne
// ModulFehler for „X“ and „Y“, reason R, hinten NichtsInstalliert gives "Das Modul „X“ konnte
// nicht von der Quelle „Y“ geladen werden: R. Es wurde nichts installiert.". With no recorded
// reason, "unbekannter Fehler" stands for it.
Netzfehler AusAuftrag(const Ladeauftrag& auftrag, std::string vorne, std::string_view hinten = {}) {
    if (auftrag.abgebrochen)
        return Netzfehler{Netzfehler::Art::Abgebrochen, std::string(Abgebrochen), {}, {}};
    Netzfehler fehler = auftrag.fehler.value_or(Netzfehler{});
    fehler.grund = vorne +
                   (fehler.grund.empty() ? std::string("unbekannter Fehler") : fehler.grund) + "." +
                   std::string(hinten);
    return fehler;
}

// Loads the catalogue of a source on a server into the installer's folder.
std::optional<Netzfehler> KatalogAuffrischen(const Swordablage& ablage, Installierer& installierer,
                                             Quellort& ort, const Ladefortschritt& fortschritt,
                                             Bibliotheksausgabe& still) {
    // The transfer may write only into the source's shadow folder and only up to GroessterKatalog
    // bytes.
    auto auftrag = AuftragFuer(ablage, ort.name, GroessterKatalog, fortschritt, still);
    auftrag.schreibordner = {fs::path(ort.quelle->localShadow.c_str())};
    installierer.Auftrag(auftrag);
    // A transfer the Ladeauftrag blocked (gesperrt) fails even when libsword reports success.
    if (installierer.refreshRemoteSource(ort.quelle) != 0 || auftrag.gesperrt)
        return AusAuftrag(auftrag, Text(KatalogFehler, {ort.name, ort.adresse}));
    return std::nullopt;
}

// The catalogue as it is on the disk: the source's folder, or the copy of the installer.
std::unique_ptr<SWMgr> Katalog(const Quellort& ort) {
    const fs::path ordner =
        ort.ordner.empty() ? fs::path(ort.quelle->localShadow.c_str()) : ort.ordner;
    // A manager over that one folder only, loaded at once. The final false keeps the user's home
    // modules out, so the list is the catalogue's alone.
    return std::make_unique<SWMgr>(ordner.c_str(), true, nullptr, false, false);
}

// Held while something is installed into or removed from the user's SWORD folder (also by
// another process).
class Ordnersperre {
public:
    // Both folders are created first so the lock file can be opened. flock with LOCK_NB does not
    // wait: a lock held elsewhere makes Gehalten false at once. The lock lasts until the
    // descriptor is closed in the destructor. O_CLOEXEC keeps started programs from inheriting it.
    explicit Ordnersperre(const Swordablage& ablage) {
        std::error_code fehler;
        fs::create_directories(ablage.swordordner / "mods.d", fehler);
        fs::create_directories(ablage.quellenordner, fehler);
        datei_ =
            ::open((ablage.quellenordner / Sperrdatei).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        gehalten_ = datei_ >= 0 && ::flock(datei_, LOCK_EX | LOCK_NB) == 0;
    }
    ~Ordnersperre() {
        if (datei_ >= 0) ::close(datei_);
    }
    Ordnersperre(const Ordnersperre&) = delete;
    Ordnersperre& operator=(const Ordnersperre&) = delete;
    bool Gehalten() const { return gehalten_; }

private:
    int datei_ = -1;
    bool gehalten_ = false;
};

// A hidden folder of the user's SWORD folder, removed with what it holds.
class Zwischenordner {
public:
    // mkdtemp replaces the six X with a unique suffix and creates the folder. On failure the path
    // stays empty, which the callers test. Being inside the SWORD folder keeps later renames on
    // one file system.
    Zwischenordner(const fs::path& swordordner, const char* vorsilbe) {
        std::string muster = (swordordner / (std::string(vorsilbe) + "XXXXXX")).string();
        if (::mkdtemp(muster.data())) pfad_ = muster;
    }
    // Whatever is still inside goes too: after Einsetzen the new folder has given up its module,
    // and the old one holds the replaced copy.
    ~Zwischenordner() {
        std::error_code fehler;
        if (!pfad_.empty()) fs::remove_all(pfad_, fehler);
    }
    Zwischenordner(const Zwischenordner&) = delete;
    Zwischenordner& operator=(const Zwischenordner&) = delete;
    const fs::path& Pfad() const { return pfad_; }

private:
    fs::path pfad_;
};

// Leftovers of an install that ended with its process.
void ResteEntfernen(const fs::path& swordordner) {
    std::error_code fehler;
    for (const auto& eintrag : fs::directory_iterator(swordordner, fehler)) {
        const auto name = eintrag.path().filename().string();
        if (name.starts_with(NeuVorsilbe) || name.starts_with(AltVorsilbe))
            fs::remove_all(eintrag.path(), fehler);
    }
}

// Renames that can be taken back in reverse order.
class Umzug {
public:
    // Only a rename that succeeded is recorded, so Zuruecknehmen undoes exactly the steps taken.
    // rename does not cross file systems, which is why the intermediate folders lie in the SWORD
    // folder.
    bool Verschieben(const fs::path& von, const fs::path& nach, std::string& grund) {
        std::error_code fehler;
        fs::create_directories(nach.parent_path(), fehler);
        fs::rename(von, nach, fehler);
        if (fehler) {
            grund = fehler.message();
            return false;
        }
        erledigt_.emplace_back(von, nach);
        return true;
    }
    // Undone last step first, so a path freed by a later step is back before an earlier step's
    // move returns into it. Failures of the undo are not reported.
    void Zuruecknehmen() {
        std::error_code fehler;
        for (auto it = erledigt_.rbegin(); it != erledigt_.rend(); ++it)
            fs::rename(it->second, it->first, fehler);
        erledigt_.clear();
    }

private:
    std::vector<std::pair<fs::path, fs::path>> erledigt_;
};

// The configuration files of a folder's mods.d that describe the module `name`.
std::vector<fs::path> KonfigurationenVon(const fs::path& modsd, const std::string& name) {
    std::vector<fs::path> dateien;
    std::error_code fehler;
    for (const auto& eintrag : fs::directory_iterator(modsd, fehler)) {
        if (!eintrag.is_regular_file(fehler) || eintrag.path().extension() != ".conf") continue;
        sword::SWConfig konfiguration(eintrag.path().c_str());
        if (konfiguration.getSections().count(name.c_str())) dateien.push_back(eintrag.path());
    }
    return dateien;
}

// Sums the sizes of regular files and adds their number to `dateien`, which the caller sets to 0.
// The walk stops at the first error and returns what it counted up to then.
std::uint64_t OrdnerGroesse(const fs::path& ordner, std::size_t& dateien) {
    std::uint64_t summe = 0;
    std::error_code fehler;
    for (auto it = fs::recursive_directory_iterator(ordner, fehler);
         !fehler && it != fs::recursive_directory_iterator(); it.increment(fehler)) {
        if (it->is_regular_file(fehler)) {
            summe += it->file_size(fehler);
            ++dateien;
        }
    }
    return summe;
}

// Copies the module `name` of the SWORD folder `herkunft` (its configuration and its data
// folder, without the links in it) into the SWORD folder `neu`.
std::optional<std::string> Bereitlegen(const fs::path& herkunft, const fs::path& neu,
                                       const std::string& name, const fs::path& datenpfad) {
    std::error_code fehler;
    for (const auto& datei : KonfigurationenVon(herkunft / "mods.d", name)) {
        fs::copy_file(datei, neu / "mods.d" / datei.filename(), fehler);
        if (fehler) return fehler.message();
    }
    fs::create_directories(neu / datenpfad, fehler);
    // A local source may hold its module's folder as a link.
    fs::copy(fs::weakly_canonical(herkunft / datenpfad, fehler), neu / datenpfad,
             fs::copy_options::recursive | fs::copy_options::skip_symlinks, fehler);
    if (fehler) return fehler.message();
    return std::nullopt;
}

// Moves the module `name`, whole in `neu` (a SWORD folder of its own), into the user's
// SWORD folder: the older copy there goes, its data first and its configuration last, and
// every step is taken back where one fails.
std::optional<std::string> Einsetzen(const fs::path& neu, const fs::path& swordordner,
                                     const std::string& name, const fs::path& datenpfad) {
    const auto neueKonfiguration = KonfigurationenVon(neu / "mods.d", name);
    std::size_t dateien = 0;
    OrdnerGroesse(neu / datenpfad, dateien);
    if (neueKonfiguration.size() > 1) return std::string(Mehrfach);
    if (neueKonfiguration.empty() || dateien == 0) return std::string(ModulLeer);

    // What is installed of it in the user's folder now.
    const auto alteKonfiguration = KonfigurationenVon(swordordner / "mods.d", name);
    std::vector<fs::path> alteDaten;
    for (const auto& datei : alteKonfiguration) {
        sword::SWConfig alt(datei.c_str());
        auto& eintraege = alt[name.c_str()];
        for (auto [von, bis] = eintraege.equal_range("DataPath"); von != bis; ++von) {
            if (auto grund = DatenpfadPruefen(von->second.c_str()))
                return Text(VorhandeneUnsicher, {name}) + *grund + ".";
            alteDaten.push_back(swordordner / Datenpfad(von->second.c_str()));
        }
    }
    const fs::path ziel = (swordordner / datenpfad).lexically_normal();
    const fs::path zielKonfiguration =
        swordordner / "mods.d" / neueKonfiguration.front().filename();
    std::error_code fehler;
    auto gleich = [&](const fs::path& a) { return GleicherOrdner(a, ziel); };
    // An existing target folder that is none of the installed copy's data folders belongs to
    // another module.
    if (fs::exists(ziel, fehler) && std::none_of(alteDaten.begin(), alteDaten.end(), gleich))
        return Text(OrdnerBelegt, {ziel.string()});
    if (fs::exists(zielKonfiguration, fehler) &&
        std::find(alteKonfiguration.begin(), alteKonfiguration.end(), zielKonfiguration) ==
            alteKonfiguration.end())
        return Text(KonfigurationBelegt, {zielKonfiguration.string()});

    Zwischenordner alt(swordordner, AltVorsilbe);
    Umzug umzug;
    // Stands as the reason when the folder for the older copy could not be made; every Verschieben
    // that fails replaces it.
    std::string grund = "kein Platz für den vorigen Stand";
    // Without that folder, gelungen stays false, no step is taken, and the message follows.
    bool gelungen = !alt.Pfad().empty();
    // Numbers the places in the older copy's folder: data folders and configuration files share
    // one count, so none overwrites another.
    int nummer = 0;
    for (const auto& daten : alteDaten) {
        // A DataPath of the installed copy that does not exist on disk is skipped.
        if (gelungen && fs::exists(daten, fehler))
            gelungen = umzug.Verschieben(daten, alt.Pfad() / std::to_string(nummer++), grund);
    }
    gelungen = gelungen && umzug.Verschieben(neu / datenpfad, ziel, grund);
    for (const auto& datei : alteKonfiguration) {
        if (gelungen)
            gelungen = umzug.Verschieben(datei, alt.Pfad() / std::to_string(nummer++), grund);
    }
    gelungen = gelungen && umzug.Verschieben(neueKonfiguration.front(), zielKonfiguration, grund);
    // All moves are taken back in reverse, so the older copy is where it was; the emptied folder
    // goes when `alt` ends.
    if (!gelungen) {
        umzug.Zuruecknehmen();
        return Text(EinsetzenFehlgeschlagen, {swordordner.string(), grund});
    }
    return std::nullopt;
}

// ---- the module's calls ----

std::vector<Swordquelle> Quellen(const Swordablage& ablage) {
    // Every entry point takes BibliothekSperre, then sets up the library, then makes its
    // Bibliotheksausgabe, in this order: the header requires both under the lock.
    std::lock_guard sperre(BibliothekSperre());
    BibliothekEinrichten();
    Bibliotheksausgabe still;
    Installierer installierer(ablage.quellenordner);
    std::vector<Swordquelle> quellen;
    for (const auto& [name, quelle] : installierer.sources) {
        if (!quelle) continue;
        // The third field is true for the installer's sources and false for the folder sources
        // added below.
        quellen.push_back(
            {name.c_str(),
             AdresseText({quelle->type.c_str(), quelle->source.c_str(), quelle->directory.c_str()}),
             true});
    }
    EigeneQuellen eigene(ablage.quellenordner);
    for (const auto& [name, ordner] : eigene.Ordner())
        quellen.push_back({name.c_str(), ordner.c_str(), false});
    std::sort(quellen.begin(), quellen.end(),
              [](const auto& a, const auto& b) { return dateien::NameVor(a.name, b.name); });
    return quellen;
}

std::optional<Fehler> QuelleHinzufuegen(const Swordablage& ablage, std::string_view name,
                                        std::string_view adresse) {
    // A name is trimmed and must have 1 to 100 bytes and no "|" or line break.
    const std::string neuerName(Getrimmt(name));
    if (neuerName.empty() || neuerName.size() > 100 ||
        neuerName.find_first_of("|\r\n") != std::string::npos)
        return Fehler{std::string(QuelleNameUngueltig)};
    // The address is read and a folder checked for mods.d before the lock is taken; nothing is
    // written when either fails.
    auto gelesen = AdresseLesen(adresse);
    if (!gelesen) return Fehler{gelesen.Grund()};
    const auto& ort = gelesen.Wert();
    if (ort.art.empty()) {
        if (auto fehler = OrdnerquellePruefen(ort.ordner)) return fehler;
    }

    std::lock_guard sperre(BibliothekSperre());
    BibliothekEinrichten();
    Bibliotheksausgabe still;
    Installierer installierer(ablage.quellenordner);
    EigeneQuellen eigene(ablage.quellenordner);
    // One source of a name: the new address replaces the old, whatever its kind.
    eigene.Ordner().erase(neuerName.c_str());
    if (auto alt = installierer.sources.find(neuerName.c_str());
        alt != installierer.sources.end()) {
        delete alt->second; // the installer owns its sources
        installierer.sources.erase(alt);
    }
    if (ort.art.empty()) {
        eigene.Ordner()[neuerName.c_str()] = ort.ordner.c_str();
    } else {
        // The installer takes ownership of `quelle`, and saveInstallConf writes it with the other
        // sources.
        auto* quelle = new sword::InstallSource(ort.art.c_str()); // owned by the installer
        quelle->caption = neuerName.c_str();
        quelle->source = ort.server.c_str();
        quelle->directory = ort.ordner.c_str();
        quelle->uid = KennungFuer(ort).c_str();
        installierer.sources[quelle->caption] = quelle;
    }
    // InstallMgr.conf is written first and our own file second; only the second write is checked.
    installierer.saveInstallConf();
    return eigene.Speichern();
}

std::optional<Fehler> QuelleEntfernen(const Swordablage& ablage, std::string_view name) {
    const std::string gesucht(Getrimmt(name));
    std::lock_guard sperre(BibliothekSperre());
    BibliothekEinrichten();
    Bibliotheksausgabe still;
    Installierer installierer(ablage.quellenordner);
    EigeneQuellen eigene(ablage.quellenordner);
    // A name may stand in both lists; it is removed from each, and it is an error only when
    // neither held it.
    bool gefunden = eigene.Ordner().erase(gesucht.c_str()) > 0;
    if (auto alt = installierer.sources.find(gesucht.c_str()); alt != installierer.sources.end()) {
        // Its copy of the catalogue goes with it.
        if (alt->second && SchlichterName(alt->second->uid.c_str())) {
            std::error_code fehler;
            fs::remove_all(ablage.quellenordner / alt->second->uid.c_str(), fehler);
        }
        delete alt->second;
        installierer.sources.erase(alt);
        installierer.saveInstallConf();
        gefunden = true;
    }
    if (!gefunden) return Fehler{Text(QuelleGibtEsNicht, {gesucht})};
    return eigene.Speichern();
}

Ergebnis<std::size_t, Netzfehler> QuellenAktualisieren(const Swordablage& ablage,
                                                       const Ladefortschritt& fortschritt) {
    std::lock_guard sperre(BibliothekSperre());
    BibliothekEinrichten();
    Bibliotheksausgabe still;
    Installierer installierer(ablage.quellenordner);
    // The public list of sources may be at most MiB bytes and is written only into quellenordner.
    auto auftrag = AuftragFuer(ablage, {}, MiB, fortschritt, still);
    auftrag.schreibordner = {ablage.quellenordner};
    installierer.Auftrag(auftrag);
    if (installierer.refreshRemoteSourceConfiguration() != 0 || auftrag.gesperrt)
        return AusAuftrag(auftrag, std::string(ListeFehler));
    std::size_t anzahl = 0;
    // Null entries of the installer's map are not counted; the folder sources are added.
    for (const auto& [name, quelle] : installierer.sources) anzahl += quelle ? 1 : 0;
    return anzahl + EigeneQuellen(ablage.quellenordner).Ordner().size();
}

Ergebnis<std::vector<Angebotenesmodul>, Netzfehler>
KatalogLaden(const Swordablage& ablage, std::string_view quelle,
             const Ladefortschritt& fortschritt) {
    std::lock_guard sperre(BibliothekSperre());
    BibliothekEinrichten();
    Bibliotheksausgabe still;
    Installierer installierer(ablage.quellenordner);
    auto ort = QuelleFinden(ablage, installierer, quelle);
    if (!ort) return ort.Fehlschlag();
    // A server source's catalogue is fetched anew on every call; a folder source's is read from
    // the folder.
    if (ort.Wert().ordner.empty()) {
        if (auto fehler = KatalogAuffrischen(ablage, installierer, ort.Wert(), fortschritt, still))
            return *fehler;
    }
    return Angebot(ablage, *Katalog(ort.Wert()));
}

Ergebnis<Angebotenesmodul, Netzfehler> Installieren(const Swordablage& ablage,
                                                    std::string_view quelle,
                                                    std::string_view modulname, bool katalogLaden,
                                                    const Ladefortschritt& fortschritt) {
    auto fehlschlag = [](std::string grund) {
        return Netzfehler{Netzfehler::Art::Fehler, std::move(grund), {}, {}};
    };
    std::lock_guard sperre(BibliothekSperre());
    BibliothekEinrichten();
    Bibliotheksausgabe still;
    Installierer installierer(ablage.quellenordner);
    auto gefunden = QuelleFinden(ablage, installierer, quelle);
    if (!gefunden) return gefunden.Fehlschlag();
    auto& ort = gefunden.Wert();
    const bool aufServer = ort.ordner.empty();
    std::error_code fehler;
    // A server catalogue is fetched when the caller asks for it or when the shadow folder has no
    // mods.d yet. Otherwise the copy from an earlier call is used.
    if (aufServer &&
        (katalogLaden ||
         !fs::is_directory(fs::path(ort.quelle->localShadow.c_str()) / "mods.d", fehler))) {
        if (auto f = KatalogAuffrischen(ablage, installierer, ort, fortschritt, still)) return *f;
    }
    const auto katalog = Katalog(ort);
    const std::string name(Getrimmt(modulname));
    SWModule* modul = katalog->getModule(name.c_str());
    if (!modul) return fehlschlag(Text(KeinSolchesModul, {ort.name, name}));
    if (!IstBibeltext(*modul)) return fehlschlag(Text(KeinBibeltext, {name, Art(*modul)}));
    if (auto grund = Ablehnung(*katalog, name, *modul))
        return fehlschlag(Text(ModulAbgelehnt, {name, ort.name}) + *grund + ".");
    // The DataPath has passed DatenpfadPruefen in Ablehnung, so Datenpfad may normalise it.
    const auto datenpfad = Datenpfad(modul->getConfigEntry("DataPath"));

    // The folder lock is taken only after the module has passed its checks, and it is held until
    // the end, through Einsetzen.
    Ordnersperre ordnersperre(ablage);
    if (!ordnersperre.Gehalten())
        return fehlschlag(Text(EineInstallationLaeuft, {ablage.swordordner.string()}));
    // With the lock held, hidden folders left by an install that ended with its process can go.
    ResteEntfernen(ablage.swordordner);
    Zwischenordner neu(ablage.swordordner, NeuVorsilbe);
    if (neu.Pfad().empty() || !fs::create_directories(neu.Pfad() / "mods.d", fehler))
        return fehlschlag(
            Text(EinsetzenFehlgeschlagen, {ablage.swordordner.string(), fehler.message()}));

    auto auftrag = AuftragFuer(ablage, ort.name, GroesstesModul, fortschritt, still);
    // InstallSize as the expected size for progress; 0 where the catalogue names none.
    auftrag.erwartet = std::strtoull(Eintrag(*modul, "InstallSize").c_str(), nullptr, 10);
    const std::string vorne = Text(ModulFehler, {name, ort.name});
    // The installer's installModule reads the source through a manager that adds the user's
    // own SWORD folder: for a module installed there already it would copy the installed
    // files onto themselves (and delete them afterwards). So the installer only loads the
    // module's folder (remoteCopy), and it is laid out beside the user's modules from here.
    const fs::path herkunft = aufServer ? fs::path(ort.quelle->localShadow.c_str()) : ort.ordner;
    std::size_t dateien = 0;
    if (aufServer) {
        auftrag.schreibordner = {herkunft};
        fs::remove_all(herkunft / datenpfad, fehler); // what a broken-off download left
        installierer.Auftrag(auftrag);
        // The trailing "/" and the final true ask for the whole folder. The transfer may write
        // only below `herkunft` and, by its Ladeauftrag, only up to GroesstesModul bytes.
        const int ergebnis = installierer.remoteCopy(ort.quelle, (datenpfad.string() + "/").c_str(),
                                                     (herkunft / datenpfad).c_str(), true);
        if (auftrag.abgebrochen || ergebnis != 0 || auftrag.gesperrt) {
            fs::remove_all(herkunft / datenpfad, fehler);
            // A failure the transfer gave no reason for is reported as ModulLeer.
            if (!auftrag.fehler)
                auftrag.fehler =
                    Netzfehler{Netzfehler::Art::Fehler, std::string(ModulLeer), {}, {}};
            return AusAuftrag(auftrag, vorne, NichtsInstalliert);
        }
    } else if (OrdnerGroesse(herkunft / datenpfad, dateien) > GroesstesModul) {
        return fehlschlag(Text(ModulAbgelehnt, {name, ort.name}) +
                          Text(ZuGross, {MibText(GroesstesModul)}) + ".");
    }
    auto kopiert = Bereitlegen(herkunft, neu.Pfad(), name, datenpfad);
    // The downloaded data in the shadow folder are dropped whether or not the copy succeeded; the
    // catalogue stays.
    if (aufServer) fs::remove_all(herkunft / datenpfad, fehler);
    if (kopiert) return fehlschlag(vorne + *kopiert + "." + std::string(NichtsInstalliert));
    // A reason of Einsetzen that ends in "." is a whole message (OrdnerBelegt,
    // KonfigurationBelegt, EinsetzenFehlgeschlagen, VorhandeneUnsicher); a short one such as
    // ModulLeer is framed by `vorne` and NichtsInstalliert.
    if (auto grund = Einsetzen(neu.Pfad(), ablage.swordordner, name, datenpfad))
        return fehlschlag(
            grund->ends_with('.') ? *grund : vorne + *grund + "." + std::string(NichtsInstalliert));

    Angebotenesmodul installiert;
    installiert.name = name;
    installiert.beschreibung = EinzeiligGetrimmt(modul->getDescription());
    installiert.sprache = EinzeiligGetrimmt(modul->getLanguage());
    installiert.version = EinzeiligGetrimmt(Eintrag(*modul, "Version"));
    installiert.lizenz = EinzeiligGetrimmt(Eintrag(*modul, "DistributionLicense"));
    // The bytes the transfer loaded; for a folder source no transfer ran.
    installiert.groesse = auftrag.geladen;
    installiert.installiert = true;
    installiert.installierteVersion = installiert.version;
    installiert.imBenutzerordner = true;
    return installiert;
}

std::optional<Fehler> Entfernen(const Swordablage& ablage, std::string_view modulname) {
    const std::string name(Getrimmt(modulname));
    std::lock_guard sperre(BibliothekSperre());
    BibliothekEinrichten();
    Bibliotheksausgabe still;
    std::error_code fehler;
    // Only modules of the user's SWORD folder are removed. One found by libsword elsewhere is
    // named with the folder it lies in, and any other name is not installed.
    if (!fs::is_directory(ablage.swordordner / "mods.d", fehler) ||
        KonfigurationenVon(ablage.swordordner / "mods.d", name).empty()) {
        const auto installiert = Installierte(ablage);
        if (const SWModule* modul = installiert->getModule(name.c_str()))
            return Fehler{Text(NichtImBenutzerordner,
                               {name, ablage.swordordner.string(), Eintrag(*modul, "PrefixPath")})};
        return Fehler{Text(NichtInstalliert, {name})};
    }
    Ordnersperre ordnersperre(ablage);
    if (!ordnersperre.Gehalten())
        return Fehler{Text(EineInstallationLaeuft, {ablage.swordordner.string()})};
    // A manager over the user's folder alone, so removeModule works on that copy and on no other.
    SWMgr eigene(ablage.swordordner.c_str(), true, nullptr, false, false);
    auto abschnitt = eigene.config->getSections().find(name.c_str());
    if (abschnitt == eigene.config->getSections().end())
        return Fehler{Text(NichtInstalliert, {name})};
    // Every DataPath and File entry is checked before removeModule deletes anything.
    for (auto [von, bis] = abschnitt->second.equal_range("DataPath"); von != bis; ++von) {
        if (auto grund = DatenpfadPruefen(von->second.c_str()))
            return Fehler{Text(VorhandeneUnsicher, {name}) + *grund + "."};
    }
    for (auto [von, bis] = abschnitt->second.equal_range("File"); von != bis; ++von) {
        if (auto grund = DateipfadPruefen(von->second.c_str()))
            return Fehler{Text(VorhandeneUnsicher, {name}) + *grund + "."};
    }
    Installierer installierer(ablage.quellenordner);
    // Success requires both libsword's result and that no configuration file naming the module is
    // left.
    if (installierer.removeModule(&eigene, name.c_str()) != 0 ||
        !KonfigurationenVon(ablage.swordordner / "mods.d", name).empty())
        return Fehler{Text(EntfernenFehlgeschlagen, {name})};
    return std::nullopt;
}

std::optional<Fehler> ZertifikatVertrauen(const Swordablage& ablage, std::string_view quelle,
                                          std::string_view zertifikat) {
    const std::string pem(zertifikat);
    // Checked before the lock: the text must begin as a PEM certificate and give a fingerprint.
    if (!pem.starts_with("-----BEGIN CERTIFICATE-----") || Fingerabdruck(pem).empty())
        return Fehler{std::string(KeinZertifikat)};
    std::lock_guard sperre(BibliothekSperre());
    BibliothekEinrichten();
    Bibliotheksausgabe still;
    Installierer installierer(ablage.quellenordner);
    auto ort = QuelleFinden(ablage, installierer, quelle);
    if (!ort) return Fehler{ort.Grund()};
    // Only a server source reached by HTTPS has a certificate; folder sources have no
    // InstallSource at all.
    if (!ort.Wert().quelle || ort.Wert().quelle->type != "HTTPS")
        return Fehler{Text(QuelleOhneZertifikat, {ort.Wert().name})};
    // One file per server under the certificate folder; dateien::Ersetzen writes the PEM text.
    const auto datei = Zertifikatsdatei(ablage.quellenordner / Zertifikatsordner,
                                        ort.Wert().quelle->source.c_str());
    std::error_code fehler;
    fs::create_directories(datei.parent_path(), fehler);
    if (!dateien::Ersetzen(datei, pem))
        return Fehler{Text(SpeichernFehlgeschlagen, {datei.string()})};
    return std::nullopt;
}

std::string DeutscherSprachname(std::string_view code) {
    std::string kennung(Getrimmt(code));
    // ICU takes "_" between language and region: "pt-BR" becomes "pt_BR", and
    // uloc_getDisplayLanguage names only the language, so the region is dropped.
    std::replace(kennung.begin(), kennung.end(), '-', '_');
    UErrorCode status = U_ZERO_ERROR;
    UChar name[128];
    const int32_t laenge = uloc_getDisplayLanguage(kennung.c_str(), "de", name, 128, &status);
    char utf8[512];
    int32_t utf8Laenge = 0;
    if (U_SUCCESS(status) && laenge > 0)
        u_strToUTF8(utf8, sizeof utf8, &utf8Laenge, name, laenge, &status);
    // ICU answers a code it does not know with the code itself.
    if (U_FAILURE(status) || utf8Laenge <= 0) return std::string(Getrimmt(code));
    return std::string(utf8, static_cast<std::size_t>(utf8Laenge));
}

} // namespace

// The table of this part's calls, built on the first call and kept for the rest of the process;
// each call takes the library's lock itself.
const Swordinstallation* SwordinstallationDesModuls() {
    static const Swordinstallation installation{&Quellen,
                                                &QuelleHinzufuegen,
                                                &QuelleEntfernen,
                                                &QuellenAktualisieren,
                                                &KatalogLaden,
                                                &Installieren,
                                                &Entfernen,
                                                &ZertifikatVertrauen,
                                                &DeutscherSprachname};
    return &installation;
}

} // namespace verskontor::import
