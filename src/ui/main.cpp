// verskontor: the desktop program. Only the platform wiring lives here; everything else
// is in the ui library and the Qt-free layers below it.

#include "browser.h"
#include "einzelinstanz.h"
#include "hauptfenster.h"
#include "plattform.h"
#include "sitzungsende.h"

#include <QApplication>
#include <QIcon>
#include <QSessionManager>

#include <unistd.h>

int main(int argc, char* argv[]) {
    // Qt WebEngine refuses to start its sandbox as root; only then is it switched off.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    // The browser draws plain pages: its software path starts much faster than probing
    // OpenGL, which on a machine without a graphics driver loads a whole shader compiler.
    // Set by the user, the variables stay as they are.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Verskontor"));
    QApplication::setOrganizationName(QStringLiteral("Verskontor"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.Verskontor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/verskontor/verskontor.png")));
    verskontor::ui::DeutschEinrichten(app);
    verskontor::ui::QtPlattform plattform;

    // A second copy brings the running one's window to the front and ends; only where that
    // copy does not answer does it say that the program is already running.
    verskontor::ui::Einzelinstanz instanz;
    if (!instanz.Erhalten()) {
        if (!instanz.AnderenWecken())
            plattform.Meldung(nullptr, verskontor::ui::Symbol::Information,
                              QStringLiteral("Verskontor"), verskontor::ui::MeldungLaeuftBereits);
        return 0;
    }

    verskontor::ui::Bibeltext::Umgebung umgebung;
    umgebung.programmordner = QCoreApplication::applicationDirPath().toStdString();
    umgebung.anwendungsdaten = verskontor::Anwendungsdatenordner();
    umgebung.plattform = &plattform;

    verskontor::ui::Bibeltext fenster(umgebung);
    QObject::connect(&instanz, &verskontor::ui::Einzelinstanz::Wecken, &fenster,
                     &verskontor::ui::Bibeltext::NachVornHolen);

    // The settings file is written when the session ends in any way, not only through the
    // window: at logout, on SIGTERM, SIGHUP or SIGINT, and whenever the event loop ends.
    verskontor::ui::Sitzungsende sitzungsende;
    bool beendet = false; // a signal while start-up still runs: end once it is done
    // No window is left to show a failure in: it goes to standard error and to the next start.
    QObject::connect(&sitzungsende, &verskontor::ui::Sitzungsende::Beenden, &fenster,
                     [&fenster, &beendet] {
                         beendet = true;
                         fenster.EinstellungenBeimEndeSichern();
                         QCoreApplication::exit(0);
                     });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &fenster,
                     [&fenster](QSessionManager&) { fenster.EinstellungenBeimEndeSichern(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &fenster,
                     [&fenster] { fenster.EinstellungenBeimEndeSichern(); });

    if (!fenster.Starten()) return 1;
    if (beendet) return fenster.EinstellungenBeimEndeSichern() ? 0 : 1;
    fenster.show();
    return QApplication::exec();
}
