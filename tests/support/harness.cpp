/*
 * Steps a game world on an in-memory record file and gathers what each frame played and stored.
 * Presses and keys only change the input state; a frame must run before the game reacts, and tap
 * and key run one themselves. Each frame's log is copied out before the frame is finished.
 */
#include "support/harness.hpp"

namespace sky::test {

// find, unlike operator[], adds no entry, so reading a missing key does not make has() true.
double memory_storage::read(std::string_view section, std::string_view key, double fallback) {
    auto it = values.find({std::string(section), std::string(key)});
    return it == values.end() ? fallback : it->second;
}

void memory_storage::write(std::string_view section, std::string_view key, double value,
                           merge_rule) {
    values[{std::string(section), std::string(key)}] = value;
}

namespace {
// Returns the store so that the constructor can fill it in the initializer list, before the game
// is built on it.
memory_storage& seeded(memory_storage& s, const std::map<std::string, double>& save1) {
    for (const auto& [k, v] : save1)
        s.values[{"save1", k}] = v;
    return s;
}
} // namespace

game_harness::game_harness(std::uint64_t seed, std::map<std::string, double> save1)
    : game_(services{&seeded(store, save1), &sound_, &banner}, rng(seed)) {
    world_host(game_.get()).boot();
}

void game_harness::frame() {
    world& wd = w();
    world_host(wd).step_frame();
    last_sounds = world_host(wd).log().sounds;
    sounds.insert(sounds.end(), last_sounds.begin(), last_sounds.end());
    writes.insert(writes.end(), world_host(wd).log().storage.begin(),
                  world_host(wd).log().storage.end());
    world_host(wd).finish_frame();
}

void game_harness::frames(int n) {
    for (int i = 0; i < n; ++i)
        frame();
}

void game_harness::press(double x, double y, int point) {
    touch_point& t = w().input().touch[static_cast<std::size_t>(point)];
    // Pressing a point already held only moves it.
    if (!t.held) t.pressed = true;
    t.held = true;
    t.screen_x = x;
    t.screen_y = y;
}

void game_harness::release(int point) {
    touch_point& t = w().input().touch[static_cast<std::size_t>(point)];
    if (t.held) t.released = true;
    t.held = false;
}

void game_harness::tap(double x, double y) {
    press(x, y);
    frame();
    // Comes after the frame, so the release is first seen in the next one.
    release();
}

void game_harness::key(sky::key k) {
    auto& in = w().input();
    in.key_pressed[static_cast<std::size_t>(k)] = true;
    in.key_held[static_cast<std::size_t>(k)] = true;
    frame();
    in.key_held[static_cast<std::size_t>(k)] = false;
}

} // namespace sky::test
