#pragma once
// The entities of each kind, found by kind many times a frame (every
// exists<T>(), first<T>() and collision row asks): a small open-addressed
// table of kind pointers. A bucket stays where it is while new kinds join,
// since a reaction may make a kind never seen before while another kind's
// bucket is being walked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sky {

struct kind_info;
class entity;

struct kind_bucket {
    std::vector<entity*> members; // creation order, dead ones until the frame ends
    int live = 0;
};

class kind_buckets {
  public:
    // nullptr for a kind that has had no entity since the last clear.
    kind_bucket* find(const kind_info* k) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = slot_of(k);; i = (i + 1) & mask_) {
            const slot& s = slots_[i];
            if (s.kind == k) return s.bucket;
            if (!s.kind) return nullptr;
        }
    }
    kind_bucket& get(const kind_info* k) {
        if (kind_bucket* b = find(k)) return *b;
        return add(k);
    }
    // Every bucket, in the order their kinds first came.
    template <class F> void each(F&& f) {
        for (const auto& b : store_)
            f(*b);
    }
    void clear() {
        slots_.clear();
        store_.clear();
    }

  private:
    struct slot {
        const kind_info* kind = nullptr;
        kind_bucket* bucket = nullptr;
    };
    std::size_t slot_of(const kind_info* k) const {
        const auto p = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(k));
        return static_cast<std::size_t>((p * 0x9e3779b97f4a7c15ull) >> shift_);
    }
    kind_bucket& add(const kind_info* k) {
        // At most half full, so a probe ends soon.
        if (2 * (store_.size() + 1) > slots_.size())
            rehash(slots_.empty() ? 32 : 2 * slots_.size());
        store_.push_back(std::make_unique<kind_bucket>());
        place(k, store_.back().get());
        return *store_.back();
    }
    void place(const kind_info* k, kind_bucket* b) {
        std::size_t i = slot_of(k);
        while (slots_[i].kind)
            i = (i + 1) & mask_;
        slots_[i] = {k, b};
    }
    void rehash(std::size_t size) { // size: a power of two
        std::vector<slot> old = std::move(slots_);
        slots_.assign(size, slot{});
        mask_ = size - 1;
        shift_ = 64;
        for (std::size_t n = size; n > 1; n /= 2)
            --shift_;
        for (const slot& s : old)
            if (s.kind) place(s.kind, s.bucket);
    }

    std::vector<slot> slots_;
    std::vector<std::unique_ptr<kind_bucket>> store_;
    std::size_t mask_ = 0;
    int shift_ = 64;
};

} // namespace sky
