/*
 * Reads and writes the site options in the per-user QSettings of "Verskontor", with one key per
 * option under the key "group/option key".
 */
#include "zusatzspeicher.h"

#include "qttext.h"

#include <QSettings>

namespace verskontor::ui {

namespace {

QString Schluessel(const Websitezusatz& zusatz) {
    return Utf8Text(ZusatzGruppe) + QLatin1Char('/') + Utf8Text(zusatz.schluessel);
}

} // namespace

Websitezusaetze ZusaetzeLaden() {
    QSettings speicher(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"));
    Websitezusaetze zusaetze;
    for (const auto& zusatz : Websitezusatzliste) {
        const auto wert = speicher.value(Schluessel(zusatz)).toString().toStdString();
        // The option's member pointer picks the field that receives the parsed value.
        zusaetze.*(zusatz.feld) = SchalterwertLesen(wert);
    }
    return zusaetze;
}

void ZusatzSpeichern(const Websitezusatz& zusatz, bool an) {
    QSettings speicher(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"));
    const auto wert = an ? WertAn : WertAus;
    speicher.setValue(Schluessel(zusatz), Utf8Text(wert));
    // sync() writes the value to storage at once.
    speicher.sync();
}

} // namespace verskontor::ui
