#pragma once
// The record file on disk: an INI file read and written through `ini_text`.
//
// Every read opens the file, parses it and closes it. Every save takes the
// write lock beside the file, reads the file as it is now, changes its values,
// writes the whole text to a temporary file beside it (always the same name),
// flushes that to disk and renames it over the old file, so a crash or a full
// disk leaves either the old file or the new one, never half of one, and two
// writers never lose each other's values. A missing folder is created on the
// first write. A record file that is a symbolic link is written through when
// it is safely the user's own (record_disk::write_target): the file it names
// is replaced and the link stays; the lock and the temporary file stay beside
// the link.
//
// The game never hears of a failure; stderr does, once for each distinct one:
// - An unreadable file, or something that is not a regular file where the
//   file should be (a folder, a pipe, a device), reads as missing: every key
//   takes its default, the first read says why, and the path is never
//   replaced.
// - So does a file above 64 KiB: it cannot be ours.
// - Lines the reader cannot understand (bytes that are not text, lone
//   carriage returns) read as missing; the first read says so, and the first
//   write keeps the file as it was beside it, as name + ".damaged" (one copy,
//   replaced each time), before it writes the rest back without them.
// - A write that fails keeps its value in memory, and reads of that key return
//   it, so the game plays on as if it had been saved. The next write that
//   succeeds saves these values too. Values still unsaved when the file is
//   closed are reported then, even when the failure was told before.
// - NaN and infinities are not written (they would not read back): the key
//   keeps its old value, and the first such write prints one warning.
//
// Under the lock, each value is merged by its rule with what the file holds
// then, against what this ini_file last read or wrote for the key, so another
// game on the same file never loses what it saved meanwhile (record_merge.hpp).
//
// write() saves at once. A writer on another thread (background_ini_file)
// splits it in two: keep() the values on the frame's thread, take the kept()
// ones at the frame's end, and save() them on its own thread, one replace for
// all. read(), keep() and kept() may run while save() runs on another thread;
// save() runs on one thread at a time.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/storage.hpp"

namespace sky {

class ini_file final : public storage {
  public:
    // Called once per write, after the temporary file is complete and on disk
    // and just before it replaces the record file. Returning false abandons the
    // write there, as a crash at that moment would: the temporary file is
    // removed, the record file is left as it was, and the write counts as
    // failed. Tests use it to interrupt a write; the game passes nothing.
    using rename_gate = std::function<bool()>;

    explicit ini_file(std::filesystem::path file, rename_gate before_rename = {});
    ~ini_file() override;
    ini_file(const ini_file&) = delete;
    ini_file& operator=(const ini_file&) = delete;

    double read(std::string_view section, std::string_view key, double fallback) override;
    void write(std::string_view section, std::string_view key, double value,
               merge_rule rule = merge_rule::replace) override;

    const std::filesystem::path& path() const { return file_; }

    struct kept_value {
        std::string section;
        std::string key;
        double value;
        std::uint64_t version; // the keep() that set it; later keeps have higher ones
        merge_rule rule = merge_rule::replace;
        std::optional<double> baseline; // the key's value here before it was first kept
    };
    // The values not yet on disk, in the order they were first kept.
    struct kept_values {
        std::vector<kept_value> values;
        std::uint64_t newest = 0;
    };

    // Holds a value for reads and for the next save, without touching the
    // disk. False (after the one warning) for a number that is not finite.
    bool keep(std::string_view section, std::string_view key, double value,
              merge_rule rule = merge_rule::replace);
    kept_values kept() const;
    // One replace of the file with these values in it. Once they are on disk,
    // each is forgotten unless it was kept again since; when they are not,
    // they stay kept (and the first failure warns).
    void save(const kept_values& batch);

  private:
    // Writes the file with these values in it; returns why it could not, or
    // "" once the file is replaced.
    std::string replace_file(const std::vector<kept_value>& values);
    double read_file(std::string_view section, std::string_view key, double fallback);
    kept_value* find_kept(std::string_view section, std::string_view key);
    // Prints the message unless a warning for the same `why` was printed
    // already (a failure told at start-up is not told again at each save);
    // with mutex_ held.
    bool warn_once(const std::string& why, const std::string& message);

    std::filesystem::path file_;
    rename_gate before_rename_;
    bool cleaned_up_ = false; // old temporaries looked for, once per run; save()'s own

    mutable std::mutex mutex_;     // guards what follows
    std::vector<kept_value> kept_; // written, not yet on disk, in order of writing
    std::uint64_t versions_ = 0;
    merge_baselines baselines_;       // what we last read or wrote, per key
    std::vector<std::string> warned_; // the failures told, each once
    std::string unreported_;          // a failure repeated since it was told
    bool warned_non_finite_ = false;
};

} // namespace sky
