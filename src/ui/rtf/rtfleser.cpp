#include "rtfleser.h"

#include "cp1252.h"

#include <algorithm>
#include <array>
#include <map>

namespace verskontor::rtf {

namespace {

// Destinations whose text is not part of the document. Kept sorted for the binary search.
constexpr std::string_view UebersprungeneZiele[] = {
    "aftncn",
    "aftnsep",
    "aftnsepc",
    "annotation",
    "atnauthor",
    "atndate",
    "atnid",
    "atnref",
    "bkmkend",
    "bkmkstart",
    "colorschememapping",
    "datastore",
    "docvar",
    "falt",
    "filetbl",
    "fldinst",
    "footer",
    "footerf",
    "footerl",
    "footerr",
    "footnote",
    "ftncn",
    "ftnsep",
    "ftnsepc",
    "generator",
    "header",
    "headerf",
    "headerl",
    "headerr",
    "info",
    "latentstyles",
    "listoverridetable",
    "listtable",
    "mmathPr",
    "nonshppict",
    "objclass",
    "objdata",
    "object",
    "panose",
    "password",
    "pgdsctbl",
    "pict",
    "pn",
    "pnseclvl",
    "pntxta",
    "pntxtb",
    "private",
    "protusertbl",
    "revtbl",
    "rsidtbl",
    "rxe",
    "shp",
    "shpinst",
    "sn",
    "sp",
    "stylesheet",
    "sv",
    "tc",
    "template",
    "themedata",
    "txe",
    "userprops",
    "wgrffmtfilter",
    "xe",
    "xmlnstbl",
};
// The binary_search over this table needs the sorted order; an entry added out of order fails the
// build here instead of being missed at run time.
static_assert(std::ranges::is_sorted(UebersprungeneZiele));

// Pairs a control word with the code point it produces.
struct Symbolwort {
    std::string_view wort;
    char32_t zeichen;
};

// Searched linearly, so the order of these entries does not matter.
constexpr Symbolwort Symbolwoerter[] = {
    {"bullet", 0x2022},  {"emdash", 0x2014},    {"emspace", 0x2003}, {"endash", 0x2013},
    {"enspace", 0x2002}, {"ldblquote", 0x201C}, {"lquote", 0x2018},  {"ltrmark", 0x200E},
    {"qmspace", 0x2005}, {"rdblquote", 0x201D}, {"rquote", 0x2019},  {"rtlmark", 0x200F},
    {"zwj", 0x200D},     {"zwnj", 0x200C},
};

// Anfuegen compares appended text against these two constants to write "\n" or " " into klartext
// in their place.
constexpr std::string_view Zeilenwechsel = "\xE2\x80\xA8"; // U+2028
constexpr std::string_view FesterAbstand = "\xC2\xA0";     // U+00A0
constexpr std::string_view Ersatzzeichen = "\xEF\xBF\xBD"; // U+FFFD
constexpr char32_t Ersatz = 0xFFFD;

// Parameters are read with saturation: longer digit strings keep this value.
constexpr long long ParameterGrenze = 1'000'000'000'000LL;

// Where the text and control words of the current group go.
enum class Ziel { Text, Ueberspringen, Schrifttabelle, Farbtabelle };

struct Zustand {
    Zeichenformat zeichen; // .schrift is filled in on output from schriftNummer
    long long schriftNummer = -1;
    Absatzformat absatz;
    Ziel ziel = Ziel::Text;
    int fallbackAnzahl = 1; // \uc
    bool verborgen = false;
};

bool IstBuchstabe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for a non-hex character, which HexEscape treats as a truncated escape.
int HexWert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamps while still in long long, so a saturated parameter such as 10^12 becomes the upper bound
// instead of wrapping when narrowed to int.
int Begrenzt(long long wert, int unten, int oben) {
    return static_cast<int>(std::clamp<long long>(wert, unten, oben));
}

// A toggle such as \b: on without parameter or with any parameter but 0.
bool Schalter(std::optional<long long> parameter) {
    // Example: \b and \b2 switch on, \b0 switches off.
    return !parameter || *parameter != 0;
}

// Encodes a code point as 1 to 4 UTF-8 bytes; e.g. 0x2022 is below 0x10000 and gives E2 80 A2.
void Utf8Anhaengen(std::string& ziel, char32_t cp) {
    if (cp < 0x80) {
        ziel += static_cast<char>(cp);
    } else if (cp < 0x800) {
        ziel += static_cast<char>(0xC0 | (cp >> 6));
        ziel += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        ziel += static_cast<char>(0xE0 | (cp >> 12));
        ziel += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        ziel += static_cast<char>(0xF0 | (cp >> 18));
        ziel += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        ziel += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

class Leser {
public:
    explicit Leser(std::string_view quelle) : quelle_(quelle) {}

    // stapel_[0] stands outside every group, and the first paragraph is created up front, so
    // absaetze is never empty. Bytes after the closing brace of the outermost group are not read.
    Dokument Lesen() {
        stapel_.push_back(Zustand{});
        dokument_.absaetze.emplace_back();
        bool dokumentEnde = false;
        while (pos_ < quelle_.size() && !dokumentEnde) {
            const char c = quelle_[pos_++];
            switch (c) {
            case '{':
                GruppeOeffnen();
                break;
            case '}':
                dokumentEnde = GruppeSchliessen();
                break;
            case '\\':
                Steuerfolge();
                break;
            case '\r':
            case '\n':
                break; // line ends of the file itself are no text
            default:
                Byte(static_cast<unsigned char>(c), false);
            }
        }
        // The normal end finalizes inside GruppeSchliessen; this covers input that runs out first.
        if (!dokumentEnde) {
            // Truncated file: the open groups end here.
            SurrogatAbschliessen();
            AbsatzFormatUebernehmen();
        }
        return std::move(dokument_);
    }

private:
    // ---- groups ----

    Zustand& Aktuell() { return stapel_.back(); }

    // Groups dropped for depth have no stack entry, so they count as skipped even though
    // stapel_.back() is the last group kept.
    Ziel AktuellesZiel() const {
        return ueberTiefe_ > 0 ? Ziel::Ueberspringen : stapel_.back().ziel;
    }

    void GruppeOeffnen() {
        fallbackRest_ = 0;
        // stapel_[0] stands outside every group, so the depth is size() - 1.
        if (ueberTiefe_ > 0 || stapel_.size() > static_cast<std::size_t>(MaxGruppentiefe)) {
            ++ueberTiefe_;
            return;
        }
        stapel_.push_back(stapel_.back());
    }

    // True when the outermost group has closed: the document ends there.
    bool GruppeSchliessen() {
        fallbackRest_ = 0;
        if (ueberTiefe_ > 0) {
            --ueberTiefe_;
            return false;
        }
        // A font entry without ";" is finished when its group closes, as in "{\f0 Arial}".
        if (Aktuell().ziel == Ziel::Schrifttabelle) SchriftAbschliessen();
        // Two entries mean stapel_[0] and the outermost group; closing that group ends the
        // document.
        if (stapel_.size() <= 2) {
            SurrogatAbschliessen();
            AbsatzFormatUebernehmen();
            return true;
        }
        stapel_.pop_back();
        return false;
    }

    // ---- input ----

    void Steuerfolge() {
        // A backslash at the very end of the input is dropped.
        if (pos_ >= quelle_.size()) return;
        const char c = quelle_[pos_];
        if (!IstBuchstabe(c)) {
            ++pos_;
            Steuersymbol(c);
            return;
        }
        const std::size_t anfang = pos_;
        while (pos_ < quelle_.size() && IstBuchstabe(quelle_[pos_])) ++pos_;
        const std::string_view wort = quelle_.substr(anfang, pos_ - anfang);

        std::optional<long long> parameter;
        bool negativ = false;
        // A "-" is a sign only when a digit follows; otherwise it stays in the input as text.
        if (pos_ + 1 < quelle_.size() && quelle_[pos_] == '-' && IstZiffer(quelle_[pos_ + 1])) {
            negativ = true;
            ++pos_;
        }
        if (pos_ < quelle_.size() && IstZiffer(quelle_[pos_])) {
            long long wert = 0;
            for (; pos_ < quelle_.size() && IstZiffer(quelle_[pos_]); ++pos_) {
                // Once the value reaches ParameterGrenze, further digits are consumed but not
                // added, so it cannot overflow; a run of twenty 9s reads as 9,999,999,999,999.
                if (wert < ParameterGrenze) wert = wert * 10 + (quelle_[pos_] - '0');
            }
            parameter = negativ ? -wert : wert;
        }
        // Only one blank belongs to the control word; further blanks are text.
        if (pos_ < quelle_.size() && quelle_[pos_] == ' ') ++pos_; // the delimiter
        Steuerwort(wort, parameter);
    }

    void Steuersymbol(char c) {
        // Handled before the fallback check so that a swallowed escape still consumes both hex
        // digits; HexEscape checks the fallback itself.
        if (c == '\'') {
            HexEscape();
            return;
        }
        if (FallbackVerbrauchen()) return;
        const Ziel ziel = AktuellesZiel();
        if (ziel == Ziel::Ueberspringen) return;
        switch (c) {
        case '*':
            // Only the current group becomes an ignorable destination; its enclosing group is
            // unaffected.
            Aktuell().ziel = Ziel::Ueberspringen;
            break;
        case '\\':
        case '{':
        case '}':
            // Escaped, so the fallback unit is not counted twice and a brace is never treated as
            // structure.
            Byte(static_cast<unsigned char>(c), true);
            break;
        case '~':
            Anfuegen(FesterAbstand);
            break;
        case '_':
            Zeichen(0x2011);
            break; // non-breaking hyphen
        case '\r':
        case '\n':
            // A backslash before a line end of the file counts as \par, but only in body text.
            if (ziel == Ziel::Text) AbsatzEnde();
            break;
        default:
            break; // \- (optional hyphen), \| \: (index entries) and the rest show nothing
        }
    }

    void HexEscape() {
        const int oben = pos_ < quelle_.size() ? HexWert(quelle_[pos_]) : -1;
        if (oben < 0) return;
        ++pos_;
        const int unten = pos_ < quelle_.size() ? HexWert(quelle_[pos_]) : -1;
        if (unten < 0) return; // truncated escape: the lone digit is dropped
        ++pos_;
        if (FallbackVerbrauchen()) return;
        Byte(static_cast<unsigned char>(oben * 16 + unten), true);
    }

    // One unit of the fallback text after \uN is consumed instead of being shown.
    bool FallbackVerbrauchen() {
        if (fallbackRest_ == 0) return false;
        --fallbackRest_;
        return true;
    }

    void Steuerwort(std::string_view wort, std::optional<long long> parameter) {
        // Checked before the skip and fallback tests because the binary bytes must be jumped over
        // in every destination; otherwise braces inside them would be parsed. A count beyond the
        // input stops at its end.
        if (wort == "bin") {
            // Binary data: skipped as it stands, whatever bytes it holds.
            if (parameter && *parameter > 0) {
                const auto rest = quelle_.size() - pos_;
                pos_ += static_cast<std::size_t>(std::min<unsigned long long>(
                    static_cast<unsigned long long>(*parameter), rest));
            }
            return;
        }
        if (FallbackVerbrauchen()) return;
        const Ziel ziel = AktuellesZiel();
        if (ziel == Ziel::Ueberspringen) return;

        if (wort == "fonttbl") {
            Aktuell().ziel = Ziel::Schrifttabelle;
            return;
        }
        if (wort == "colortbl") {
            Aktuell().ziel = Ziel::Farbtabelle;
            // A second colour table replaces the first instead of extending it.
            farben_.clear();
            return;
        }
        if (std::ranges::binary_search(UebersprungeneZiele, wort)) {
            Aktuell().ziel = Ziel::Ueberspringen;
            return;
        }
        if (wort == "u") {
            Unicode(parameter);
            return;
        }
        if (wort == "uc") {
            Aktuell().fallbackAnzahl = Begrenzt(parameter.value_or(1), 0, 255);
            return;
        }
        switch (ziel) {
        case Ziel::Schrifttabelle:
            SchriftWort(wort, parameter);
            return;
        case Ziel::Farbtabelle:
            FarbWort(wort, parameter);
            return;
        case Ziel::Text:
            TextWort(wort, parameter);
            return;
        case Ziel::Ueberspringen:
            return;
        }
    }

    void TextWort(std::string_view wort, std::optional<long long> parameter) {
        Zustand& z = Aktuell();
        if (wort == "par" || wort == "row" || wort == "nestrow" || wort == "page" ||
            wort == "sect") {
            AbsatzEnde();
        } else if (wort == "line") {
            Anfuegen(Zeilenwechsel);
        } else if (wort == "tab" || wort == "cell" || wort == "nestcell") {
            Zeichen(U'\t');
        } else if (wort == "pard") {
            // Resets the paragraph format of the current group only.
            z.absatz = Absatzformat{};
        } else if (wort == "plain") {
            z.zeichen = Zeichenformat{};
            // Falls back to the font named by \deff, -1 when none has been read.
            z.schriftNummer = standardSchrift_;
            z.verborgen = false;
        } else if (wort == "b") {
            z.zeichen.fett = Schalter(parameter);
        } else if (wort == "i") {
            z.zeichen.kursiv = Schalter(parameter);
        } else if (wort == "ulnone") {
            z.zeichen.unterstrichen = false;
        } else if (wort.starts_with("ul") && wort != "ulc") {
            z.zeichen.unterstrichen = Schalter(parameter); // \ul, \uld, \uldb, \ulwave ...
        } else if (wort == "fs") {
            // \fs0 or a missing parameter gives 24; otherwise clamped, so \fs1 gives 2 and \fs2000
            // gives 800.
            const long long groesse = parameter.value_or(0);
            z.zeichen.groesse = groesse > 0
                                    ? Begrenzt(groesse, MinSchriftgroesse, MaxSchriftgroesse)
                                    : StandardSchriftgroesse;
        } else if (wort == "cf") {
            // An index outside the colour table, or a \cf read before any table, gives no colour.
            const long long index = parameter.value_or(0);
            z.zeichen.farbe = index >= 0 && static_cast<unsigned long long>(index) < farben_.size()
                                  ? farben_[static_cast<std::size_t>(index)]
                                  : std::nullopt;
        } else if (wort == "f") {
            if (parameter) z.schriftNummer = *parameter;
        } else if (wort == "deff") {
            if (parameter) {
                standardSchrift_ = *parameter;
                // Also gives the current state a font when it has none yet.
                if (z.schriftNummer < 0) z.schriftNummer = *parameter;
            }
        } else if (wort == "v") {
            z.verborgen = Schalter(parameter);
        } else if (wort == "ql") {
            z.absatz.ausrichtung = Ausrichtung::Links;
        } else if (wort == "qr") {
            z.absatz.ausrichtung = Ausrichtung::Rechts;
        } else if (wort == "qc") {
            z.absatz.ausrichtung = Ausrichtung::Zentriert;
        } else if (wort == "qj") {
            z.absatz.ausrichtung = Ausrichtung::Blocksatz;
        } else if (wort == "li") {
            z.absatz.einzugLinks = Twips(parameter);
        } else if (wort == "ri") {
            z.absatz.einzugRechts = Twips(parameter);
        } else if (wort == "fi") {
            z.absatz.einzugErsteZeile = Twips(parameter);
        } else if (wort == "sb") {
            z.absatz.abstandVor = Twips(parameter);
        } else if (wort == "sa") {
            z.absatz.abstandNach = Twips(parameter);
        } else if (wort == "tx") {
            // Further stops are ignored, so a paragraph format copied into every group stays
            // bounded.
            if (z.absatz.tabstopps.size() < MaxTabstopps) {
                z.absatz.tabstopps.push_back(Begrenzt(parameter.value_or(0), 0, MaxTwips));
            }
        } else {
            const auto symbol = std::ranges::find(Symbolwoerter, wort, &Symbolwort::wort);
            if (symbol != std::ranges::end(Symbolwoerter)) Zeichen(symbol->zeichen);
            // Anything else is a control word this reader does not need.
        }
    }

    // Example: \li-40000 becomes -31680.
    static int Twips(std::optional<long long> parameter) {
        return Begrenzt(parameter.value_or(0), -MaxTwips, MaxTwips);
    }

    void Unicode(std::optional<long long> parameter) {
        if (!parameter) return;
        long long wert = *parameter;
        if (wert < 0) wert += 65536; // written as a signed 16-bit number
        Zeichen(wert >= 0 && wert <= 0xFFFF ? static_cast<char32_t>(wert) : Ersatz);
        fallbackRest_ = Aktuell().fallbackAnzahl;
    }

    // ---- font and colour tables ----

    void SchriftWort(std::string_view wort, std::optional<long long> parameter) {
        // A new \f first ends the previous entry, covering tables that omit ";"; a missing number
        // is taken as 0.
        if (wort == "f") {
            SchriftAbschliessen();
            schriftNummer_ = parameter.value_or(0);
        } else if (wort == "froman") {
            schriftFamilie_ = Schriftfamilie::Serifen;
        } else if (wort == "fswiss") {
            schriftFamilie_ = Schriftfamilie::Serifenlos;
        } else if (wort == "fmodern") {
            schriftFamilie_ = Schriftfamilie::Festbreite;
        } else if (wort == "fscript") {
            schriftFamilie_ = Schriftfamilie::Schreibschrift;
        } else if (wort == "fdecor") {
            schriftFamilie_ = Schriftfamilie::Zier;
        }
    }

    // Ends the font entry read so far (at its ";" or at the end of its group).
    void SchriftAbschliessen() {
        // Entries with no \f number are discarded; the name is trimmed of blanks only.
        if (schriftNummer_) {
            auto name = schriftName_;
            const auto anfang = name.find_first_not_of(' ');
            const auto ende = name.find_last_not_of(' ');
            name = anfang == std::string::npos ? std::string()
                                               : name.substr(anfang, ende - anfang + 1);
            // The first entry of a number counts, as in word processors.
            schriftIndex_.emplace(*schriftNummer_, dokument_.schriften.size());
            dokument_.schriften.push_back(Schrift{std::move(name), schriftFamilie_});
        }
        schriftNummer_.reset();
        schriftName_.clear();
        schriftFamilie_ = Schriftfamilie::Unbekannt;
    }

    void FarbWort(std::string_view wort, std::optional<long long> parameter) {
        // Each component is clamped to 0..255 before being stored.
        const auto anteil = static_cast<std::uint8_t>(Begrenzt(parameter.value_or(0), 0, 255));
        if (wort == "red") {
            farbe_.rot = anteil;
        } else if (wort == "green") {
            farbe_.gruen = anteil;
        } else if (wort == "blue") {
            farbe_.blau = anteil;
        } else {
            return;
        }
        farbeGesetzt_ = true;
    }

    // An entry without any component (usually the first) means the automatic colour.
    void FarbeAbschliessen() {
        // The position in farben_ is the index \cf uses.
        farben_.push_back(farbeGesetzt_ ? std::optional<Farbe>(farbe_) : std::nullopt);
        farbe_ = Farbe{};
        farbeGesetzt_ = false;
    }

    // ---- output ----

    // One byte of text, literal or from an escape; Windows-1252.
    void Byte(unsigned char b, bool maskiert) {
        // A literal byte counts as a fallback unit here; escaped bytes were already counted by
        // their caller.
        if (!maskiert && FallbackVerbrauchen()) return;
        const Ziel ziel = AktuellesZiel();
        // Only an unescaped ";" ends a table entry; in body text it is an ordinary character.
        if (b == ';' && !maskiert) {
            if (ziel == Ziel::Farbtabelle) {
                FarbeAbschliessen();
                return;
            }
            if (ziel == Ziel::Schrifttabelle) {
                SchriftAbschliessen();
                return;
            }
        }
        if (ziel != Ziel::Text && ziel != Ziel::Schrifttabelle) return;
        if (b == '\t') {
            Zeichen(U'\t');
            return;
        }
        // Other control bytes are dropped; CR and LF never reach this point from Lesen.
        if (b < 0x20 || b == 0x7F) return;
        const char zeichen = static_cast<char>(b);
        // A high surrogate still pending when a byte arrives is written as U+FFFD.
        SurrogatAbschliessen();
        // Each byte is converted on its own from Windows-1252.
        Anfuegen(Cp1252ZuUtf8(std::string_view(&zeichen, 1)));
    }

    // One decoded character; joins the halves of a surrogate pair (\uN writes UTF-16).
    void Zeichen(char32_t cp) {
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            SurrogatAbschliessen();
            hoheHaelfte_ = cp;
            return;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            // A low half with no high half before it becomes U+FFFD.
            if (hoheHaelfte_ == 0) {
                cp = Ersatz;
            } else {
                // Example: D83D then DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                cp = 0x10000 + ((hoheHaelfte_ - 0xD800) << 10) + (cp - 0xDC00);
                hoheHaelfte_ = 0;
            }
        } else {
            SurrogatAbschliessen();
        }
        // A paragraph separator is shown as a line break inside the paragraph, not as a new
        // paragraph.
        if (cp == 0x2029) {
            Anfuegen(Zeilenwechsel);
            return;
        }
        // Control characters other than the tab, and the two code points the text
        // document uses for its frames, never reach the text.
        if ((cp < 0x20 && cp != '\t') || cp == 0x7F || cp == 0xFDD0 || cp == 0xFDD1) return;
        std::string utf8;
        Utf8Anhaengen(utf8, cp);
        Anfuegen(utf8);
    }

    // 0 means no high half is pending, since 0 can never be one.
    void SurrogatAbschliessen() {
        if (hoheHaelfte_ == 0) return;
        hoheHaelfte_ = 0;
        Anfuegen(Ersatzzeichen);
    }

    void Anfuegen(std::string_view utf8) {
        const Ziel ziel = AktuellesZiel();
        if (ziel == Ziel::Schrifttabelle) {
            schriftName_ += utf8;
            return;
        }
        // Hidden text and non-text destinations add nothing to the runs or to klartext.
        if (ziel != Ziel::Text || Aktuell().verborgen) return;
        const Zeichenformat format = WirksamesFormat();
        auto& laeufe = dokument_.absaetze.back().laeufe;
        // A new run starts only when the format differs from the last run's, so adjacent text with
        // equal formatting stays in one run.
        if (laeufe.empty() || !(laeufe.back().format == format)) {
            laeufe.push_back(Lauf{{}, format});
        }
        laeufe.back().text += utf8;
        if (utf8 == Zeilenwechsel) {
            dokument_.klartext += '\n';
        } else if (utf8 == FesterAbstand) {
            dokument_.klartext += ' ';
        } else {
            dokument_.klartext += utf8;
        }
    }

    void AbsatzEnde() {
        SurrogatAbschliessen();
        AbsatzFormatUebernehmen();
        dokument_.absaetze.emplace_back();
        dokument_.klartext += '\n';
    }

    // A paragraph takes the paragraph format in force at its end.
    void AbsatzFormatUebernehmen() {
        auto& absatz = dokument_.absaetze.back();
        absatz.format = Aktuell().absatz;
        absatz.marke = WirksamesFormat();
    }

    // Maps the \f number to a position in schriften. Example: with table entries \f0 and \f3 at
    // positions 0 and 1, \f3 gives schrift 1, and an unknown number gives -1.
    Zeichenformat WirksamesFormat() const {
        Zeichenformat format = stapel_.back().zeichen;
        const auto gefunden = schriftIndex_.find(stapel_.back().schriftNummer);
        format.schrift = gefunden == schriftIndex_.end() ? -1 : static_cast<int>(gefunden->second);
        return format;
    }

    std::string_view quelle_;
    std::size_t pos_ = 0;

    std::vector<Zustand> stapel_;
    // Counts groups opened beyond MaxGruppentiefe; each matching "}" only counts it down.
    long long ueberTiefe_ = 0; // open groups beyond MaxGruppentiefe

    int fallbackRest_ = 0;
    char32_t hoheHaelfte_ = 0;

    long long standardSchrift_ = -1;
    // \f number to position in dokument_.schriften; emplace keeps the first entry of each number.
    std::map<long long, std::size_t> schriftIndex_;
    // The font entry being read; it is flushed at ";", at the next \f or when its group closes.
    std::optional<long long> schriftNummer_;
    std::string schriftName_;
    Schriftfamilie schriftFamilie_ = Schriftfamilie::Unbekannt;

    // Colour table by \cf index; nullopt is the automatic colour.
    std::vector<std::optional<Farbe>> farben_;
    Farbe farbe_;
    bool farbeGesetzt_ = false;

    Dokument dokument_;
};

} // namespace

Ergebnis<Dokument> RtfLesen(std::string_view rtf) {
    // Only the prefix is checked; its "{" then opens the outermost group in Lesen.
    if (!rtf.starts_with("{\\rtf")) return Fehler{"Der Text ist kein RTF-Text."};
    return Leser(rtf).Lesen();
}

} // namespace verskontor::rtf
