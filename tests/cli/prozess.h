#pragma once
// Running a program through the shell, for the tests that start verskontor-cli or a browser.

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace verskontor::test {

// The text as one shell word.
inline std::string Gequotet(const std::string& text) {
    std::string ergebnis = "'";
    for (char c : text) {
        if (c == '\'')
            ergebnis += "'\\''";
        else
            ergebnis += c;
    }
    return ergebnis + "'";
}

// The exit status of the shell command, -1 when it did not end normally.
inline int Ausfuehren(const std::string& befehl) {
    int rueck = std::system(befehl.c_str());
    return WIFEXITED(rueck) ? WEXITSTATUS(rueck) : -1;
}

} // namespace verskontor::test
