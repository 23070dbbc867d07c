#pragma once
// A file's bytes mapped into memory, read-only: a whole data file is there at once without
// being read or copied. Another program may cut the file while it is mapped; the bytes past
// its new end are then gone, and touching them would end the process. So the bytes are only
// ever taken through Kopieren, which notices that instead.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "xxh3pruefsumme.h"

namespace verskontor::dateien {

namespace fs = std::filesystem;

class Abbild {
public:
    // Maps the regular file; Da() is false when it cannot be opened or mapped (no file, a
    // folder or pipe in its place, an empty file).
    explicit Abbild(const fs::path& datei);
    Abbild(const Abbild&) = delete;
    Abbild& operator=(const Abbild&) = delete;
    ~Abbild();

    bool Da() const { return anfang_ != nullptr; }
    // The file's size when it was mapped.
    std::size_t Groesse() const { return groesse_; }

    // Copies `laenge` bytes from `von` into `ziel` (replacing its content; its room is kept
    // for the next copy). False when the range lies beyond the mapped size or the file was
    // cut meanwhile; `ziel` is then empty.
    bool Kopieren(std::size_t von, std::size_t laenge, std::string& ziel) const;

    // The bytes from `von` on, `laenge` of them, added to `summe` where they lie, without a
    // copy; false as Kopieren is.
    bool SummeDazu(std::size_t von, std::size_t laenge, Xxh3Pruefsumme& summe) const;

    // Runs `lesen` on all the mapped bytes; false when there are none, or when the file was
    // cut meanwhile and a byte read was gone: `lesen` then stopped midway. So `lesen` may
    // neither allocate nor take a lock (a jump out of it would leave either half done), and
    // what it keeps of the view may afterwards only be handed to the system, as Bytes is.
    bool GeschuetztLesen(const std::function<void(std::string_view)>& lesen) const;

    // The bytes where they lie, for the system to read (a write from them fails, but does not
    // end the process, when the file is cut meanwhile); nothing beyond the mapped size.
    std::string_view Bytes(std::size_t von, std::size_t laenge) const;

private:
    const char* anfang_ = nullptr;
    std::size_t groesse_ = 0;
};

} // namespace verskontor::dateien
