/*
 * Runs one piece of work at a time on a QThread, while a 50 ms timer reports the shared Stand's
 * progress. Each start takes a new run number. The finished handler compares it with laufNummer_,
 * so a run given up by Aufgeben, or followed by a later Starten, delivers nothing.
 */
#include "hintergrund.h"

#include <QThread>
#include <QTimer>

namespace verskontor::ui {

Hintergrund::Hintergrund(QObject* eltern) : QObject(eltern), uhr_(new QTimer(this)) {
    uhr_->setInterval(50);
    connect(uhr_, &QTimer::timeout, this, [this] {
        if (stand_) emit Fortschritt(stand_->prozent);
    });
}

Hintergrund::~Hintergrund() {
    Aufgeben();
}

void Hintergrund::Starten(std::function<void(Stand&)> arbeit,
                          std::function<void(const Stand&)> fertig) {
    auto stand = std::make_shared<Stand>();
    const int nummer = ++laufNummer_;
    QThread* faden = QThread::create([stand, arbeit = std::move(arbeit)] { arbeit(*stand); });
    connect(faden, &QThread::finished, faden, &QObject::deleteLater);
    connect(faden, &QThread::finished, this, [this, nummer, stand, fertig = std::move(fertig)] {
        if (nummer != laufNummer_) return; // given up on
        faden_ = nullptr;
        stand_.reset();
        uhr_->stop();
        fertig(*stand);
    });
    faden_ = faden;
    stand_ = stand;
    uhr_->start();
    faden->start();
}

void Hintergrund::Abbrechen() {
    if (stand_) stand_->abbrechen = true;
}

void Hintergrund::Aufgeben() {
    if (!faden_) return;
    stand_->abbrechen = true;
    faden_->wait();
    // Raising the number makes the queued finished handler of the thread just waited for return
    // early.
    ++laufNummer_;
    faden_ = nullptr;
    stand_.reset();
    uhr_->stop();
}

} // namespace verskontor::ui
