#include "platform/sdl/mixer_library.hpp"

#include "platform/sdl/shared_library.hpp"

namespace sky {

namespace {

const mixer_api* load() {
    // Never unloaded: its threads may outlive any owner of ours.
    void* lib = SDL_LoadObject(SKYZUPO_MIXER_LIBRARY);
    if (!lib) return nullptr;
    static mixer_api api{};
    const bool ok = find_function(lib, "Mix_OpenAudio", api.open_audio) &&
                    find_function(lib, "Mix_QuerySpec", api.query_spec) &&
                    find_function(lib, "Mix_AllocateChannels", api.allocate_channels) &&
                    find_function(lib, "Mix_SetPostMix", api.set_post_mix) &&
                    find_function(lib, "Mix_HaltChannel", api.halt_channel) &&
                    find_function(lib, "Mix_CloseAudio", api.close_audio) &&
                    find_function(lib, "Mix_QuickLoad_RAW", api.quick_load_raw) &&
                    find_function(lib, "Mix_PlayChannelTimed", api.play_channel_timed) &&
                    find_function(lib, "Mix_FreeChunk", api.free_chunk);
    return ok ? &api : nullptr;
}

} // namespace

const mixer_api* mixer() {
    static const mixer_api* const api = load();
    return api;
}

} // namespace sky
