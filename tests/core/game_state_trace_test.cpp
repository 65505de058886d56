// The trace prints every game-wide field: replays and run comparisons read the
// state from it, so a field the trace leaves out is a field nobody can check.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/trace.hpp"
#include "support/harness.hpp"

namespace sky::test {
namespace {

struct declared_field {
    std::string name;
    bool is_array;
};

std::vector<declared_field> declared_fields() {
    std::vector<declared_field> out;
#define SKY_NUMBER_(name, start) out.push_back({#name, false});
#define SKY_ARRAY_(name) out.push_back({#name, true});
    SKY_GAME_STATE(SKY_NUMBER_, SKY_ARRAY_)
#undef SKY_NUMBER_
#undef SKY_ARRAY_
    return out;
}

// Gives every field its own value, so a field printed under another's name
// or printed stale shows.
void mark_every_field(game_state& g) {
    double v = 1000;
#define SKY_NUMBER_(name, start) g.name = (v += 1);
#define SKY_ARRAY_(name) g.name.set(2, (v += 1));
    SKY_GAME_STATE(SKY_NUMBER_, SKY_ARRAY_)
#undef SKY_NUMBER_
#undef SKY_ARRAY_
}

nlohmann::ordered_json traced_state(world& w) {
    std::ostringstream out;
    trace_writer(out, false).write_frame(w);
    return nlohmann::ordered_json::parse(out.str()).at("state");
}

TEST(game_state_trace, every_declared_field_is_printed_once_in_order_with_its_value) {
    game_harness h;
    mark_every_field(h.g());
    const nlohmann::ordered_json state = traced_state(h.w());
    const std::vector<declared_field> fields = declared_fields();

    ASSERT_EQ(state.size(), fields.size());
    double expected = 1000;
    auto it = state.begin();
    for (const declared_field& f : fields) {
        expected += 1;
        EXPECT_EQ(it.key(), f.name);
        if (f.is_array)
            EXPECT_EQ(it.value(), nlohmann::ordered_json::array({0, 0, expected})) << f.name;
        else
            EXPECT_EQ(it.value(), expected) << f.name;
        ++it;
    }
}

// A member written into game_state by hand, beside the declaration list,
// would be neither traced nor reset; its size gives it away.
TEST(game_state_trace, the_declaration_list_holds_every_member) {
    std::size_t numbers = 0, arrays = 0;
    for (const declared_field& f : declared_fields())
        (f.is_array ? arrays : numbers) += 1;
    EXPECT_EQ(sizeof(game_state),
              sizeof(world_state) + numbers * sizeof(double) + arrays * sizeof(grow_array));
}

} // namespace
} // namespace sky::test
