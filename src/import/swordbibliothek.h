#pragma once
// What the parts of the SWORD module share about libsword itself: one caller at a time, and
// the library's own messages kept off the terminal. Inside the module only.

#include <localemgr.h>
#include <swlog.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace verskontor::import {

// libsword keeps process-wide state (versification and locale managers): one caller at a
// time, whichever thread the window runs an import in.
inline std::mutex& BibliothekSperre() {
    static std::mutex sperre;
    return sperre;
}

// libsword loads the translated book names of every language it knows (some hundred files)
// before its first module: most of its start-up time, and nothing an import needs, which
// names books by their OSIS names. A manager of no languages stands in, once per process.
inline void OhneUebersetzteBuchnamen() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        sword::LocaleMgr::setSystemLocaleMgr(new sword::LocaleMgr("/dev/null/keine-sprachen"));
    });
}

// The library reports trouble of its own, through its log and straight onto standard
// output and standard error ("Error reading ulBuffNum" for every verse of a damaged
// module): while it works, both lead nowhere. Ours are the only messages.
class StilleBibliothek {
public:
    StilleBibliothek() {
        OhneUebersetzteBuchnamen();
        sword::SWLog::getSystemLog()->setLogLevel(0);
        alt_[0] = ::dup(STDOUT_FILENO);
        alt_[1] = ::dup(STDERR_FILENO);
        Umleiten();
    }
    ~StilleBibliothek() {
        Zurueck();
        for (int fd : alt_) {
            if (fd >= 0) ::close(fd);
        }
    }
    StilleBibliothek(const StilleBibliothek&) = delete;
    StilleBibliothek& operator=(const StilleBibliothek&) = delete;

    // For the caller's own output in between (the progress of an import).
    template <typename F> auto Laut(F&& f) {
        Zurueck();
        auto ergebnis = f();
        Umleiten();
        return ergebnis;
    }

private:
    void Umleiten() {
        std::fflush(stdout);
        std::fflush(stderr);
        const int nirgends = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nirgends < 0) return;
        ::dup2(nirgends, STDOUT_FILENO);
        ::dup2(nirgends, STDERR_FILENO);
        ::close(nirgends);
    }
    void Zurueck() {
        std::fflush(stdout);
        std::fflush(stderr);
        if (alt_[0] >= 0) ::dup2(alt_[0], STDOUT_FILENO);
        if (alt_[1] >= 0) ::dup2(alt_[1], STDERR_FILENO);
    }

    int alt_[2] = {-1, -1};
};

} // namespace verskontor::import
