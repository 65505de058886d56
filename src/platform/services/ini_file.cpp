#include "platform/services/ini_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <iostream>
#include <system_error>
#include <utility>

#include "platform/services/ini_text.hpp"

namespace sky {
namespace {

namespace fs = std::filesystem;

std::string reason(int error) {
    return std::generic_category().message(error);
}

struct file_contents {
    bool ok = false;
    bool missing = false;
    std::string text;
    mode_t mode = 0644; // a new file: readable by the user's other tools, like most saves
    std::string why;
};

file_contents load(const fs::path& file) {
    file_contents out;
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
    } else {
        out.mode = info.st_mode & 07777;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                out.text.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0) {
                out.ok = true;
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
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts `text` in place of `file` in one step, or leaves `file` untouched and
// no temporary file behind. Returns why it failed, or "".
std::string replace_file(const fs::path& file, std::string_view text, mode_t mode,
                         const ini_file::rename_gate& gate) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // Beside the file, so the rename never crosses file systems.
    std::string temp = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return reason(errno);

    std::string why;
    if (!write_all(fd, text)) why = reason(errno);
    if (why.empty()) ::fchmod(fd, mode); // mkstemp makes it private; keep the old file's mode
    // EINVAL: the file system has nothing to sync; the data is as safe as it gets.
    if (why.empty() && ::fsync(fd) != 0 && errno != EINVAL) why = reason(errno);
    if (::close(fd) != 0 && why.empty()) why = reason(errno);
    if (why.empty() && gate && !gate()) why = "write abandoned before rename";
    if (why.empty() && ::rename(temp.c_str(), file.c_str()) != 0) why = reason(errno);

    if (!why.empty()) {
        ::unlink(temp.c_str());
        return why;
    }
    sync_folder(folder);
    return {};
}

} // namespace

ini_file::ini_file(std::filesystem::path file, rename_gate before_rename)
    : file_(std::move(file)), before_rename_(std::move(before_rename)) {}

ini_file::unsaved_value* ini_file::find_unsaved(std::string_view section, std::string_view key) {
    for (unsaved_value& u : unsaved_)
        if (ini_same_name(u.section, section) && ini_same_name(u.key, key)) return &u;
    return nullptr;
}

double ini_file::read(std::string_view section, std::string_view key, double fallback) {
    if (const unsaved_value* u = find_unsaved(section, key)) return u->value;
    const file_contents current = load(file_);
    if (!current.ok) return fallback;
    const ini_text text(current.text);
    const auto value = text.value(section, key);
    if (!value) return fallback;
    return ini_number(*value).value_or(fallback);
}

void ini_file::write(std::string_view section, std::string_view key, double value) {
    if (!std::isfinite(value)) {
        if (!warned_non_finite_) {
            warned_non_finite_ = true;
            std::cerr << "skyzupo: warning: not saving " << section << "/" << key << " = " << value
                      << " to " << file_.string()
                      << " (not a finite number); keeping the old value\n";
        }
        return;
    }
    if (unsaved_value* u = find_unsaved(section, key)) {
        u->value = value;
    } else {
        unsaved_.push_back({std::string(section), std::string(key), value});
    }
    const std::string why = save();
    if (!why.empty() && !warned_unsaved_) {
        warned_unsaved_ = true;
        std::cerr << "skyzupo: warning: cannot save records to " << file_.string() << " (" << why
                  << "); playing on without saving\n";
    }
}

std::string ini_file::save() {
    if (const fs::path folder = file_.parent_path(); !folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) return error.message();
    }
    const file_contents current = load(file_);
    // A file we cannot read may hold more than records; never write over it blind.
    if (!current.ok && !current.missing) return current.why;
    ini_text text(current.text);
    for (const unsaved_value& u : unsaved_)
        text.set(u.section, u.key, ini_number_text(u.value));
    std::string why = replace_file(file_, text.text(), current.mode, before_rename_);
    if (why.empty()) unsaved_.clear();
    return why;
}

} // namespace sky
