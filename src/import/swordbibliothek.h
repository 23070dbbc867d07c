#pragma once
// What the parts of the SWORD module share about libsword itself: one caller at a time, and
// the library's own messages kept off the terminal. Inside the module only.

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

namespace verskontor::import {

// libsword keeps process-wide state (versification and locale managers): one caller at a
// time, whichever thread the window runs an import or a download in.
std::mutex& BibliothekSperre();

// Set up once per process: a log of ours for the library's messages and a locale manager
// without translated book names. Under BibliothekSperre.
void BibliothekEinrichten();

// What a thread writes to a stream of Bibliotheksausgabe: from the thread the library works
// on, into the library's log; from any other, on to the real stream.
struct Ausgabeweiche {
    FILE* echt = nullptr;
    std::atomic<std::thread::id> bibliotheksfaden{};
};

// libsword reports some faults straight onto C's stdout and stderr ("Error reading
// ulBuffNum" for every verse of a damaged module). While an object lives, C's stdout and
// stderr are streams of ours: what the thread that made it writes there (the library at
// work) goes into the library's log, what any other thread writes passes on to the real
// streams. No file descriptor changes, so the rest of the program keeps its output. Made
// under BibliothekSperre only.
class Bibliotheksausgabe {
public:
    Bibliotheksausgabe();
    ~Bibliotheksausgabe();
    Bibliotheksausgabe(const Bibliotheksausgabe&) = delete;
    Bibliotheksausgabe& operator=(const Bibliotheksausgabe&) = delete;

    // For the caller's own output in between (the progress of an import or a download): the
    // thread's writes reach the real streams while f runs.
    template <typename F> auto Laut(F&& f) {
        Umleiten(false);
        struct Zurueck {
            Bibliotheksausgabe& a;
            ~Zurueck() { a.Umleiten(true); }
        } zurueck{*this};
        return f();
    }

private:
    void Umleiten(bool an);
    std::array<Ausgabeweiche, 2>* weichen_ = nullptr;
};

} // namespace verskontor::import
