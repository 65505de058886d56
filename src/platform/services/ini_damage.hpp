#pragma once
// Telling a record file we can trust from one that holds what no writer of
// ours would put there: bytes that are not text (a NUL inside a value, a
// binary file) or carriage returns that end no line. Damaged lines are left
// out of what is read, and the file is kept aside before it is rewritten,
// so nothing the reader could not understand is lost without a word.
#include <string>
#include <string_view>

namespace sky {

struct ini_damage {
    std::string clean; // the text without its damaged lines
    std::string why;   // the first damage found, "" when the text is whole
};

ini_damage find_ini_damage(std::string_view text);

// Whether the text is a whole INI file: no damage, at least one section, and
// every line blank, a comment, a section or a key. What we would agree to
// write through or clear away as our own.
bool is_ini_file(std::string_view text);

} // namespace sky
