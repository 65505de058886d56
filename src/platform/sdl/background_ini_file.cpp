#include "platform/sdl/background_ini_file.hpp"

#include <iostream>
#include <system_error>
#include <utility>

namespace sky {

background_ini_file::background_ini_file(std::filesystem::path file,
                                         ini_file::rename_gate before_rename)
    : file_(std::move(file), std::move(before_rename)) {
    try {
        writer_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        std::cerr << "skyzupo: warning: saving records on the game's own thread (" << e.what()
                  << ")\n";
    }
}

background_ini_file::~background_ini_file() {
    flush();
    if (!writer_.joinable()) return;
    {
        const std::lock_guard hold(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

double background_ini_file::read(std::string_view section, std::string_view key, double fallback) {
    return file_.read(section, key, fallback);
}

void background_ini_file::write(std::string_view section, std::string_view key, double value,
                                merge_rule rule) {
    if (file_.keep(section, key, value, rule)) changed_ = true;
}

void background_ini_file::commit() {
    if (!changed_) return;
    changed_ = false;
    // Taken now, so a replace never holds half of a later frame's writes.
    ini_file::kept_values batch = file_.kept();
    if (!writer_.joinable()) {
        file_.save(batch);
        return;
    }
    {
        const std::lock_guard hold(mutex_);
        // A batch still waiting is older: everything in it not yet on disk
        // is in this one too, with the later values.
        next_ = std::move(batch);
    }
    wake_.notify_one();
}

void background_ini_file::flush() {
    commit();
    std::unique_lock hold(mutex_);
    idle_.wait(hold, [this] { return !next_ && !busy_; });
}

void background_ini_file::run() {
    std::unique_lock hold(mutex_);
    for (;;) {
        wake_.wait(hold, [this] { return next_ || stop_; });
        if (!next_) return; // stopping, and nothing left to save
        const ini_file::kept_values batch = std::move(*next_);
        next_.reset();
        busy_ = true;
        hold.unlock();
        file_.save(batch);
        hold.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

} // namespace sky
