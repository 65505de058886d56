#pragma once
// The ghost's trail: one mark a frame, pale while the stored run has flaps to
// come, warm once two or fewer are left. Like the trajectory marks they
// scroll away with the world and go when they leave the play area.
#include "core/depths.hpp"
#include "course/scroll.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

struct rastroai final : entity {
    static constexpr std::string_view kind_name = "rastroai";
    rastroai() { depth = depth::trail; }
    void step(world& w) override { scroll(w, *this, speed::wall); }
    void outside(world& w) override { w.destroy(*this); }
};

struct rastroaicrit final : entity {
    static constexpr std::string_view kind_name = "rastroaicrit";
    rastroaicrit() { depth = depth::trail; }
    void step(world& w) override { scroll(w, *this, speed::wall); }
    void outside(world& w) override { w.destroy(*this); }
};

} // namespace sky
