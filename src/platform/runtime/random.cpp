/*
 * Expands one 64-bit seed into four words of state and draws whole and real numbers from them. A
 * seeded generator also keeps a separate sequence for later reseeds, so the number of draws made
 * before a reseed does not change what follows it.
 */
#include "platform/runtime/random.hpp"

#include <chrono>
#include <cmath>

namespace sky {

namespace {
std::uint64_t splitmix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

rng::rng(std::optional<std::uint64_t> seed) {
    if (seed) {
        seed_stream_ = *seed;
        reseed(*seed);
    } else {
        reseed(static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
    }
}

void rng::reseed(std::uint64_t seed) {
    // Mixing keeps even seed 0 from leaving all four words zero, a state next() could never get
    // out of.
    std::uint64_t st = seed;
    for (auto& s : s_)
        s = splitmix(st);
}

void rng::reseed_from_clock() {
    if (seed_stream_) {
        // Advances seed_stream_ in place, so the next reseed gets a different seed.
        reseed(splitmix(*seed_stream_));
        return;
    }
    reseed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

// xoshiro256**
std::uint64_t rng::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double rng::irandom(double n) {
    // The small addition lets 2.9999999999 count as 3.
    const double whole = std::floor(n + 1e-9);
    // Negated so that NaN returns 0 too.
    if (!(whole >= 1)) return 0;
    const auto range = static_cast<std::uint64_t>(whole) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t v;
    do
        v = next();
    while (v >= limit);
    return static_cast<double>(v % range);
}

double rng::random(double n) {
    // The top 53 bits fill a double exactly, so unit stays below 1.
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
    return unit * n;
}

} // namespace sky
