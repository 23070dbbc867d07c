#pragma once
// Word stems for the site search: words of one stem ("love", "loved", "loving") are found
// together. The index gives each word the other words of its stem, so the search page needs
// no stemmer of its own. Stems come from Snowball's stemmers (libstemmer) for the text's
// language; a language without one has no stems, and each word stands alone as before.

#include <memory>
#include <string>
#include <string_view>

struct sb_stemmer;

namespace verskontor {

class Wortstaemme {
public:
    // sprache: a language tag as Bibeltextdaten::Sprache gives it ("en", "de", "pt-BR");
    // its first part chooses the stemmer.
    explicit Wortstaemme(std::string_view sprache);
    ~Wortstaemme();
    Wortstaemme(const Wortstaemme&) = delete;
    Wortstaemme& operator=(const Wortstaemme&) = delete;

    bool Vorhanden() const { return stemmer_ != nullptr; }

    // The stem of a folded word (faltung.h), UTF-8; the word itself without a stemmer. In
    // English the old third person ("loveth", "dwelleth") has the stem of the verb.
    std::string Stamm(std::string_view wort);

private:
    sb_stemmer* stemmer_ = nullptr;
    bool englisch_ = false;
};

} // namespace verskontor
