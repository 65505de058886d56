#include "player/dummyp1.hpp"

#include "player/follow.hpp"
#include "player/zupo.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_morreu.hpp"
#include "player/zupo_sm.hpp"

namespace sky {

// The frozen flyer is not followed.
void dummyp1::end_step(world& w) {
    follow_body<zupo, zupo_bateu, zupo_morreu, zupo_sm>(w, *this, when_still::skip_flyer);
}

} // namespace sky
