// Writes the navigation, home and verse-mark images into the folder given as argument.

#include "bilder.h"
#include "dateien.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    // A wrong argument count ends with 2, apart from the 1 for files that could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: bilder_erzeugen ZIELORDNER\n");
        return 2;
    }
    const std::filesystem::path ordner = argv[1];
    // Creates missing parent folders too; an existing folder is fine.
    std::filesystem::create_directories(ordner);
    int fehler = 0;
    for (const auto& bild : verskontor::bilder::AlleBilder()) {
        // A failed file is counted and the loop goes on, so all other images are still written.
        if (!verskontor::dateien::Ersetzen(ordner / bild.name, bild.bytes)) {
            std::fprintf(stderr, "%s konnte nicht geschrieben werden\n",
                         (ordner / bild.name).c_str());
            ++fehler;
        }
    }
    return fehler == 0 ? 0 : 1;
}
