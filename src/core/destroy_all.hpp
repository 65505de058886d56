#pragma once
// Clearing away every entity of a kind at once.
#include "platform/runtime/world.hpp"

namespace sky {

template <class T> void destroy_all(world& w) {
    for (T* e : w.all<T>())
        w.destroy(*e);
}

} // namespace sky
