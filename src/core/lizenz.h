#pragma once
// Whether a translation's own words about its rights (the info texts of its data file, UTF-8)
// name a licence that lets anyone publish it: the public domain, or a free licence such as
// CC0, CC BY or CC BY-SA. A licence that forbids commercial use or changes (NC, ND), and a
// text that names none of these, do not.

#include <string_view>

namespace verskontor {

bool LizenzFreiZuVeroeffentlichen(std::string_view rechteUtf8);

} // namespace verskontor
