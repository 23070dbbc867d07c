// Writes the two overview templates into the folder given as argument.

#include "dateien.h"
#include "vorlagen.h"

#include <cstdio>
#include <filesystem>

// Writes the full Bible template and the New Testament template into the folder given as the only
// argument, creating it first. Each file is written through dateien::Ersetzen and reported on
// failure. The exit code is 2 for wrong usage, 1 if either file fails, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: vorlagen_erzeugen ZIELORDNER\n");
        return 2;
    }
    const std::filesystem::path ordner = argv[1];
    std::filesystem::create_directories(ordner);
    int fehler = 0;
    for (const bool bibel : {true, false}) {
        const auto datei = ordner / (bibel ? verskontor::vorlagen::DateinameBibel
                                           : verskontor::vorlagen::DateinameNt);
        if (!verskontor::dateien::Ersetzen(datei,
                                           verskontor::vorlagen::Uebersichtsvorlage(bibel))) {
            std::fprintf(stderr, "%s konnte nicht geschrieben werden\n", datei.c_str());
            ++fehler;
        }
    }
    return fehler == 0 ? 0 : 1;
}
