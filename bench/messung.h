#pragma once
// What the benchmark programs share: seconds of the wall clock, processor time that leaves
// out the waiting for the shared cores, medians, and the machine's load beside the figures.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

namespace verskontor::messung {

using Uhr = std::chrono::steady_clock;

inline double Sekunden(Uhr::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Processor time (user and system) of this process or of its finished children: unlike the
// wall clock it leaves out the time other processes hold the shared cores.
inline double Rechenzeit(int wer) {
    rusage nutzung{};
    getrusage(wer, &nutzung);
    auto sekunden = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return sekunden(nutzung.ru_utime) + sekunden(nutzung.ru_stime);
}

// Processor time of the calling thread in ms: the work of one piece of code alone.
inline double FadenRechenzeitMs() {
    timespec zeit{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &zeit);
    return static_cast<double>(zeit.tv_sec) * 1e3 + static_cast<double>(zeit.tv_nsec) / 1e6;
}

inline double Median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

// The load of the machine while the benchmark runs, for the reader of the figures.
inline std::string Last() {
    std::string last = "unbekannt";
    if (FILE* datei = std::fopen("/proc/loadavg", "r")) {
        char puffer[64] = {};
        if (std::fgets(puffer, static_cast<int>(std::size(puffer)), datei)) {
            last = puffer;
            while (!last.empty() && last.back() == '\n') last.pop_back();
        }
        std::fclose(datei);
    }
    return last;
}

} // namespace verskontor::messung
