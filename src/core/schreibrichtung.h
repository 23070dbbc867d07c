#pragma once
// Which texts run right to left: by their language, and by their letters. The pages of a
// UTF-8 data file set the direction of the Bible text from this; German words of the tool
// always run left to right.

#include <string_view>

namespace verskontor {

// A language tag ("he", "ar-EG", "syr") of a language whose script runs right to left
// (Hebrew, Arabic, Syriac, Thaana, N'Ko, Persian, Urdu, Yiddish …).
bool SpracheRechtsNachLinks(std::string_view sprache);

// More of the text's letters (UTF-8) belong to a right-to-left script than to any other;
// false for a text without letters. Digits, punctuation and marks do not count.
bool TextRechtsNachLinks(std::string_view utf8);

} // namespace verskontor
