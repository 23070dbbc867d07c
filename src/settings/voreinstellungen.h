#pragma once
// The 22 settings that come with the tool and replace everything when there is no usable
// settings file.

#include <cstddef>
#include <vector>

#include "einstellung.h"

namespace verskontor {

// Records 1 to 22 in their fixed order, each named with the standard prefix.
std::vector<Einstellung> Voreinstellungen();

// Position in the sorted settings list that a first start selects: "z.B.: Lavendel".
inline constexpr std::size_t VoreinstellungsPosition = 8;

} // namespace verskontor
