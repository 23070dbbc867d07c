#pragma once
// Passwords of publication targets in the desktop's secret store (QtKeychain: the Secret
// Service or KWallet), never in a settings file or a log. The store is reached through a
// module loaded on first use (verskontor-schluesselbund), so that this interface and the
// command line stay free of Qt; without the module or without a secret store every call
// reports that nothing could be done.

#include <optional>
#include <string>

namespace verskontor::schluesselbund {

// `kennung`: the target as ZielText writes it.
std::optional<std::string> PasswortLesen(const std::string& kennung);
// True when stored.
bool PasswortSpeichern(const std::string& kennung, const std::string& passwort);
bool PasswortLoeschen(const std::string& kennung);

} // namespace verskontor::schluesselbund
