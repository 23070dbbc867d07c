/*
 * Turns a parsed RTF model into the content of a QTextDocument. InDokument walks the model's
 * paragraphs in order: Block turns each paragraph's format into a block format, and Zeichen turns
 * the format of each run and paragraph mark into a character format, looking up font indices in
 * the model's font table. RtfInDokument first parses bytes and RtfDateiLaden first reads a file;
 * on failure both clear the document and return false. RtfQuelle only reads the file's bytes. Undo
 * is off while the document is rebuilt and is restored afterwards.
 */
#include "rtfqt.h"

#include "dateien.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace verskontor::rtf {

namespace {

// Twips to the document's pixels at 96 dots per inch.
qreal Pixel(int twips) {
    // There are 1440 twips to an inch and 96 pixels to an inch, so 15 twips make one pixel; 720
    // twips (half an inch) gives 48 pixels.
    return twips / 15.0;
}

// The hint lets Qt choose a similar font when the named one is not installed; Unbekannt falls
// through to AnyStyle.
QFont::StyleHint Stilhinweis(Schriftfamilie familie) {
    switch (familie) {
    case Schriftfamilie::Serifen:
        return QFont::Serif;
    case Schriftfamilie::Serifenlos:
        return QFont::SansSerif;
    case Schriftfamilie::Festbreite:
        return QFont::Monospace;
    case Schriftfamilie::Schreibschrift:
        return QFont::Cursive;
    case Schriftfamilie::Zier:
        return QFont::Decorative;
    case Schriftfamilie::Unbekannt:
        break;
    }
    return QFont::AnyStyle;
}

QTextCharFormat Zeichen(const Zeichenformat& format, const Dokument& modell) {
    QTextCharFormat ergebnis;
    ergebnis.setFontWeight(format.fett ? QFont::Bold : QFont::Normal);
    ergebnis.setFontItalic(format.kursiv);
    ergebnis.setFontUnderline(format.unterstrichen);
    // RTF gives sizes in half-points, so groesse 24 gives 12 pt.
    ergebnis.setFontPointSize(format.groesse / 2.0);
    // Without a colour the foreground stays unset, and the document's default colour applies.
    if (format.farbe) {
        ergebnis.setForeground(QColor(format.farbe->rot, format.farbe->gruen, format.farbe->blau));
    }
    // A negative or out-of-range font index is skipped, which leaves both the family and the style
    // hint at Qt's defaults.
    if (format.schrift >= 0 && static_cast<std::size_t>(format.schrift) < modell.schriften.size()) {
        const Schrift& schrift = modell.schriften[static_cast<std::size_t>(format.schrift)];
        if (!schrift.name.empty()) {
            ergebnis.setFontFamilies(QStringList{QString::fromStdString(schrift.name)});
        }
        // The hint is set even when the name is empty, so a family-only entry still steers Qt's
        // choice of font.
        ergebnis.setFontStyleHint(Stilhinweis(schrift.familie));
    }
    return ergebnis;
}

QTextBlockFormat Block(const Absatzformat& format) {
    QTextBlockFormat ergebnis;
    switch (format.ausrichtung) {
    case Ausrichtung::Links:
        ergebnis.setAlignment(Qt::AlignLeft);
        break;
    case Ausrichtung::Rechts:
        ergebnis.setAlignment(Qt::AlignRight);
        break;
    case Ausrichtung::Zentriert:
        ergebnis.setAlignment(Qt::AlignHCenter);
        break;
    case Ausrichtung::Blocksatz:
        ergebnis.setAlignment(Qt::AlignJustify);
        break;
    }
    ergebnis.setLeftMargin(Pixel(format.einzugLinks));
    ergebnis.setRightMargin(Pixel(format.einzugRechts));
    ergebnis.setTextIndent(Pixel(format.einzugErsteZeile));
    ergebnis.setTopMargin(Pixel(format.abstandVor));
    ergebnis.setBottomMargin(Pixel(format.abstandNach));
    // RTF measures tab stops from the left margin, Qt from where the line begins; the first
    // line is the one that matters (the bullet and the tab of a hanging indent).
    const int zeilenanfang = format.einzugLinks + format.einzugErsteZeile;
    // Example: einzugLinks 720 and einzugErsteZeile -360 put the line start at 360; a stop at 720
    // becomes (720 - 360) / 15 = 24 px. Stops at or before the line start are dropped.
    QList<QTextOption::Tab> tabs;
    for (const int twips : format.tabstopps) {
        if (twips > zeilenanfang) {
            tabs.append(QTextOption::Tab(Pixel(twips - zeilenanfang), QTextOption::LeftTab));
        }
    }
    // With no stops left, Qt's default tab positions stay in effect.
    if (!tabs.isEmpty()) ergebnis.setTabPositions(tabs);
    return ergebnis;
}

} // namespace

void InDokument(const Dokument& modell, QTextDocument& dokument) {
    // The current undo setting is kept so it can be restored at the end; while undo is off, the
    // rebuild does not become an undoable step.
    const bool rueckgaengig = dokument.isUndoRedoEnabled();
    dokument.setUndoRedoEnabled(false);
    // clear() leaves one empty block. The first paragraph takes over that block instead of
    // inserting a new one, so the text gains no leading paragraph separator and stays equal to the
    // model's plain text.
    dokument.clear();
    QTextCursor cursor(&dokument);
    // All the inserts form a single edit operation.
    cursor.beginEditBlock();
    bool erster = true;
    for (const Absatz& absatz : modell.absaetze) {
        const QTextCharFormat marke = Zeichen(absatz.marke, modell);
        if (erster) {
            cursor.setBlockFormat(Block(absatz.format));
            // The paragraph mark's format goes onto the block itself, which matters for paragraphs
            // without runs.
            cursor.setBlockCharFormat(marke);
            erster = false;
        } else {
            // Every later paragraph opens a new block carrying its own block format and mark
            // format.
            cursor.insertBlock(Block(absatz.format), marke);
        }
        // The model holds no "\n" or "\r", so every run stays inside its block; U+2028
        // remains a line break within the paragraph.
        for (const Lauf& lauf : absatz.laeufe) {
            cursor.insertText(QString::fromStdString(lauf.text), Zeichen(lauf.format, modell));
        }
    }
    cursor.endEditBlock();
    dokument.setUndoRedoEnabled(rueckgaengig);
}

// On a parse failure the document is emptied, so it never shows the content of an earlier load.
bool RtfInDokument(std::string_view rtf, QTextDocument& dokument) {
    auto modell = RtfLesen(rtf);
    if (!modell) {
        dokument.clear();
        return false;
    }
    InDokument(modell.Wert(), dokument);
    return true;
}

bool RtfDateiLaden(const std::filesystem::path& datei, QTextDocument& dokument) {
    // A file that is missing or unreadable gives no bytes, which leads to the same empty document
    // as bytes that are no RTF.
    const auto bytes = dateien::Lesen(datei);
    if (!bytes) {
        dokument.clear();
        return false;
    }
    return RtfInDokument(*bytes, dokument);
}

QByteArray RtfQuelle(const std::filesystem::path& datei) {
    const auto bytes = dateien::Lesen(datei);
    if (!bytes) return {};
    // The bytes are copied unchanged; an unreadable file gives an empty QByteArray.
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

} // namespace verskontor::rtf
