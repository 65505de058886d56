#include "platform/services/record_disk.hpp"

#include "platform/services/ini_damage.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>
#include <thread>

namespace sky::record_disk {
namespace {

namespace fs = std::filesystem;

std::string reason(int error) {
    return std::generic_category().message(error);
}

fs::path folder_of(const fs::path& file) {
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

// "." + the file's name + `suffix`, beside it. Built piece by piece: GCC 12
// at -O3 warns falsely (restrict) on "." + s.
fs::path companion(const fs::path& file, std::string_view suffix) {
    std::string name = ".";
    name.append(file.filename().string()).append(suffix);
    return folder_of(file) / name;
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too. Some
// systems cannot sync a folder; the file itself is safe by then anyway.
void sync_folder(const fs::path& folder, const durable_calls& calls) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (fd < 0) return;
    calls.fsync(fd);
    ::close(fd);
}

bool old_temporary_name(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
    for (char c : name.substr(prefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

contents load(const fs::path& file) {
    contents out;
    // O_NONBLOCK: a pipe in the file's place must not hang the game at start-up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        out.missing = error == ENOENT || error == ENOTDIR;
        out.why = reason(error);
        return out;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        out.why = reason(errno);
    } else if (!S_ISREG(info.st_mode)) {
        out.why = S_ISDIR(info.st_mode) ? reason(EISDIR) : "not a regular file";
    } else if (static_cast<std::size_t>(info.st_size) > max_size) {
        out.too_large = true;
        out.why = "too large for a record file: " + std::to_string(info.st_size) +
                  " bytes, the limit is 64 KiB";
    } else {
        out.mode = info.st_mode & 07777;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                out.text.append(buffer, static_cast<std::size_t>(n));
                if (out.text.size() > max_size) { // grew while we read it
                    out.too_large = true;
                    out.why = "too large for a record file: more than 64 KiB";
                    out.text.clear();
                    break;
                }
            } else if (n == 0) {
                out.ok = true;
                ini_damage damage = find_ini_damage(out.text);
                if (!damage.why.empty()) {
                    out.damage = std::move(damage.why);
                    out.raw = std::move(out.text);
                    out.text = std::move(damage.clean);
                }
                break;
            } else if (errno != EINTR) {
                out.why = reason(errno);
                break;
            }
        }
    }
    ::close(fd);
    return out;
}

bool write_target(const fs::path& file, fs::path& target, std::string& why) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        target = file;
        return true;
    }
    // A link in the records' place could be a trap set to make the game
    // write over another file, or, run by root, take it over: follow only
    // what no one else can have set up.
    const uid_t me = ::geteuid();
    const std::string refused = "not following the link " + file.string() + ": ";
    struct stat folder {};
    if (::stat(folder_of(file).c_str(), &folder) != 0 || folder.st_uid != me ||
        (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        why = refused + "its folder is not yours alone";
        return false;
    }
    fs::path at = file;
    for (int hops = 0; hops < 40; ++hops) { // the system's own limit on link chains
        if (::lstat(at.c_str(), &info) != 0) {
            why = refused + "it points at nothing (" + at.string() + ")";
            return false;
        }
        if (!S_ISLNK(info.st_mode)) break;
        if (info.st_uid != me) {
            why = refused + at.string() + " is another user's link";
            return false;
        }
        std::error_code error;
        const fs::path next = fs::read_symlink(at, error);
        if (error) {
            why = refused + error.message();
            return false;
        }
        at = next.is_absolute() ? next : folder_of(at) / next;
    }
    if (S_ISLNK(info.st_mode)) {
        why = refused + reason(ELOOP);
        return false;
    }
    if (!S_ISREG(info.st_mode) || info.st_uid != me) {
        why = refused + at.string() +
              (S_ISREG(info.st_mode) ? " is another user's file" : " is not a regular file");
        return false;
    }
    if (info.st_size != 0) {
        const contents there = load(at);
        if (!there.ok || !there.damage.empty() || !is_ini_file(there.text)) {
            why = refused + at.string() + " is not a record file";
            return false;
        }
    }
    target = at;
    return true;
}

write_lock::write_lock(const fs::path& file) {
    const fs::path lock_file = companion(file, ".lock");
    fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    if (fd_ < 0) {
        why_ = "cannot open the lock file " + lock_file.string() + ": " + reason(errno);
        return;
    }
    // Writers hold the lock for a few milliseconds; waiting a second is plenty.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        const int error = errno;
        if ((error != EWOULDBLOCK && error != EINTR) ||
            std::chrono::steady_clock::now() > give_up) {
            why_ = error == EWOULDBLOCK
                       ? "another program holds the lock " + lock_file.string()
                       : "cannot lock " + lock_file.string() + ": " + reason(error);
            ::close(fd_);
            fd_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

write_lock::~write_lock() {
    if (fd_ >= 0) ::close(fd_); // closing releases the lock
}

fs::path temporary_for(const fs::path& file) {
    return companion(file, ".tmp");
}

void remove_old_temporaries(const fs::path& file) {
    std::string prefix = ".";
    prefix.append(file.filename().string()).append(".");
    const fs::path folder = folder_of(file);
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return;
    const std::time_t a_minute_ago = std::time(nullptr) - 60;
    for (const fs::directory_entry& entry : it) {
        const fs::path path = entry.path();
        if (!old_temporary_name(path.filename().string(), prefix)) continue;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (info.st_uid != ::geteuid() || info.st_mtime > a_minute_ago) continue;
        const contents there = load(path);
        if (!there.ok || !there.damage.empty() || !is_ini_file(there.text)) continue;
        ::unlink(path.c_str());
    }
}

std::string replace(const fs::path& target, const fs::path& temp, std::string_view text,
                    mode_t mode, const rename_gate& gate, const durable_calls& calls) {
    // The name is fixed and ours: whatever a killed writer left there is replaced.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return reason(errno);
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return reason(errno);

    std::string why;
    // The new file takes the old one's place; it takes its owner too (which
    // only root can give away), or the old file stays.
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        old.st_uid != ::geteuid())
        why = target.string() + " belongs to another user";
    if (why.empty() && !write_all(fd, text)) why = reason(errno);
    if (why.empty()) ::fchmod(fd, mode); // created private; take the old file's mode
    // EINVAL: the file system has nothing to sync; the data is as safe as it gets.
    if (why.empty() && calls.fsync(fd) != 0 && errno != EINVAL) why = reason(errno);
    if (::close(fd) != 0 && why.empty()) why = reason(errno);
    if (why.empty() && gate && !gate()) why = "write abandoned before rename";
    if (why.empty() && calls.rename(temp.c_str(), target.c_str()) != 0)
        why = errno == EXDEV ? "the file a link names must be on the link's own file system"
                             : reason(errno);

    if (!why.empty()) {
        ::unlink(temp.c_str());
        return why;
    }
    sync_folder(folder_of(target), calls);
    return {};
}

} // namespace sky::record_disk
