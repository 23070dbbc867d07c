#pragma once
// The link words of the terms of use and what they open. The words stand in
// "Nutzungsbedingungen.rtf" between straight double quotes and are compared exactly (with
// case); change a word here and in that file together.

#include <array>
#include <string_view>

namespace verskontor::nutzungslinks {

// The maker has no web page or mail address of its own to give; the terms name the partner's
// only.
enum class LinkZiel { Keines, PartnerSeite, PartnerMail };

struct NutzungsLink {
    LinkZiel ziel;
    std::string_view wort;    // as it stands between the quotes
    std::string_view adresse; // opened with the desktop's default program
};

inline constexpr std::string_view PartnerHost = "www.example.net";
inline constexpr std::string_view PartnerMail = "partner@example.net";

// Web link: "http://" with the partner's host. Mail link: "mailto:", the address and
// "?Subject=Verskontor".
inline constexpr std::array<NutzungsLink, 2> NutzungsLinks = {{
    {LinkZiel::PartnerSeite, PartnerHost, "http://www.example.net"},
    {LinkZiel::PartnerMail, PartnerMail, "mailto:partner@example.net?Subject=Verskontor"},
}};

} // namespace verskontor::nutzungslinks
