#pragma once
// What a generated page refers to and what it offers as jump targets, read the way a
// browser reads the tool's pages: tags outside comments, the attributes href and src and a
// form's action, the anchors <a name> and any id, image names, and the images a page script
// swaps by name.

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace verskontor::test {

struct Seitenverweise {
    std::vector<std::string> verweise; // href, src and action values, in page order
    std::set<std::string> anker;       // <a name="…"> and id="…"
    std::set<std::string> bildnamen;   // <img name="…">
};

namespace html_detail {

inline std::string Klein(std::string_view text) {
    std::string ergebnis(text);
    for (auto& c : ergebnis) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ergebnis;
}

inline bool IstNamenszeichen(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ':';
}

struct Attribut {
    std::string name; // lower case
    std::string wert;
};

// Reads the attributes of the tag that starts at `pos` (just behind its name) up to its
// closing ">"; `pos` ends behind the ">".
inline std::vector<Attribut> AttributeLesen(std::string_view seite, std::size_t& pos) {
    std::vector<Attribut> attribute;
    while (pos < seite.size() && seite[pos] != '>') {
        if (!IstNamenszeichen(seite[pos])) {
            ++pos;
            continue;
        }
        const auto anfang = pos;
        while (pos < seite.size() && IstNamenszeichen(seite[pos])) ++pos;
        Attribut a{Klein(seite.substr(anfang, pos - anfang)), {}};
        while (pos < seite.size() && seite[pos] == ' ') ++pos;
        if (pos < seite.size() && seite[pos] == '=') {
            ++pos;
            while (pos < seite.size() && seite[pos] == ' ') ++pos;
            if (pos < seite.size() && (seite[pos] == '"' || seite[pos] == '\'')) {
                const char quote = seite[pos++];
                const auto ende = seite.find(quote, pos);
                const auto bis = ende == std::string_view::npos ? seite.size() : ende;
                a.wert = std::string(seite.substr(pos, bis - pos));
                pos = bis == seite.size() ? bis : bis + 1;
            } else {
                const auto wertAnfang = pos;
                while (pos < seite.size() && seite[pos] != '>' &&
                       std::isspace(static_cast<unsigned char>(seite[pos])) == 0)
                    ++pos;
                a.wert = std::string(seite.substr(wertAnfang, pos - wertAnfang));
            }
        }
        attribute.push_back(std::move(a));
    }
    if (pos < seite.size()) ++pos;
    return attribute;
}

} // namespace html_detail

// An element as the page's markup opens it: its name and attributes, and for a script the
// text up to its end tag.
struct Element {
    std::string name; // lower case
    std::vector<html_detail::Attribut> attribute;
    std::string skript;
};

// Every start tag of a page outside comments, in order.
inline std::vector<Element> ElementeLesen(std::string_view seite) {
    using namespace html_detail;
    std::vector<Element> elemente;
    std::size_t pos = 0;
    while ((pos = seite.find('<', pos)) != std::string_view::npos) {
        if (seite.substr(pos, 4) == "<!--") {
            const auto ende = seite.find("-->", pos + 4);
            pos = ende == std::string_view::npos ? seite.size() : ende + 3;
            continue;
        }
        ++pos;
        if (pos < seite.size() && (seite[pos] == '/' || seite[pos] == '!')) continue;
        const auto nameAnfang = pos;
        while (pos < seite.size() && IstNamenszeichen(seite[pos])) ++pos;
        Element element{Klein(seite.substr(nameAnfang, pos - nameAnfang)), {}, {}};
        if (element.name.empty()) continue;
        element.attribute = AttributeLesen(seite, pos);
        if (element.name == "script") {
            const auto ende = Klein(seite.substr(pos)).find("</script");
            element.skript =
                seite.substr(pos, ende == std::string::npos ? std::string_view::npos : ende);
            pos += element.skript.size();
        }
        elemente.push_back(std::move(element));
    }
    return elemente;
}

// Scans one page. Script bodies are not markup: inside them only the literal image
// sources a script assigns (`.src="…"`) count as references.
inline Seitenverweise VerweiseLesen(std::string_view seite) {
    Seitenverweise ergebnis;
    for (const auto& element : ElementeLesen(seite)) {
        const auto& tag = element.name;
        for (const auto& a : element.attribute) {
            if (a.name == "href" || a.name == "src" || (a.name == "action" && tag == "form"))
                ergebnis.verweise.push_back(a.wert);
            else if (a.name == "id" || (a.name == "name" && tag == "a"))
                ergebnis.anker.insert(a.wert);
            else if (a.name == "name" && tag == "img")
                ergebnis.bildnamen.insert(a.wert);
        }
        const std::string_view skript = element.skript;
        constexpr std::string_view Zuweisung = ".src=\"";
        for (std::size_t s = 0; (s = skript.find(Zuweisung, s)) != std::string_view::npos;) {
            s += Zuweisung.size();
            const auto bis = skript.find('"', s);
            if (bis == std::string_view::npos) break;
            ergebnis.verweise.emplace_back(skript.substr(s, bis - s));
            s = bis;
        }
    }
    return ergebnis;
}

} // namespace verskontor::test
