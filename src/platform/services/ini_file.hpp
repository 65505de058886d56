#pragma once
// The record file on disk: an INI file read and written through `ini_text`.
//
// Every read opens the file, parses it and closes it. Every write takes the
// write lock beside the file, reads the file as it is now, changes one value,
// writes the whole text to a temporary file beside it (always the same name),
// flushes that to disk and renames it over the old file, so a crash or a full
// disk leaves either the old file or the new one, never half of one, and two
// writers never lose each other's values. A missing folder is created on the
// first write. A record file that is a symbolic link is written through: the
// file it names is replaced and the link stays.
//
// The game never hears of a failure:
// - A missing, damaged or unreadable file, or something that is not a regular
//   file where the file should be (a folder, a pipe), reads as missing: every
//   key takes its default. Such a path is never replaced.
// - So does a file above 64 KiB: it cannot be ours, so it is neither parsed nor
//   replaced, and the first read says so in one warning.
// - A write that fails keeps its value in memory, and reads of that key return
//   it, so the game plays on as if it had been saved. The next write that
//   succeeds saves these values too. The first trouble with the file prints
//   one warning on stderr; later ones stay quiet.
// - NaN and infinities are not written (they would not read back): the key
//   keeps its old value, and the first such write prints one warning.
#include <filesystem>
#include <functional>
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

    double read(std::string_view section, std::string_view key, double fallback) override;
    void write(std::string_view section, std::string_view key, double value) override;

    const std::filesystem::path& path() const { return file_; }

  private:
    struct unsaved_value {
        std::string section;
        std::string key;
        double value;
    };

    // Writes the file with every unsaved value in it; returns why it could
    // not, or "" once the file is replaced.
    std::string save();
    unsaved_value* find_unsaved(std::string_view section, std::string_view key);
    void warn_once(const std::string& message);

    std::filesystem::path file_;
    rename_gate before_rename_;
    std::vector<unsaved_value> unsaved_; // written, not yet on disk, in order of writing
    bool warned_ = false;                // about the file: too large, or not saved
    bool cleaned_up_ = false;            // old temporaries looked for, once per run
    bool warned_non_finite_ = false;
};

} // namespace sky
