// Writes a small OSIS-marked SWORD module for the tests, through libsword's own writer, in a
// process of its own (the reader loads libsword into the test process; a second user of its
// global state there would disturb it). Arguments: the module's folder, then pairs of verse
// reference and entry text.

#include <rawtext.h>
#include <versekey.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "Aufruf: swordschreiber ORDNER [STELLE TEXT]...\n");
        return 2;
    }
    const std::string ordner = std::string(argv[1]) + "/";
    if (sword::RawText::createModule(ordner.c_str()) != 0) return 1;
    sword::RawText modul(ordner.c_str());
    for (int i = 2; i + 1 < argc; i += 2) {
        sword::VerseKey stelle(argv[i]);
        modul.setKey(stelle);
        modul.setEntry(argv[i + 1]);
    }
    return 0;
}
