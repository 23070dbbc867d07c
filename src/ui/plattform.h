#pragma once
// What the window asks of the desktop — message boxes, the name dialog, the file dialog,
// opening links and folders — behind one small interface, so tests can answer and watch it. The
// texts, titles, icons and buttons are fixed by the callers.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <filesystem>
#include <functional>
#include <vector>

class QWidget;

namespace verskontor::ui {

enum class Symbol { Information, Frage, Fehler };
enum class Antwort { Ja, Nein, Abbrechen, Ok };

class Plattform {
public:
    virtual ~Plattform() = default;
    // A box with only an OK button.
    virtual void Meldung(QWidget* eltern, Symbol symbol, const QString& titel,
                         const QString& text) = 0;
    // A question with the buttons Ja, Nein and Abbrechen.
    virtual Antwort Frage(QWidget* eltern, const QString& titel, const QString& text) = 0;
    // A question with the buttons Ja and Abbrechen and a check box `haken` (unticked at
    // first); `angehakt` tells whether it was ticked when "Ja" closed the box.
    virtual Antwort FrageMitHaken(QWidget* eltern, const QString& titel, const QString& text,
                                  const QString& haken, bool& angehakt) = 0;
    // The save dialog: asks for a name (proposal preselected). `vorhanden` tells whether a
    // setting of that name exists, which the dialog confirms before closing. Returns the
    // trimmed name, or an empty text after "Abbrechen".
    virtual QString NamenAbfragen(QWidget* eltern, const QString& vorschlag,
                                  const std::function<bool(const QString&)>& vorhanden) = 0;
    // A message with an OK button that names a folder below its text and offers to open
    // it (the success of "Erstellen").
    virtual void MeldungMitOrdner(QWidget* eltern, const QString& titel, const QString& text,
                                  const std::filesystem::path& ordner) = 0;
    // Opens a web or mail address, or a folder in the file manager. False when the desktop
    // has nothing that opens it; callers use OeffnenOderMelden.
    virtual bool Oeffnen(const QUrl& ziel) = 0;
    // The file dialog: one or more existing files (`filter` as QFileDialog takes it), or one
    // existing folder. Empty after "Abbrechen".
    virtual QStringList DateienWaehlen(QWidget* eltern, const QString& titel,
                                       const QString& filter) = 0;
    virtual QString OrdnerWaehlen(QWidget* eltern, const QString& titel) = 0;
};

// The question the save dialog asks before it overwrites a stored setting.
Antwort UeberschreibenFragen(Plattform& plattform, QWidget* eltern);

// Opens a folder, web or mail address; where the desktop cannot, says so with the path or
// address, so that the user can open it by hand.
void OeffnenOderMelden(Plattform& plattform, QWidget* eltern, const QUrl& ziel);

// The real desktop: QMessageBox with German buttons, QDesktopServices.
class QtPlattform final : public Plattform {
public:
    void Meldung(QWidget* eltern, Symbol symbol, const QString& titel,
                 const QString& text) override;
    Antwort Frage(QWidget* eltern, const QString& titel, const QString& text) override;
    Antwort FrageMitHaken(QWidget* eltern, const QString& titel, const QString& text,
                          const QString& haken, bool& angehakt) override;
    QString NamenAbfragen(QWidget* eltern, const QString& vorschlag,
                          const std::function<bool(const QString&)>& vorhanden) override;
    void MeldungMitOrdner(QWidget* eltern, const QString& titel, const QString& text,
                          const std::filesystem::path& ordner) override;
    bool Oeffnen(const QUrl& ziel) override;
    QStringList DateienWaehlen(QWidget* eltern, const QString& titel,
                               const QString& filter) override;
    QString OrdnerWaehlen(QWidget* eltern, const QString& titel) override;
};

// Answers questions from a queue and records every box shown; for tests.
class AufgezeichnetePlattform final : public Plattform {
public:
    struct Eintrag {
        Symbol symbol;
        QString titel;
        QString text;
    };

    void NaechsteAntwort(Antwort antwort) { antworten_.push_back(antwort); }
    void Meldung(QWidget*, Symbol symbol, const QString& titel, const QString& text) override {
        gezeigt.push_back({symbol, titel, text});
    }
    Antwort FrageMitHaken(QWidget* eltern, const QString& titel, const QString& text,
                          const QString& haken, bool& angehakt) override {
        angehakt = naechsterHaken_;
        naechsterHaken_ = false;
        return Frage(eltern, titel, text + QStringLiteral("\n[ ] ") + haken);
    }
    // Ticks the check box of the next FrageMitHaken.
    void NaechsterHaken(bool angehakt) { naechsterHaken_ = angehakt; }
    Antwort Frage(QWidget*, const QString& titel, const QString& text) override {
        gezeigt.push_back({Symbol::Frage, titel, text});
        if (antworten_.empty()) return Antwort::Abbrechen;
        auto antwort = antworten_.front();
        antworten_.pop_front();
        return antwort;
    }
    // Takes the queued names in turn as if typed and confirmed with OK; an existing name is
    // confirmed through the question queue, and anything but Ja keeps the dialog open for
    // the next queued name. An empty queue means "Abbrechen".
    QString NamenAbfragen(QWidget* eltern, const QString& vorschlag,
                          const std::function<bool(const QString&)>& vorhanden) override {
        vorschlaege.push_back(vorschlag);
        while (!namen_.empty()) {
            QString name = namen_.front().trimmed();
            namen_.pop_front();
            if (!vorhanden(name) || UeberschreibenFragen(*this, eltern) == Antwort::Ja) return name;
        }
        return {};
    }
    void NaechsterName(const QString& name) { namen_.push_back(name); }
    // Recorded as a message; the folder it names is kept beside it.
    void MeldungMitOrdner(QWidget*, const QString& titel, const QString& text,
                          const std::filesystem::path& ordner) override {
        gezeigt.push_back({Symbol::Information, titel, text});
        gemeldeteOrdner.push_back(ordner);
    }
    bool Oeffnen(const QUrl& ziel) override {
        geoeffnet.push_back(ziel);
        return oeffnenGelingt;
    }
    // The file dialog takes the queued choices in turn, as if chosen and confirmed; an
    // empty queue means "Abbrechen". A folder is the first path of its choice.
    void NaechsteAuswahl(const QStringList& pfade) { auswahl_.push_back(pfade); }
    QStringList DateienWaehlen(QWidget*, const QString&, const QString&) override {
        return NaechsteGewaehlt();
    }
    QString OrdnerWaehlen(QWidget*, const QString&) override {
        const auto pfade = NaechsteGewaehlt();
        return pfade.isEmpty() ? QString() : pfade.front();
    }

    std::vector<Eintrag> gezeigt;
    std::vector<QString> vorschlaege;
    std::vector<QUrl> geoeffnet;
    std::vector<std::filesystem::path> gemeldeteOrdner;
    bool oeffnenGelingt = true; // false: a desktop without a file manager or browser

private:
    QStringList NaechsteGewaehlt() {
        if (auswahl_.empty()) return {};
        auto pfade = auswahl_.front();
        auswahl_.pop_front();
        return pfade;
    }

    std::deque<Antwort> antworten_;
    bool naechsterHaken_ = false;
    std::deque<QString> namen_;
    std::deque<QStringList> auswahl_;
};

} // namespace verskontor::ui
