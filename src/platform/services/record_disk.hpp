#pragma once
// The file-system side of the record file: reading it whole, the lock that
// serialises writers, and replacing it in one step. POSIX only; `ini_file`
// holds the rules, this holds the system calls.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sky::record_disk {

// A record file holds a few short lines (about 100 bytes). Anything much
// larger is not ours to parse or rewrite: it is read as missing and never
// written over, so a file full of junk can neither stall the game nor lose
// what it holds.
inline constexpr std::size_t max_size = 64 << 10;

struct contents {
    bool ok = false;      // read whole into `text`
    bool missing = false; // nothing there (a first write may create it)
    bool too_large = false;
    std::string text;
    mode_t mode = 0644; // a new file: readable by the user's other tools, like most saves
    std::string why;    // when not ok and not missing
};

// Reads `file` through any symbolic links. Never blocks on a pipe, never
// reads more than `max_size`.
contents load(const std::filesystem::path& file);

// Where writes must go: `file` itself, or the file a chain of symbolic links
// at `file` ends on (missing or not), so a link made to keep the records
// elsewhere stays a link. Returns false with `why` on a loop or a bad link.
bool write_target(const std::filesystem::path& file, std::filesystem::path& target,
                  std::string& why);

// Holds an exclusive advisory lock (flock) on "." + name + ".lock" beside
// `target` for as long as it lives. Every writer of the file takes it around
// its read-change-replace, so two games (or a game and a tool that follows
// the same rule) never lose each other's values. A lock still held by someone
// else after about a second is given up on: a stuck program must not freeze
// the game.
class write_lock {
  public:
    explicit write_lock(const std::filesystem::path& target);
    ~write_lock();
    write_lock(const write_lock&) = delete;
    write_lock& operator=(const write_lock&) = delete;

    bool held() const { return fd_ >= 0; }
    const std::string& why() const { return why_; }

  private:
    int fd_ = -1;
    std::string why_;
};

// The one temporary name used for `target`: "." + name + ".tmp" beside it. A
// writer killed mid-write leaves at most this one file, which the next write
// reuses.
std::filesystem::path temporary_for(const std::filesystem::path& target);

// Removes what killed writers of earlier versions left beside `target`: files
// named "." + name + "." and six letters or digits (their random temporary
// names), regular files only, and only those untouched for a minute, so a
// write still running is never cut short. Nothing else is touched.
void remove_old_temporaries(const std::filesystem::path& target);

// Called just before the rename; false abandons the write there (see ini_file).
using rename_gate = std::function<bool()>;

// Puts `text` in place of `target` in one step (temporary file, flush, rename,
// flush of the folder), or leaves `target` untouched and no temporary file
// behind. Call with the write lock held. Returns why it failed, or "".
std::string replace(const std::filesystem::path& target, std::string_view text, mode_t mode,
                    const rename_gate& gate);

} // namespace sky::record_disk
