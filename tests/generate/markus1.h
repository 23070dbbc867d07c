#pragma once
// The chapter of the whole-page chapter fixtures ("markus1_*.html"), shared by the tests
// that compare against them.

#include <string>

namespace verskontor::test {

// Joined verses first, a heading, a range, an empty line, a text line, two headings in a
// row, verses after them; the last line has no line end.
inline const std::string Markus1Text = "*1 /# \r\n"
                                       "*2 Anfang <b> & Gr\xFC\xDF"
                                       "e# Anmerkung\r\n"
                                       "\x06"
                                       "Erste \xDC"
                                       "berschrift\x05 \r\n"
                                       "*3-4 Text mit {kursiv}# \r\n"
                                       "\r\n"
                                       "Vorwort# Notiz\r\n"
                                       "\x06Zweite\x05 \r\n"
                                       "\x06"
                                       "Dritte\x05 \r\n"
                                       "*5 F\xFCnf# \r\n"
                                       "*7 Sieben# ";

} // namespace verskontor::test
