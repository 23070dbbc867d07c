#pragma once
// The rich-text boxes of the help and terms cards: our RTF reader feeds a QTextDocument,
// because Qt reads no RTF itself.

#include "rtfleser.h"

#include <QByteArray>

#include <filesystem>
#include <string_view>

class QTextDocument;

namespace verskontor::rtf {

// Replaces the document's content by the model: bold, italic, underline, size, colour and
// font of every run, alignment, indents and spacing of every paragraph. Afterwards the
// document's toPlainText() equals modell.klartext, so offsets in that text are cursor
// positions in the document.
void InDokument(const Dokument& modell, QTextDocument& dokument);

// Empties the document and fills it from RTF bytes; false (and an empty document) when the
// bytes are no RTF.
bool RtfInDokument(std::string_view rtf, QTextDocument& dokument);

// Empties the document and loads the RTF file into it; false (and an empty document) when
// the file is missing, unreadable or no RTF.
bool RtfDateiLaden(const std::filesystem::path& datei, QTextDocument& dokument);

// The RTF source of a file as the clipboard's "text/rtf" format takes it: the file's bytes
// unchanged; empty when the file cannot be read.
QByteArray RtfQuelle(const std::filesystem::path& datei);

} // namespace verskontor::rtf
