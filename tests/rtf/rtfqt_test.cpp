/*
 * Checks the Qt side of RTF reading. InDokument pours the model built by RtfLesen into a
 * QTextDocument, and the document's toPlainText must equal the model's klartext character for
 * character. This holds for small inputs, for both shipped files and for 150 randomly damaged
 * copies of the help text. Other slots check that character and block formats arrive, that heading
 * offsets in the plain text work as cursor positions, that a failed load leaves an empty document,
 * and that RtfQuelle returns the raw file bytes. QtTest pairs each _data slot with the test slot
 * of the same name and runs the test once per row.
 */
#include "rtfqt.h"

#include <QFile>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <filesystem>
#include <random>
#include <string>

using namespace verskontor::rtf;

namespace {

std::filesystem::path Mitgeliefert(const char* name) {
    return std::filesystem::path(VERSKONTOR_HILFEQUELLE) / name;
}

// Returns an empty array when the file cannot be opened; callers check isEmpty, so a missing file
// fails as such rather than as an RTF error.
QByteArray DateiBytes(const std::filesystem::path& datei) {
    QFile f(QString::fromStdString(datei.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class RtfQtTest : public QObject {
    Q_OBJECT

private slots:
    void klartextGleichDemDokument_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("Absaetze und Zeilen")
            << QByteArray("{\\rtf1 a\\par b\\line c\\tab d\\par\\par e}");
        QTest::newRow("endet mit par") << QByteArray("{\\rtf1 a\\par}");
        QTest::newRow("leer") << QByteArray("{\\rtf1}");
        QTest::newRow("feste Leerzeichen") << QByteArray("{\\rtf1 a\\~b\\'a0c}");
        QTest::newRow("Umlaute und Ersatzpaar")
            << QByteArray("{\\rtf1 \\'e4\\'f6\\u-10179?\\u-8704?\\u8233?x}");
        QTest::newRow("Formatwechsel im Absatz")
            << QByteArray("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}a{\\b\\cf1 b}\\i c\\par "
                          "\\pard\\qc\\fs40 d}");
        QTest::newRow("Hilfe") << DateiBytes(Mitgeliefert("Hilfe zum Verskontor.rtf"));
        QTest::newRow("Nutzungsbedingungen") << DateiBytes(Mitgeliefert("Nutzungsbedingungen.rtf"));
    }

    void klartextGleichDemDokument() {
        QFETCH(QByteArray, rtf);
        // A missing shipped file shows up here, not later as a failed read.
        QVERIFY(!rtf.isEmpty());
        // The explicit byte count keeps embedded NUL bytes in the input instead of stopping at the
        // first one.
        const auto modell = RtfLesen(std::string_view(rtf.constData(), std::size_t(rtf.size())));
        QVERIFY(modell);
        QTextDocument dokument;
        InDokument(modell.Wert(), dokument);
        QCOMPARE(dokument.toPlainText(), QString::fromStdString(modell.Wert().klartext));
    }

    // Damaged copies of the help text with stray braces, escapes and arbitrary \\uN: the
    // document's plain text must still match the reader's character for character.
    void klartextGleichNachBeschaedigung() {
        const QByteArray hilfe = DateiBytes(Mitgeliefert("Hilfe zum Verskontor.rtf"));
        QVERIFY(!hilfe.isEmpty());
        const std::string basis(hilfe.constData(), std::size_t(hilfe.size()));
        const char* const stuecke[] = {"{",       "}",       "\\",  "\\'", "\\'f",
                                       "\\par ",  "\\line ", "\\~", "\\*", "\\uc2 ",
                                       "\\bin5 ", "\\v ",    ";"};
        // The fixed seed 7 makes every run insert the same damage, so a failure can be reproduced.
        std::mt19937 zufall(7);
        for (int runde = 0; runde < 150; ++runde) {
            std::string text = basis;
            for (int k = 0; k < 30; ++k) {
                // p starts at 6, so the opening "{\rtf1" is never touched and every copy still
                // reads as RTF, which QVERIFY(modell) depends on.
                const std::size_t p = 6 + zufall() % (text.size() - 6);
                switch (zufall() % 4) {
                case 0:
                    text.insert(p, stuecke[zufall() % std::size(stuecke)]);
                    break;
                case 1: {
                    // Half of them code points the text document treats specially.
                    const int besondere[] = {0,      9,      10,     13,     0xA0,   0x2028,
                                             0x2029, 0xFDD0, 0xFDD1, 0xD83D, 0xDE00, 0xFFFF};
                    const int wert = zufall() % 2 ? besondere[zufall() % std::size(besondere)]
                                                  : int(zufall() % 65536);
                    text.insert(p, "\\u" + std::to_string(wert - (wert > 32767 ? 65536 : 0)) + "?");
                    break;
                }
                case 2:
                    // Overwrites one byte with any value 0-255, so invalid bytes, braces and
                    // backslashes can appear too.
                    text[p] = char(zufall() % 256);
                    break;
                case 3:
                    // Removes 1 to 8 bytes, which can cut control words and escapes in half.
                    text.erase(p, 1 + zufall() % 8);
                    break;
                }
            }
            const auto modell = RtfLesen(text);
            QVERIFY(modell);
            QTextDocument dokument;
            InDokument(modell.Wert(), dokument);
            QCOMPARE(dokument.toPlainText(), QString::fromStdString(modell.Wert().klartext));
        }
    }

    void formateKommenImDokumentAn() {
        QTextDocument dokument;
        // \fs counts half points, so \fs20 must arrive as 10 pt and \fs40 as 20 pt.
        QVERIFY(RtfInDokument("{\\rtf1{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}"
                              "{\\colortbl;\\red200\\green10\\blue20;}\\f0\\fs20 "
                              "n{\\b f}{\\i k}{\\ul u}{\\fs40 g}{\\cf1 r}\\par\\pard\\qc z}",
                              dokument));
        QCOMPARE(dokument.toPlainText(), QStringLiteral("nfkugr\nz"));
        auto format = [&](int position) {
            QTextCursor cursor(&dokument);
            // Position p + 1 reads the format of plain-text character p; both counts agree here
            // because the text starts at cursor position 0.
            cursor.setPosition(position + 1); // the format of the character before
            return cursor.charFormat();
        };
        QCOMPARE(format(0).fontWeight(), int(QFont::Normal));
        QCOMPARE(format(0).fontPointSize(), 10.0);
        QCOMPARE(format(0).fontFamilies().toStringList(), QStringList{"DejaVu Sans"});
        QCOMPARE(format(1).fontWeight(), int(QFont::Bold));
        QVERIFY(format(2).fontItalic());
        QVERIFY(!format(2).fontUnderline());
        QVERIFY(format(3).fontUnderline());
        QCOMPARE(format(4).fontPointSize(), 20.0);
        QCOMPARE(format(5).foreground().color(), QColor(200, 10, 20));
        // Only a run with a table colour sets a foreground brush; the run without \cf has none at
        // all, not black.
        QVERIFY(!format(4).hasProperty(QTextFormat::ForegroundBrush));
        // Only the horizontal bits are compared. The first block keeps the default left alignment;
        // \pard\qc centres the second.
        QCOMPARE(dokument.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
        QCOMPARE(dokument.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
    }

    // The help search takes an offset in the plain text as the cursor position: there the
    // heading's paragraph must begin, in bold.
    void ueberschriftenStehenAnIhrerKlartextstelle() {
        QTextDocument dokument;
        QVERIFY(RtfDateiLaden(Mitgeliefert("Hilfe zum Verskontor.rtf"), dokument));
        const QString text = dokument.toPlainText();
        int ueberschriften = 0;
        // Visits every middle dot. lastIndexOf returns -1 on the first line, so anfang is 0 there.
        // The block found at anfang must start exactly there, hold the text up to and including
        // the dot, and be bold at its first character.
        for (qsizetype p = text.indexOf(QChar(0xB7)); p >= 0;
             p = text.indexOf(QChar(0xB7), p + 1)) {
            const qsizetype anfang = text.lastIndexOf(QLatin1Char('\n'), p) + 1;
            const QTextBlock block = dokument.findBlock(int(anfang));
            QCOMPARE(block.position(), int(anfang));
            QCOMPARE(block.text(), text.mid(anfang, p - anfang + 1));
            QTextCursor cursor(&dokument);
            cursor.setPosition(int(anfang) + 1);
            QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
            ++ueberschriften;
        }
        QCOMPARE(ueberschriften, 45); // the topics of the help tree
    }

    // Both failure paths must clear what the document held before, so a failed load never leaves
    // the old text showing.
    void fehlendeOderFremdeDateiLeertDasDokument() {
        QTextDocument dokument;
        dokument.setPlainText(QStringLiteral("alt"));
        QVERIFY(!RtfDateiLaden(Mitgeliefert("gibt es nicht.rtf"), dokument));
        QVERIFY(dokument.isEmpty());

        dokument.setPlainText(QStringLiteral("alt"));
        QVERIFY(!RtfInDokument("Nur Text, kein RTF", dokument));
        QVERIFY(dokument.isEmpty());
    }

    // RtfQuelle hands back the file byte for byte, and an empty array for a missing file.
    void quelleSindDieDateibytes() {
        const auto datei = Mitgeliefert("Hilfe zum Verskontor.rtf");
        const QByteArray quelle = RtfQuelle(datei);
        QVERIFY(quelle.startsWith("{\\rtf1"));
        QCOMPARE(quelle, DateiBytes(datei));
        QVERIFY(RtfQuelle(Mitgeliefert("gibt es nicht.rtf")).isEmpty());
    }
};

QTEST_MAIN(RtfQtTest)
#include "rtfqt_test.moc"
