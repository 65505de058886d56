#pragma once
// The record file "recordes.ini", section "save1": one table of its keys, the
// fields they keep and the value a missing key reads as. Loading and every
// save go through it, so a save can only name a key the file has. Each key
// also says how a save merges with what another copy of the game stored
// since we read it: records keep the higher, counts add our own games.
#include <array>
#include <cstddef>
#include <string_view>

#include "core/game_state.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

inline constexpr std::string_view record_file_name = "recordes.ini";
inline constexpr std::string_view record_section = "save1";

// In the order start-up reads them.
enum class record_key { score, tp, ponewinn, ptwowinn, bonus2pativv, firstloadd, devicerecordd };

struct record_entry {
    record_key id;
    std::string_view key; // as written in the file
    double game_state::*field;
    double fallback; // when the key or the file is missing
    merge_rule merge;
};

inline constexpr std::array<record_entry, 7> record_keys{{
    {record_key::score, "score", &game_state::recorde, 1, merge_rule::highest},
    {record_key::tp, "tp", &game_state::timesplayed, 0, merge_rule::count},
    {record_key::ponewinn, "ponewinn", &game_state::player1vitorias, 0, merge_rule::count},
    {record_key::ptwowinn, "ptwowinn", &game_state::player2vitorias, 0, merge_rule::count},
    {record_key::bonus2pativv, "bonus2pativv", &game_state::bonusp2, 0, merge_rule::replace},
    {record_key::firstloadd, "firstloadd", &game_state::firstload, 1, merge_rule::replace},
    {record_key::devicerecordd, "devicerecordd", &game_state::devicerecord, 1, merge_rule::highest},
}};

constexpr const record_entry& record_entry_of(record_key k) {
    return record_keys[static_cast<std::size_t>(k)];
}

// Start-up's read of every key, in order, into its field.
void load_record_file(world& w);
// Reads one key into its field. A count (XP, wins) below 0 reads as 0.
void load_record(world& w, record_key k);
// While the title is up, takes in what another copy of the game stored for
// the records and counts the title shows, keeping our own unsaved changes.
void refresh_title_records(world& w);
// Writes one key from its field.
void save_record(world& w, record_key k);
// Writes one key with a value its field does not hold (or not yet).
void save_record(world& w, record_key k, double value);
// The device record only grows: when `recorde` is above `devicerecord`, it
// takes the record and "devicerecordd" is written with it.
void save_device_record(world& w);

} // namespace sky
