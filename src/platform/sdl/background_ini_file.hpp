#pragma once
// The desktop's record file: an ini_file whose writes leave the frame's
// thread. A frame's writes are held until the runtime commits them at the
// frame's end; then they go to disk together, in one replace of the file
// (lock, temporary file, flush, rename, as ini_file does it), on a thread of
// their own, so a frame never waits for the lock or the disk. Reads see every
// write at once, as the file will hold it. When a frame commits while the
// writer is still busy, the writer's next replace holds both frames' values,
// the later frame's where they differ.
//
// Destroying it waits until everything written is on disk, or has failed
// with ini_file's warning: the game's end waits for its records. If no
// thread can be started, commits save on the caller's thread instead.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/services/ini_file.hpp"

namespace sky {

class background_ini_file final : public storage {
  public:
    explicit background_ini_file(std::filesystem::path file,
                                 ini_file::rename_gate before_rename = {});
    ~background_ini_file() override;
    background_ini_file(const background_ini_file&) = delete;
    background_ini_file& operator=(const background_ini_file&) = delete;

    double read(std::string_view section, std::string_view key, double fallback) override;
    void write(std::string_view section, std::string_view key, double value,
               merge_rule rule = merge_rule::replace) override;
    // Hands the writes since the last commit to the writer and returns.
    void commit() override;
    // Commits, then waits until the writer has nothing left to do.
    void flush();

    const std::filesystem::path& path() const { return file_.path(); }

  private:
    void run();

    ini_file file_;
    bool changed_ = false; // written since the last commit; the frame thread's own

    std::mutex mutex_; // guards what follows
    std::condition_variable wake_, idle_;
    std::optional<ini_file::kept_values> next_; // for the writer to save
    bool busy_ = false;                         // the writer is saving
    bool stop_ = false;
    std::thread writer_; // last: it starts once the rest is built
};

} // namespace sky
