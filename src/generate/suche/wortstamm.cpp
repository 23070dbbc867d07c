#include "wortstamm.h"

#include <libstemmer.h>

namespace verskontor {

namespace {

// The language of a tag: its first part, in small letters.
std::string Sprachteil(std::string_view sprache) {
    std::string teil(sprache.substr(0, sprache.find('-')));
    for (char& c : teil)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return teil;
}

} // namespace

Wortstaemme::Wortstaemme(std::string_view sprache) {
    const std::string teil = Sprachteil(sprache);
    // libstemmer knows the two- and three-letter codes of its languages besides their names;
    // only the codes are taken, so that a tag is never read as a name.
    if (teil.size() < 2 || teil.size() > 3) return;
    stemmer_ = sb_stemmer_new(teil.c_str(), "UTF_8");
    englisch_ = stemmer_ != nullptr && (teil == "en" || teil == "eng");
}

Wortstaemme::~Wortstaemme() {
    if (stemmer_) sb_stemmer_delete(stemmer_);
}

std::string Wortstaemme::Stamm(std::string_view wort) {
    if (!stemmer_) return std::string(wort);
    // Snowball's English knows no "-eth": "loveth" is taken as "love". Short words such
    // as "teeth" stay as they are.
    if (englisch_ && wort.size() > 5 && wort.ends_with("eth")) wort.remove_suffix(2);
    const sb_symbol* stamm = sb_stemmer_stem(
        stemmer_, reinterpret_cast<const sb_symbol*>(wort.data()), static_cast<int>(wort.size()));
    // Nothing only when memory ran out: the word then stands alone.
    if (!stamm) return std::string(wort);
    return std::string(reinterpret_cast<const char*>(stamm),
                       static_cast<std::size_t>(sb_stemmer_length(stemmer_)));
}

} // namespace verskontor
