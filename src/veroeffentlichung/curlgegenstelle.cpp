// SFTP (through libssh2), FTP over explicit TLS and plain FTP, all through libcurl: one easy
// handle per connection, kept open from transfer to transfer. Files go up under a temporary
// name and are renamed into place by the commands the protocol has for it (SFTP: rm and
// rename, as OpenSSH's server renames over no file; FTP: RNFR/RNTO, run in the file's own
// folder after the upload).

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "bestand.h"
#include "dateien.h"
#include "gegenstelle_intern.h"
#include "uebertragung.h"

namespace verskontor::veroeff {

namespace {

// Encodes into a buffer of 4*ceil(n/3) characters plus one for the NUL that EVP_EncodeBlock
// writes, then cuts it to the returned length. A 32-byte digest gives 4*11 = 44 characters, the
// last one '='. Without padding it becomes 43 characters, as OpenSSH prints it.
std::string Base64(const unsigned char* bytes, std::size_t laenge, bool auffuellen) {
    std::string text(4 * ((laenge + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes,
                                  static_cast<int>(laenge));
    text.resize(static_cast<std::size_t>(n));
    if (!auffuellen)
        while (text.ends_with('=')) text.pop_back();
    return text;
}

// For SHA-256, `summenlaenge` comes back as 32, so only those bytes of the EVP_MAX_MD_SIZE buffer
// are encoded.
std::string Sha256Base64(const unsigned char* bytes, std::size_t laenge, bool auffuellen) {
    unsigned char summe[EVP_MAX_MD_SIZE];
    unsigned int summenlaenge = 0;
    EVP_Digest(bytes, laenge, summe, &summenlaenge, EVP_sha256(), nullptr);
    return Base64(summe, summenlaenge, auffuellen);
}

// As OpenSSH shows a host key: "SHA256:" and the digest in Base64 without padding.
std::string SshFingerabdruck(const curl_khkey& schluessel) {
    // libcurl hands the key over in one of two forms: `len` 0 means `key` is NUL-terminated Base64
    // text, otherwise `key` holds `len` raw bytes.
    std::vector<unsigned char> roh;
    if (schluessel.len == 0) { // Base64 text
        const std::string text(schluessel.key);
        // The decoded bytes are never more than the Base64 characters, so the text's length is
        // enough room.
        roh.resize(text.size());
        const int n =
            EVP_DecodeBlock(roh.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
        // A negative return (text that is not Base64) is taken as an empty key.
        std::size_t laenge = n < 0 ? 0 : static_cast<std::size_t>(n);
        // EVP_DecodeBlock counts the padding as zero bytes.
        for (auto it = text.rbegin(); it != text.rend() && *it == '=' && laenge > 0; ++it) --laenge;
        roh.resize(laenge);
    } else {
        roh.assign(schluessel.key, schluessel.key + schluessel.len);
    }
    return "SHA256:" + Sha256Base64(roh.data(), roh.size(), false);
}

// Deleter so that X509Zeiger frees the certificate with X509_free when it goes out of scope.
struct X509Frei {
    void operator()(X509* x) const { X509_free(x); }
};
using X509Zeiger = std::unique_ptr<X509, X509Frei>;

// Parses the first PEM certificate in `pem`. Returns null when the BIO cannot be made or nothing
// parses. The BIO is freed here, while the returned pointer owns the certificate.
X509Zeiger ZertifikatAusPem(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (bio == nullptr) return nullptr;
    X509Zeiger x(PEM_read_bio_X509(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
    return x;
}

// "AB:CD:…", the certificate's SHA-256 as browsers show it.
std::string ZertifikatFingerabdruck(X509* x) {
    unsigned char summe[EVP_MAX_MD_SIZE];
    unsigned int laenge = 0;
    X509_digest(x, EVP_sha256(), summe, &laenge);
    std::string text;
    // The first byte gets no colon and every later one gets a leading colon, so 32 bytes give 32
    // hex pairs in 95 characters.
    for (unsigned int i = 0; i < laenge; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : ":%02X", summe[i]);
        text += hex;
    }
    return text;
}

// libcurl's pin of a public key: "sha256//" and the digest of the key in Base64.
std::string OeffentlicherSchluesselPin(X509* x) {
    // The key is only borrowed from the certificate and is not freed here. An empty return means
    // no pin, which PinLaden keeps as "no certificate accepted".
    EVP_PKEY* schluessel = X509_get0_pubkey(x);
    if (schluessel == nullptr) return {};
    unsigned char* der = nullptr;
    // i2d_PUBKEY allocates `der` itself; it is released with OPENSSL_free once the digest is
    // taken.
    const int laenge = i2d_PUBKEY(schluessel, &der);
    if (laenge <= 0) return {};
    // Padding stays on here (`true`), unlike the SSH fingerprint, because libcurl's pin string
    // carries the full Base64.
    auto pin = "sha256//" + Sha256Base64(der, static_cast<std::size_t>(laenge), true);
    OPENSSL_free(der);
    return pin;
}

// A path for the quote commands of SFTP, which read names in double quotes.
std::string Gequotet(const std::string& pfad) {
    // Each quote and backslash gets a backslash in front, so the path a"b\c becomes "a\"b\\c" with
    // the enclosing quotes.
    std::string text = "\"";
    for (char z : pfad) {
        if (z == '"' || z == '\\') text += '\\';
        text += z;
    }
    return text + "\"";
}

// Exactly one source is set: `datei` for a local file, or `text` with `stelle` as the read offset
// into it.
struct Lesestand {
    std::FILE* datei = nullptr;
    const std::string* text = nullptr;
    std::size_t stelle = 0;
};

// libcurl's read callback, filling at most size*nmemb bytes per call. A return of 0 (end of file
// or end of text) ends the upload.
std::size_t Lesen(char* puffer, std::size_t groesse, std::size_t anzahl, void* daten) {
    auto* stand = static_cast<Lesestand*>(daten);
    const std::size_t platz = groesse * anzahl;
    if (stand->datei != nullptr) return std::fread(puffer, 1, platz, stand->datei);
    // Copies what is left of the text, at most the room offered, and moves the offset on so the
    // next call continues there.
    const std::size_t n = std::min(platz, stand->text->size() - stand->stelle);
    std::copy_n(stand->text->data() + stand->stelle, n, puffer);
    stand->stelle += n;
    return n;
}

// Returns the full count it was given; libcurl treats a shorter return as a failed write.
std::size_t Anhaengen(char* daten, std::size_t groesse, std::size_t anzahl, void* ziel) {
    static_cast<std::string*>(ziel)->append(daten, groesse * anzahl);
    return groesse * anzahl;
}

class Curlgegenstelle;

// One libcurl easy handle for the connection's whole life, reused for every transfer. The
// constructor does not configure it; each transfer goes through Ausfuehren, which sets the handle
// up first.
class Curlverbindung : public Verbindung {
public:
    explicit Curlverbindung(Curlgegenstelle& stelle);
    ~Curlverbindung() override { curl_easy_cleanup(h_); }
    Curlverbindung(const Curlverbindung&) = delete;
    Curlverbindung& operator=(const Curlverbindung&) = delete;

    Ergebnis<std::optional<std::string>, Uebertragungsfehler>
    Holen(const std::string& pfad) override;
    // Uploads may be cancelled; Ablegen passes `vorhanden` true and `abbrechbar` false, so its
    // file is still written while a run is being cancelled.
    Schritt Hochladen(const std::string& pfad, const fs::path& datei, bool vorhanden,
                      const Bytezaehler& gezaehlt) override {
        return Schreiben(pfad, datei, {}, vorhanden, gezaehlt, true);
    }
    Schritt Ablegen(const std::string& pfad, const std::string& text) override {
        return Schreiben(pfad, {}, text, true, {}, false);
    }
    Schritt Loeschen(const std::string& pfad) override;
    Schritt OrdnerEntfernen(const std::string& pfad) override;

    // False when curl_easy_init returned null; Oeffnen then refuses the connection.
    bool Gueltig() const { return h_ != nullptr; }

private:
    // Set by the Hostschluessel callback during a transfer and read by Fehlerbild afterwards.
    // Grundeinstellung puts it back to Keiner.
    enum class Hostfehler { Keiner, Unbekannt, Geaendert };

    Schritt Schreiben(const std::string& pfad, const fs::path& datei, const std::string& text,
                      bool vorhanden, const Bytezaehler& gezaehlt, bool abbrechbar);
    void Grundeinstellung(bool abbrechbar);
    CURLcode Ausfuehren(bool abbrechbar, const std::function<void(CURL*)>& einrichten);
    // Runs the server's command for removing `pfad` (a file or an empty folder).
    Schritt Entfernen(const std::string& pfad, std::string_view sftpBefehl,
                      std::string_view ftpBefehl);
    Uebertragungsfehler Fehlerbild(CURLcode code) const;
    bool ZertifikatErfragen();
    std::string Adresse(const std::string& pfad) const;
    std::string SftpPfad(const std::string& pfad) const;

    static int Hostschluessel(CURL*, const curl_khkey* bekannt, const curl_khkey* gefunden,
                              curl_khmatch treffer, void* daten);
    static int Fortschritt(void* daten, curl_off_t, curl_off_t, curl_off_t, curl_off_t hoch);

    Curlgegenstelle& stelle_;
    CURL* h_;
    // Registered as CURLOPT_ERRORBUFFER and emptied before every transfer, so Fehlerbild only sees
    // the text of the last one.
    char fehlertext_[CURL_ERROR_SIZE] = {};
    Hostfehler hostfehler_ = Hostfehler::Keiner;
    // Fingerprint of the key the server offered, kept for the error message when the key is
    // refused.
    std::string fingerabdruck_;
    // Fields read by the Fortschritt callback; Schreiben sets them before an upload and clears
    // them after.
    bool abbrechbar_ = true;
    const Bytezaehler* gezaehlt_ = nullptr;
    // Upload bytes already passed to `gezaehlt_`, so each report carries only the increase.
    curl_off_t gemeldet_ = 0;
    curl_off_t erwartet_ = 0; // bytes of the file going up
};

// State shared by every connection opened for one target: settings, questions to the user, the
// cancel flag, the accepted certificate's pin and the TLS 1.2 fallback.
class Curlgegenstelle : public Gegenstelle {
public:
    Curlgegenstelle(const Ziel& ziel, const Zugang& zugang, const Rueckfragen& fragen,
                    const std::atomic<bool>& abbruch)
        : ziel_(ziel), zugang_(zugang), fragen_(fragen), abbruch_(abbruch) {
        // Runs on every construction, before any easy handle of this target exists.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Without a known_hosts path, $HOME/.ssh/known_hosts is used; without HOME, the path stays
        // empty.
        if (zugang_.knownHosts.empty()) {
            const char* home = std::getenv("HOME");
            if (home != nullptr) zugang_.knownHosts = fs::path(home) / ".ssh" / "known_hosts";
        }
        // Loads the pin before the first connection, so a certificate accepted in an earlier run
        // is used at once.
        PinLaden();
    }

    Ergebnis<std::unique_ptr<Verbindung>, Uebertragungsfehler> Oeffnen() override {
        auto verbindung = std::make_unique<Curlverbindung>(*this);
        if (!verbindung->Gueltig()) return Uebertragungsfehler{"libcurl ließ sich nicht starten."};
        return std::unique_ptr<Verbindung>(std::move(verbindung));
    }

    // The pin of the certificate accepted earlier for this target, if there is one.
    void PinLaden() {
        // Locked because ZertifikatErfragen reloads the pin on one connection while
        // Grundeinstellung on another reads it.
        std::lock_guard sperre(mutex_);
        pin_.clear();
        if (zugang_.angenommenesZertifikat.empty()) return;
        auto pem = dateien::Lesen(zugang_.angenommenesZertifikat);
        if (!pem) return;
        if (auto x = ZertifikatAusPem(*pem)) pin_ = OeffentlicherSchluesselPin(x.get());
    }
    // Returns a copy, so the caller keeps a valid string after the lock is released.
    std::string Pin() {
        std::lock_guard sperre(mutex_);
        return pin_;
    }

    const Ziel ziel_;
    Zugang zugang_;
    const Rueckfragen& fragen_;
    const std::atomic<bool>& abbruch_;
    // Also keeps a connection waiting for the certificate probe of another one, so only one of
    // them asks and the rest find the answer already kept.
    std::mutex fragenSperre_; // one question at a time, whichever connection asks
    // Set once a certificate was accepted in this run; read and written under `fragenSperre_`.
    bool zertifikatGefragt_ = false;
    // Once a 522 reply set it, every later FTPS transfer of every connection of this target is
    // limited to TLS 1.2.
    std::atomic<bool> nurTls12_{false};

private:
    std::mutex mutex_;
    std::string pin_;
};

Curlverbindung::Curlverbindung(Curlgegenstelle& stelle) : stelle_(stelle), h_(curl_easy_init()) {}

// Escapes each segment of `pfad` separately so its slashes stay separators. With port 21, folder
// "/web/" and pfad "a b/c.html", the address ends in ":21/web/a%20b/c.html". A trailing slash is
// kept, and an empty `pfad` gives the target folder itself. `ziel.pfad` is appended unescaped.
std::string Curlverbindung::Adresse(const std::string& pfad) const {
    const auto& ziel = stelle_.ziel_;
    std::string adresse = ziel.art == Art::Sftp ? "sftp://" : "ftp://";
    adresse += ziel.host + ":" + std::to_string(WirksamerPort(ziel)) + ziel.pfad;
    std::size_t anfang = 0;
    while (anfang <= pfad.size() && !pfad.empty()) {
        const auto ende = std::min(pfad.find('/', anfang), pfad.size());
        const auto teil = pfad.substr(anfang, ende - anfang);
        char* escaped = curl_easy_escape(h_, teil.c_str(), static_cast<int>(teil.size()));
        adresse += escaped;
        curl_free(escaped);
        if (ende < pfad.size()) adresse += '/';
        anfang = ende + 1;
    }
    return adresse;
}

// SFTP quote commands take plain server paths, not URL text. The target folder is therefore
// unescaped and `pfad` added as it is: "/web%20x/" with "a.html" gives "/web x/a.html".
std::string Curlverbindung::SftpPfad(const std::string& pfad) const {
    int laenge = 0;
    char* roh = curl_easy_unescape(h_, stelle_.ziel_.pfad.c_str(),
                                   static_cast<int>(stelle_.ziel_.pfad.size()), &laenge);
    std::string text(roh, static_cast<std::size_t>(laenge));
    curl_free(roh);
    return text + pfad;
}

// Host-key callback. A known key passes, and a changed key is refused without asking. For an
// unknown key the user is asked, one question at a time across all connections. The fingerprint is
// stored first because Fehlerbild needs it for both kinds of refusal.
int Curlverbindung::Hostschluessel(CURL*, const curl_khkey*, const curl_khkey* gefunden,
                                   curl_khmatch treffer, void* daten) {
    auto* v = static_cast<Curlverbindung*>(daten);
    if (treffer == CURLKHMATCH_OK) return CURLKHSTAT_FINE;
    v->fingerabdruck_ = SshFingerabdruck(*gefunden);
    if (treffer == CURLKHMATCH_MISMATCH) {
        v->hostfehler_ = Hostfehler::Geaendert;
        return CURLKHSTAT_REJECT;
    }
    auto& stelle = v->stelle_;
    std::lock_guard sperre(stelle.fragenSperre_);
    if (stelle.fragen_.hostschluesselAnnehmen &&
        stelle.fragen_.hostschluesselAnnehmen(stelle.ziel_.host, v->fingerabdruck_)) {
        // libcurl adds the key to the file; the folder must be there.
        std::error_code fehler;
        const auto ordner = stelle.zugang_.knownHosts.parent_path();
        // The folder is made owner-only only when it did not exist and was just created; an
        // existing folder keeps its mode.
        if (!fs::exists(ordner, fehler) && fs::create_directories(ordner, fehler))
            ::chmod(ordner.c_str(), 0700);
        return CURLKHSTAT_FINE_ADD_TO_FILE;
    }
    // No question callback, or the user said no.
    v->hostfehler_ = Hostfehler::Unbekannt;
    return CURLKHSTAT_REJECT;
}

// Receives the bytes sent so far in the current transfer and passes on only the increase. Calls
// with 0, 16384, 16384 and 40000 report 16384 and then 23616. A nonzero return makes libcurl stop
// with CURLE_ABORTED_BY_CALLBACK.
int Curlverbindung::Fortschritt(void* daten, curl_off_t, curl_off_t, curl_off_t, curl_off_t hoch) {
    auto* v = static_cast<Curlverbindung*>(daten);
    if (v->gezaehlt_ != nullptr && *v->gezaehlt_ && hoch > v->gemeldet_) {
        (*v->gezaehlt_)(static_cast<std::uint64_t>(hoch - v->gemeldet_));
        v->gemeldet_ = hoch;
    }
    // A file whose every byte went up is renamed into place before the run stops: otherwise
    // it could stand there whole while the run reports it as missing.
    const bool hochgeladen = v->erwartet_ > 0 && hoch >= v->erwartet_;
    // Downloads and commands have `erwartet_` 0, so for them only `abbrechbar_` and the cancel
    // flag decide.
    return v->abbrechbar_ && !hochgeladen && v->stelle_.abbruch_ ? 1 : 0;
}

void Curlverbindung::Grundeinstellung(bool abbrechbar) {
    // Not curl_easy_reset: servers that want the data connection to take up the TLS session
    // of the control connection (vsftpd's require_ssl_reuse) refuse a handle that lost it.
    // What a single transfer sets is set back instead.
    for (auto option : {CURLOPT_UPLOAD, CURLOPT_NOBODY, CURLOPT_CERTINFO})
        curl_easy_setopt(h_, option, 0L);
    for (auto option : {CURLOPT_QUOTE, CURLOPT_POSTQUOTE})
        curl_easy_setopt(h_, option, static_cast<curl_slist*>(nullptr));
    curl_easy_setopt(h_, CURLOPT_FTP_CREATE_MISSING_DIRS,
                     static_cast<long>(CURLFTP_CREATE_DIR_NONE));
    // Puts back full certificate and host-name checks and removes the pin, since the pin branch
    // below and ZertifikatErfragen turn them off.
    curl_easy_setopt(h_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h_, CURLOPT_PINNEDPUBLICKEY, static_cast<char*>(nullptr));
    curl_easy_setopt(h_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1));
    const auto& ziel = stelle_.ziel_;
    const auto& zugang = stelle_.zugang_;
    abbrechbar_ = abbrechbar;
    fehlertext_[0] = '\0';
    hostfehler_ = Hostfehler::Keiner;
    curl_easy_setopt(h_, CURLOPT_ERRORBUFFER, fehlertext_);
    // libcurl then uses no signals for its timeouts; this matters where connections of one target
    // run side by side.
    curl_easy_setopt(h_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h_, CURLOPT_CONNECTTIMEOUT, 20L);
    // A server that sends nothing for half a minute is taken as gone.
    curl_easy_setopt(h_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h_, CURLOPT_LOW_SPEED_TIME, 30L);
    // Progress calls stay on, so Fortschritt can count bytes and cancel.
    curl_easy_setopt(h_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h_, CURLOPT_XFERINFOFUNCTION, &Curlverbindung::Fortschritt);
    curl_easy_setopt(h_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(h_, CURLOPT_USERNAME, ziel.benutzer.c_str());
    if (ziel.art == Art::Sftp) {
        if (!zugang.schluesseldatei.empty()) {
            // With a key file only public-key login is offered, and `passwort` serves as the key's
            // passphrase.
            curl_easy_setopt(h_, CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PUBLICKEY));
            curl_easy_setopt(h_, CURLOPT_SSH_PRIVATE_KEYFILE, zugang.schluesseldatei.c_str());
            // Empty: libssh2 takes the public key from the private one.
            curl_easy_setopt(h_, CURLOPT_SSH_PUBLIC_KEYFILE, "");
            if (!zugang.passwort.empty())
                curl_easy_setopt(h_, CURLOPT_KEYPASSWD, zugang.passwort.c_str());
        } else {
            // Without a key file, password or keyboard-interactive login is offered with
            // `passwort`.
            curl_easy_setopt(h_, CURLOPT_SSH_AUTH_TYPES,
                             static_cast<long>(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
            curl_easy_setopt(h_, CURLOPT_PASSWORD, zugang.passwort.c_str());
        }
        curl_easy_setopt(h_, CURLOPT_SSH_KNOWNHOSTS, zugang.knownHosts.c_str());
        curl_easy_setopt(h_, CURLOPT_SSH_KEYFUNCTION, &Curlverbindung::Hostschluessel);
        curl_easy_setopt(h_, CURLOPT_SSH_KEYDATA, this);
    } else {
        curl_easy_setopt(h_, CURLOPT_PASSWORD, zugang.passwort.c_str());
        if (ziel.art == Art::Ftps) {
            // TLS is required on both the control and the data connection; a server without it
            // fails with CURLE_USE_SSL_FAILED.
            curl_easy_setopt(h_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
            // At most TLS 1.2: the lowest version in the low 16 bits, the highest above them.
            curl_easy_setopt(h_, CURLOPT_SSLVERSION,
                             stelle_.nurTls12_
                                 ? static_cast<long>(CURL_SSLVERSION_TLSv1_2) * 0x10001L
                                 : static_cast<long>(CURL_SSLVERSION_DEFAULT));
            // Order of trust: a certificate the user gave serves as the authority. Otherwise the
            // pin of an accepted certificate is used. Without either, the usual authorities are
            // checked.
            if (!zugang.zertifikat.empty()) {
                curl_easy_setopt(h_, CURLOPT_CAINFO, zugang.zertifikat.c_str());
            } else if (auto pin = stelle_.Pin(); !pin.empty()) {
                // The certificate the user accepted: no authority vouches for it, its key
                // must be the one accepted.
                curl_easy_setopt(h_, CURLOPT_SSL_VERIFYPEER, 0L);
                curl_easy_setopt(h_, CURLOPT_SSL_VERIFYHOST, 0L);
                curl_easy_setopt(h_, CURLOPT_PINNEDPUBLICKEY, pin.c_str());
            }
        }
    }
}

CURLcode Curlverbindung::Ausfuehren(bool abbrechbar, const std::function<void(CURL*)>& einrichten) {
    Grundeinstellung(abbrechbar);
    einrichten(h_);
    CURLcode code = curl_easy_perform(h_);
    long antwort = 0;
    // The last reply code from the server; 522 is what triggers the TLS 1.2 retry below.
    curl_easy_getinfo(h_, CURLINFO_RESPONSE_CODE, &antwort);
    if (code != CURLE_OK && antwort == 522 && stelle_.ziel_.art == Art::Ftps &&
        !stelle_.nurTls12_) {
        // "522 SSL connection failed: session reuse required": such servers cannot take up
        // a TLS 1.3 session on the data connection (vsftpd); TLS 1.2 they can.
        stelle_.nurTls12_ = true;
        Grundeinstellung(abbrechbar);
        einrichten(h_);
        code = curl_easy_perform(h_);
    }
    // Only an FTPS target without a user-given certificate gets the question. This also covers a
    // pin that no longer matches, where the server now shows a different key.
    if ((code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_PINNEDPUBKEYNOTMATCH) &&
        stelle_.ziel_.art == Art::Ftps && stelle_.zugang_.zertifikat.empty() &&
        ZertifikatErfragen()) {
        Grundeinstellung(abbrechbar);
        einrichten(h_);
        code = curl_easy_perform(h_);
    }
    // The result of the last attempt; Fehlerbild turns it into a message.
    return code;
}

// The server's certificate is not trusted: shows it to the user, and keeps it for this
// target when accepted.
bool Curlverbindung::ZertifikatErfragen() {
    std::lock_guard sperre(stelle_.fragenSperre_);
    // With no way to ask, or no file to keep the answer in, the failure stands and is reported as
    // an untrusted certificate.
    if (!stelle_.fragen_.zertifikatAnnehmen || stelle_.zugang_.angenommenesZertifikat.empty())
        return false;
    // Read after taking the lock, so it already holds a pin that another connection stored while
    // this one waited.
    const std::string vorher = stelle_.Pin();
    // A probe that only opens TLS to read the certificate: no checks and no pin, certificate info
    // on, and no body transferred.
    Grundeinstellung(false);
    curl_easy_setopt(h_, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(h_, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(h_, CURLOPT_PINNEDPUBLICKEY, nullptr);
    curl_easy_setopt(h_, CURLOPT_CERTINFO, 1L);
    curl_easy_setopt(h_, CURLOPT_NOBODY, 1L);
    const std::string adresse = Adresse("");
    curl_easy_setopt(h_, CURLOPT_URL, adresse.c_str());
    curl_easy_perform(h_); // the certificate is known once TLS is up, whatever follows
    curl_certinfo* info = nullptr;
    curl_easy_getinfo(h_, CURLINFO_CERTINFO, &info);
    // The first entry in libcurl's list is the server's own certificate.
    if (info == nullptr || info->num_of_certs < 1) return false;
    std::string pem, inhaber;
    // Each entry is a "Name:value" string; "Cert:" carries the PEM text and "Subject:" the holder.
    for (auto* eintrag = info->certinfo[0]; eintrag != nullptr; eintrag = eintrag->next) {
        const std::string_view text(eintrag->data);
        if (text.starts_with("Cert:")) pem = std::string(text.substr(5));
        if (text.starts_with("Subject:")) inhaber = std::string(text.substr(8));
    }
    auto x = ZertifikatAusPem(pem);
    if (!x) return false;
    // Another connection of this run accepted this very certificate meanwhile.
    if (!vorher.empty() && OeffentlicherSchluesselPin(x.get()) == vorher &&
        stelle_.zertifikatGefragt_)
        return true;
    // The user sees the colon-separated SHA-256 fingerprint and the holder.
    if (!stelle_.fragen_.zertifikatAnnehmen(stelle_.ziel_.host, ZertifikatFingerabdruck(x.get()),
                                            inhaber))
        return false;
    const auto& datei = stelle_.zugang_.angenommenesZertifikat;
    std::error_code fehler;
    // A failure here is not checked directly; Ersetzen then fails and the certificate is not
    // accepted.
    fs::create_directories(datei.parent_path(), fehler);
    if (!dateien::Ersetzen(datei, pem)) return false;
    stelle_.zertifikatGefragt_ = true;
    // Reloads the pin so the retry in Ausfuehren, and every later transfer, pins this
    // certificate's key.
    stelle_.PinLaden();
    return true;
}

// Host-key refusals come first: the callback's refusal reaches here only as some SSH error code,
// so `hostfehler_` decides. `technik` prefers libcurl's detailed text over the generic one for the
// code.
Uebertragungsfehler Curlverbindung::Fehlerbild(CURLcode code) const {
    const auto& ziel = stelle_.ziel_;
    const std::string technik = fehlertext_[0] != '\0' ? fehlertext_ : curl_easy_strerror(code);
    if (hostfehler_ == Hostfehler::Geaendert)
        return {"WARNUNG: Der Schlüssel des Servers " + ziel.host +
                    " hat sich geändert! Jemand könnte sich als dieser Server ausgeben. Der neue "
                    "Schlüssel (" +
                    fingerabdruck_ + ") stimmt nicht mit dem in " +
                    stelle_.zugang_.knownHosts.string() +
                    " überein; es wurde nichts übertragen. Ist der Wechsel bekannt und gewollt, "
                    "den alten Eintrag dort entfernen.",
                Fehlerart::Hostschluessel};
    if (hostfehler_ == Hostfehler::Unbekannt)
        return {"Der Server " + ziel.host + " ist unbekannt (Schlüssel " + fingerabdruck_ +
                    "). Er wurde nicht angenommen; es wurde nichts übertragen.",
                Fehlerart::Hostschluessel};
    switch (code) {
    case CURLE_LOGIN_DENIED:
        return {"Die Anmeldung bei " + ziel.host + " als \"" + ziel.benutzer +
                    "\" wurde abgelehnt: Benutzername, Passwort oder Schlüssel stimmen nicht.",
                Fehlerart::Anmeldung};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_CACERT_BADFILE:
        return {"Dem Zertifikat des Servers " + ziel.host + " wird nicht vertraut (" + technik +
                    "); es wurde nichts übertragen.",
                Fehlerart::Zertifikat};
    case CURLE_USE_SSL_FAILED:
        return {"Der Server " + ziel.host + " bietet keine verschlüsselte Verbindung (FTPS) an.",
                Fehlerart::Sonstiges};
    // Comes from Fortschritt returning nonzero when the run is cancelled.
    case CURLE_ABORTED_BY_CALLBACK:
        return {"Abgebrochen.", Fehlerart::Abgebrochen};
    // All of these count as a lost or failed connection, which the header marks as worth another
    // try.
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SSH:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return {"Die Verbindung zu " + ziel.host + " kam nicht zustande oder brach ab (" + technik +
                    ").",
                Fehlerart::Verbindung};
    default:
        return {"Der Server " + ziel.host + " meldet einen Fehler: " + technik,
                Fehlerart::Sonstiges};
    }
}

// Downloads the whole file into memory. An empty file gives an empty string, which is different
// from "no file".
Ergebnis<std::optional<std::string>, Uebertragungsfehler>
Curlverbindung::Holen(const std::string& pfad) {
    std::string inhalt;
    const std::string adresse = Adresse(pfad);
    const CURLcode code = Ausfuehren(true, [&](CURL* h) {
        curl_easy_setopt(h, CURLOPT_URL, adresse.c_str());
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Anhaengen);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &inhalt);
    });
    if (code == CURLE_OK) return std::optional<std::string>(std::move(inhalt));
    // FTP: a folder that is not there yet cannot be entered.
    if (code == CURLE_REMOTE_FILE_NOT_FOUND ||
        (code == CURLE_REMOTE_ACCESS_DENIED && stelle_.ziel_.art != Art::Sftp))
        return std::optional<std::string>{};
    return Fehlerbild(code);
}

// Shared by Hochladen (local file) and Ablegen (text in memory). It uploads to the temporary name,
// then renames in the same transfer by commands run after the upload.
Schritt Curlverbindung::Schreiben(const std::string& pfad, const fs::path& datei,
                                  const std::string& text, bool vorhanden,
                                  const Bytezaehler& gezaehlt, bool abbrechbar) {
    Lesestand stand;
    std::uint64_t groesse = text.size();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> offen(nullptr, &std::fclose);
    if (!datei.empty()) {
        offen.reset(std::fopen(datei.c_str(), "rb"));
        if (!offen)
            return Uebertragungsfehler{"Die Datei \"" + datei.string() + "\" ist nicht lesbar."};
        std::error_code fehler;
        // The size feeds both the announced upload size and `erwartet_`, which Fortschritt
        // compares against.
        groesse = fs::file_size(datei, fehler);
        stand.datei = offen.get();
    } else {
        stand.text = &text;
    }
    // `teilName` is cut at the same position as `name`. This holds only while the temporary name
    // keeps the folder part of `pfad`, as FTP renames within that folder.
    const std::string teil = Teilname(pfad);
    const std::string adresse = Adresse(teil);
    const auto schnitt = pfad.rfind('/');
    const std::string name = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
    const std::string teilName = schnitt == std::string::npos ? teil : teil.substr(schnitt + 1);
    std::vector<std::string> befehle;
    const bool sftp = stelle_.ziel_.art == Art::Sftp;
    const std::string umbenennen =
        "rename " + Gequotet(SftpPfad(teil)) + " " + Gequotet(SftpPfad(pfad));
    if (sftp) {
        // A file that was not there before needs no removal: one round trip less per new file.
        if (vorhanden) befehle.push_back("*rm " + Gequotet(SftpPfad(pfad)));
        befehle.push_back(umbenennen);
    } else {
        // FTP post-transfer commands run in the folder the upload entered. For pfad "a/b.html",
        // bare names suffice: RNFR with the temporary name and RNTO b.html.
        befehle = {"RNFR " + teilName, "RNTO " + name};
    }
    curl_slist* liste = nullptr;
    for (const auto& befehl : befehle) liste = curl_slist_append(liste, befehl.c_str());
    gezaehlt_ = &gezaehlt;
    gemeldet_ = 0;
    erwartet_ = static_cast<curl_off_t>(groesse);
    const CURLcode code = Ausfuehren(abbrechbar, [&](CURL* h) {
        curl_easy_setopt(h, CURLOPT_URL, adresse.c_str());
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, &Lesen);
        curl_easy_setopt(h, CURLOPT_READDATA, &stand);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(groesse));
        // Missing folders on the way are created, with a retry should another connection create
        // them at the same moment.
        curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS,
                         static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
        curl_easy_setopt(h, CURLOPT_POSTQUOTE, liste);
        // Ausfuehren may run this setup up to three times, so each attempt reads the source again
        // from its first byte.
        if (stand.datei != nullptr) std::rewind(stand.datei);
        stand.stelle = 0;
    });
    gezaehlt_ = nullptr;
    erwartet_ = 0;
    curl_slist_free_all(liste);
    // On SFTP the rename fails while a file already stands at `pfad`. For a file thought new, this
    // second, non-cancellable command run removes it and renames again from the folder. If that
    // fails too, the first error is reported.
    if (code == CURLE_QUOTE_ERROR && sftp && !vorhanden) {
        // Someone else's file stood in the way after all: it is replaced, as on FTP.
        liste = curl_slist_append(nullptr, ("*rm " + Gequotet(SftpPfad(pfad))).c_str());
        liste = curl_slist_append(liste, umbenennen.c_str());
        const std::string ordner =
            Adresse(schnitt == std::string::npos ? std::string() : pfad.substr(0, schnitt + 1));
        const CURLcode nochmal = Ausfuehren(false, [&](CURL* h) {
            curl_easy_setopt(h, CURLOPT_URL, ordner.c_str());
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
            curl_easy_setopt(h, CURLOPT_QUOTE, liste);
        });
        curl_slist_free_all(liste);
        if (nochmal == CURLE_OK) return std::monostate{};
    }
    if (code == CURLE_OK) return std::monostate{};
    auto fehler = Fehlerbild(code);
    // Only after a cancel is the temporary file removed; the error returned is still the cancel.
    if (fehler.art == Fehlerart::Abgebrochen) {
        // What went up of the file so far goes again; under its temporary name nobody saw it.
        Loeschen(teil);
    }
    return fehler;
}

Schritt Curlverbindung::Loeschen(const std::string& pfad) {
    return Entfernen(pfad, "rm", "DELE");
}

// Both commands remove only an empty folder.
Schritt Curlverbindung::OrdnerEntfernen(const std::string& pfad) {
    // The "*" added in Entfernen lets a non-empty or missing folder pass silently.
    return Entfernen(pfad, "rmdir", "RMD");
}

// Splits `pfad` into folder and name: "a/b.html" gives "a/" and "b.html". SFTP runs `*rm "<full
// server path>"` before the transfer. FTP runs "*DELE b.html" after entering "a/". NOBODY keeps
// the folder's listing from being fetched.
Schritt Curlverbindung::Entfernen(const std::string& pfad, std::string_view sftpBefehl,
                                  std::string_view ftpBefehl) {
    const auto schnitt = pfad.rfind('/');
    const std::string oben =
        schnitt == std::string::npos ? std::string() : pfad.substr(0, schnitt + 1);
    const std::string name = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
    const bool sftp = stelle_.ziel_.art == Art::Sftp;
    // "*": what is not there (any more), or a folder that is not empty, is no error.
    const std::string befehl = "*" + std::string(sftp ? sftpBefehl : ftpBefehl) + " " +
                               (sftp ? Gequotet(SftpPfad(pfad)) : name);
    curl_slist* liste = curl_slist_append(nullptr, befehl.c_str());
    const std::string adresse = Adresse(oben);
    const CURLcode code = Ausfuehren(false, [&](CURL* h) {
        curl_easy_setopt(h, CURLOPT_URL, adresse.c_str());
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        // FTP runs it in the folder above, after entering it.
        curl_easy_setopt(h, sftp ? CURLOPT_QUOTE : CURLOPT_POSTQUOTE, liste);
    });
    curl_slist_free_all(liste);
    // On FTP a folder that cannot be entered (as when it does not exist) also counts as nothing to
    // remove, as in Holen.
    if (code == CURLE_OK || code == CURLE_REMOTE_FILE_NOT_FOUND ||
        (!sftp && code == CURLE_REMOTE_ACCESS_DENIED))
        return std::monostate{};
    return Fehlerbild(code);
}

} // namespace

// Builds the curl-based gegenstelle for one target; all its connections share the given questions
// and cancel flag.
std::unique_ptr<Gegenstelle> CurlgegenstelleMachen(const Ziel& ziel, const Zugang& zugang,
                                                   const Rueckfragen& fragen,
                                                   const std::atomic<bool>& abbruch) {
    return std::make_unique<Curlgegenstelle>(ziel, zugang, fragen, abbruch);
}

} // namespace verskontor::veroeff

// Entry point with C++ linkage outside the namespace. It returns a pointer to a table built once,
// which holds the factory above.
const verskontor::veroeff::Uebertragung* verskontor_uebertragung() {
    static const verskontor::veroeff::Uebertragung uebertragung{
        &verskontor::veroeff::CurlgegenstelleMachen};
    return &uebertragung;
}
