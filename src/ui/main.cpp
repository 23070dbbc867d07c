// verskontor: the desktop program. Only the platform wiring lives here; everything else
// is in the ui library and the Qt-free layers below it.

#include "einzelinstanz.h"
#include "hauptfenster.h"
#include "plattform.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <unistd.h>

int main(int argc, char* argv[]) {
    // Qt WebEngine refuses to start its sandbox as root; only then is it switched off.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Verskontor"));
    QApplication::setOrganizationName(QStringLiteral("Verskontor"));

    // A second copy ends at once, without a window or a message.
    verskontor::ui::Einzelinstanz instanz;
    if (!instanz.Erhalten()) return 0;

    // The standard buttons ("Ja", "Nein", "Abbrechen") speak German.
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);

    verskontor::ui::QtPlattform plattform;
    verskontor::ui::Bibeltext::Umgebung umgebung;
    umgebung.programmordner = QCoreApplication::applicationDirPath().toStdString();
    umgebung.anwendungsdaten = verskontor::Anwendungsdatenordner();
    umgebung.plattform = &plattform;

    verskontor::ui::Bibeltext fenster(umgebung);
    if (!fenster.Starten()) return 1;
    fenster.show();
    return QApplication::exec();
}
