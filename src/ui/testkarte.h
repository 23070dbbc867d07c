#pragma once
// Card 2, "Vezevaza-Dirir testen": the created sites in the tool's own test frameset, so
// they are seen as in a real web site with frames.

#include "bibeldatei.h"
#include "ordner.h"

#include <QUrl>
#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QWebEngineView;

namespace verskontor::ui {

class Plattform;

class Testkarte : public QWidget {
    Q_OBJECT
public:
    Testkarte(Plattform& plattform, QWidget* eltern = nullptr);

    // The folders and the catalogue are known once start-up has run.
    void Einrichten(const Ordner& ordner, const std::vector<Katalogeintrag>& katalog);

    // Rebuilds List3 (a site counts when its folder holds "matt2.html") and enables the
    // three page buttons exactly when it has an entry.
    void InternetBibelListeAktualisieren();

    // Shows the test frameset if it is installed (end of start-up).
    void FramesetLaden();

    // After a creation: the browser shows the new files.
    void Neuladen();

    int LetzteTestseite = 0; // 1: overview, 0: Matthäus 2,12

    QWebEngineView* WB2;
    QListWidget* List3;
    QPushButton* BefZurUebersicht;
    QPushButton* Command2;
    QPushButton* BefOrdner;
    QLabel* Label15;
    QPushButton* BefAbbrechen;

private:
    void List3Geklickt();
    void SeiteZeigen(const char* datei, int testseite);
    void InUnteremFrameZeigen(const QUrl& ziel);

    Plattform& plattform_;
    Ordner ordner_;
    std::vector<Katalogeintrag> katalog_;
    QUrl ausstehend_; // page for the lower frame while the frameset still loads
    // From the call to load the frameset until it has loaded: the view reports no load in
    // progress before its navigation has really begun, and a frame set meanwhile is lost.
    bool framesetLaedt_ = false;
};

} // namespace verskontor::ui
