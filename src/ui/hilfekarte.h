#pragma once
// Card "Hilfe": the help text beside a tree of its topics. A click on a topic scrolls the
// text to the topic's heading, which is the topic's text followed by a middle dot.

#include <QString>
#include <QWidget>

#include <array>
#include <filesystem>

class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace verskontor::ui {

inline constexpr int AnzahlHilfethemen = 44;

class Hilfekarte : public QWidget {
    Q_OBJECT
public:
    explicit Hilfekarte(QWidget* eltern = nullptr);

    // Loads the help text; a missing or unreadable file leaves the box empty.
    void Laden(const std::filesystem::path& rtfDatei);

    // Builds the topic tree, fully expanded, with node 1 selected.
    void HilfeEinrichten();

    // What a click on node k (1-AnzahlHilfethemen) does.
    void KnotenGeklickt(int k);

    // "Alles kopieren": the help as RTF and as plain text on the clipboard.
    void AllesKopieren();

    QTreeWidget* TreeView1;
    QTextEdit* RtfHilfe;
    QPushButton* Command4;
    QPushButton* BefAbbrechen;

    QString Hilfetext; // plain text of RtfHilfe after loading
    std::array<QTreeWidgetItem*, AnzahlHilfethemen + 1> Knoten{}; // nodes by number

private:
    std::filesystem::path datei_;
};

} // namespace verskontor::ui
