#pragma once
// The four link words of the terms of use and what they open. The words stand in
// "Nutzungsbedingungen.rtf" between straight double quotes and are compared exactly (with
// case); change a word here and in that file together.

#include <array>
#include <string_view>

namespace verskontor::nutzungslinks {

enum class LinkZiel { Keines, HerstellerSeite, PartnerSeite, PartnerMail, HerstellerMail };

struct NutzungsLink {
    LinkZiel ziel;
    std::string_view wort;    // as it stands between the quotes
    std::string_view adresse; // opened with the desktop's default program
};

inline constexpr std::string_view HerstellerHost = "www.example.org";
inline constexpr std::string_view PartnerHost = "www.example.net";
inline constexpr std::string_view PartnerMail = "partner@example.net";
inline constexpr std::string_view HerstellerMail = "verskontor@example.com";

// Web links: the maker's page about this tool, and "http://" with the partner's host.
// Mail links: "mailto:", the address and "?Subject=Verskontor".
inline constexpr std::array<NutzungsLink, 4> NutzungsLinks = {{
    {LinkZiel::HerstellerSeite, HerstellerHost, "https://www.example.org/verskontor/"},
    {LinkZiel::PartnerSeite, PartnerHost, "http://www.example.net"},
    {LinkZiel::PartnerMail, PartnerMail, "mailto:partner@example.net?Subject=Verskontor"},
    {LinkZiel::HerstellerMail, HerstellerMail, "mailto:verskontor@example.com?Subject=Verskontor"},
}};

} // namespace verskontor::nutzungslinks
