#pragma once
// The headless harness for game scenarios: a seeded game world on an
// in-memory record file, stepped frame by frame with scripted presses and keys.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "jogo/game.hpp"
#include "platform/runtime/world_host.hpp"
#include "platform/services/banner.hpp"
#include "platform/services/sound.hpp"
#include "platform/services/storage.hpp"

namespace sky::test {

// A record file held in memory: reads give what was written or the default.
class memory_storage final : public storage {
  public:
    std::map<std::pair<std::string, std::string>, double> values;
    double read(std::string_view section, std::string_view key, double fallback) override;
    void write(std::string_view section, std::string_view key, double value,
               merge_rule rule = merge_rule::replace) override;
    bool has(std::string_view key) const { return values.count({"save1", std::string(key)}) > 0; }
    double get(std::string_view key) const { return values.at({"save1", std::string(key)}); }
};

class game_harness {
  public:
    explicit game_harness(std::uint64_t seed = 1, std::map<std::string, double> save1 = {});

    world& w() { return game_.get(); }
    // The host's side: the frame log, recording draws, stepping by halves.
    world_host host() { return world_host(game_.get()); }
    game_state& g() { return gs(game_.get()); }

    // One whole frame; the input set before it is seen by its input reactions.
    void frame();
    void frames(int n);
    // Touch point 0 (the left button): down at (x, y) for this frame only.
    void tap(double x, double y);
    // A touch point (0, the left button, unless told) goes down and stays down.
    void press(double x, double y, int point = 0);
    void release(int point = 0);
    void key(key k); // down for one frame
    // Steps until pred() holds, at most `limit` frames; true when it held.
    template <class P> bool until(P pred, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            frame();
        }
        return pred();
    }

    template <class T> T* first() { return w().first<T>(); }
    template <class T> int count() { return w().count<T>(); }

    // Everything heard and written since the harness started, in order.
    std::vector<std::string> sounds;
    std::vector<storage_write> writes;
    std::vector<std::string> last_sounds; // the last frame's
    memory_storage store;
    local_banner banner;

  private:
    silent_sound sound_;
    game_world game_;
};

} // namespace sky::test
