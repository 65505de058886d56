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

// A damaged store may hold a negative count; no number of games is below 0.
double as_read(const record_entry& e, double value) {
    return e.merge == merge_rule::count && lt(value, 0) ? 0 : value;
}
} // namespace

void load_record(world& w, record_key k) {
    const record_entry& e = record_entry_of(k);
    gs(w).*e.field = as_read(e, w.read_number(record_section, e.key, e.fallback));
}

void refresh_title_records(world& w) {
    game_state& g = gs(w);
    // In play the records steer the game (a new record gives a spare life):
    // only the title takes them in.
    if (!truthy(g.inicio)) return;
    for (const record_entry& e : record_keys)
        if (e.merge != merge_rule::replace)
            g.*e.field = as_read(e, w.refresh_number(record_section, e.key, e.merge, g.*e.field));
}

void load_record_file(world& w) {
    for (const record_entry& e : record_keys)
        load_record(w, e.id);
}

void save_record(world& w, record_key k, double value) {
    const record_entry& e = record_entry_of(k);
    w.write_number(record_section, e.key, value, e.merge);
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
