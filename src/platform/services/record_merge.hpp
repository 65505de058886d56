#pragma once
// Two copies of the game may share one record file (two windows, two tabs).
// Each reads the records once and saves them much later, so a save must not
// put back what it read over what the other stored meanwhile. A save carries
// its key's merge rule, and the store remembers per key the value this copy
// last read or wrote (its baseline): what changed here since then is this
// copy's own, and only that is laid over what is stored now.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

enum class merge_rule {
    replace, // ours, whatever is stored
    highest, // a record: the higher of the two, unless lowered here (a reset)
    count,   // a count of games or wins: our own change added to what is stored
};

// The value a save puts in the store. `stored` is what the store holds now,
// `baseline` what this copy last read or wrote there (nothing when either is
// unknown). When nobody else wrote since (stored is the baseline), the result
// is `ours` exactly, whatever the rule. A key not changed here keeps what is
// stored. Counts below 0 are damage and count as 0; a count never goes below 0.
double merged_value(merge_rule rule, std::optional<double> stored, double ours,
                    std::optional<double> baseline);

// Per section and key, the value a store last read or wrote.
class merge_baselines {
  public:
    std::optional<double> of(std::string_view section, std::string_view key) const;
    void set(std::string_view section, std::string_view key, double value);

  private:
    struct entry {
        std::string section, key;
        double value;
    };
    std::vector<entry> entries_;
};

} // namespace sky
