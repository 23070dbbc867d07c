/*
 * Wraps expat for the import readers. XmlLeser owns a Parser, which holds the expat parser, its
 * hash salt and static callbacks; these pass element starts, ends and text on to XmlLeser's
 * Anfang, Ende and Zeichen. Parsen reads a whole document in pieces, reporting progress and
 * allowing a cancel. StromBeginnen and StromWeiter instead feed one open document bit by bit.
 * Stoppen, called from a handler, halts expat, and the parse functions turn the saved reason into
 * their result.
 */
#include "xml.h"

#include <expat.h>

#include <algorithm>
#include <random>

#include "cp1252.h"
#include "text.h"
#include "utf8.h"

namespace verskontor::import {

namespace {

// expat knows UTF-8, UTF-16, ISO-8859-1 and US-ASCII; many Bible files declare
// Windows-1252, whose bytes are taught to it here.
int XMLCALL UnbekannteKodierung(void*, const XML_Char* name, XML_Encoding* kodierung) {
    // Any encoding name other than these two fails, which expat then reports as an unknown
    // encoding.
    const std::string_view n(name);
    if (!GleichOhneGrossschreibung(n, "windows-1252") && !GleichOhneGrossschreibung(n, "cp1252"))
        return XML_STATUS_ERROR;
    // expat's map wants each byte's Unicode code point, so every byte is converted to UTF-8 and
    // its first code point is read back.
    for (int byte = 0; byte < 256; ++byte) {
        const char b = static_cast<char>(byte);
        kodierung->map[byte] =
            static_cast<int>(Utf8Lesen(Cp1252ZuUtf8(std::string_view(&b, 1)), 0).wert);
    }
    kodierung->data = nullptr;
    kodierung->convert = nullptr;
    kodierung->release = nullptr;
    return XML_STATUS_OK;
}

// With '|' as the namespace separator expat passes "uri|name". Everything up to the last '|' is
// dropped, and a name without a namespace passes unchanged.
std::string_view LokalerName(const XML_Char* name) {
    std::string_view n(name);
    if (auto strich = n.rfind('|'); strich != std::string_view::npos) n.remove_prefix(strich + 1);
    return n;
}

// One piece for expat (it takes at most INT_MAX bytes at a time), small enough that a
// cancel is noticed soon.
constexpr std::size_t Stueck = 1u << 20;

} // namespace

struct XmlLeser::Parser {
    // If creation fails the pointer stays null; Neu then returns false, so every parse reports
    // failure.
    XML_Parser expat = [] {
        auto* p = XML_ParserCreateNS(nullptr, '|');
        if (p) XML_SetUnknownEncodingHandler(p, &UnbekannteKodierung, nullptr);
        return p;
    }();
    // expat draws a fresh hash salt from the system for every document; a SWORD module is
    // some 60 000 small documents, so the salt is drawn once per parser.
    unsigned long salz = [] {
        std::random_device zufall;
        return (static_cast<unsigned long>(zufall()) << 16) ^ zufall() ^ 1u;
    }();
    ~Parser() {
        if (expat) XML_ParserFree(expat);
    }

    // expat clears every handler on reset except the unknown-encoding one. The salt can only be
    // set before parsing starts, so it is set again after each reset; XML_SetHashSalt returns 1 on
    // success.
    bool Neu() {
        return expat && XML_ParserReset(expat, nullptr) == XML_TRUE &&
               XML_SetHashSalt(expat, salz) == 1;
    }

    static void XMLCALL Anfang(void* daten, const XML_Char* name, const XML_Char** attribute) {
        auto* leser = static_cast<XmlLeser*>(daten);
        // expat may still deliver some callbacks after XML_StopParser, so callbacks arriving while
        // the reader reports itself stopped are dropped.
        if (!leser->Gestoppt()) leser->Anfang(LokalerName(name), attribute);
    }
    static void XMLCALL Ende(void* daten, const XML_Char*) {
        auto* leser = static_cast<XmlLeser*>(daten);
        if (!leser->Gestoppt()) leser->Ende();
    }
    // expat may split one run of text over several calls, so Zeichen can receive a verse's text in
    // parts.
    static void XMLCALL Zeichen(void* daten, const XML_Char* text, int laenge) {
        auto* leser = static_cast<XmlLeser*>(daten);
        if (leser->Gestoppt() || laenge <= 0) return;
        leser->Zeichen(std::string_view(text, static_cast<std::size_t>(laenge)));
    }
};

namespace {

// The parser's complaint in German; what is not listed keeps the parser's own words.
std::string XmlFehlerDeutsch(XML_Error code) {
    switch (code) {
    case XML_ERROR_NO_MEMORY:
        return "zu wenig Arbeitsspeicher";
    case XML_ERROR_SYNTAX:
        return "Syntaxfehler";
    case XML_ERROR_NO_ELEMENTS:
        return "kein Element gefunden";
    case XML_ERROR_INVALID_TOKEN:
        return "ungültiges Zeichen oder Tag";
    case XML_ERROR_UNCLOSED_TOKEN:
        return "nicht geschlossenes Tag";
    case XML_ERROR_PARTIAL_CHAR:
        return "unvollständiges Zeichen";
    case XML_ERROR_TAG_MISMATCH:
        return "nicht zusammenpassendes Tag";
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
        return "doppeltes Attribut";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        return "Text nach dem Ende des Dokuments";
    case XML_ERROR_UNDEFINED_ENTITY:
        return "unbekannte Entität";
    case XML_ERROR_RECURSIVE_ENTITY_REF:
        return "rekursive Entität";
    case XML_ERROR_BAD_CHAR_REF:
        return "ungültiger Zeichenverweis";
    case XML_ERROR_MISPLACED_XML_PI:
        return "XML-Deklaration nicht am Anfang";
    case XML_ERROR_UNKNOWN_ENCODING:
        return "unbekannte Zeichenkodierung";
    case XML_ERROR_INCORRECT_ENCODING:
        return "Text passt nicht zur angegebenen Zeichenkodierung";
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
        return "nicht geschlossener CDATA-Abschnitt";
    case XML_ERROR_UNBOUND_PREFIX:
        return "unbekanntes Namensraum-Präfix";
    case XML_ERROR_XML_DECL:
        return "fehlerhafte XML-Deklaration";
    case XML_ERROR_AMPLIFICATION_LIMIT_BREACH:
        return "zu viele Entitäten (Schutz vor Speicherüberlauf)";
    default:
        return XML_ErrorString(code);
    }
}

} // namespace

XmlLeser::XmlLeser() : parser_(std::make_unique<Parser>()) {}

// Parser is defined only in this file, so the destructor that lets unique_ptr delete it is defined
// here as well.
XmlLeser::~XmlLeser() = default;

std::optional<Fehler> XmlLeser::Parsen(std::string_view inhalt, std::string_view datei,
                                       const Lesefortschritt& fortschritt) {
    auto* expat = parser_->expat;
    // Because the reset cleared the handlers, they are installed again, and any earlier stop
    // reason is cleared.
    if (!parser_->Neu())
        return Fehler{"Datei " + std::string(datei) + ": kein XML-Leser verfügbar."};
    XML_SetUserData(expat, this);
    XML_SetElementHandler(expat, &Parser::Anfang, &Parser::Ende);
    XML_SetCharacterDataHandler(expat, &Parser::Zeichen);
    grund_.reset();

    auto zeilenfehler = [&](const std::string& grund, std::size_t zeile) {
        return Fehler{"Datei " + std::string(datei) + ", Zeile " + std::to_string(zeile) + ": " +
                      grund};
    };
    std::size_t pos = 0;
    // A do-while, so that empty input still gets one final call, for which expat reports that no
    // element was found. Example: 2.5 MiB goes in as 1 MiB, 1 MiB and a final 0.5 MiB.
    do {
        const auto laenge = std::min(Stueck, inhalt.size() - pos);
        const bool letztes = pos + laenge == inhalt.size();
        const auto status =
            XML_Parse(expat, inhalt.data() + pos, static_cast<int>(laenge), letztes ? 1 : 0);
        // The stop reason is checked before the status because a stop makes XML_Parse fail as
        // aborted. Checked this way, the reader's own reason and the line saved at the stop are
        // what gets reported.
        if (grund_) return zeilenfehler(*grund_, stoppzeile_);
        if (status == XML_STATUS_ERROR)
            return zeilenfehler("fehlerhaftes XML (" + XmlFehlerDeutsch(XML_GetErrorCode(expat)) +
                                    ").",
                                Zeile());
        pos += laenge;
        if (fortschritt && !fortschritt(pos, inhalt.size()))
            return Fehler{std::string(MeldungAbgebrochen)};
    } while (pos < inhalt.size());
    return std::nullopt;
}

bool XmlLeser::StromBeginnen(std::string_view anfang) {
    if (!parser_->Neu()) return false;
    XML_SetUserData(parser_->expat, this);
    XML_SetElementHandler(parser_->expat, &Parser::Anfang, &Parser::Ende);
    XML_SetCharacterDataHandler(parser_->expat, &Parser::Zeichen);
    grund_.reset();
    // No piece is ever flagged as final, so the document stays open for StromWeiter. A false
    // result means an XML error or a stop.
    return StromWeiter(anfang);
}

bool XmlLeser::StromWeiter(std::string_view stueck) {
    // Pieces are small (a verse); expat's limit of INT_MAX bytes is far off.
    if (stueck.size() > Stueck) return false;
    return XML_Parse(parser_->expat, stueck.data(), static_cast<int>(stueck.size()), 0) ==
               XML_STATUS_OK &&
           !grund_;
}

void XmlLeser::Stoppen(const std::string& grund) {
    // The first reason wins. The line is saved now because expat's current line moves on.
    // XML_FALSE makes the stop final rather than resumable, and expat requires this call to come
    // from within a callback.
    if (grund_) return;
    grund_ = grund;
    stoppzeile_ = Zeile();
    XML_StopParser(parser_->expat, XML_FALSE);
}

std::size_t XmlLeser::Zeile() const {
    return static_cast<std::size_t>(XML_GetCurrentLineNumber(parser_->expat));
}

std::string_view XmlLeser::Attribut(Attribute attribute, std::string_view name) {
    // expat's array alternates names and values and ends with a null entry; a null array counts as
    // empty. An absent attribute and an empty one both give an empty view.
    for (auto a = attribute; a && a[0]; a += 2) {
        if (LokalerName(a[0]) == name) return a[1];
    }
    return {};
}

} // namespace verskontor::import
