/*
 * Keeps numbers by section and key in INI text that a slot loads and saves whole. A write first
 * joins the list of unsaved values, then the whole list is set on freshly loaded text, and the
 * list is emptied only once the slot accepts the result. Reads try the list before the slot.
 * Nothing here locks, so calls must not overlap.
 */
#include "platform/services/ini_store.hpp"

#include <cmath>
#include <iostream>
#include <sstream>

#include "platform/services/ini_text.hpp"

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

double ini_store::read(std::string_view section, std::string_view key, double fallback) {
    if (const unsaved_value* u = find_unsaved(section, key)) return u->value;
    const std::optional<std::string> current = slot_.load();
    if (!current) return fallback;
    const ini_text text(*current);
    const auto value = text.value(section, key);
    if (!value) return fallback;
    return ini_number(*value).value_or(fallback);
}

void ini_store::write(std::string_view section, std::string_view key, double value) {
    if (!std::isfinite(value)) {
        std::ostringstream m;
        m << "not saving " << section << "/" << key << " = " << value << " to " << slot_.where()
          << " (not a finite number); keeping the old value";
        warn_once(warned_non_finite_, m.str());
        return;
    }
    if (unsaved_value* u = find_unsaved(section, key))
        u->value = value;
    else
        unsaved_.push_back({std::string(section), std::string(key), value});
    ini_text text(slot_.load().value_or(std::string()));
    for (const unsaved_value& u : unsaved_)
        text.set(u.section, u.key, ini_number_text(u.value));
    if (slot_.save(text.text())) {
        // Every entry was in the text just saved, so the whole list can go.
        unsaved_.clear();
        return;
    }
    warn_once(warned_unsaved_,
              "cannot save records to " + slot_.where() + "; playing on without saving");
}

} // namespace sky
