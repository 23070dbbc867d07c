/*
 * Gives libsword's installer HTTP(S) and FTP transports that fetch through libcurl under this
 * tool's own rules. A shared Ladeauftrag holds the state of one download. Http and Ftp send each
 * file and listing request to Holen, and each folder listing through Gefiltert. Holen writes
 * through Schreiben either into memory or into a file inside the allowed folders, bounded by what
 * the download may still take. It reports progress through Fortschritt and checks a fetched
 * catalogue or repository list before libsword reads it. Failures are stored as a Netzfehler;
 * every one except Vorgangsfehler also sets gesperrt, after which each later request of that
 * Ladeauftrag fails without connecting. For an unvouched certificate, the server's certificate and
 * fingerprint are fetched for the user, and a certificate accepted earlier is then tried as the
 * only trust anchor.
 */
#include "swordtransport.h"

#include <curlhttpt.h>
#include <filemgr.h>
#include <remotetrans.h>

#include <curl/curl.h>
#include <gnutls/gnutls.h>
#include <gnutls/x509.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "dateien.h"
#include "swordpruefung.h"

namespace verskontor::import {

namespace {

namespace fs = std::filesystem;

// What went wrong in a transfer: the words after "… konnte nicht geladen werden: ".
constexpr std::string_view NichtErreichbar = " ist nicht erreichbar";
constexpr std::string_view NichtGefunden = " wurde auf dem Server nicht gefunden";
constexpr std::string_view Abgelehnt = " wurde vom Server verweigert";
constexpr std::string_view Abgerissen = "die Verbindung brach während der Übertragung ab: ";
constexpr std::string_view ZuGross = " ist größer als erlaubt (höchstens ";
constexpr std::string_view ZuVieleSeiten = "die Quelle nennt zu viele Ordner oder Dateien";
constexpr std::string_view NichtSchreibbar = " kann nicht geschrieben werden: ";
constexpr std::string_view ZielAusserhalb = "ein Dateiname der Quelle zeigt aus ihrem Ordner: ";
constexpr std::string_view KatalogAbgelehnt = "der Katalog wird abgelehnt, ";
constexpr std::string_view ListeAbgelehnt = "die Liste der Quellen wird abgelehnt, ";
// Ersetzt puts the server in place of %1.
constexpr std::string_view ZertifikatUnbestaetigt =
    "das Zertifikat von %1 ist von keiner anerkannten Stelle bestätigt (selbst ausgestellt?)";
constexpr std::string_view ZertifikatGeaendert =
    "das Zertifikat von %1 ist weder von einer anerkannten Stelle bestätigt noch das früher "
    "angenommene";
constexpr std::string_view Abbruch = "abgebrochen";
// The lines of a certificate shown to the user before trusting it.
constexpr std::string_view ZertFuer = "Ausgestellt für: ";
constexpr std::string_view ZertVon = "Ausgestellt von: ";
constexpr std::string_view ZertGueltig = "Gültig: ";
constexpr std::string_view ZertAbdruck = "SHA-256-Fingerabdruck: ";

// Waiting for a server: for the connection, and for any data at all while a file comes.
constexpr long Verbindungszeit = 20; // s
constexpr long Stillstandszeit = 60; // s below one byte a second
constexpr long MeisteUmleitungen = 5;

// libsword's return values for transports.
constexpr char Gelungen = 0;
constexpr char Vorgangsfehler = -1; // the installer may try another way
// Returned together with gesperrt, so the rest of the download also ends at once.
constexpr char Verbindungsfehler = -2;
constexpr char Benutzerabbruch = -3;

// Replaces only the first "%1"; text without one is returned unchanged.
std::string Ersetzt(std::string_view text, const std::string& wert) {
    std::string ergebnis(text);
    if (auto stelle = ergebnis.find("%1"); stelle != std::string::npos)
        ergebnis.replace(stelle, 2, wert);
    return ergebnis;
}

// Sets the step's failure; a refusal also ends the step.
char Scheitern(Ladeauftrag& auftrag, std::string grund, char rueckgabe,
               Netzfehler::Art art = Netzfehler::Art::Fehler) {
    // Overwrites any earlier failure of the same Ladeauftrag, so the last failure is the one
    // reported.
    auftrag.fehler = Netzfehler{art, std::move(grund), {}, {}};
    // Once gesperrt is set, every later Holen returns Verbindungsfehler before connecting.
    if (rueckgabe != Vorgangsfehler) auftrag.gesperrt = true;
    return rueckgabe;
}

// A lexical comparison that resolves no links. "/w/a/b" under "/w" gives "a/b" and is inside; "/x"
// gives "../x" and is outside. The folder itself gives "." and also counts as inside. A relative
// path against an absolute folder gives an empty result and counts as outside.
bool Innerhalb(const fs::path& pfad, const std::vector<fs::path>& ordner) {
    const auto normal = pfad.lexically_normal();
    return std::any_of(ordner.begin(), ordner.end(), [&](const fs::path& o) {
        const auto rel = normal.lexically_relative(o.lexically_normal());
        return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
    });
}

// Where a transfer puts its bytes: a listing into memory, a file onto the disk.
struct Ziel {
    // -1 while no file is open; the file is used only when puffer is null.
    int datei = -1;
    sword::SWBuf* puffer = nullptr;
    // Bytes this one transfer may store; Schreiben refuses any chunk that would pass it.
    std::uint64_t grenze = 0;
    std::uint64_t geschrieben = 0;
    bool zuGross = false;
    bool schreibfehler = false;
};

// libcurl's write callback. Any return other than laenge makes libcurl end the transfer with
// CURLE_WRITE_ERROR. The whole chunk is refused before any of it is stored: with grenze 100 and 90
// written, a 20-byte chunk stores nothing.
std::size_t Schreiben(char* daten, std::size_t groesse, std::size_t anzahl, void* zeiger) {
    auto& ziel = *static_cast<Ziel*>(zeiger);
    const std::size_t laenge = groesse * anzahl;
    if (ziel.geschrieben + laenge > ziel.grenze) {
        ziel.zuGross = true;
        return 0;
    }
    if (ziel.puffer) {
        ziel.puffer->append(daten, static_cast<long>(laenge));
    } else {
        std::size_t rest = laenge;
        while (rest > 0) {
            // Loops over short writes and retries after EINTR; any other error or a zero write
            // marks schreibfehler.
            const auto n = ::write(ziel.datei, daten + (laenge - rest), rest);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ziel.schreibfehler = true;
                return 0;
            }
            rest -= static_cast<std::size_t>(n);
        }
    }
    ziel.geschrieben += laenge;
    return laenge;
}

// auftrag.geladen holds the bytes of files already finished in this download, and the current
// transfer's count is added on top. Example: geladen 3000, jetzt 500, gesamt 2000 and erwartet 0
// report 3500 of 5000. The max keeps the total from falling below what was loaded. A false answer
// from the callback sets abgebrochen, and returning 1 makes libcurl end with
// CURLE_ABORTED_BY_CALLBACK.
int Fortschritt(void* zeiger, curl_off_t gesamt, curl_off_t jetzt, curl_off_t, curl_off_t) {
    auto& auftrag = *static_cast<Ladeauftrag*>(zeiger);
    if (!auftrag.fortschritt) return 0;
    const auto geladen =
        auftrag.geladen + static_cast<std::uint64_t>(std::max<curl_off_t>(0, jetzt));
    std::uint64_t erwartet = auftrag.erwartet;
    if (erwartet == 0 && gesamt > 0)
        erwartet = auftrag.geladen + static_cast<std::uint64_t>(gesamt);
    if (auftrag.fortschritt(geladen, std::max(erwartet, geladen))) return 0;
    auftrag.abgebrochen = true;
    return 1;
}

struct CurlFrei {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using Curl = std::unique_ptr<CURL, CurlFrei>;

// The options every transfer of ours has: the protocols of the source only (a redirect
// never leads to a local file or from HTTPS to HTTP), certificates checked, and no login
// sent to a web server.
Curl Vorbereiten(const std::string& url, char* fehlertext) {
    Curl curl(curl_easy_init());
    if (!curl) return curl;
    CURL* c = curl.get();
    const bool https = url.starts_with("https://");
    const bool ftp = url.starts_with("ftp://");
    const char* protokolle = https ? "https" : ftp ? "ftp" : "http,https";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, https ? "https" : ftp ? "ftp" : "http");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protokolle);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, MeisteUmleitungen);
    // HTTP answers of 400 and above end as CURLE_HTTP_RETURNED_ERROR, so an error page is never
    // written as a file.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, Verbindungszeit);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, Stillstandszeit);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Verskontor");
    // The buffer must live as long as the handle; each caller declares it before creating the
    // handle.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, fehlertext);
    return curl;
}

// The certificate a server shows, fetched without trusting it: for the user to judge.
void ZertifikatHolen(const std::string& url, Netzfehler& fehler) {
    char fehlertext[CURL_ERROR_SIZE] = {};
    auto curl = Vorbereiten(url, fehlertext);
    if (!curl) return;
    CURL* c = curl.get();
    // Asks for no body, follows no redirect and skips verification, so that the handshake
    // completes and the certificate can be read. Nothing from this connection is stored.
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 0L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(c, CURLOPT_CERTINFO, 1L);
    // The result is not used; only the certificate info matters, and without it the function
    // returns below.
    curl_easy_perform(c);
    curl_certinfo* info = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CERTINFO, &info) != CURLE_OK || !info ||
        info->num_of_certs < 1)
        return;
    std::string fuer, von, ab, bis;
    // Only the first certificate libcurl reports is shown.
    for (auto* eintrag = info->certinfo[0]; eintrag; eintrag = eintrag->next) {
        const std::string_view zeile = eintrag->data;
        auto wert = [&](std::string_view name) { return std::string(zeile.substr(name.size())); };
        if (zeile.starts_with("Subject:"))
            fuer = wert("Subject:");
        else if (zeile.starts_with("Issuer:"))
            von = wert("Issuer:");
        else if (zeile.starts_with("Start date:"))
            ab = wert("Start date:");
        else if (zeile.starts_with("Expire date:"))
            bis = wert("Expire date:");
        else if (zeile.starts_with("Cert:"))
            fehler.zertifikat = wert("Cert:");
    }
    // Without the PEM there is nothing to accept, so angaben stay empty as well.
    if (fehler.zertifikat.empty()) return;
    fehler.angaben = std::string(ZertFuer) + fuer + "\n" + std::string(ZertVon) + von + "\n" +
                     std::string(ZertGueltig) + ab + " – " + bis + "\n" + std::string(ZertAbdruck) +
                     Fingerabdruck(fehler.zertifikat);
}

// Three common failures get short German words. Others use libcurl's detailed error buffer, or its
// generic text when that buffer is empty.
std::string Lesbar(CURLcode code, const char* fehlertext) {
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return "Verbindung abgelehnt";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "Name unbekannt";
    case CURLE_OPERATION_TIMEDOUT:
        return "keine Antwort";
    default:
        return *fehlertext ? fehlertext : curl_easy_strerror(code);
    }
}

// One file or listing from `url`; libsword's return values.
char Holen(Ladeauftrag& auftrag, const std::string& server, const char* url, const char* pfad,
           sword::SWBuf* puffer, const std::string& anmeldung) {
    // Checked before any connection, so after a cancel or a blocking failure the installer's
    // remaining calls end at once.
    if (auftrag.abgebrochen) return Benutzerabbruch;
    if (auftrag.gesperrt) return Verbindungsfehler;
    const std::string adresse = url;
    // What the whole download may still take; 0 once geladen has reached grenze.
    const std::uint64_t rest =
        auftrag.grenze > auftrag.geladen ? auftrag.grenze - auftrag.geladen : 0;
    Ziel ziel;
    ziel.puffer = puffer;
    // A listing is capped at the smaller of the remaining allowance and GroessteVerzeichnisseite:
    // 300 MiB left gives 1 MiB, and 0.5 MiB left gives 0.5 MiB.
    ziel.grenze = puffer ? std::min(rest, GroessteVerzeichnisseite) : rest;
    fs::path datei;
    if (!puffer) {
        // The target is normalized and must lie in a schreibordner before any folder is created
        // for it.
        datei = fs::path(pfad).lexically_normal();
        if (!Innerhalb(datei, auftrag.schreibordner))
            return Scheitern(auftrag, std::string(ZielAusserhalb) + pfad, Verbindungsfehler);
        std::error_code fehler;
        // Errors here are ignored; open below reports a folder that could not be made.
        fs::create_directories(datei.parent_path(), fehler);
        // O_TRUNC replaces an earlier file, and O_NOFOLLOW refuses a symbolic link as the final
        // element.
        ziel.datei =
            ::open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (ziel.datei < 0)
            return Scheitern(auftrag,
                             datei.string() + std::string(NichtSchreibbar) + std::strerror(errno),
                             Verbindungsfehler);
    }
    // A file that did not come whole is not kept.
    auto verwerfen = [&] {
        if (ziel.datei >= 0) ::close(ziel.datei);
        ziel.datei = -1;
        // Only a file target has a path to remove; a listing leaves nothing on disk.
        if (!datei.empty()) ::unlink(datei.c_str());
    };

    const bool https = adresse.starts_with("https://");
    const auto angenommen = Zertifikatsdatei(auftrag.zertifikate, server);
    std::error_code fehlerAngenommen;
    // A second attempt is made only for https with an accepted certificate file for this server;
    // an error from exists counts as no file.
    const bool mitAngenommenem = https && fs::exists(angenommen, fehlerAngenommen);
    char fehlertext[CURL_ERROR_SIZE] = {};
    CURLcode code = CURLE_OK;
    long status = 0;
    // First as any client would, then (for a server whose certificate the user accepted)
    // trusting that certificate alone.
    for (int versuch = 0; versuch < (mitAngenommenem ? 2 : 1); ++versuch) {
        auto curl = Vorbereiten(adresse, fehlertext);
        if (!curl) {
            verwerfen();
            return Scheitern(auftrag, adresse + std::string(NichtErreichbar), Verbindungsfehler);
        }
        CURL* c = curl.get();
        // The second attempt trusts the accepted file alone and does not compare the certificate's
        // name with the server. Anything the first attempt stored is dropped, and a failure to
        // truncate counts as a write error.
        if (versuch == 1) {
            curl_easy_setopt(c, CURLOPT_CAINFO, angenommen.c_str());
            curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 0L);
            if (ziel.datei >= 0 &&
                (::ftruncate(ziel.datei, 0) != 0 || ::lseek(ziel.datei, 0, SEEK_SET) != 0))
                ziel.schreibfehler = true;
            ziel.geschrieben = 0;
            if (puffer) puffer->size(0);
        }
        // Http passes an empty string, so only Ftp sends a login.
        if (!anmeldung.empty()) curl_easy_setopt(c, CURLOPT_USERPWD, anmeldung.c_str());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Schreiben);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &ziel);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Fortschritt);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &auftrag);
        // Refused at once where the server announces more (0 would mean no bound at all; the
        // writer keeps to it either way).
        if (ziel.grenze > 0)
            curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(ziel.grenze));
        code = curl_easy_perform(c);
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        // Only a certificate failure leads to the second attempt; every other result ends the
        // loop.
        if (code != CURLE_PEER_FAILED_VERIFICATION) break;
    }

    if (code == CURLE_OK && !ziel.schreibfehler) {
        if (ziel.datei >= 0) {
            // A failing close counts as a write error too, and the file is discarded.
            if (::close(ziel.datei) != 0) ziel.schreibfehler = true;
            ziel.datei = -1;
        }
        // Listings are not added, so only files count toward the download's bound and
        // Fortschritt's totals.
        if (!ziel.schreibfehler && !puffer) auftrag.geladen += ziel.geschrieben;
        if (ziel.schreibfehler) {
            verwerfen();
            return Scheitern(auftrag,
                             datei.string() + std::string(NichtSchreibbar) + std::strerror(errno),
                             Verbindungsfehler);
        }
        // What libsword unpacks or takes in next is checked first.
        std::optional<std::string> grund;
        std::string_view art;
        // Chosen by file name alone. A listing has an empty datei, so it matches neither case.
        if (datei.filename() == "mods.d.tar.gz") {
            grund = KatalogarchivPruefen(datei);
            art = KatalogAbgelehnt;
        } else if (datei.filename() == "masterRepoList.conf") {
            const auto text = dateien::Lesen(datei);
            // A list that cannot be read is refused with "unlesbar".
            grund = text ? QuellenlistePruefen(*text) : std::optional<std::string>("unlesbar");
            art = ListeAbgelehnt;
        }
        if (grund) {
            ::unlink(datei.c_str());
            return Scheitern(auftrag, std::string(art) + *grund, Verbindungsfehler);
        }
        return Gelungen;
    }
    // Any failure removes the partial file first.
    verwerfen();
    // A write failure is reported before the curl code, since Schreiben's refusal also shows up as
    // CURLE_WRITE_ERROR.
    if (ziel.schreibfehler)
        return Scheitern(auftrag,
                         datei.string() + std::string(NichtSchreibbar) + std::strerror(errno),
                         Verbindungsfehler);
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
        return Scheitern(auftrag, std::string(Abbruch), Benutzerabbruch,
                         Netzfehler::Art::Abgebrochen);
    case CURLE_WRITE_ERROR:
    // WRITE_ERROR comes from Schreiben refusing a chunk, and FILESIZE_EXCEEDED from a size the
    // server announced beyond grenze.
    case CURLE_FILESIZE_EXCEEDED:
        // A listing that hit the full 1 MiB cap is reported as too many entries. Otherwise the
        // message names the whole download's bound, even when a smaller listing cap was hit.
        if (puffer && ziel.grenze == GroessteVerzeichnisseite)
            return Scheitern(auftrag, std::string(ZuVieleSeiten), Verbindungsfehler);
        return Scheitern(auftrag, adresse + std::string(ZuGross) + MibText(auftrag.grenze) + ")",
                         Verbindungsfehler);
    // Vorgangsfehler leaves the Ladeauftrag unblocked, so the installer can go on.
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_ACCESS_DENIED: {
        // An FTP server answers 550 for a file or folder it does not have.
        const bool ftp = adresse.starts_with("ftp://");
        // "Not found" is reported for CURLE_REMOTE_FILE_NOT_FOUND, HTTP 404 or 410, and FTP 550;
        // anything else is "refused". A status of 400 or more is appended, e.g. " (HTTP 403)".
        const bool fehlt = code == CURLE_REMOTE_FILE_NOT_FOUND || status == 404 || status == 410 ||
                           (ftp && status == 550);
        return Scheitern(
            auftrag,
            adresse + std::string(fehlt ? NichtGefunden : Abgelehnt) +
                (status >= 400 ? (ftp ? " (FTP " : " (HTTP ") + std::to_string(status) + ")" : ""),
            Vorgangsfehler);
    }
    // The connection broke during the transfer.
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return Scheitern(auftrag, std::string(Abgerissen) + adresse, Verbindungsfehler);
    // The message depends on whether an accepted certificate was also tried. gesperrt is set here
    // directly, because Scheitern would drop the certificate fields ZertifikatHolen fills in.
    case CURLE_PEER_FAILED_VERIFICATION: {
        Netzfehler fehler{
            Netzfehler::Art::Zertifikat,
            Ersetzt(mitAngenommenem ? ZertifikatGeaendert : ZertifikatUnbestaetigt, server),
            {},
            {}};
        ZertifikatHolen(adresse, fehler);
        auftrag.fehler = std::move(fehler);
        auftrag.gesperrt = true;
        return Verbindungsfehler;
    }
    // Every other code is reported as the server being unreachable, with Lesbar's detail.
    default:
        return Scheitern(
            auftrag, server + std::string(NichtErreichbar) + " (" + Lesbar(code, fehlertext) + ")",
            Verbindungsfehler);
    }
}

// Only entries of a plain name are loaded: a listing's name becomes a path here.
std::vector<sword::DirEntry> Gefiltert(Ladeauftrag& auftrag, std::vector<sword::DirEntry> liste) {
    // seiten counts listings across the whole download. More than MeisteVerzeichnisseiten of them,
    // or one listing with over MeisteDateienJeModul entries, blocks the Ladeauftrag and yields an
    // empty list.
    if (++auftrag.seiten > MeisteVerzeichnisseiten || liste.size() > MeisteDateienJeModul) {
        Scheitern(auftrag, std::string(ZuVieleSeiten), Verbindungsfehler);
        return {};
    }
    std::erase_if(liste, [](const sword::DirEntry& eintrag) {
        std::string_view name(eintrag.name.c_str(), eintrag.name.size());
        // A trailing "/" marks a folder and is removed before the name check, so "../" and
        // ".hidden/" are dropped.
        if (name.ends_with('/')) name.remove_suffix(1);
        return !SchlichterName(name);
    });
    return liste;
}

// Keeps the server name, which picks the accepted certificate file and appears in messages. The
// Ladeauftrag is held by reference.
class Http final : public sword::CURLHTTPTransport {
public:
    Http(const char* server, Ladeauftrag& auftrag)
        : CURLHTTPTransport(server), server_(server), auftrag_(auftrag) {}

    // pfad is the local target and url the remote one; a non-null puffer makes Holen fetch into
    // memory instead of a file.
    char getURL(const char* pfad, const char* url, sword::SWBuf* puffer) override {
        return Holen(auftrag_, server_, url, pfad, puffer, {});
    }
    std::vector<sword::DirEntry> getDirList(const char* url) override {
        return Gefiltert(auftrag_, CURLHTTPTransport::getDirList(url));
    }

private:
    std::string server_;
    Ladeauftrag& auftrag_;
};

class Ftp final : public sword::RemoteTransport {
public:
    Ftp(const char* server, Ladeauftrag& auftrag)
        : RemoteTransport(server), server_(server), auftrag_(auftrag) {}

    // The login string always holds at least ":", so Holen always passes it to libcurl.
    char getURL(const char* pfad, const char* url, sword::SWBuf* puffer) override {
        // The installer's anonymous login, or the source's own.
        return Holen(auftrag_, server_, url, pfad, puffer,
                     std::string(u.c_str()) + ":" + p.c_str());
    }
    std::vector<sword::DirEntry> getDirList(const char* url) override {
        return Gefiltert(auftrag_, RemoteTransport::getDirList(url));
    }

private:
    std::string server_;
    Ladeauftrag& auftrag_;
};

} // namespace

// Owned by the installer, which deletes its transports.
sword::RemoteTransport* HttpTransport(const char* server, Ladeauftrag& auftrag) {
    // The transport keeps a reference to auftrag, which must outlive it.
    return new Http(server, auftrag);
}

sword::RemoteTransport* FtpTransport(const char* server, Ladeauftrag& auftrag) {
    return new Ftp(server, auftrag);
}

// Parses a PEM certificate and gives its SHA-256 digest as upper-case hex pairs joined by ":",
// e.g. bytes 0xAB, 0x01 give "AB:01". The full result is 95 characters. The result is empty when
// initialization, import or digest fails.
std::string Fingerabdruck(const std::string& pem) {
    gnutls_datum_t ein{reinterpret_cast<unsigned char*>(const_cast<char*>(pem.data())),
                       static_cast<unsigned>(pem.size())};
    gnutls_x509_crt_t zertifikat = nullptr;
    if (gnutls_x509_crt_init(&zertifikat) < 0) return {};
    std::string text;
    unsigned char abdruck[32];
    std::size_t laenge = sizeof abdruck;
    if (gnutls_x509_crt_import(zertifikat, &ein, GNUTLS_X509_FMT_PEM) >= 0 &&
        gnutls_x509_crt_get_fingerprint(zertifikat, GNUTLS_DIG_SHA256, abdruck, &laenge) >= 0) {
        static constexpr char hex[] = "0123456789ABCDEF";
        for (std::size_t i = 0; i < laenge; ++i) {
            if (i) text.push_back(':');
            text.push_back(hex[abdruck[i] >> 4]);
            text.push_back(hex[abdruck[i] & 0xF]);
        }
    }
    // Reached on every path after a successful init.
    gnutls_x509_crt_deinit(zertifikat);
    return text;
}

// Every character other than alphanumerics, "." and "-" becomes "_": "example.org:8443" gives
// "example.org_8443.pem", so each port gets its own file.
fs::path Zertifikatsdatei(const fs::path& ordner, const std::string& server) {
    std::string name;
    for (char z : server)
        name.push_back(std::isalnum(static_cast<unsigned char>(z)) || z == '.' || z == '-' ? z
                                                                                           : '_');
    return ordner / (name + ".pem");
}

} // namespace verskontor::import
