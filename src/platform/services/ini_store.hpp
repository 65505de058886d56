#pragma once
// Records as INI text kept whole in one slot that holds a string: an entry
// of a browser's local storage, or plain memory. Same rules as the record
// file: every read takes the text as it is now, every write changes one line
// and puts the whole text back, a damaged or absent text reads as defaults,
// and a value that cannot be put back stays in memory (reads return it, the
// next write that succeeds saves it too) after one warning.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/storage.hpp"

namespace sky {

class text_slot {
  public:
    virtual ~text_slot() = default;
    // The text, or nothing when the slot is empty or cannot be read.
    virtual std::optional<std::string> load() = 0;
    // False when the text could not be kept (a full store, say).
    virtual bool save(const std::string& text) = 0;
    // Where the text lives, for messages.
    virtual std::string where() const = 0;
};

// A slot in memory, for tests and for platforms with nowhere to keep it.
class memory_slot final : public text_slot {
  public:
    std::optional<std::string> load() override { return text; }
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
    void write(std::string_view section, std::string_view key, double value) override;

  private:
    struct unsaved_value {
        std::string section, key;
        double value;
    };
    unsaved_value* find_unsaved(std::string_view section, std::string_view key);
    void warn_once(bool& flag, const std::string& message);

    text_slot& slot_;
    warning_sink warn_;
    std::vector<unsaved_value> unsaved_;
    bool warned_unsaved_ = false, warned_non_finite_ = false;
};

} // namespace sky
