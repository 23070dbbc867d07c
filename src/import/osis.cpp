#include "osis.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "buecher.h"

namespace verskontor::import {

namespace {

struct OsisStelle {
    std::string buch;
    int kapitel = 0;
    int vers = 0;
};

// "Gen.1.1" (a verse) or "Gen.1" (a chapter); nothing when it does not fit.
std::optional<OsisStelle> StelleLesen(std::string_view id) {
    // "KJV:Gen.1.1": a work prefix is not part of the reference.
    if (auto doppelpunkt = id.find(':'); doppelpunkt != std::string_view::npos)
        id.remove_prefix(doppelpunkt + 1);
    auto punkt = id.find('.');
    if (punkt == std::string_view::npos || punkt == 0) return std::nullopt;
    OsisStelle stelle{std::string(id.substr(0, punkt)), 0, 0};
    auto rest = id.substr(punkt + 1);
    auto zahl = [](std::string_view text, int& wert) {
        auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
        return fehler == std::errc() && ende == text.data() + text.size() && wert >= 0 &&
               wert <= 32767;
    };
    auto punkt2 = rest.find('.');
    if (!zahl(rest.substr(0, punkt2), stelle.kapitel)) return std::nullopt;
    if (punkt2 != std::string_view::npos) {
        auto vers = rest.substr(punkt2 + 1);
        // "Gen.1.1!a" (part of a verse) counts as the verse.
        if (auto teil = vers.find('!'); teil != std::string_view::npos) vers = vers.substr(0, teil);
        if (!zahl(vers, stelle.vers)) return std::nullopt;
    }
    return stelle;
}

enum class Rolle {
    Normal,
    Verwerfen, // note, header, chapter titles: nothing of it is text
    Kursiv,    // added words, italics
    Gross,     // divine name
    Ueberschrift,
    Trenner, // line, paragraph, line group: words on either side stay apart
    Vers,    // a verse container
    Kapitel, // a chapter container
    Buch,    // a book div
};

class OsisLeser {
public:
    OsisLeser(std::string_view datei, Quellenbauer& bauer) : datei_(datei), bauer_(bauer) {}

    std::optional<Fehler> Lesen(std::string_view inhalt) {
        std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
            XML_ParserCreateNS(nullptr, '|'), &XML_ParserFree);
        if (!parser) return Fehler{"Datei " + std::string(datei_) + ": kein XML-Leser verfügbar."};
        XML_SetUserData(parser.get(), this);
        XML_SetElementHandler(parser.get(), &OsisLeser::Anfang, &OsisLeser::Ende);
        XML_SetCharacterDataHandler(parser.get(), &OsisLeser::Zeichen);
        parser_ = parser.get();

        // expat takes its input in pieces of at most INT_MAX bytes.
        constexpr std::size_t Stueck = 1u << 30;
        std::size_t pos = 0;
        do {
            const auto laenge = std::min(Stueck, inhalt.size() - pos);
            const bool letztes = pos + laenge == inhalt.size();
            if (XML_Parse(parser.get(), inhalt.data() + pos, static_cast<int>(laenge),
                          letztes ? 1 : 0) == XML_STATUS_ERROR) {
                if (fehler_) return fehler_;
                return Fehler{"Datei " + std::string(datei_) + ", Zeile " +
                              std::to_string(XML_GetCurrentLineNumber(parser.get())) +
                              ": fehlerhaftes XML (" +
                              XML_ErrorString(XML_GetErrorCode(parser.get())) + ")."};
            }
            if (fehler_) return fehler_;
            pos += laenge;
        } while (pos < inhalt.size());
        if (fehler_) return fehler_;
        bauer_.Abschliessen();
        if (!osisGesehen_)
            return Fehler{"Datei " + std::string(datei_) + ", Zeile 1: kein OSIS-Dokument."};
        return std::nullopt;
    }

private:
    static std::string_view LokalerName(const XML_Char* name) {
        std::string_view n(name);
        if (auto strich = n.rfind('|'); strich != std::string_view::npos)
            n.remove_prefix(strich + 1);
        return n;
    }

    static std::string_view Attribut(const XML_Char** attribute, std::string_view gesucht) {
        for (auto a = attribute; a && a[0]; a += 2) {
            if (LokalerName(a[0]) == gesucht) return a[1];
        }
        return {};
    }

    void ZeilenFehler(const std::string& grund) {
        if (fehler_) return;
        fehler_ = Fehler{"Datei " + std::string(datei_) + ", Zeile " +
                         std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " + grund};
        XML_StopParser(parser_, XML_FALSE);
    }

    bool Verworfen() const { return verwerfen_ > 0 || ausserhalbBuch_ > 0; }

    // A book seen first by its name (from a div or a verse).
    void BuchSicherstellen(const std::string& name) {
        if (name == aktuellesBuch_) return;
        aktuellesBuch_ = name;
        const int buch = BuchAusOsisName(name);
        if (!bauer_.BuchBeginnen(buch, name, datei_))
            ZeilenFehler("Das Buch " + name + " kommt ein zweites Mal vor.");
        aktuellesKapitel_ = 0;
    }

    void KapitelSicherstellen(const OsisStelle& stelle) {
        BuchSicherstellen(stelle.buch);
        if (stelle.kapitel != aktuellesKapitel_ && stelle.kapitel > 0) {
            aktuellesKapitel_ = stelle.kapitel;
            bauer_.KapitelBeginnen(stelle.kapitel);
        }
    }

    // The first and last verse an osisID names: "Gen.1.1" or "Gen.1.1 Gen.1.2".
    bool VersBeginnen(std::string_view ids) {
        std::optional<OsisStelle> erste, letzte;
        while (!ids.empty()) {
            auto leer = ids.find(' ');
            auto id = ids.substr(0, leer);
            ids = leer == std::string_view::npos ? std::string_view{} : ids.substr(leer + 1);
            if (id.empty()) continue;
            auto stelle = StelleLesen(id);
            if (!stelle || stelle->kapitel == 0) {
                ZeilenFehler("ungültige Versangabe \"" + std::string(id) + "\".");
                return false;
            }
            if (!erste) erste = stelle;
            if (stelle->buch == erste->buch && stelle->kapitel == erste->kapitel) letzte = stelle;
        }
        if (!erste) {
            ZeilenFehler("Vers ohne osisID.");
            return false;
        }
        KapitelSicherstellen(*erste);
        bauer_.VersBeginnen(erste->vers, letzte->vers);
        return true;
    }

    void ElementAnfang(std::string_view name, const XML_Char** attribute) {
        if (name == "osis" || name == "osisText") osisGesehen_ = true;
        Rolle rolle = Rolle::Normal;
        const auto typ = Attribut(attribute, "type");
        if (Verworfen()) {
            rollen_.push_back(Rolle::Verwerfen);
            ++verwerfen_;
            return;
        }
        if (name == "note" || name == "header" || name == "rdg" || name == "figure" ||
            name == "index") {
            rolle = Rolle::Verwerfen;
        } else if (name == "div" && typ == "book") {
            auto id = Attribut(attribute, "osisID");
            BuchSicherstellen(std::string(id));
            if (BuchAusOsisName(id) == 0) ++ausserhalbBuch_;
            rolle = Rolle::Buch;
        } else if (name == "div" && (typ == "bookGroup" || typ == "front" || typ == "back" ||
                                     typ == "introduction" || typ == "glossary")) {
            rolle = typ == "bookGroup" ? Rolle::Trenner : Rolle::Verwerfen;
        } else if (name == "chapter") {
            auto id = Attribut(attribute, "osisID");
            if (id.empty()) id = Attribut(attribute, "sID");
            if (!id.empty()) {
                auto stelle = StelleLesen(id);
                if (!stelle || stelle->kapitel == 0) {
                    ZeilenFehler("ungültige Kapitelangabe \"" + std::string(id) + "\".");
                } else {
                    bauer_.VersBeenden();
                    KapitelSicherstellen(*stelle);
                }
            }
            rolle = Attribut(attribute, "sID").empty() && Attribut(attribute, "eID").empty()
                        ? Rolle::Kapitel
                        : Rolle::Trenner;
        } else if (name == "verse") {
            const auto sid = Attribut(attribute, "sID");
            const auto eid = Attribut(attribute, "eID");
            if (!eid.empty()) {
                bauer_.VersBeenden();
                rolle = Rolle::Trenner;
            } else {
                auto id = Attribut(attribute, "osisID");
                if (id.empty()) id = sid;
                if (!VersBeginnen(id)) return;
                rolle = sid.empty() ? Rolle::Vers : Rolle::Trenner;
            }
        } else if (name == "title") {
            if (typ == "chapter" || typ == "main" || typ == "runningHead" || !bauer_.InKapitel()) {
                rolle = Rolle::Verwerfen;
            } else {
                bauer_.UeberschriftBeginnen(typ == "psalm");
                rolle = Rolle::Ueberschrift;
            }
        } else if (name == "speaker") {
            bauer_.UeberschriftBeginnen(false);
            rolle = Rolle::Ueberschrift;
        } else if (name == "transChange") {
            rolle = typ.empty() || typ == "added" ? Rolle::Kursiv : Rolle::Normal;
        } else if (name == "hi") {
            rolle = typ == "italic"       ? Rolle::Kursiv
                    : typ == "small-caps" ? Rolle::Gross
                                          : Rolle::Normal;
        } else if (name == "divineName") {
            rolle = Rolle::Gross;
        } else if (name == "l" || name == "lg" || name == "p" || name == "lb" || name == "div" ||
                   name == "milestone" || name == "list" || name == "item" || name == "row" ||
                   name == "cell" || name == "table") {
            rolle = Rolle::Trenner;
        }

        switch (rolle) {
        case Rolle::Verwerfen:
            ++verwerfen_;
            break;
        case Rolle::Kursiv:
            bauer_.KursivAn();
            break;
        case Rolle::Gross:
            bauer_.GrossAn();
            break;
        case Rolle::Trenner:
            bauer_.Trennen();
            break;
        default:
            break;
        }
        rollen_.push_back(rolle);
    }

    void ElementEnde() {
        if (rollen_.empty()) return;
        const Rolle rolle = rollen_.back();
        rollen_.pop_back();
        switch (rolle) {
        case Rolle::Verwerfen:
            --verwerfen_;
            break;
        case Rolle::Kursiv:
            bauer_.KursivAus();
            break;
        case Rolle::Gross:
            bauer_.GrossAus();
            break;
        case Rolle::Trenner:
            bauer_.Trennen();
            break;
        case Rolle::Ueberschrift:
            bauer_.UeberschriftBeenden();
            break;
        case Rolle::Vers:
            bauer_.VersBeenden();
            break;
        case Rolle::Kapitel:
            bauer_.VersBeenden();
            break;
        case Rolle::Buch:
            if (ausserhalbBuch_ > 0) --ausserhalbBuch_;
            bauer_.Abschliessen();
            aktuellesBuch_.clear();
            break;
        default:
            break;
        }
    }

    static void XMLCALL Anfang(void* daten, const XML_Char* name, const XML_Char** attribute) {
        auto* leser = static_cast<OsisLeser*>(daten);
        if (!leser->fehler_) leser->ElementAnfang(LokalerName(name), attribute);
    }
    static void XMLCALL Ende(void* daten, const XML_Char*) {
        auto* leser = static_cast<OsisLeser*>(daten);
        if (!leser->fehler_) leser->ElementEnde();
    }
    static void XMLCALL Zeichen(void* daten, const XML_Char* text, int laenge) {
        auto* leser = static_cast<OsisLeser*>(daten);
        if (leser->fehler_ || leser->Verworfen() || laenge <= 0) return;
        leser->bauer_.Text(std::string_view(text, static_cast<std::size_t>(laenge)));
    }

    std::string_view datei_;
    Quellenbauer& bauer_;
    XML_Parser parser_ = nullptr;
    std::vector<Rolle> rollen_;
    int verwerfen_ = 0;
    int ausserhalbBuch_ = 0;
    std::string aktuellesBuch_;
    int aktuellesKapitel_ = 0;
    bool osisGesehen_ = false;
    std::optional<Fehler> fehler_;
};

} // namespace

std::optional<Fehler> OsisLesen(std::string_view inhalt, std::string_view datei,
                                Quellenbauer& bauer) {
    OsisLeser leser(datei, bauer);
    return leser.Lesen(inhalt);
}

} // namespace verskontor::import
