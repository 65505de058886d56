/*
 * Works out what a save stores when another copy may have written meanwhile, and remembers the
 * baselines that this needs. A baseline has to be set again after each save, or the next count
 * merge would add the same change twice.
 */
#include "platform/services/record_merge.hpp"

#include <algorithm>

#include "platform/services/ini_text.hpp"

namespace sky {

double merged_value(merge_rule rule, std::optional<double> stored, double ours,
                    std::optional<double> baseline) {
    // One copy alone saves exactly what it holds, as if nothing were merged.
    if (rule == merge_rule::replace || !stored || !baseline || *stored == *baseline) return ours;
    switch (rule) {
    case merge_rule::highest:
        if (ours < *baseline) return ours; // reset here: the reset stands
        if (ours == *baseline) return *stored;
        return std::max(*stored, ours);
    case merge_rule::count: {
        // With baseline 10, ours 11 and 12 stored, the result is 12 + 1 = 13.
        const double base = std::max(*baseline, 0.0);
        return std::max(std::max(*stored, 0.0) + (ours - base), 0.0);
    }
    case merge_rule::replace:
        break;
    }
    return ours;
}

std::optional<double> merge_baselines::of(std::string_view section, std::string_view key) const {
    for (const entry& e : entries_)
        if (ini_same_name(e.section, section) && ini_same_name(e.key, key)) return e.value;
    // Without a baseline, merged_value falls back to ours.
    return std::nullopt;
}

void merge_baselines::set(std::string_view section, std::string_view key, double value) {
    for (entry& e : entries_)
        if (ini_same_name(e.section, section) && ini_same_name(e.key, key)) {
            e.value = value;
            return;
        }
    // Reached only when no entry matches, so each name pair keeps one entry.
    entries_.push_back({std::string(section), std::string(key), value});
}

} // namespace sky
