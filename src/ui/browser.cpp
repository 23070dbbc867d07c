/*
 * Gives Qt and the browser engine German texts, and trims the browser's standard context menu to
 * the actions listed in FunktioniertHier. KontextmenueEinrichten replaces the view's own menu with
 * one built on each request, which passes through NurWasFunktioniert before it pops up.
 */
#include "browser.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QTranslator>
#include <QWebEngineView>

#include <array>

namespace verskontor::ui {

void DeutschEinrichten(QApplication& anwendung) {
    // The default locale is set before any engine starts, because the engine reads its language
    // from it once.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* katalog : {"qtbase", "qtwebengine"}) {
        // Each translator is parented to the application and lives as long as it; one whose
        // catalogue is not found is deleted at once. load looks for names such as qtbase_de in
        // Qt's translations directory.
        auto* uebersetzer = new QTranslator(&anwendung);
        if (uebersetzer->load(QLocale(QLocale::German), QString::fromLatin1(katalog),
                              QStringLiteral("_"), ordner))
            QApplication::installTranslator(uebersetzer);
        else
            delete uebersetzer;
    }
}

bool FunktioniertHier(QWebEnginePage::WebAction aktion) {
    using A = QWebEnginePage;
    constexpr std::array erlaubt = {A::Back,
                                    A::Forward,
                                    A::Reload,
                                    A::Stop,
                                    A::Cut,
                                    A::Copy,
                                    A::Paste,
                                    A::Undo,
                                    A::Redo,
                                    A::SelectAll,
                                    A::PasteAndMatchStyle,
                                    A::CopyLinkToClipboard,
                                    A::CopyImageToClipboard,
                                    A::CopyImageUrlToClipboard};
    for (auto a : erlaubt)
        if (a == aktion) return true;
    return false;
}

void NurWasFunktioniert(QMenu& menu, QWebEnginePage& seite) {
    // Every web action is tried; removing one that is not in the menu changes nothing.
    for (int i = 0; i < QWebEnginePage::WebActionCount; ++i) {
        const auto aktion = static_cast<QWebEnginePage::WebAction>(i);
        if (!FunktioniertHier(aktion)) menu.removeAction(seite.action(aktion));
    }
    // Separators only between groups.
    QAction* vorige = nullptr;
    // actions() returns a list taken before the loop, so removing separators does not disturb the
    // iteration. vorige advances only over kept actions, so a run of separators shrinks to one.
    for (QAction* a : menu.actions()) {
        if (a->isSeparator() && (!vorige || vorige->isSeparator())) {
            menu.removeAction(a);
            continue;
        }
        vorige = a;
    }
    // A separator left at the end is dropped here.
    if (vorige && vorige->isSeparator()) menu.removeAction(vorige);
}

void KontextmenueEinrichten(QWebEngineView* browser) {
    browser->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(browser, &QWidget::customContextMenuRequested, browser,
                     [browser](const QPoint& stelle) {
                         QMenu* menu = browser->createStandardContextMenu();
                         NurWasFunktioniert(*menu, *browser->page());
                         // Delete on close frees a shown menu when it closes; an empty menu is
                         // never shown, so it is deleted here instead.
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         if (menu->isEmpty()) {
                             delete menu;
                             return;
                         }
                         // The request position is in view coordinates, and popup needs global
                         // ones.
                         menu->popup(browser->mapToGlobal(stelle));
                     });
}

} // namespace verskontor::ui
