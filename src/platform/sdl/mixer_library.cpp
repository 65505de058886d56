/*
 * Fills the table of SDL_mixer functions on the first call and hands out the same pointer from
 * then on.
 */
#include "platform/sdl/mixer_library.hpp"

#include "platform/sdl/shared_library.hpp"

namespace sky {

const mixer_api* mixer() {
    static const mixer_api* const api =
        open_library<mixer_api>(SKYZUPO_MIXER_LIBRARY, [](void* lib, mixer_api& f) {
            // The chain stops at the first name that is not found, and the whole load then counts
            // as failed.
            return find_function(lib, "Mix_OpenAudio", f.open_audio) &&
                   find_function(lib, "Mix_QuerySpec", f.query_spec) &&
                   find_function(lib, "Mix_AllocateChannels", f.allocate_channels) &&
                   find_function(lib, "Mix_SetPostMix", f.set_post_mix) &&
                   find_function(lib, "Mix_HaltChannel", f.halt_channel) &&
                   find_function(lib, "Mix_CloseAudio", f.close_audio) &&
                   find_function(lib, "Mix_QuickLoad_RAW", f.quick_load_raw) &&
                   find_function(lib, "Mix_PlayChannelTimed", f.play_channel_timed) &&
                   find_function(lib, "Mix_FreeChunk", f.free_chunk);
        });
    // A null from the first call stays for good.
    return api;
}

} // namespace sky
