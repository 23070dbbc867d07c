#pragma once
// A file's bytes mapped into memory, read-only: a whole data file is there at once without
// being read or copied. Another program may cut the file while it is mapped; the bytes past
// its new end are then gone, and touching them would end the process. So the bytes are only
// ever taken through Kopieren, which notices that instead.

#include <cstddef>
#include <filesystem>
#include <string>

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

private:
    const char* anfang_ = nullptr;
    std::size_t groesse_ = 0;
};

} // namespace verskontor::dateien
