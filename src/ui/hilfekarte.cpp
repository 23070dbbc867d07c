/*
 * Builds the help card: a topic tree on the left, the read-only RTF help text on the right, and
 * buttons to copy the text and to end the program. HilfeEinrichten turns the HilfeThemen table
 * into tree nodes and keeps each one in Knoten under its number, which it also stores on the node
 * as item data. A click reads that number back, and KnotenGeklickt searches Hilfetext, the plain
 * text taken by Laden, for the topic's heading. So Laden must run before a click can find
 * anything, and HilfeEinrichten must run before any click. AllesKopieren reads the RTF source
 * again from the file that Laden remembered.
 */
#include "hilfekarte.h"

#include "rtfqt.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace verskontor::ui {

namespace {

// The topics in node order: text, the node they hang under (0: top level), bold, and the
// node they follow directly as its next sibling where they are not added last (node 30
// after node 28; the import topics after "Vezevaza-Dirir erstellen", where their text stands;
// downloading after where the texts come from).
// Nodes are addressed by number: never renumber, only add at the end.
struct Thema {
    const char* text;
    int unter;
    bool fett;
    // 0 means the node is placed by `unter`; any other number inserts it directly after that node,
    // and `unter` is then not read.
    int nach = 0;
};
// Entry 0 is an empty placeholder so that topic numbers equal array indices; HilfeEinrichten
// starts at 1. A `nach` must name a smaller number, because the node it follows has to exist
// already when the loop reaches it: 30 follows 28, 38 follows 8, 44 follows 39.
constexpr std::array<Thema, AnzahlHilfethemen + 1> HilfeThemen = {{
    {"", 0, false},
    {"Verskontor", 0, true},
    {"Allgemein", 1, false},
    {"Systemvoraussetzungen für den Editor", 1, false},
    {"Systemvoraussetzungen für die Vezevaza-Dirir", 1, false},
    {"Bibeltextformatierung", 1, false},
    {"Navigation", 1, false},
    {"Weiteres", 1, false},
    {"Vezevaza-Dirir erstellen", 0, true},
    {"Allgemein", 8, false},
    {"Einstellregister \"Bibeltext\"", 8, false},
    {"\"Hintergrundfarbe\"", 10, false},
    {"\"Schriftfarbe\"", 10, false},
    {"\"Versnummernfarbe\"", 10, false},
    {"\"Schriftfamilie\"", 10, false},
    {"\"Schrift groß\"", 10, false},
    {"Einstellregister \"Titelzeilen\"", 8, false},
    {"\"Hintergrundfarbe 1. Zeile\"", 16, false},
    {"\"Hintergrundfarbe 2. Zeile\"", 16, false},
    {"\"Schriftfarbe\"", 16, false},
    {"\"Navigationspfeile\"", 16, false},
    {"Einstellregister \"Hyperlinks\"", 8, false},
    {"\"Hyperlinkfarbe\"", 21, false},
    {"\"Versmarkierungspunkt\"", 21, false},
    {"\"Hyperlink zur Datenschutzerklärung\"", 21, false},
    {"\"Hyperlink zu meiner Startseite einrichten\"", 21, false},
    {"\"Mein Frameset ggf. nachladen\"", 21, false},
    {"Einstellregister \"Scrollbar\"", 8, false},
    {"Erstellen", 8, false},
    {"Vezevaza-Dirir testen", 0, true},
    {"Vezevaza-Dirir verwenden", 8, true, 28},
    {"Vezevaza-Dirir kopieren", 29, false},
    {"Hyperlinks zur Vezevaza-Dirir einrichten", 29, false},
    {"Buch- und Kapitelübersicht anzeigen", 31, false},
    {"Kapitel anzeigen", 31, false},
    {"Vers anzeigen", 31, false},
    {"Zum Schluss", 29, false},
    {"Hinweis", 0, true},
    {"Bibeltexte importieren", 0, true, 8},
    {"Woher die Bibeltexte kommen", 38, false},
    {"Quelle und Angaben", 38, false},
    {"Import und Bericht", 38, false},
    {"Andere Schriften", 38, false},
    {"Importieren mit verskontor-cli", 38, false},
    {"Bibeltexte herunterladen", 38, false, 39},
}};

// The item data role that holds each node's topic number, which the click handler reads back.
constexpr int Knotennummer = Qt::UserRole;

} // namespace

Hilfekarte::Hilfekarte(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("Karte5"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumWidth(330);
    RtfHilfe = new QTextEdit(this);
    RtfHilfe->setObjectName(QStringLiteral("RtfHilfe"));
    RtfHilfe->setReadOnly(true);
    RtfHilfe->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Command4 = new QPushButton(QStringLiteral("Alles kopieren"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setToolTip(QStringLiteral("Kopiert den gesamten Hilfetext in die Zwischenablage"));
    BefAbbrechen = new QPushButton(QStringLiteral("Programm beenden"), this);
    BefAbbrechen->setObjectName(QStringLiteral("BefAbbrechen"));
    BefAbbrechen->setToolTip(QStringLiteral("Editor-Programm beenden"));
    auto* inhalt = new QLabel(QStringLiteral("Inhalt:"), this);
    TreeView1->setToolTip(
        QStringLiteral("Klicken Sie mit der Maus in der Liste auf das gewünschte Thema"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(inhalt, 0, 0);
    layout->addWidget(TreeView1, 1, 0);
    layout->addWidget(Command4, 2, 0, Qt::AlignLeft);
    layout->addWidget(RtfHilfe, 0, 1, 2, 1);
    layout->addWidget(BefAbbrechen, 2, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* knoten) {
        KnotenGeklickt(knoten->data(0, Knotennummer).toInt());
    });
    // The tree always stays fully expanded.
    connect(TreeView1, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* knoten) { knoten->setExpanded(true); });
    connect(Command4, &QPushButton::clicked, this, &Hilfekarte::AllesKopieren);
}

// Hilfetext is taken after loading, and KnotenGeklickt uses its offsets directly as cursor
// positions in the document.
void Hilfekarte::Laden(const std::filesystem::path& rtfDatei) {
    datei_ = rtfDatei;
    rtf::RtfDateiLaden(rtfDatei, *RtfHilfe->document());
    RtfHilfe->moveCursor(QTextCursor::Start);
    Hilfetext = RtfHilfe->toPlainText();
}

void Hilfekarte::HilfeEinrichten() {
    TreeView1->clear();
    // Nodes are built in number order, so a node's parent (`unter`) or predecessor (`nach`) is
    // already in Knoten when it is needed; a forward reference would read a null entry.
    for (int k = 1; k <= AnzahlHilfethemen; ++k) {
        const auto& thema = HilfeThemen[static_cast<std::size_t>(k)];
        QTreeWidgetItem* knoten = nullptr;
        // The node is created without a parent and inserted at its sibling's index + 1, either
        // among the sibling's parent's children or among the top-level items. Example: when 38
        // comes, the top level holds 1, 8, 29, 37, and it becomes 1, 8, 38, 29, 37.
        if (thema.nach != 0) {
            auto* geschwister = Knoten[static_cast<std::size_t>(thema.nach)];
            knoten = new QTreeWidgetItem();
            if (auto* eltern = geschwister->parent())
                eltern->insertChild(eltern->indexOfChild(geschwister) + 1, knoten);
            else
                TreeView1->insertTopLevelItem(TreeView1->indexOfTopLevelItem(geschwister) + 1,
                                              knoten);
        } else if (thema.unter == 0) {
            knoten = new QTreeWidgetItem(TreeView1);
        } else {
            knoten = new QTreeWidgetItem(Knoten[static_cast<std::size_t>(thema.unter)]);
        }
        knoten->setText(0, QString::fromUtf8(thema.text));
        // The stored number lets the click handler find the node in Knoten and the topic in
        // HilfeThemen.
        knoten->setData(0, Knotennummer, k);
        if (thema.fett) {
            QFont fett = knoten->font(0);
            fett.setBold(true);
            knoten->setFont(0, fett);
        }
        Knoten[static_cast<std::size_t>(k)] = knoten;
    }
    TreeView1->expandAll();
    TreeView1->setCurrentItem(Knoten[1]);
    TreeView1->scrollToItem(Knoten[1]);
}

void Hilfekarte::KnotenGeklickt(int k) {
    // Numbers out of range, including the placeholder 0, are ignored.
    if (k < 1 || k > AnzahlHilfethemen) return;
    const QString suche = Knoten[static_cast<std::size_t>(k)]->text(0).trimmed();
    if (suche.isEmpty()) return;
    // A topic that occurs twice has two headings; the d-th earlier twin finds the d-th.
    int frueher = 0;
    for (int i = 1; i < k; ++i)
        if (QString::fromUtf8(HilfeThemen[static_cast<std::size_t>(i)].text) == suche) ++frueher;
    const QString ueberschrift = suche + QChar(0x00B7);
    qsizetype p = -1;
    for (int n = 0; n <= frueher; ++n) {
        // p starts at -1, so the first search begins at offset 0, and each later round begins one
        // past the previous hit. If there are fewer headings than needed, the view does not move.
        p = Hilfetext.indexOf(ueberschrift, p + 1, Qt::CaseSensitive);
        if (p < 0) return;
    }
    // From the end back up to the heading, so its line becomes the first one shown; the
    // caret stands after the heading's first character.
    QTextCursor cursor(RtfHilfe->document());
    cursor.movePosition(QTextCursor::End);
    RtfHilfe->setTextCursor(cursor);
    RtfHilfe->ensureCursorVisible();
    // p is an offset in Hilfetext, used directly as a document position.
    cursor.setPosition(static_cast<int>(p + 1));
    RtfHilfe->setTextCursor(cursor);
    RtfHilfe->ensureCursorVisible();
}

// The RTF is read from the file given to Laden, so targets that accept text/rtf get the
// formatting, and others get the box's plain text. The clipboard takes ownership of the QMimeData.
void Hilfekarte::AllesKopieren() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* daten = new QMimeData;
    daten->setData(QStringLiteral("text/rtf"), rtf::RtfQuelle(datei_));
    daten->setText(RtfHilfe->toPlainText());
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setMimeData(daten);
    QApplication::restoreOverrideCursor();
}

} // namespace verskontor::ui
