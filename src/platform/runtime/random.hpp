#pragma once
// The game's one random generator. Every draw goes through it, so a seeded run
// repeats exactly. The mapping from bits to numbers is our own (the standard
// distributions differ between libraries), so a seed means the same game
// everywhere.
#include <cstdint>
#include <optional>

namespace sky {

class rng {
  public:
    // With a seed the generator and every later reseed are deterministic;
    // without one, reseeds take the clock.
    explicit rng(std::optional<std::uint64_t> seed = std::nullopt);

    // A whole number from 0 to n inclusive (0 when n < 1).
    double irandom(double n);
    // A real from 0 up to, not including, n.
    double random(double n);
    // The game screen reseeds "from the clock"; a seeded run draws the new
    // seed from its own seed sequence instead.
    void reseed_from_clock();
    void reseed(std::uint64_t seed);

    std::uint64_t next();

  private:
    std::uint64_t s_[4]{};
    std::optional<std::uint64_t> seed_stream_; // splitmix state for reseeds
};

} // namespace sky
