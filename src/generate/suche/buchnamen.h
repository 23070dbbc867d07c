#pragma once
// The names a reader types for a book of the Bible in the search field ("Joh 3,16",
// "1. Mose 1", "Ps 23", and "John 3:16" in an English translation): the program's own book
// names and the usual abbreviations. The search page looks a name up by its key: the name
// folded as every word of the search (faltung.h) with everything but letters and numbers
// left out, so "1. Mose", "1.Mose" and "1 mose" are one key, "1mose".

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace verskontor {

// The key of a name as the search page forms it.
std::string Buchnamenschluessel(std::string_view utf8);

// Every key with its book number: the German names always, the English ones as well when
// `sprache` (a language tag, as Bibeltextdaten::Sprache gives it) is English. Sorted by key,
// each key once; where an English name equals a German one, both name the same book.
std::vector<std::pair<std::string, int>> Buchnamen(std::string_view sprache);

} // namespace verskontor
