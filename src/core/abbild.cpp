#include "abbild.h"

#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace verskontor::dateien {

namespace {

// A copy from a mapping in progress on this thread: where a cut file's missing page brings
// the copy back to.
thread_local sigjmp_buf* kopieAbbruch = nullptr;
struct sigaction vorherigeBehandlung {};

void BeiSigbus(int signal, siginfo_t* info, void* kontext) {
    if (kopieAbbruch != nullptr) siglongjmp(*kopieAbbruch, 1);
    // Not a copy of ours: whatever handled the signal before handles it now. On return the
    // faulting access is repeated and meets that handling (by default: the process ends).
    if (vorherigeBehandlung.sa_flags & SA_SIGINFO) {
        vorherigeBehandlung.sa_sigaction(signal, info, kontext);
        return;
    }
    ::sigaction(SIGBUS, &vorherigeBehandlung, nullptr);
}

void SigbusBehandeln() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        struct sigaction behandlung {};
        behandlung.sa_sigaction = BeiSigbus;
        // Not blocked while handled, so that the jump back needs no saved signal mask.
        behandlung.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&behandlung.sa_mask);
        ::sigaction(SIGBUS, &behandlung, &vorherigeBehandlung);
    });
}

} // namespace

Abbild::Abbild(const fs::path& datei) {
    // Not blocking on opening: a named pipe in the place of a file is no file to wait for.
    const int offen = ::open(datei.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (offen < 0) return;
    struct stat angaben {};
    if (::fstat(offen, &angaben) == 0 && S_ISREG(angaben.st_mode) && angaben.st_size > 0) {
        const auto groesse = static_cast<std::size_t>(angaben.st_size);
        // All pages entered at once: a first touch of each would cost a fault of its own.
        void* bytes = ::mmap(nullptr, groesse, PROT_READ, MAP_PRIVATE | MAP_POPULATE, offen, 0);
        if (bytes != MAP_FAILED) {
            SigbusBehandeln();
            anfang_ = static_cast<const char*>(bytes);
            groesse_ = groesse;
        }
    }
    ::close(offen);
}

Abbild::~Abbild() {
    if (anfang_ != nullptr) ::munmap(const_cast<char*>(anfang_), groesse_);
}

namespace {

// Runs `lesen` on the mapped bytes; false when the file was cut meanwhile and a byte read
// is gone. `lesen` may not allocate or take a lock: a jump back could leave either half done.
template <typename Lesen> bool Geschuetzt(Lesen&& lesen) {
    sigjmp_buf abbruch;
    if (sigsetjmp(abbruch, 0) != 0) {
        kopieAbbruch = nullptr;
        return false;
    }
    // The fences keep the reading between the two stores: the compiler may not drop the
    // first store on the grounds that nothing reads it before the second.
    kopieAbbruch = &abbruch;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    lesen();
    std::atomic_signal_fence(std::memory_order_seq_cst);
    kopieAbbruch = nullptr;
    return true;
}

} // namespace

bool Abbild::Kopieren(std::size_t von, std::size_t laenge, std::string& ziel) const {
    ziel.clear();
    if (anfang_ == nullptr || von > groesse_ || laenge > groesse_ - von) return false;
    // The room first, outside the guarded copy.
    ziel.resize(laenge);
    if (Geschuetzt([&] { std::memcpy(ziel.data(), anfang_ + von, laenge); })) return true;
    ziel.clear();
    return false;
}

bool Abbild::SummeDazu(std::size_t von, std::size_t laenge, Xxh3Pruefsumme& summe) const {
    if (anfang_ == nullptr || von > groesse_ || laenge > groesse_ - von) return false;
    return Geschuetzt([&] { summe.Dazu(std::string_view(anfang_ + von, laenge)); });
}

bool Abbild::GeschuetztLesen(const std::function<void(std::string_view)>& lesen) const {
    if (anfang_ == nullptr) return false;
    return Geschuetzt([&] { lesen(std::string_view(anfang_, groesse_)); });
}

std::string_view Abbild::Bytes(std::size_t von, std::size_t laenge) const {
    if (anfang_ == nullptr || von > groesse_ || laenge > groesse_ - von) return {};
    return {anfang_ + von, laenge};
}

} // namespace verskontor::dateien
