#pragma once
// The blink controller: drives the eye frame `iolhinho` that every body of
// both players shows.
#include "platform/runtime/entity.hpp"

namespace sky {

struct ctrl_olhinho final : entity {
    static constexpr std::string_view kind_name = "ctrl_olhinho";
    static constexpr int blink_alarm = 0; // starts the next blink

    void create(world& w) override;
    void alarm(world& w, int index) override;
    void step(world& w) override;
};

} // namespace sky
