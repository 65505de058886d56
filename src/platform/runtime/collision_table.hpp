#pragma once
// Which kinds each kind collides with, declared once for the whole game:
//   table.row<zupo, bcolisao1, piso>();   // zupo's reactions: first bodies, then floor
// A kind without a row collides with nothing. The world reads a kind's row
// when it creates an entity of that kind.
#include <unordered_map>

#include "platform/runtime/entity.hpp"

namespace sky {

class collision_table {
  public:
    template <class K, class... With> collision_table& row() {
        rows_[&kind_of<K>()] = kinds<With...>();
        return *this;
    }
    kind_list of(const kind_info& k) const {
        auto it = rows_.find(&k);
        return it == rows_.end() ? kind_list{} : it->second;
    }

  private:
    std::unordered_map<const kind_info*, kind_list> rows_;
};

} // namespace sky
