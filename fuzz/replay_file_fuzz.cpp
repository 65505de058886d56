// Fuzzes the reading of a replay or a script file, as a player may send one:
// any text either reads whole or names one bad line, and a replay read whole
// has a sane start and its events lie within its frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/replay_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sky::input_file file = sky::parse_input_file(text);
    if (file.error) {
        if (file.error->line < 1 || file.error->message.empty()) std::abort();
        return 0;
    }
    if (file.replay) {
        const sky::replay_header& h = *file.replay;
        if (h.start.width <= 0 || h.start.height <= 0 || h.frames < 0) std::abort();
        for (const sky::input_event& e : file.events)
            if (e.frame < 0 || e.frame >= h.frames) std::abort();
    }
    return 0;
}
