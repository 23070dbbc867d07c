#pragma once
// One installation and one user for window tests: a program folder with the staged
// System/ and Hilfe/, an output root, and a window that answers through a recorded
// platform. Never touches the real user's settings, data or lock.

#include "einstellungsregister.h"
#include "erstellenkarte.h"
#include "hauptfenster.h"
#include "plattform.h"
#include "testbibel.h"
#include "testkarte.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <filesystem>
#include <functional>
#include <memory>

namespace verskontor::fenstertest {

using ui::AufgezeichnetePlattform;
using ui::Bibeltext;
using ui::ErstellenKarte;
using ui::Testkarte;

namespace fs = std::filesystem;

struct Arbeitsplatz {
    QTemporaryDir wurzel;
    fs::path programm;
    fs::path daten;
    AufgezeichnetePlattform plattform;
    std::unique_ptr<Bibeltext> fenster;

    Arbeitsplatz() {
        programm = fs::path(wurzel.path().toStdString()) / "programm";
        daten = fs::path(wurzel.path().toStdString()) / "daten";
        fs::create_directories(programm);
        for (const char* teil : {"System", "Hilfe"})
            fs::copy(fs::path(VERSKONTOR_PROGRAMMORDNER) / teil, programm / teil,
                     fs::copy_options::recursive);
        for (auto& datei : fs::directory_iterator(programm / "System" / "Bibeln"))
            fs::remove(datei.path());
        // A program started from the build folder leaves its settings and preview there;
        // every test begins as a first start.
        for (const char* name : {"atntOptions2.dat", "atntOptions.dat", "temp.html"})
            fs::remove(Seiten() / name);
    }

    fs::path Seiten() const { return programm / "System" / "Seiten"; }
    fs::path Bibeln() const { return programm / "System" / "Bibeln"; }
    fs::path Ausgabe() const { return daten / "Vellmor" / "Verskontor" / "Internet" / "bibel"; }

    // Builds the window and runs its start-up; false when start-up ended the program.
    bool Starten() {
        Bibeltext::Umgebung umgebung;
        umgebung.programmordner = programm;
        umgebung.anwendungsdaten = daten;
        umgebung.plattform = &plattform;
        umgebung.uhr = [] { return QDateTime(QDate(2026, 12, 11), QTime(18, 12, 41)); };
        fenster = std::make_unique<Bibeltext>(umgebung);
        return fenster->Starten();
    }

    QString LetzteMeldung() const {
        return plattform.gezeigt.empty() ? QString() : plattform.gezeigt.back().text;
    }

    ErstellenKarte& K() { return *fenster->Karte1(); }
    ui::Einstellungsregister& R() { return *K().Register; }
    Testkarte& T() { return *fenster->Karte2(); }

    // The visible name of the selected stored setting, or nothing.
    QString Gewaehlt() {
        auto* zeile = K().List1->currentItem();
        return zeile && zeile->isSelected() ? zeile->text() : QString();
    }
    void Waehlen(const QString& name) {
        auto treffer = K().List1->findItems(name, Qt::MatchExactly);
        QVERIFY(!treffer.isEmpty());
        K().List1->setCurrentItem(treffer.front());
    }

    // A value of the test frameset's lower frame, by script; empty while there is none.
    // Callers poll it with the QTRY macros.
    QString UntererFrame(const QString& ausdruck = QStringLiteral("location.href")) {
        // The answer may come after the wait has given up: it must not land in this frame.
        struct Antwort {
            QString wert;
            bool fertig = false;
        };
        auto antwort = std::make_shared<Antwort>();
        T().WB2->page()->runJavaScript(
            QStringLiteral("(function(){try{return window.frames['Frame_Unten'].%1;}"
                           "catch(e){return '';}})()")
                .arg(ausdruck),
            [antwort](const QVariant& wert) {
                antwort->wert = wert.toString();
                antwort->fertig = true;
            });
        if (!QTest::qWaitFor([&] { return antwort->fertig; }, 5000)) return {};
        return antwort->wert;
    }
};

// Runs a QtTest object with HOME, XDG_* and the runtime folder in a temporary place;
// `vorbereiten` runs once the application exists, before the first test.
inline int TestsAusfuehren(QObject& tests, int argc, char* argv[],
                           const std::function<void(QApplication&)>& vorbereiten = {}) {
    QTemporaryDir heim;
    const QByteArray pfad = heim.path().toUtf8();
    qputenv("HOME", pfad);
    qputenv("XDG_CONFIG_HOME", pfad + "/config");
    qputenv("XDG_DATA_HOME", pfad + "/data");
    QDir().mkpath(heim.path() + "/run");
    QFile::setPermissions(heim.path() + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", pfad + "/run");
    QApplication app(argc, argv);
    if (vorbereiten) vorbereiten(app);
    return QTest::qExec(&tests, argc, argv);
}

} // namespace verskontor::fenstertest
