#pragma once
// Threads that rasterise pictures beside the frame's thread, below its
// priority. A picture a frame cannot draw without is never left to their
// timing: the frame takes it back off the queue and rasterises it itself, or
// waits for the one thread that has it, so every run draws the same frames.
//
// `work` runs on the threads and may write only what the jobs' finders do
// not read (it makes the picture; they look at its name and scale).
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace sky {

// Puts the calling thread below the frame's, on a busy machine too.
void lower_thread_priority();
// Hands back to the system the heap memory the threads' pictures left.
void trim_heaps();

struct worker_limits {
    unsigned threads = 1;            // started with the first job
    std::size_t in_flight_bytes = 0; // Job::bytes() on the threads at once; 0: no bound
    std::size_t done_kept = 0;       // done jobs kept, the oldest let go first; 0: all
};

template <class Job> class image_workers {
  public:
    using work_fn = void (*)(Job&);
    image_workers(work_fn work, worker_limits limits) : work_(work), limits_(limits) {}
    ~image_workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            todo_.clear();
        }
        work_ready_.notify_all();
        for (auto& t : threads_)
            t.join();
    }
    image_workers(const image_workers&) = delete;
    image_workers& operator=(const image_workers&) = delete;

    void queue(Job j) {
        {
            std::lock_guard lock(mutex_);
            while (threads_.size() < std::max(limits_.threads, 1u))
                threads_.emplace_back([this] { run(); });
            todo_.push_back(std::move(j));
        }
        work_ready_.notify_one();
    }

    // The queued job `is_it` finds, taken back before a thread starts it.
    template <class Is> std::optional<Job> take_queued(Is is_it) {
        std::lock_guard lock(mutex_);
        auto q = std::ranges::find_if(todo_, is_it);
        if (q == todo_.end()) return std::nullopt;
        Job j = std::move(*q);
        todo_.erase(q);
        return j;
    }

    // Once no thread has a job `is_it` finds, the done one it finds, if any.
    template <class Is> std::optional<Job> take_done(Is is_it) {
        std::unique_lock lock(mutex_);
        job_done_.wait(lock, [&] { return std::ranges::none_of(running_, is_it); });
        auto d = std::ranges::find_if(done_, is_it);
        if (d == done_.end()) return std::nullopt;
        Job j = std::move(*d);
        done_.erase(d);
        return j;
    }

    // All done jobs; with `wait`, first until none is queued or running.
    std::vector<Job> take_all_done(bool wait) {
        std::unique_lock lock(mutex_);
        if (wait) job_done_.wait(lock, [this] { return todo_.empty() && running_.empty(); });
        return std::exchange(done_, {});
    }

    // Whether a job `is_it` finds is queued, running or done.
    template <class Is> bool holds(Is is_it) {
        std::lock_guard lock(mutex_);
        return std::ranges::any_of(todo_, is_it) || std::ranges::any_of(running_, is_it) ||
               std::ranges::any_of(done_, is_it);
    }

    // Lets go of the done jobs `is_it` finds.
    template <class Is> void drop_done(Is is_it) {
        std::lock_guard lock(mutex_);
        std::erase_if(done_, is_it);
    }

  private:
    bool fits(const Job& j) const {
        return limits_.in_flight_bytes == 0 || in_flight_ == 0 ||
               in_flight_ + j.bytes() <= limits_.in_flight_bytes;
    }

    void run() {
        lower_thread_priority();
        std::unique_lock lock(mutex_);
        for (;;) {
            // The first queued job that fits beside those on the other threads.
            auto next = todo_.end();
            work_ready_.wait(lock, [&] {
                if (stopping_) return true;
                next = std::ranges::find_if(todo_, [&](const Job& j) { return fits(j); });
                return next != todo_.end();
            });
            if (stopping_) return;
            running_.push_back(std::move(*next));
            todo_.erase(next);
            const auto mine = std::prev(running_.end());
            const std::size_t bytes = mine->bytes();
            in_flight_ += bytes;
            lock.unlock();
            work_(*mine);
            lock.lock();
            in_flight_ -= bytes;
            done_.push_back(std::move(*mine));
            running_.erase(mine);
            if (limits_.done_kept > 0 && done_.size() > limits_.done_kept)
                done_.erase(done_.begin(),
                            done_.end() - static_cast<std::ptrdiff_t>(limits_.done_kept));
            const bool last = todo_.empty() && running_.empty();
            job_done_.notify_all();
            work_ready_.notify_all();
            if (last) {
                lock.unlock();
                trim_heaps();
                lock.lock();
            }
        }
    }

    work_fn work_;
    worker_limits limits_;
    std::mutex mutex_;
    std::condition_variable work_ready_, job_done_;
    std::deque<Job> todo_;
    std::list<Job> running_; // in place, so finders may look at them
    std::vector<Job> done_;
    std::size_t in_flight_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace sky
