#include "swordbibliothek.h"

#include <localemgr.h>
#include <swlog.h>

#include <string>

namespace verskontor::import {

namespace {

// libsword loads the translated book names of every language it knows (some hundred files)
// before its first module: most of its start-up time, and nothing an import needs, which
// names books by their OSIS names. A manager of no languages stands in.
void OhneUebersetzteBuchnamen() {
    sword::LocaleMgr::setSystemLocaleMgr(new sword::LocaleMgr("/dev/null/keine-sprachen"));
}

// The library's log, and what Bibliotheksausgabe diverts into it, end here and are let go:
// nothing in them is for the user, who learns in German from the read what went wrong, and
// the program's own output stays untouched.
class Bibliotheksprotokoll final : public sword::SWLog {
public:
    void logMessage(const char* /*meldung*/, int /*stufe*/) const override {}
};

extern "C" ssize_t AusgabeweicheSchreiben(void* weiche, const char* bytes, std::size_t anzahl) {
    auto& w = *static_cast<Ausgabeweiche*>(weiche);
    if (std::this_thread::get_id() != w.bibliotheksfaden.load()) {
        const auto geschrieben = std::fwrite(bytes, 1, anzahl, w.echt);
        std::fflush(w.echt);
        return geschrieben == anzahl ? static_cast<ssize_t>(anzahl) : -1;
    }
    std::string meldung(bytes, anzahl);
    while (!meldung.empty() && (meldung.back() == '\n' || meldung.back() == '\r'))
        meldung.pop_back();
    if (!meldung.empty()) sword::SWLog::getSystemLog()->logError("%s", meldung.c_str());
    return static_cast<ssize_t>(anzahl);
}

} // namespace

std::mutex& BibliothekSperre() {
    static std::mutex sperre;
    return sperre;
}

void BibliothekEinrichten() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        OhneUebersetzteBuchnamen();
        auto* protokoll = new Bibliotheksprotokoll; // the library owns it from now on
        protokoll->setLogLevel(sword::SWLog::LOG_WARN);
        sword::SWLog::setSystemLog(protokoll);
    });
}

// The streams are made once and never closed: another thread may still hold one when the
// real ones are back.
Bibliotheksausgabe::Bibliotheksausgabe() {
    static std::array<Ausgabeweiche, 2> weichen{};
    static const std::array<FILE*, 2> ersatz = [] {
        std::array<FILE*, 2> dateien{};
        const std::array<FILE*, 2> echt{stdout, stderr};
        for (std::size_t i = 0; i < 2; ++i) {
            weichen[i].echt = echt[i];
            cookie_io_functions_t funktionen{};
            funktionen.write = AusgabeweicheSchreiben;
            dateien[i] = ::fopencookie(&weichen[i], "w", funktionen);
            if (dateien[i]) std::setvbuf(dateien[i], nullptr, _IONBF, 0);
        }
        return dateien;
    }();
    if (!ersatz[0] || !ersatz[1]) return;
    weichen_ = &weichen;
    Umleiten(true);
    stdout = ersatz[0];
    stderr = ersatz[1];
}

Bibliotheksausgabe::~Bibliotheksausgabe() {
    if (!weichen_) return;
    stdout = (*weichen_)[0].echt;
    stderr = (*weichen_)[1].echt;
    Umleiten(false);
}

void Bibliotheksausgabe::Umleiten(bool an) {
    if (!weichen_) return;
    const auto faden = an ? std::this_thread::get_id() : std::thread::id{};
    for (auto& w : *weichen_) w.bibliotheksfaden = faden;
}

} // namespace verskontor::import
