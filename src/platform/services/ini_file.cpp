#include "platform/services/ini_file.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <system_error>
#include <utility>

#include "platform/services/ini_text.hpp"
#include "platform/services/record_disk.hpp"

namespace sky {

namespace fs = std::filesystem;

ini_file::ini_file(std::filesystem::path file, rename_gate before_rename)
    : file_(std::move(file)), before_rename_(std::move(before_rename)) {}

ini_file::~ini_file() {
    // The last save's failure matters most (the game's end is in it): say it
    // even when an earlier save failed the same way.
    const std::lock_guard hold(mutex_);
    if (!kept_.empty() && !unreported_.empty())
        std::cerr << "skyzupo: warning: the last records were not saved to " << file_.string()
                  << " either (" << unreported_ << ")\n";
}

// The caller must hold mutex_ for as long as it uses the pointer: keep() may grow the vector and
// save() erases from it, and both can leave the pointer dangling.
ini_file::kept_value* ini_file::find_kept(std::string_view section, std::string_view key) {
    for (kept_value& k : kept_)
        if (ini_same_name(k.section, section) && ini_same_name(k.key, key)) return &k;
    return nullptr;
}

bool ini_file::warn_once(const std::string& why, const std::string& message) {
    if (std::find(warned_.begin(), warned_.end(), why) != warned_.end()) return false;
    warned_.push_back(why);
    std::cerr << "skyzupo: warning: " << message << '\n';
    return true;
}

double ini_file::read(std::string_view section, std::string_view key, double fallback) {
    {
        const std::lock_guard hold(mutex_);
        if (const kept_value* k = find_kept(section, key)) return k->value;
    }
    const double value = read_file(section, key, fallback);
    const std::lock_guard hold(mutex_);
    baselines_.set(section, key, value);
    return value;
}

double ini_file::read_file(std::string_view section, std::string_view key, double fallback) {
    // The disk is read unlocked: a save on another thread renames its file
    // into place in one step, and keeps its values above until then.
    const record_disk::contents current = record_disk::load(file_);
    if (!current.ok && !current.missing) {
        const std::lock_guard hold(mutex_);
        warn_once(
            current.why,
            file_.string() + " was not read (" + current.why +
                "); leaving it as it is and playing with the default records, without saving");
    } else if (!current.damage.empty()) {
        const std::lock_guard hold(mutex_);
        warn_once(current.damage,
                  file_.string() + " was not read whole (" + current.damage +
                      "); what cannot be read plays as the defaults, and the file is kept as " +
                      file_.filename().string() + ".damaged before the next save");
    }
    if (!current.ok) return fallback;
    const ini_text text(current.text);
    const auto value = text.value(section, key);
    if (!value) return fallback;
    return ini_number(*value).value_or(fallback);
}

bool ini_file::keep(std::string_view section, std::string_view key, double value, merge_rule rule) {
    const std::lock_guard hold(mutex_);
    if (!std::isfinite(value)) {
        if (!warned_non_finite_) {
            warned_non_finite_ = true;
            std::cerr << "skyzupo: warning: not saving " << section << "/" << key << " = " << value
                      << " to " << file_.string()
                      << " (not a finite number); keeping the old value\n";
        }
        return false;
    }
    const std::uint64_t version = ++versions_;
    if (kept_value* k = find_kept(section, key)) {
        k->value = value;
        k->version = version;
        k->rule = rule;
    } else {
        kept_.push_back({std::string(section), std::string(key), value, version, rule,
                         baselines_.of(section, key)});
    }
    baselines_.set(section, key, value);
    return true;
}

ini_file::kept_values ini_file::kept() const {
    const std::lock_guard hold(mutex_);
    // List and counter are copied under one lock; otherwise a value kept between the two copies
    // would count as part of the batch and be forgotten unsaved.
    return {kept_, versions_};
}

void ini_file::write(std::string_view section, std::string_view key, double value,
                     merge_rule rule) {
    if (keep(section, key, value, rule)) save(kept());
}

void ini_file::save(const kept_values& batch) {
    std::vector<kept_value> values = batch.values;
    {
        // A save since the batch was taken may have put some of these keys
        // in the file: our change to them counts from what it put there.
        const std::lock_guard hold(mutex_);
        for (kept_value& v : values)
            if (const kept_value* k = find_kept(v.section, v.key)) v.baseline = k->baseline;
    }
    const std::string why = replace_file(values);
    const std::lock_guard hold(mutex_);
    if (why.empty()) {
        std::erase_if(kept_, [&](const kept_value& k) { return k.version <= batch.newest; });
        // Kept again since: the file holds the batch's value now, and only
        // what changed after it is still to be merged.
        for (kept_value& k : kept_)
            for (const kept_value& saved : batch.values)
                if (ini_same_name(k.section, saved.section) && ini_same_name(k.key, saved.key))
                    k.baseline = saved.value;
        unreported_.clear();
        return;
    }
    const bool told = warn_once(why, "cannot save records to " + file_.string() + " (" + why +
                                         "); playing on without saving");
    unreported_ = told ? "" : why;
}

std::string ini_file::replace_file(const std::vector<kept_value>& values) {
    if (const fs::path folder = file_.parent_path(); !folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) return error.message();
    }
    fs::path target;
    std::string why;
    if (!record_disk::write_target(file_, target, why)) return why;

    // From reading the file to replacing it, no other writer may come between.
    const record_disk::write_lock lock(file_);
    if (!lock.held()) return lock.why();
    if (!cleaned_up_) {
        cleaned_up_ = true;
        record_disk::remove_old_temporaries(file_);
    }
    const record_disk::contents current = record_disk::load(target);
    // A file we cannot read may hold more than records; never write over it blind.
    if (!current.ok && !current.missing) return current.why;
    if (!current.damage.empty()) {
        // Beside the records' own name, the link's when it is one.
        const fs::path kept_aside = fs::path(file_).concat(".damaged");
        why = record_disk::replace(kept_aside, record_disk::temporary_for(kept_aside), current.raw,
                                   current.mode, {});
        if (!why.empty()) return "cannot keep the damaged file aside: " + why;
    }
    ini_text text(current.text);
    for (const kept_value& k : values) {
        const auto stored = text.value(k.section, k.key);
        const double value =
            merged_value(k.rule, stored ? ini_number(*stored) : std::nullopt, k.value, k.baseline);
        text.set(k.section, k.key, ini_number_text(value));
    }
    const std::string result = text.text();
    // Never write a file the next launch would refuse to read.
    if (result.size() > record_disk::max_size) return "the file would grow past 64 KiB";
    return record_disk::replace(target, record_disk::temporary_for(file_), result, current.mode,
                                before_rename_);
}

} // namespace sky
