#pragma once
// The expat loop that the XML readers (OSIS, Zefania, a SWORD module's OSIS-marked verses)
// share: the document in pieces, element names without their namespace, character data,
// the current line for messages, a stop with a reason, and a way to cancel between pieces.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ergebnis.h"

namespace verskontor::import {

// How far reading has come (bytes done of all); false asks to stop.
using Lesefortschritt = std::function<bool(std::size_t erledigt, std::size_t gesamt)>;

// The message of a reading that was cancelled.
inline constexpr std::string_view MeldungAbgebrochen = "Der Import wurde abgebrochen.";

class XmlLeser {
public:
    XmlLeser();
    virtual ~XmlLeser();
    XmlLeser(const XmlLeser&) = delete;
    XmlLeser& operator=(const XmlLeser&) = delete;

protected:
    // Attributes as expat gives them: name, value, name, value, …, null.
    using Attribute = const char**;

    virtual void Anfang(std::string_view name, Attribute attribute) = 0;
    virtual void Ende() = 0;
    virtual void Zeichen(std::string_view text) = 0;

    // Parses a whole document. A Fehler names `datei` and the line: of malformed XML, or
    // of the reason given to Stoppen. Cancelled through `fortschritt`: MeldungAbgebrochen.
    std::optional<Fehler> Parsen(std::string_view inhalt, std::string_view datei,
                                 const Lesefortschritt& fortschritt = {});
    // A stream of pieces, each parsed as it comes, as one document that `anfang` opens.
    // False when the piece is not well-formed: then the stream must be begun anew.
    bool StromBeginnen(std::string_view anfang);
    bool StromWeiter(std::string_view stueck);

    // Stops the parse; the Fehler of Parsen gives this reason after file and line.
    void Stoppen(const std::string& grund);
    bool Gestoppt() const { return grund_.has_value(); }
    std::size_t Zeile() const;

    static std::string_view Attribut(Attribute attribute, std::string_view name);

private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
    std::optional<std::string> grund_;
    std::size_t stoppzeile_ = 0;
};

} // namespace verskontor::import
