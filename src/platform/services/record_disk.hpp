#pragma once
// The file-system side of the record file: reading it whole, the lock that
// serialises writers, and replacing it in one step. POSIX only; `ini_file`
// holds the rules, this holds the system calls.
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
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
    // When ok but some lines could not be understood (ini_damage.hpp): why,
    // with `text` holding the rest and `raw` every byte as found.
    std::string damage;
    std::string raw;
};

// Reads `file` through any symbolic links. Never blocks on a pipe, never
// reads more than `max_size`.
contents load(const std::filesystem::path& file);

// Where writes must go: `file` itself, or the file a chain of symbolic links
// at `file` ends on, so a link made to keep the records elsewhere stays a
// link. A link is followed only when it cannot be someone else's trap: every
// link of the chain and the folder holding `file` are the user's, that folder
// is writable by nobody else, and the link ends on a regular file of the
// user's that is empty or already an INI file. Otherwise false with `why`.
bool write_target(const std::filesystem::path& file, std::filesystem::path& target,
                  std::string& why);

// Holds an exclusive advisory lock (flock) on "." + name + ".lock" beside
// `file` (beside the link, when it is one) for as long as it lives. Every writer of the file takes
// it around its read-change-replace, so two games (or a game and a tool that follows the same rule)
// never lose each other's values. A lock still held by someone else after about a second is given
// up on: a stuck program must not freeze the game.
class write_lock {
  public:
    explicit write_lock(const std::filesystem::path& file);
    ~write_lock();
    write_lock(const write_lock&) = delete;
    write_lock& operator=(const write_lock&) = delete;

    bool held() const { return fd_ >= 0; }
    const std::string& why() const { return why_; }

  private:
    int fd_ = -1;
    std::string why_;
};

// The one temporary name used for `file`: "." + name + ".tmp" beside it
// (beside the link, when it is one). A writer killed mid-write leaves at most
// this one file, which the next write reuses.
std::filesystem::path temporary_for(const std::filesystem::path& file);

// Removes what killed writers of earlier versions left beside `file`, in its
// own folder only: files named "." + name + "." and six letters or digits
// (their random temporary names) that are the user's, regular, untouched for
// a minute (so a write still running is never cut short) and hold an INI
// file, as those did. A user's own file of such a name holds something else
// and stays.
void remove_old_temporaries(const std::filesystem::path& file);

// Called just before the rename; false abandons the write there (see ini_file).
using rename_gate = std::function<bool()>;

// The calls that make a replacement last, passed in so that a test can watch
// their order: the new file synced before the rename, its folder after it.
class durable_calls {
  public:
    virtual ~durable_calls() = default;
    virtual int fsync(int fd) const { return ::fsync(fd); }
    virtual int rename(const char* from, const char* to) const { return ::rename(from, to); }
};
inline const durable_calls system_calls{};

// Puts `text` in place of `target` in one step (`temp`, flush, rename, flush
// of the folder), or leaves `target` untouched and no temporary file behind.
// The new file keeps the old one's owner, or the write is refused. Call with
// the write lock held. Returns why it failed, or "".
std::string replace(const std::filesystem::path& target, const std::filesystem::path& temp,
                    std::string_view text, mode_t mode, const rename_gate& gate,
                    const durable_calls& calls = system_calls);

} // namespace sky::record_disk
