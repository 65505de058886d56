#pragma once
// The record file as the game sees it: numbers under a section and a key.
// A read sees every write made before it. A store may hold a frame's writes
// back until commit(), which the runtime calls at the end of every frame and
// on quitting, and then put them in place together; a store that writes at
// once ignores it. Nothing here throws and nothing reports an error to the
// game: a key that cannot be read yields its default.
//
// Another copy of the game may write the same store between our reads and
// writes: a write says by its merge rule how it combines with what is stored
// by then (record_merge.hpp).
#include <string>
#include <string_view>

#include "platform/services/record_merge.hpp"

namespace sky {

class storage {
  public:
    virtual ~storage() = default;
    virtual double read(std::string_view section, std::string_view key, double fallback) = 0;
    virtual void write(std::string_view section, std::string_view key, double value,
                       merge_rule rule = merge_rule::replace) = 0;
    // What is stored now for a key another copy may have changed, with `ours`
    // (this copy's value of it) merged in by `rule`, as a save would: our own
    // change since the last read or write is kept. From then on our change
    // counts from that stored value. A key not stored, and a store that
    // cannot tell, keep ours.
    virtual double refresh(std::string_view /*section*/, std::string_view /*key*/,
                           merge_rule /*rule*/, double ours) {
        return ours;
    }
    // Every write since the last commit goes to the store, as one change.
    virtual void commit() {}
};

} // namespace sky
