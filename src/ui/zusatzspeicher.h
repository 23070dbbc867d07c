#pragma once
// The site options in the per-user settings store: the QSettings of the application
// "Verskontor", group ZusatzGruppe, one key an option. The command line reads the same
// file through WebsitezusaetzeLaden, so both read a value the same way.

#include "websitezusaetze.h"

namespace verskontor::ui {

// The stored choice; an option never stored is off.
Websitezusaetze ZusaetzeLaden();

// Stores one option at once, so that the command line sees it while the window is open.
void ZusatzSpeichern(const Websitezusatz& zusatz, bool an);

} // namespace verskontor::ui
