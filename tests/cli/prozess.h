#pragma once
// Running a program through the shell, for the tests that start verskontor-cli or a browser.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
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

// Put before a command: the program started gets a per-user settings store of its own below
// `ordner`, so a test never reads the real user's site options.
inline std::string EigenerBenutzerspeicher(const std::filesystem::path& ordner) {
    return "XDG_CONFIG_HOME=" + Gequotet((ordner / "config").string()) + " ";
}

// The exit status of the shell command, -1 when it did not end normally.
inline int Ausfuehren(const std::string& befehl) {
    int rueck = std::system(befehl.c_str());
    return WIFEXITED(rueck) ? WEXITSTATUS(rueck) : -1;
}

} // namespace verskontor::test
