#pragma once
// The two kinds of remote side, made by GegenstelleFuer; the one through libcurl in the
// transfer module (uebertragung.h).

#include "gegenstelle.h"

namespace verskontor::veroeff {

std::unique_ptr<Gegenstelle> OrdnergegenstelleMachen(const fs::path& ordner,
                                                     const std::atomic<bool>& abbruch);
std::unique_ptr<Gegenstelle> CurlgegenstelleMachen(const Ziel& ziel, const Zugang& zugang,
                                                   const Rueckfragen& fragen,
                                                   const std::atomic<bool>& abbruch);

} // namespace verskontor::veroeff
