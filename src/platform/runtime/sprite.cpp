#include "platform/runtime/sprite.hpp"

namespace sky {

const sprite_info* sprite_table::find(std::string_view name) const {
    for (const auto& row : rows_)
        if (row.name == name) return &row;
    return nullptr;
}

} // namespace sky
