#include "screens/fundo_mossworks.hpp"

#include <algorithm>

#include "core/game_state.hpp"
#include "core/record_file.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

// Opaque for ten draws (i above 1), then fading; removed at the 111th draw.
void fundo_mossworks::draw(world& w, canvas& c) {
    if (ge(i, 0)) {
        i -= 0.01;
        if (lt(i, 0)) w.destroy(*this);
    }
    if (!alive()) return; // faded out: nothing left to show
    c.image(kind_name, 0, x, y, {.alpha = std::clamp(i, 0.0, 1.0)});
}

// Seen once: later titles of this run and later launches show no splash.
void fundo_mossworks::destroy(world& w) {
    save_record(w, record_key::firstloadd, 0);
    gs(w).firstload = 0;
}

} // namespace sky
