#pragma once
// The record file as the game sees it: numbers under a section and a key.
// Every call opens the file, reads or writes, and closes it again, so each
// write is on disk at once. Nothing here throws and nothing reports an error
// to the game: a key that cannot be read yields its default.
#include <string>
#include <string_view>

namespace sky {

class storage {
  public:
    virtual ~storage() = default;
    virtual double read(std::string_view section, std::string_view key, double fallback) = 0;
    virtual void write(std::string_view section, std::string_view key, double value) = 0;
};

} // namespace sky
