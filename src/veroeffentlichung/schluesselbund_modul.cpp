// The secret-store module: QtKeychain's jobs run to their end in a local event loop. A
// process without a Qt application (the command line) gets one of its own for the calls.

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <qt6keychain/keychain.h>

#include "schluesselbund_schnittstelle.h"

namespace {

const QString Dienst = QStringLiteral("Verskontor");

void AnwendungSicherstellen() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "verskontor";
    static char* argv[] = {name, nullptr};
    static auto* anwendung = new QCoreApplication(argc, argv);
    (void)anwendung;
}

// Runs the job to its end; true when it ended without error.
bool Abwarten(QKeychain::Job& job) {
    job.setAutoDelete(false);
    QEventLoop schleife;
    QObject::connect(&job, &QKeychain::Job::finished, &schleife, &QEventLoop::quit);
    job.start();
    schleife.exec();
    return job.error() == QKeychain::NoError;
}

int Lesen(const char* kennung, char** passwort) {
    AnwendungSicherstellen();
    QKeychain::ReadPasswordJob job(Dienst);
    job.setInsecureFallback(false); // never into a plain file
    job.setKey(QString::fromUtf8(kennung));
    if (!Abwarten(job)) return 0;
    const QByteArray text = job.textData().toUtf8();
    *passwort = static_cast<char*>(std::malloc(static_cast<std::size_t>(text.size()) + 1));
    if (*passwort == nullptr) return 0;
    std::memcpy(*passwort, text.constData(), static_cast<std::size_t>(text.size()) + 1);
    return 1;
}

int Speichern(const char* kennung, const char* passwort) {
    AnwendungSicherstellen();
    QKeychain::WritePasswordJob job(Dienst);
    job.setInsecureFallback(false);
    job.setKey(QString::fromUtf8(kennung));
    job.setTextData(QString::fromUtf8(passwort));
    return Abwarten(job) ? 1 : 0;
}

int Loeschen(const char* kennung) {
    AnwendungSicherstellen();
    QKeychain::DeletePasswordJob job(Dienst);
    job.setInsecureFallback(false);
    job.setKey(QString::fromUtf8(kennung));
    return Abwarten(job) ? 1 : 0;
}

void Freigeben(char* text) {
    std::free(text);
}

const VerskontorSchluesselbund Eintrag{&Lesen, &Speichern, &Loeschen, &Freigeben};

} // namespace

extern "C" __attribute__((visibility("default"))) const VerskontorSchluesselbund*
verskontor_schluesselbund() {
    return &Eintrag;
}
