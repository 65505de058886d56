// The cost of one runtime frame with many moving, colliding entities.
#include <benchmark/benchmark.h>

#include "platform/runtime/world.hpp"
#include "platform/runtime/world_host.hpp"

namespace sky {
namespace {

constexpr sprite_info bench_sprites[] = {
    {"ball", 16, 16, 8, 8, 4, 0.25, {2, 2, 14, 14}, true},
};

struct ball final : entity {
    static constexpr std::string_view kind_name = "ball";
    double hits = 0;
    void step(world&) override {
        if (x < 0 || x > 480) hspeed = -hspeed;
        // Forcing the sign, not flipping it, keeps a ball still below 800 on the next frame
        // heading up.
        if (y > 800) vspeed = -std::abs(vspeed);
    }
    void collide(world&, entity&) override { hits += 1; }
    void draw(world&, canvas& c) override { c.self(*this); }
};

void frame_with_entities(benchmark::State& state) {
    // The fixed seed gives each run the same starting layout.
    const sprite_table table{bench_sprites};
    collision_table rules;
    rules.row<ball, ball>();
    world w{table, services{}, nullptr, nullptr, rng(3)};
    world_host(w).set_collisions(rules);
    auto& r = w.random();
    for (int i = 0; i < state.range(0); ++i) {
        auto& b = w.create<ball>(r.random(480), r.random(800));
        b.hspeed = r.random(8) - 4;
        b.vspeed = r.random(8) - 4;
        b.gravity = 0.1;
    }
    // The world is not rebuilt between iterations, so each one times the next frame of the same
    // motion.
    for (auto _ : state)
        world_host(w).advance();
    // Items are entity-frames: 500 iterations with 1000 balls count as 500,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Ten times the balls means about a hundred times the possible pairs, 4,950 against 499,500.
BENCHMARK(frame_with_entities)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sky

BENCHMARK_MAIN();
