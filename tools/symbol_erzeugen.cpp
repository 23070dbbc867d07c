// symbol_erzeugen SVG ZIELORDNER GROESSE...: renders the program's icon into PNG files
// ZIELORDNER/<n>x<n>/apps/verskontor.png, one per size, as the desktop's icon theme lays
// them out. The SVG is the drawing; the PNG files are derived from it at build time.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication anwendung(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    if (argumente.size() < 4) {
        std::fputs("Aufruf: symbol_erzeugen SVG ZIELORDNER GROESSE...\n", stderr);
        return 2;
    }
    QSvgRenderer zeichnung(argumente[1]);
    if (!zeichnung.isValid()) {
        std::fprintf(stderr, "symbol_erzeugen: %s ist kein lesbares SVG\n",
                     qPrintable(argumente[1]));
        return 1;
    }
    for (qsizetype i = 3; i < argumente.size(); ++i) {
        bool zahl = false;
        const int n = argumente[i].toInt(&zahl);
        if (!zahl || n <= 0) return 2;
        QImage bild(n, n, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        zeichnung.render(&maler);
        maler.end();
        const QString ordner = QStringLiteral("%1/%2x%2/apps").arg(argumente[2]).arg(n);
        if (!QDir().mkpath(ordner) || !bild.save(ordner + QStringLiteral("/verskontor.png"))) {
            std::fprintf(stderr, "symbol_erzeugen: %s nicht geschrieben\n", qPrintable(ordner));
            return 1;
        }
    }
    return 0;
}
