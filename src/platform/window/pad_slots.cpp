#include "platform/window/pad_slots.hpp"

#include <algorithm>
#include <array>

namespace sky {

namespace {

constexpr std::size_t heard = pad_players; // controllers that play

constexpr std::uint32_t bit(pad_button b) {
    return 1u << static_cast<unsigned>(b);
}

constexpr int pad_buttons = 8;

} // namespace

int pad_slots::player_of(std::size_t slot, pad_button b) const {
    if (slot >= heard || b == pad_button::start || b == pad_button::back) return -1;
    if (slot == 0 && b == pad_button::right_shoulder && pads_.size() == 1) return 1;
    return static_cast<int>(slot);
}

pad_slots::pad* pad_slots::find(std::int64_t id) {
    for (pad& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

void pad_slots::connect(std::int64_t id, input_state& in) {
    if (find(id)) return;
    pads_.push_back({id});
    update(in); // a lone controller's right shoulder changes hands
}

void pad_slots::disconnect(std::int64_t id, input_state& in) {
    const auto gone =
        std::remove_if(pads_.begin(), pads_.end(), [&](const pad& p) { return p.id == id; });
    if (gone == pads_.end()) return;
    pads_.erase(gone, pads_.end());
    update(in);
}

void pad_slots::button(std::int64_t id, pad_button b, bool down, input_state& in) {
    pad* p = find(id);
    if (!p || ((p->down & bit(b)) != 0) == down) return;
    p->down ^= bit(b);
    const auto slot = static_cast<std::size_t>(p - pads_.data());
    if (down && slot < heard) {
        // Each button that goes down is a tap of its own, as each finger is.
        if (const int player = player_of(slot, b); player >= 0)
            in.pad[static_cast<std::size_t>(player)].pressed = true;
        // Start and Back hold their keys from a press heard, and the first
        // of the controllers to hold one presses it.
        if (b == pad_button::start || b == pad_button::back) {
            p->keys |= bit(b);
            const key k = b == pad_button::start ? key::space : key::backspace;
            if (in.hold_key(k, pad_holds, true)) in.key_pressed[static_cast<std::size_t>(k)] = true;
        }
    }
    if (!down) p->keys &= ~bit(b);
    update(in);
}

void pad_slots::set_buttons(std::int64_t id, std::uint32_t down, input_state& in) {
    connect(id, in);
    for (int i = 0; i < pad_buttons; ++i) {
        const auto b = static_cast<pad_button>(i);
        button(id, b, (down & bit(b)) != 0, in);
    }
}

void pad_slots::keep_only(std::span<const std::int64_t> ids, input_state& in) {
    for (std::size_t i = pads_.size(); i-- > 0;)
        if (std::find(ids.begin(), ids.end(), pads_[i].id) == ids.end())
            disconnect(pads_[i].id, in);
}

void pad_slots::release_all(input_state& in) {
    for (pad& p : pads_)
        p.down = p.keys = 0;
    update(in);
}

void pad_slots::update(input_state& in) {
    std::array<bool, pad_players> held{};
    bool start = false, back = false;
    for (std::size_t slot = 0; slot < std::min(pads_.size(), heard); ++slot) {
        const std::uint32_t down = pads_[slot].down;
        for (int i = 0; i < pad_buttons; ++i) {
            const auto b = static_cast<pad_button>(i);
            if ((down & bit(b)) == 0) continue;
            if (const int player = player_of(slot, b); player >= 0)
                held[static_cast<std::size_t>(player)] = true;
        }
        start = start || (pads_[slot].keys & bit(pad_button::start)) != 0;
        back = back || (pads_[slot].keys & bit(pad_button::back)) != 0;
    }
    for (std::size_t p = 0; p < held.size(); ++p)
        in.pad[p].held = held[p];
    // The controllers' hold of a key, beside the keyboard's: letting go of
    // the last Start lets go of Space unless the keyboard holds it too.
    in.hold_key(key::space, pad_holds, start);
    in.hold_key(key::backspace, pad_holds, back);
}

} // namespace sky
