#include "zusatzspeicher.h"

#include <QSettings>

namespace verskontor::ui {

namespace {

QString Schluessel(const Websitezusatz& zusatz) {
    return QString::fromUtf8(ZusatzGruppe.data(), static_cast<qsizetype>(ZusatzGruppe.size())) +
           QLatin1Char('/') +
           QString::fromUtf8(zusatz.schluessel.data(),
                             static_cast<qsizetype>(zusatz.schluessel.size()));
}

} // namespace

Websitezusaetze ZusaetzeLaden() {
    QSettings speicher(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"));
    Websitezusaetze zusaetze;
    for (const auto& zusatz : Websitezusatzliste) {
        const auto wert = speicher.value(Schluessel(zusatz)).toString().toStdString();
        zusaetze.*(zusatz.feld) = SchalterwertLesen(wert);
    }
    return zusaetze;
}

void ZusatzSpeichern(const Websitezusatz& zusatz, bool an) {
    QSettings speicher(QStringLiteral("Verskontor"), QStringLiteral("Verskontor"));
    const auto wert = an ? WertAn : WertAus;
    speicher.setValue(Schluessel(zusatz),
                      QString::fromUtf8(wert.data(), static_cast<qsizetype>(wert.size())));
    speicher.sync();
}

} // namespace verskontor::ui
