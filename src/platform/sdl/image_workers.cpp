// The worker threads that rasterise the pictures, and the frame's wait for
// one it cannot draw without.
#include "platform/sdl/image_cache.hpp"

#include <algorithm>
#include <thread>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/resource.h>
#endif

namespace sky {

namespace {

// At most this many bytes of pictures are on the workers at once: each is a
// whole unpacked surface until it is packed.
constexpr std::size_t in_flight_limit = 16u << 20;

} // namespace

image_cache::~image_cache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        todo_.clear();
    }
    work_ready_.notify_all();
    for (auto& t : workers_)
        t.join();
}

void image_cache::work() {
#ifdef __linux__
    // Below the frame's thread, on a busy machine too: a picture it waits
    // for is taken off the queue and rasterised by the frame itself.
    setpriority(PRIO_PROCESS, 0, 10);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        // The first queued job that fits beside those on the other workers.
        auto next = todo_.end();
        work_ready_.wait(lock, [&] {
            if (stopping_) return true;
            next = std::ranges::find_if(todo_, [&](const job& j) {
                return in_flight_ == 0 || in_flight_ + j.bytes() <= in_flight_limit;
            });
            return next != todo_.end();
        });
        if (stopping_) return;
        job j = std::move(*next);
        todo_.erase(next);
        const std::string name(j.sprite->name);
        in_flight_ += j.bytes();
        lock.unlock();
        rasterise(j);
        lock.lock();
        in_flight_ -= j.bytes();
        done_.push_back(std::move(j));
        const bool last = --outstanding_ == 0;
        job_done_.notify_all();
        work_ready_.notify_all();
#ifdef __GLIBC__
        if (last) {
            // The whole pictures went back to the workers' own heaps, which
            // keep them: hand that memory back before the textures are made.
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        }
#endif
    }
}

void image_cache::queue(job j) {
    pending_[std::string(j.sprite->name)] = j.scale;
    {
        std::lock_guard lock(mutex_);
        if (workers_.empty()) {
            const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
            for (unsigned i = 0; i < n; ++i)
                workers_.emplace_back([this] { work(); });
        }
        ++outstanding_;
        todo_.push_back(std::move(j));
    }
    work_ready_.notify_one();
}

void image_cache::take_done(bool wait) {
    std::vector<job> done;
    {
        std::unique_lock lock(mutex_);
        if (wait) job_done_.wait(lock, [this] { return outstanding_ == 0; });
        done = std::exchange(done_, {});
    }
    for (job& j : done)
        keep(j);
}

void image_cache::wait_for(std::string_view name) {
    for (auto p = pending_.find(name); p != pending_.end(); p = pending_.find(name)) {
        const double scale = p->second;
        auto is_it = [&](const job& j) { return j.sprite->name == name && j.scale == scale; };
        std::unique_lock lock(mutex_);
        auto queued = std::ranges::find_if(todo_, is_it);
        if (queued != todo_.end()) {
            // Not started: rasterised here rather than behind the others.
            job j = std::move(*queued);
            todo_.erase(queued);
            --outstanding_;
            lock.unlock();
            rasterise(j);
            keep(j);
            continue;
        }
        job_done_.wait(lock,
                       [&] { return outstanding_ == 0 || std::ranges::any_of(done_, is_it); });
        const bool lost = outstanding_ == 0 && !std::ranges::any_of(done_, is_it);
        lock.unlock();
        take_done(false);
        if (lost) { // the cache is closing
            if (auto gone = pending_.find(name); gone != pending_.end()) pending_.erase(gone);
        }
    }
}

} // namespace sky
