#pragma once
// The record file's keys: "recordes.ini", section "save1".
#include <string_view>

#include "platform/runtime/world.hpp"

namespace sky {

inline constexpr std::string_view record_file_name = "recordes.ini";
inline constexpr std::string_view record_section = "save1";

// Start-up's read of all seven keys, in order, into their fields.
void load_record_file(world& w);
// Writes one key of the record section.
void save_record(world& w, std::string_view key, double value);
// The device record only grows: when `recorde` is above `devicerecord`, it
// takes the record and "devicerecordd" is written with it.
void save_device_record(world& w);

} // namespace sky
