// Fuzzes the input-script parser: any text either parses into events in
// frame order or names one bad line, and never crashes or overflows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sky::parsed_script script = sky::parse_input_script(text);
    if (script.error) {
        std::size_t lines = 1;
        for (char c : text)
            lines += c == '\n';
        if (script.error->line < 1 || static_cast<std::size_t>(script.error->line) > lines ||
            script.error->message.empty())
            std::abort();
        return 0;
    }
    for (std::size_t i = 0; i < script.events.size(); ++i) {
        const sky::input_event& e = script.events[i];
        if (e.frame < 0 || (i > 0 && e.frame < script.events[i - 1].frame)) std::abort();
        if (e.touch < 0 || e.touch > 4) std::abort();
        if (e.pad < 0 || e.pad >= sky::pad_players) std::abort();
    }
    return 0;
}
