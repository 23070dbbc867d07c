#pragma once
// A module of this program loaded at run time (dlopen): looked for beside the executables,
// then where an installation puts it; never through the loader's search path or the current
// folder. A loaded module stays loaded to the end.

#include <string>
#include <string_view>

namespace verskontor {

struct GeladenesModul {
    void* einstieg = nullptr; // the exported entry; nothing when the module is not to be had
    std::string gesucht;      // none found: the places looked at, separated by ", "
    std::string datei;        // found but not loadable: the file,
    std::string warum;        // and the loader's words
};

// datei: the module's file name; installiert: its installed folder relative to the folder of
// the executables; einstieg: the name it exports.
GeladenesModul ModulLaden(std::string_view datei, std::string_view installiert,
                          const char* einstieg);

} // namespace verskontor
