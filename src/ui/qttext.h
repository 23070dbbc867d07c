#pragma once
// The bridge from the Qt-free layers' texts to QString: UTF-8 and cp1252 byte strings and
// paths. Every widget file takes its texts through these, so a conversion is written once.

#include "cp1252.h"

#include <QString>

#include <filesystem>
#include <string_view>

namespace verskontor::ui {

inline QString Utf8Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString Cp1252Text(std::string_view cp1252) {
    return Utf8Text(Cp1252ZuUtf8(cp1252));
}

inline QString Pfadtext(const std::filesystem::path& pfad) {
    return Utf8Text(pfad.native());
}

} // namespace verskontor::ui
