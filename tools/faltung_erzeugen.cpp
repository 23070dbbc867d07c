// Writes the folding table of the site search (src/generate/suche/faltungstabelle.h) as a C++
// source file, made from the Unicode character database (UnicodeData.txt of Debian's
// package unicode-data).
//
// A character folds as the search page's script folds text in the browser:
// text.normalize('NFD'), every mark (\p{M}) removed, toLowerCase(), then "ß" as "ss" and
// the final sigma "ς" as "σ". Per character that is: the full canonical decomposition,
// the characters of category M dropped, each remaining one by its simple lower-case
// mapping (the one full mapping JavaScript adds, U+0130, never survives the
// decomposition), then the two replacements. The canonical reordering of NFD only moves
// marks, which are dropped. Hangul syllables decompose by their algorithm, in the folding
// code itself.
//
// Standalone on purpose: the generate library compiles the output, so this program links
// none of the project's libraries.
//
// Aufruf: faltung_erzeugen UnicodeData.txt ZIELDATEI

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Zeichen {
    std::string kategorie;
    std::vector<char32_t> zerlegung; // canonical only; empty when there is none
    char32_t klein = 0;              // simple lower-case mapping, 0 when none
};

std::vector<std::string> Felder(const std::string& zeile) {
    std::vector<std::string> felder;
    std::string feld;
    std::istringstream strom(zeile);
    while (std::getline(strom, feld, ';')) felder.push_back(feld);
    if (!zeile.empty() && zeile.back() == ';') felder.emplace_back();
    return felder;
}

char32_t Hex(const std::string& text) {
    return static_cast<char32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

struct Datenbank {
    std::map<char32_t, Zeichen> zeichen;
    // Ranges given by "<…, First>" and "<…, Last>" lines: ideographs, Hangul syllables,
    // private use. They have no decomposition in the file and no case.
    std::vector<std::pair<std::pair<char32_t, char32_t>, std::string>> bereiche;

    std::string Kategorie(char32_t c) const {
        if (auto p = zeichen.find(c); p != zeichen.end()) return p->second.kategorie;
        for (const auto& [bereich, kategorie] : bereiche)
            if (c >= bereich.first && c <= bereich.second) return kategorie;
        return "Cn";
    }
};

bool Lesen(const char* datei, Datenbank& db) {
    std::ifstream ein(datei);
    if (!ein) return false;
    std::string zeile;
    char32_t bereichsanfang = 0;
    while (std::getline(ein, zeile)) {
        const auto f = Felder(zeile);
        if (f.size() < 14) continue;
        const char32_t code = Hex(f[0]);
        const std::string& name = f[1];
        if (name.size() > 8 && name.ends_with(", First>")) {
            bereichsanfang = code;
            continue;
        }
        if (name.size() > 7 && name.ends_with(", Last>")) {
            db.bereiche.push_back({{bereichsanfang, code}, f[2]});
            continue;
        }
        Zeichen z;
        z.kategorie = f[2];
        // A decomposition with a "<tag>" is a compatibility one, which NFD leaves alone.
        if (!f[5].empty() && f[5][0] != '<') {
            std::istringstream teile(f[5]);
            std::string teil;
            while (teile >> teil) z.zerlegung.push_back(Hex(teil));
        }
        if (!f[13].empty()) z.klein = Hex(f[13]);
        db.zeichen[code] = z;
    }
    return !db.zeichen.empty();
}

void Zerlegen(const Datenbank& db, char32_t c, std::vector<char32_t>& aus) {
    auto p = db.zeichen.find(c);
    if (p == db.zeichen.end() || p->second.zerlegung.empty()) {
        aus.push_back(c);
        return;
    }
    for (char32_t teil : p->second.zerlegung) Zerlegen(db, teil, aus);
}

std::vector<char32_t> Gefaltet(const Datenbank& db, char32_t c) {
    std::vector<char32_t> zerlegt, ergebnis;
    Zerlegen(db, c, zerlegt);
    for (char32_t z : zerlegt) {
        if (db.Kategorie(z)[0] == 'M') continue;
        auto p = db.zeichen.find(z);
        const char32_t klein = p != db.zeichen.end() && p->second.klein != 0 ? p->second.klein : z;
        if (klein == U'\u00DF') {
            ergebnis.push_back(U's');
            ergebnis.push_back(U's');
        } else if (klein == U'\u03C2') {
            ergebnis.push_back(U'\u03C3');
        } else {
            ergebnis.push_back(klein);
        }
    }
    return ergebnis;
}

bool IstWortzeichen(const std::string& kategorie) {
    return kategorie[0] == 'L' || kategorie[0] == 'M' || kategorie[0] == 'N';
}

std::string Hex(char32_t c) {
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "0x%04X", static_cast<unsigned>(c));
    return puffer;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: faltung_erzeugen UnicodeData.txt ZIELDATEI\n");
        return 2;
    }
    Datenbank db;
    if (!Lesen(argv[1], db)) {
        std::fprintf(stderr, "%s konnte nicht gelesen werden (Debian-Paket unicode-data)\n",
                     argv[1]);
        return 1;
    }

    std::ostringstream eintraege, ersatz;
    std::size_t ersatzlaenge = 0, anzahl = 0;
    for (const auto& [code, zeichen] : db.zeichen) {
        const auto gefaltet = Gefaltet(db, code);
        if (gefaltet.size() == 1 && gefaltet[0] == code) continue;
        eintraege << "    {" << Hex(code) << ", " << ersatzlaenge << ", " << gefaltet.size()
                  << "},\n";
        for (char32_t c : gefaltet) ersatz << "    " << Hex(c) << ",\n";
        ersatzlaenge += gefaltet.size();
        ++anzahl;
    }

    // Letters, marks and numbers, as ranges: explicit code points and the ranges of the file.
    std::map<char32_t, char32_t> wortbereiche;
    for (const auto& [code, zeichen] : db.zeichen)
        if (IstWortzeichen(zeichen.kategorie)) wortbereiche[code] = code;
    for (const auto& [bereich, kategorie] : db.bereiche)
        if (IstWortzeichen(kategorie)) wortbereiche[bereich.first] = bereich.second;
    std::ostringstream woerter;
    std::size_t wortanzahl = 0;
    for (auto p = wortbereiche.begin(); p != wortbereiche.end();) {
        const char32_t von = p->first;
        char32_t bis = p->second;
        for (++p; p != wortbereiche.end() && p->first == bis + 1; ++p) bis = p->second;
        woerter << "    {" << Hex(von) << ", " << Hex(bis) << "},\n";
        ++wortanzahl;
    }

    std::ofstream aus(argv[2], std::ios::binary);
    aus << "// Made by tools/faltung_erzeugen from the Unicode character database; do not edit.\n"
        << "#include \"faltungstabelle.h\"\n\n"
        << "namespace verskontor::faltungstabelle {\n\n"
        << "namespace {\n"
        << "constexpr Eintrag EintragListe[] = {\n"
        << eintraege.str() << "};\n"
        << "constexpr char32_t ErsatzListe[] = {\n"
        << ersatz.str() << "    0};\n"
        << "constexpr Bereich WortzeichenListe[] = {\n"
        << woerter.str() << "};\n"
        << "} // namespace\n\n"
        << "const std::span<const Eintrag> Eintraege(EintragListe);\n"
        << "const std::span<const char32_t> Ersatz(ErsatzListe);\n"
        << "const std::span<const Bereich> Wortzeichen(WortzeichenListe);\n\n"
        << "} // namespace verskontor::faltungstabelle\n";
    aus.close();
    if (!aus) {
        std::fprintf(stderr, "%s konnte nicht geschrieben werden\n", argv[2]);
        return 1;
    }
    std::printf("Faltungstabelle: %zu Zeichen, %zu Ersatzzeichen, %zu Wortzeichenbereiche\n",
                anzahl, ersatzlaenge, wortanzahl);
    return 0;
}
