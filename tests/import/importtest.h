#pragma once
// Small helpers of the importer tests: a source text read into chapter texts.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "importierung.h"
#include "kanon.h"
#include "osis.h"
#include "usfm.h"

namespace verskontor::import::test {

inline std::string Fixtures() {
    return std::string(VERSKONTOR_FIXTURES) + "/import";
}

enum class Format { Usfm, Osis };

// Reads one text as the file "t.usfm" or "t.xml"; a read error fails the test.
inline Importergebnis Uebertragen(Format format, std::string_view text) {
    Quelle quelle;
    {
        Quellenbauer bauer(quelle);
        auto fehler = format == Format::Usfm ? UsfmLesen(text, "t.usfm", bauer)
                                             : OsisLesen(text, "t.xml", bauer);
        EXPECT_FALSE(fehler) << fehler->grund;
        bauer.Abschliessen();
    }
    return KapitelUebertragen(quelle, {});
}

inline const std::string& Kapitel(const Importergebnis& ergebnis, int buch, int kapitel) {
    return ergebnis.kapitel[static_cast<std::size_t>(kanon::Kapitelnummer(buch, kapitel) - 1)];
}

// An OSIS document around the inner text of Genesis 1.
inline std::string OsisGenesis1(std::string_view inneres) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<osis xmlns=\"http://www.bibletechnologies.net/2003/OSIS/namespace\"><osisText>"
           "<div type=\"book\" osisID=\"Gen\"><chapter osisID=\"Gen.1\">" +
           std::string(inneres) + "</chapter></div></osisText></osis>";
}

} // namespace verskontor::import::test
