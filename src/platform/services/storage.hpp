#pragma once
// The record file as the game sees it: numbers under a section and a key.
// A read sees every write made before it. A store may hold a frame's writes
// back until commit(), which the runtime calls at the end of every frame and
// on quitting, and then put them in place together; a store that writes at
// once ignores it. Nothing here throws and nothing reports an error to the
// game: a key that cannot be read yields its default.
#include <string>
#include <string_view>

namespace sky {

class storage {
  public:
    virtual ~storage() = default;
    virtual double read(std::string_view section, std::string_view key, double fallback) = 0;
    virtual void write(std::string_view section, std::string_view key, double value) = 0;
    // Every write since the last commit goes to the store, as one change.
    virtual void commit() {}
};

} // namespace sky
