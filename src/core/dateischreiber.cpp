#include "dateischreiber.h"

#include <fcntl.h>

#include <algorithm>
#include <utility>

#include "dateischritte.h"

namespace verskontor::dateien {

// Rooms kept for files to come: enough that the caller always finds one while the writing
// thread works through a queue.
constexpr std::size_t Aufbewahrt = 8;

Dateischreiber::Dateischreiber(std::size_t plaetze)
    : lauf_([this](Auftrag& auftrag) { Ausfuehren(auftrag, faden_); }, plaetze) {}

Dateischreiber::~Dateischreiber() {
    lauf_.Abwarten();
}

void Dateischreiber::Schreiben(fs::path datei, std::string bytes) {
    Auftrag auftrag{std::move(datei), std::move(bytes), naechste_++};
    if (!lauf_.GebenWennFrei(auftrag)) Ausfuehren(auftrag, selbst_);
}

std::vector<fs::path> Dateischreiber::Abwarten() {
    lauf_.Abwarten();
    // Both lists in the order the files were given.
    auto alle = std::exchange(faden_.nichtGeschrieben, {});
    for (auto& datei : std::exchange(selbst_.nichtGeschrieben, {}))
        alle.push_back(std::move(datei));
    std::sort(alle.begin(), alle.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<fs::path> nichtGeschrieben;
    nichtGeschrieben.reserve(alle.size());
    for (auto& [nummer, datei] : alle) nichtGeschrieben.push_back(std::move(datei));
    return nichtGeschrieben;
}

void Dateischreiber::Ausfuehren(Auftrag& auftrag, Schreibstelle& stelle) {
    const bool geschrieben =
        SchreibenIn(AT_FDCWD, auftrag.datei.c_str(), auftrag.bytes, stelle.vorhanden);
    if (!geschrieben)
        stelle.nichtGeschrieben.emplace_back(auftrag.nummer, std::move(auftrag.datei));
    // The bytes go now, not when the job is taken off the queue; their room is kept for a
    // few files to come.
    auftrag.bytes.clear();
    std::lock_guard sperre(pufferSperre_);
    if (puffer_.size() < Aufbewahrt)
        puffer_.push_back(std::move(auftrag.bytes));
    else
        std::string().swap(auftrag.bytes);
}

std::string Dateischreiber::Puffer() {
    std::lock_guard sperre(pufferSperre_);
    if (puffer_.empty()) return {};
    std::string puffer = std::move(puffer_.back());
    puffer_.pop_back();
    return puffer;
}

} // namespace verskontor::dateien
