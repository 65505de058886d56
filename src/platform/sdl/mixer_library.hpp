#pragma once
// SDL_mixer, opened by the sound's own thread when it starts
// (shared_library.hpp): it brings some thirty libraries of its own
// (synthesisers, decoders, sound-server clients) that cost 6 to 9 ms before
// main().
#include <memory>

#include <SDL_mixer.h>

namespace sky {

// The few functions the game calls.
struct mixer_api {
    decltype(&Mix_OpenAudio) open_audio;
    decltype(&Mix_QuerySpec) query_spec;
    decltype(&Mix_AllocateChannels) allocate_channels;
    decltype(&Mix_SetPostMix) set_post_mix;
    decltype(&Mix_HaltChannel) halt_channel;
    decltype(&Mix_CloseAudio) close_audio;
    decltype(&Mix_QuickLoad_RAW) quick_load_raw;
    decltype(&Mix_PlayChannelTimed) play_channel_timed;
    decltype(&Mix_FreeChunk) free_chunk;
};

// Loaded on the first call, from any thread, and kept until the program
// ends; nullptr (SDL_GetError() says why) when the library or one of its
// functions is missing.
const mixer_api* mixer();

struct chunk_deleter {
    void operator()(Mix_Chunk* c) const { mixer()->free_chunk(c); }
};
// Only made once mixer() has loaded.
using chunk_ptr = std::unique_ptr<Mix_Chunk, chunk_deleter>;

} // namespace sky
