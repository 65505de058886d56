/*
 * Moves numbers between game_state's fields and the record section, with record_keys supplying the
 * key text, field and fallback for each. Loads and saves index that table by the enum's value, so
 * a static_assert ties the two orders together at compile time.
 */
#include "core/record_file.hpp"

#include "platform/runtime/numeric.hpp"

namespace sky {

namespace {
// The table is looked up by its key's place: keep the two in one order.
constexpr bool table_in_key_order() {
    for (std::size_t i = 0; i < record_keys.size(); ++i)
        if (static_cast<std::size_t>(record_keys[i].id) != i) return false;
    return true;
}
static_assert(table_in_key_order(), "record_keys must list the keys in record_key's order");
} // namespace

void load_record(world& w, record_key k) {
    const record_entry& e = record_entry_of(k);
    gs(w).*e.field = w.read_number(record_section, e.key, e.fallback);
}

void load_record_file(world& w) {
    for (const record_entry& e : record_keys)
        load_record(w, e.id);
}

void save_record(world& w, record_key k, double value) {
    w.write_number(record_section, record_entry_of(k).key, value);
}

void save_record(world& w, record_key k) {
    save_record(w, k, gs(w).*record_entry_of(k).field);
}

void save_device_record(world& w) {
    game_state& g = gs(w);
    // Equal records write nothing. The field is raised before the save, because save_record takes
    // the value from it.
    if (gt(g.recorde, g.devicerecord)) {
        g.devicerecord = g.recorde;
        save_record(w, record_key::devicerecordd);
    }
}

} // namespace sky
