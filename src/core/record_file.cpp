#include "core/record_file.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"

namespace sky {

void load_record_file(world& w) {
    game_state& g = gs(w);
    g.recorde = w.read_number(record_section, "score", 1);
    g.timesplayed = w.read_number(record_section, "tp", 0);
    g.player1vitorias = w.read_number(record_section, "ponewinn", 0);
    g.player2vitorias = w.read_number(record_section, "ptwowinn", 0);
    g.bonusp2 = w.read_number(record_section, "bonus2pativv", 0);
    g.firstload = w.read_number(record_section, "firstloadd", 1);
    g.devicerecord = w.read_number(record_section, "devicerecordd", 1);
}

void save_record(world& w, std::string_view key, double value) {
    w.write_number(record_section, key, value);
}

void save_device_record(world& w) {
    game_state& g = gs(w);
    if (gt(g.recorde, g.devicerecord)) {
        g.devicerecord = g.recorde;
        save_record(w, "devicerecordd", g.devicerecord);
    }
}

} // namespace sky
