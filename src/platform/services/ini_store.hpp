#pragma once
// Records as INI text kept whole in one slot that holds a string: an entry
// of a browser's local storage, or plain memory. Same rules as the record
// file: every read takes the text as it is now, every write changes one line
// and puts the whole text back, merged by its rule with what another tab
// stored meanwhile, a damaged or absent text reads as defaults, and a value
// that cannot be put back stays in memory (reads return it, the next write
// that succeeds saves it too) after one warning. A text above 64 KiB is not
// ours: it is neither read nor written over, with one warning, and the game
// plays with the defaults.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/storage.hpp"

namespace sky {

struct slot_text {
    std::optional<std::string> text; // nothing when the slot is empty or cannot be read
    bool too_large = false;          // it holds more than asked for: not read
};

class text_slot {
  public:
    virtual ~text_slot() = default;
    // The text, unless it is longer than `limit` bytes.
    virtual slot_text load(std::size_t limit) = 0;
    // False when the text could not be kept (a full store, say).
    virtual bool save(const std::string& text) = 0;
    // Where the text lives, for messages.
    virtual std::string where() const = 0;
};

// A slot in memory, for tests and for platforms with nowhere to keep it.
class memory_slot final : public text_slot {
  public:
    slot_text load(std::size_t limit) override {
        if (text && text->size() > limit) return {std::nullopt, true};
        return {text};
    }
    bool save(const std::string& t) override {
        if (!accepts) return false;
        text = t;
        return true;
    }
    std::string where() const override { return "memory"; }
    std::optional<std::string> text;
    bool accepts = true;
};

class ini_store final : public storage {
  public:
    using warning_sink = std::function<void(const std::string&)>;
    // Warnings go to stderr unless a sink is given.
    explicit ini_store(text_slot& slot, warning_sink warn = {});

    double read(std::string_view section, std::string_view key, double fallback) override;
    void write(std::string_view section, std::string_view key, double value,
               merge_rule rule = merge_rule::replace) override;
    double refresh(std::string_view section, std::string_view key, merge_rule rule,
                   double ours) override;

  private:
    struct unsaved_value {
        std::string section, key;
        double value;
        merge_rule rule;
        std::optional<double> baseline; // the key's value here before this write
    };
    unsaved_value* find_unsaved(std::string_view section, std::string_view key);
    void warn_once(bool& flag, const std::string& message);
    // The slot's text when it is ours to read (empty when absent); warns once
    // and gives nothing when it is too large.
    std::optional<std::string> load();
    std::optional<double> stored(std::string_view section, std::string_view key);

    text_slot& slot_;
    warning_sink warn_;
    std::vector<unsaved_value> unsaved_;
    merge_baselines baselines_; // what we last read or wrote, per key
    // One warning about the slot (too large, or refusing the text), one about numbers.
    bool warned_slot_ = false, warned_non_finite_ = false;
};

} // namespace sky
