#pragma once
// Between the publishing run and the transfer module: SFTP, FTPS and FTP through libcurl live
// in a module of their own, loaded when a remote target is first opened, so that no start of
// the programs waits for libcurl and the thirty libraries behind it (some 6 ms for every
// `verskontor-cli erstellen`). Loader and module come from the same build: only this
// project's types and the standard library's cross between them.

#include "gegenstelle.h"

namespace verskontor::veroeff {

struct Uebertragung {
    std::unique_ptr<Gegenstelle> (*gegenstelle)(const Ziel& ziel, const Zugang& zugang,
                                                const Rueckfragen& fragen,
                                                const std::atomic<bool>& abbruch);
};

// A remote target's side: through the module, or, where it cannot be loaded, one whose
// connections fail with the reason.
std::unique_ptr<Gegenstelle> UebertragungsgegenstelleMachen(const Ziel& ziel, const Zugang& zugang,
                                                            const Rueckfragen& fragen,
                                                            const std::atomic<bool>& abbruch);

// The module's one exported name.
inline constexpr const char* UebertragungEinstieg = "verskontor_uebertragung";

} // namespace verskontor::veroeff

extern "C" const verskontor::veroeff::Uebertragung* verskontor_uebertragung();
