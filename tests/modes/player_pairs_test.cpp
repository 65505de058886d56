// Player two's kinds are player one's rules on player two's side: the trace,
// and every tool that reads it, still knows each kind by its own name, fields
// and view.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "effects/rachaduraauxp2.hpp"
#include "effects/rachadurap2.hpp"
#include "effects/sparkp2.hpp"
#include "modes/dummyp2.hpp"
#include "modes/glowp2.hpp"
#include "modes/match_fixture.hpp"
#include "modes/resultadospvp.hpp"
#include "modes/zupo_morreup2.hpp"
#include "modes/zupop2.hpp"

namespace sky::test {
namespace {

struct name_list final : field_sink {
    std::vector<std::string> names;
    void field(std::string_view name, double) override { names.emplace_back(name); }
    void array(std::string_view name, const grow_array&) override { names.emplace_back(name); }
};

struct kind_facts {
    std::string_view name;
    int view;
    std::vector<std::string> fields;
    friend bool operator==(const kind_facts&, const kind_facts&) = default;
};

std::ostream& operator<<(std::ostream& o, const kind_facts& k) {
    o << k.name << " in view " << k.view << ":";
    for (const auto& f : k.fields)
        o << " " << f;
    return o;
}

template <class K> kind_facts facts() {
    const K e;
    name_list fields;
    e.fields(fields);
    return {kind_of<K>().name, kind_of<K>().own_view, fields.names};
}

TEST(player_pairs, each_kind_keeps_its_name_view_and_trace_fields) {
    const kind_facts seen[] = {
        facts<zupo>(),           facts<zupop2>(),         facts<zupo_morreu>(),
        facts<zupo_morreup2>(),  facts<glow>(),           facts<glowp2>(),
        facts<dummyp1>(),        facts<dummyp2>(),        facts<spark>(),
        facts<sparkp2>(),        facts<rachadurap1>(),    facts<rachadurap2>(),
        facts<rachaduraauxp1>(), facts<rachaduraauxp2>(),
    };
    const kind_facts expected[] = {
        {"zupo", 0, {"sobe", "cont", "p1anim"}},
        {"zupop2", 1, {"sobe", "cont", "p2anim"}},
        {"zupo_morreu", 0, {"cont"}},
        {"zupo_morreup2", 1, {"cont"}},
        {"glow", 0, {}},
        {"glowp2", 1, {}},
        {"dummyp1", every_view, {}},
        {"dummyp2", every_view, {}},
        {"spark", 0, {"i", "j"}},
        {"sparkp2", 1, {"i", "j"}},
        {"rachadurap1", 0, {}},
        {"rachadurap2", 1, {}},
        {"rachaduraauxp1", 0, {}},
        {"rachaduraauxp2", 1, {}},
    };
    static_assert(std::size(seen) == std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k)
        EXPECT_EQ(seen[k], expected[k]);
}

// Where the players differ: player one's flyer is frozen into another kind
// when the match is decided, player two's flies on with its tilt held. Until
// then its rising tilt still turns it level.
TEST_F(match, player_twos_tilt_turns_until_the_match_is_decided_then_holds) {
    start();
    h.frames(4);
    into_wall(p1);
    h.frame(); // player one crashes; player two is held in the air
    p2->sobe = 1;
    h.g().eixop2 = -120;
    h.frame();
    EXPECT_EQ(h.g().eixop2, -80) << "rising, it turns back up by 40";
    h.w().create<resultadospvp>(0, 0);
    h.frames(3);
    EXPECT_EQ(h.g().eixop2, -80) << "decided: its tilt holds";
    EXPECT_EQ(h.count<zupop2>(), 1);
}

} // namespace
} // namespace sky::test
