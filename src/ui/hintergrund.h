#pragma once
// Work a dialog runs in a thread of its own (reading a source, importing, downloading), so
// that the window keeps painting and "Abbrechen" can stop it: the share done comes back as
// a signal, and what the work delivers is handed over in the dialog's thread, unless the
// dialog has given up on it.

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class QThread;
class QTimer;

namespace verskontor::ui {

class Hintergrund : public QObject {
    Q_OBJECT
public:
    // What the work and the dialog share.
    struct Stand {
        std::atomic<int> prozent{0}; // -1: the share is not known
        std::atomic<bool> abbrechen{false};

        // The share done; false once the dialog asked to stop.
        bool Melden(int wert) {
            prozent = wert;
            return !abbrechen;
        }
    };

    explicit Hintergrund(QObject* eltern);
    ~Hintergrund() override; // gives up on running work

    // Runs `arbeit` in a thread and `fertig` in this one when it has ended, unless given up on.
    void Starten(std::function<void(Stand&)> arbeit, std::function<void(const Stand&)> fertig);
    // Asks the running work to stop; `fertig` still comes, with `abbrechen` set.
    void Abbrechen();
    // Stops the running work, waits for it and drops what it would have delivered.
    void Aufgeben();
    bool Laeuft() const { return faden_ != nullptr; }

signals:
    // The share done, every 50 ms while the work runs (-1: not known).
    void Fortschritt(int prozent);

private:
    QTimer* uhr_;
    QThread* faden_ = nullptr;
    std::shared_ptr<Stand> stand_;
    int laufNummer_ = 0;
};

} // namespace verskontor::ui
