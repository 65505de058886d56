#include "platform/sdl/mixer_library.hpp"

#include <SDL_loadso.h>

namespace sky {

namespace {

template <class F> bool find(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return out != nullptr;
}

const mixer_api* load() {
    // Never unloaded: its threads may outlive any owner of ours.
    void* lib = SDL_LoadObject(SKYZUPO_MIXER_LIBRARY);
    if (!lib) return nullptr;
    static mixer_api api{};
    const bool ok = find(lib, "Mix_OpenAudio", api.open_audio) &&
                    find(lib, "Mix_QuerySpec", api.query_spec) &&
                    find(lib, "Mix_AllocateChannels", api.allocate_channels) &&
                    find(lib, "Mix_SetPostMix", api.set_post_mix) &&
                    find(lib, "Mix_HaltChannel", api.halt_channel) &&
                    find(lib, "Mix_CloseAudio", api.close_audio) &&
                    find(lib, "Mix_QuickLoad_RAW", api.quick_load_raw) &&
                    find(lib, "Mix_PlayChannelTimed", api.play_channel_timed) &&
                    find(lib, "Mix_FreeChunk", api.free_chunk);
    return ok ? &api : nullptr;
}

} // namespace

const mixer_api* mixer() {
    static const mixer_api* const api = load();
    return api;
}

} // namespace sky
