#include "app/windowed_game.hpp"

#include <memory>

#include "app/windowed.hpp"
#include "assets/sprite_table.hpp"
#include "core/record_file.hpp"
#include "jogo/game.hpp"
#include "platform/sdl/paths.hpp"

namespace sky {

int run_windowed_game(const cli_options& o) {
    windowed_options wo;
    wo.platform.fullscreen = o.fullscreen;
    wo.platform.width = o.window_width;
    wo.platform.height = o.window_height;
    wo.platform.mute = o.mute;
    wo.platform.show_banner_area = o.show_banner_area;
    // The game's own table, so its pictures start before the renderer does.
    wo.platform.images = sprite_rows();
    for (const auto& s : o.screenshots)
        wo.screenshots.push_back({s.frame, s.file});

    std::shared_ptr<storage> records = data_folder(o.data_dir).open(record_file_name);
    return run_windowed(wo, [&](const services& svc) -> std::shared_ptr<world> {
        // The world with what it refers to, kept alive together.
        struct owner {
            owner(std::shared_ptr<storage> r, const services& s, rng g)
                : records(std::move(r)),
                  game(services{records.get(), s.sound, s.banner}, std::move(g)) {}
            std::shared_ptr<storage> records;
            game_world game;
        };
        auto own = std::make_shared<owner>(records, svc, rng(o.seed));
        return std::shared_ptr<world>(own, &own->game.get());
    });
}

} // namespace sky
