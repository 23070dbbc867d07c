#pragma once
// The end of a session that does not pass through the window: SIGTERM (shutdown, kill),
// SIGHUP (the terminal or the session went away) and SIGINT (Ctrl+C). A signal handler may
// do almost nothing, so it only writes a byte into a pipe; the pipe's notifier reports the
// signal on the window's thread, where the settings can be saved.

#include <QObject>

#include <array>

class QSocketNotifier;

namespace verskontor::ui {

class Sitzungsende : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; only one object may exist at a time.
    explicit Sitzungsende(QObject* eltern = nullptr);
    ~Sitzungsende() override;

signals:
    // One of the signals arrived; the program is expected to save and end.
    void Beenden(int signal);

private:
    std::array<int, 2> rohr_{-1, -1};
    QSocketNotifier* melder_ = nullptr;
};

} // namespace verskontor::ui
