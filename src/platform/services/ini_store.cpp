#include "platform/services/ini_store.hpp"

#include <cmath>
#include <iostream>
#include <sstream>

#include "platform/services/ini_text.hpp"
#include "platform/services/record_disk.hpp"

namespace sky {

// The slot is held by reference and must outlive the store.
ini_store::ini_store(text_slot& slot, warning_sink warn) : slot_(slot), warn_(std::move(warn)) {}

ini_store::unsaved_value* ini_store::find_unsaved(std::string_view section, std::string_view key) {
    for (unsaved_value& u : unsaved_)
        if (ini_same_name(u.section, section) && ini_same_name(u.key, key)) return &u;
    return nullptr;
}

// Each kind of trouble passes its own flag, so a number that is not finite does not silence the
// warning about a failed save.
void ini_store::warn_once(bool& flag, const std::string& message) {
    if (flag) return;
    flag = true;
    if (warn_)
        warn_(message);
    else
        std::cerr << "skyzupo: warning: " << message << '\n';
}

std::optional<std::string> ini_store::load() {
    // The record file's own limit: a few short lines are ours, megabytes are not.
    slot_text current = slot_.load(record_disk::max_size);
    if (current.too_large) {
        warn_once(warned_slot_, slot_.where() +
                                    " holds more than 64 KiB; leaving it as it is and playing "
                                    "with the default records, without saving");
        return std::nullopt;
    }
    return std::move(current.text).value_or(std::string());
}

std::optional<double> ini_store::stored(std::string_view section, std::string_view key) {
    const std::optional<std::string> current = load();
    if (!current) return std::nullopt;
    const ini_text text(*current);
    const auto value = text.value(section, key);
    return value ? ini_number(*value) : std::nullopt;
}

double ini_store::read(std::string_view section, std::string_view key, double fallback) {
    if (const unsaved_value* u = find_unsaved(section, key)) return u->value;
    const double value = stored(section, key).value_or(fallback);
    baselines_.set(section, key, value);
    return value;
}

double ini_store::refresh(std::string_view section, std::string_view key, merge_rule rule,
                          double ours) {
    if (find_unsaved(section, key)) return ours;
    const std::optional<double> now = stored(section, key);
    if (!now) return ours;
    const double value = merged_value(rule, now, ours, baselines_.of(section, key));
    baselines_.set(section, key, *now);
    return value;
}

void ini_store::write(std::string_view section, std::string_view key, double value,
                      merge_rule rule) {
    if (!std::isfinite(value)) {
        std::ostringstream m;
        m << "not saving " << section << "/" << key << " = " << value << " to " << slot_.where()
          << " (not a finite number); keeping the old value";
        warn_once(warned_non_finite_, m.str());
        return;
    }
    if (unsaved_value* u = find_unsaved(section, key)) {
        u->value = value;
        u->rule = rule;
    } else {
        unsaved_.push_back(
            {std::string(section), std::string(key), value, rule, baselines_.of(section, key)});
    }
    baselines_.set(section, key, value);
    const std::optional<std::string> current = load();
    if (!current) return; // not ours: kept in memory, said once
    ini_text text(*current);
    for (const unsaved_value& u : unsaved_) {
        const auto now = text.value(u.section, u.key);
        const double merged =
            merged_value(u.rule, now ? ini_number(*now) : std::nullopt, u.value, u.baseline);
        text.set(u.section, u.key, ini_number_text(merged));
    }
    const std::string result = text.text();
    // Never write a text the next start would refuse to read.
    if (result.size() <= record_disk::max_size && slot_.save(result)) {
        unsaved_.clear();
        return;
    }
    warn_once(warned_slot_,
              "cannot save records to " + slot_.where() + "; playing on without saving");
}

} // namespace sky
