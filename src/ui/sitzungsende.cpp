#include "sitzungsende.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace verskontor::ui {

namespace {

constexpr std::array<int, 3> Signale = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe, for the handler; -1 while no object exists.
volatile std::sig_atomic_t schreibende = -1;

extern "C" void SignalAngekommen(int signal) {
    const int ende = schreibende;
    if (ende < 0) return;
    // The interrupted code may be about to read errno: the write must not change it.
    const int fehlerVorher = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe means a signal is already waiting: nothing is lost.
    [[maybe_unused]] const auto geschrieben = ::write(ende, &byte, 1);
    errno = fehlerVorher;
}

} // namespace

Sitzungsende::Sitzungsende(QObject* eltern) : QObject(eltern) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, rohr_.data()) != 0)
        return;
    schreibende = rohr_[0];
    melder_ = new QSocketNotifier(rohr_[1], QSocketNotifier::Read, this);
    connect(melder_, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        while (::read(rohr_[1], &byte, 1) == 1) emit Beenden(byte);
    });
    struct sigaction aktion {};
    aktion.sa_handler = SignalAngekommen;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    for (int signal : Signale) ::sigaction(signal, &aktion, nullptr);
}

Sitzungsende::~Sitzungsende() {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int signal : Signale) ::sigaction(signal, &standard, nullptr);
    schreibende = -1;
    for (int ende : rohr_)
        if (ende >= 0) ::close(ende);
}

} // namespace verskontor::ui
