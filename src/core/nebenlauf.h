#pragma once
// A second thread that does jobs while the giver goes on: the giver hands them over one at
// a time, the thread does them one after the other in the order given. The creation run
// builds pages while this thread writes the finished ones.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace verskontor {

template <typename Auftrag> class Nebenlauf {
public:
    // At most `plaetze` jobs wait: a giver that is faster than the thread waits for a free
    // place, so what is held in memory stays small. It then waits until half the places
    // are free, and a thread that has run out of jobs is woken again once a quarter of them
    // are taken (or the giver waits for it), so the two threads do not wake each other for
    // every single job.
    Nebenlauf(std::function<void(Auftrag&)> arbeit, std::size_t plaetze)
        : arbeit_(std::move(arbeit)), plaetze_(plaetze < 2 ? 2 : plaetze),
          anstoss_(std::max<std::size_t>(1, plaetze_ / 4)) {
        try {
            faden_ = std::thread([this] { Arbeiten(); });
        } catch (const std::system_error&) {
            // No thread to be had: every job is done at once, on the giver's thread.
        }
    }
    Nebenlauf(const Nebenlauf&) = delete;
    Nebenlauf& operator=(const Nebenlauf&) = delete;

    // Every job given is done before the thread ends.
    ~Nebenlauf() {
        if (!faden_.joinable()) return;
        {
            std::lock_guard sperre(mutex_);
            ende_ = true;
        }
        auftragDa_.notify_one();
        faden_.join();
    }

    void Geben(Auftrag auftrag) {
        if (!faden_.joinable()) {
            arbeit_(auftrag);
            return;
        }
        bool wecken = false;
        {
            std::unique_lock sperre(mutex_);
            if (warteschlange_.size() >= plaetze_)
                platzFrei_.wait(sperre, [this] { return warteschlange_.size() <= plaetze_ / 2; });
            warteschlange_.push_back(std::move(auftrag));
            wecken = schlaeft_ && warteschlange_.size() >= anstoss_;
        }
        if (wecken) auftragDa_.notify_one();
    }

    // Gives the job when a place is free and returns true; otherwise returns false at once,
    // the job left as it was, for the giver to do itself instead of waiting.
    bool GebenWennFrei(Auftrag& auftrag) {
        if (!faden_.joinable()) return false;
        bool wecken = false;
        {
            std::lock_guard sperre(mutex_);
            if (warteschlange_.size() >= plaetze_) return false;
            warteschlange_.push_back(std::move(auftrag));
            wecken = schlaeft_ && warteschlange_.size() >= anstoss_;
        }
        if (wecken) auftragDa_.notify_one();
        return true;
    }

    // Returns once every job given so far is done.
    void Abwarten() {
        if (!faden_.joinable()) return;
        std::unique_lock sperre(mutex_);
        eilig_ = true;
        if (schlaeft_) auftragDa_.notify_one();
        platzFrei_.wait(sperre, [this] { return warteschlange_.empty() && !beschaeftigt_; });
        eilig_ = false;
    }

private:
    void Arbeiten() {
        std::unique_lock sperre(mutex_);
        while (true) {
            auto genug = [this] {
                return warteschlange_.size() >= anstoss_ || (eilig_ && !warteschlange_.empty());
            };
            if (warteschlange_.empty()) {
                schlaeft_ = true;
                auftragDa_.wait(sperre, [&] { return genug() || ende_; });
                schlaeft_ = false;
            }
            if (warteschlange_.empty()) {
                if (ende_) return;
                continue;
            }
            Auftrag auftrag = std::move(warteschlange_.front());
            warteschlange_.pop_front();
            beschaeftigt_ = true;
            sperre.unlock();
            arbeit_(auftrag);
            sperre.lock();
            beschaeftigt_ = false;
            // A giver waits for half the places, Abwarten for none taken.
            if (warteschlange_.size() <= plaetze_ / 2) platzFrei_.notify_all();
        }
    }

    std::function<void(Auftrag&)> arbeit_;
    const std::size_t plaetze_;
    const std::size_t anstoss_; // jobs that wake a thread that ran out of them
    std::mutex mutex_;
    std::condition_variable auftragDa_, platzFrei_;
    std::deque<Auftrag> warteschlange_;
    bool beschaeftigt_ = false;
    bool ende_ = false;
    bool schlaeft_ = false; // the thread waits for jobs
    bool eilig_ = false;    // Abwarten waits: every job is done at once
    std::thread faden_;
};

} // namespace verskontor
