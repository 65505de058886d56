/*
 * Expands the field list into one sink call per field, in declaration order, names included.
 */
#include "core/game_state.hpp"

namespace sky {

void game_state::fields(field_sink& s) const {
#define SKY_STATE_NUMBER_(name, start) s.field(#name, name);
#define SKY_STATE_ARRAY_(name) s.array(#name, name);
    SKY_GAME_STATE(SKY_STATE_NUMBER_, SKY_STATE_ARRAY_)
#undef SKY_STATE_NUMBER_
#undef SKY_STATE_ARRAY_
}

} // namespace sky
