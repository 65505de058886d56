#include "screens/logo.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/world.hpp"
#include "player/zupo.hpp"
#include "scoring/record.hpp"
#include "screens/ar.hpp"
#include "screens/fundo.hpp"
#include "screens/howto.hpp"
#include "screens/htp.hpp"
#include "screens/logo_d.hpp"
#include "screens/menu.hpp"
#include "screens/mira.hpp"

namespace sky {

void logo::create(world& w) {
    gs(w).clickinicial = 0;
    set_alarm(build_alarm, 1);
}

// The title is built in the first step of the screen, before anything is drawn.
void logo::alarm(world& w, int index) {
    if (index != build_alarm) return;
    w.create<fundo>(0, 0);
    const zupo* z = w.first<zupo>();
    w.create<mira>(z ? z->x : 240, z ? z->y : 400);
    w.create<record>(64, 64);
    w.create<ar>(500, 64);
    w.create<htp>(-18, 736);
    w.create<howto>(410, 716);
    w.create<menu>(0, 0); // it creates the buttons
    w.destroy(*this);
}

void logo::destroy(world& w) {
    gs(w).clickinicial = 1;
    w.create<logo_d>(x, y);
}

} // namespace sky
