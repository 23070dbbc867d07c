#pragma once
// What the embedded browsers share: the German language of their menus and error pages, and
// a context menu that offers only what works inside this tool.

#include <QWebEnginePage>

class QApplication;
class QMenu;
class QWebEngineView;

namespace verskontor::ui {

// German for Qt's own texts (standard buttons, the browser's menu) and for the browser's
// engine (its error pages). Must run before the first browser starts: the engine takes its
// language once, from the default locale.
void DeutschEinrichten(QApplication& anwendung);

// The actions a context menu of ours keeps: going back and forth, reloading, copying and
// selecting. Whatever opens a window, saves, downloads or shows the source has nothing here
// to do it and is left out.
bool FunktioniertHier(QWebEnginePage::WebAction aktion);

// Removes from `menu` every action of `seite` that does not work here, and the separators
// left doubled or at an edge.
void NurWasFunktioniert(QMenu& menu, QWebEnginePage& seite);

// The browser shows the standard context menu, trimmed as above.
void KontextmenueEinrichten(QWebEngineView* browser);

} // namespace verskontor::ui
