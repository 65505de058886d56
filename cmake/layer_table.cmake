# The layers: which folders each library compiles and which further folders
# it may include, bottom up. The build gives each library only these
# (layers.cmake), and the text check (check_layers.cmake) reads the same list,
# so the two never disagree. app/, the tests and the benchmarks are hosts and
# see everything.

set(layer_names platform headless window sdl web assets core kinds jogo)

# The runtime and its services: the world, the frame order, the interfaces of
# draw, sound and storage, and what stands behind them on any machine.
set(layer_platform_sources src/platform/runtime src/platform/services)
set(layer_platform_sees "")
# Records a frame's draws for tests and scripted runs.
set(layer_headless_sources src/platform/headless)
set(layer_headless_sees ${layer_platform_sources})
# What both windowed backends share: letterbox, view transform, finger slots.
set(layer_window_sources src/platform/window)
set(layer_window_sees ${layer_platform_sources})
# The two windowed backends never see each other, nor any game code.
set(layer_sdl_sources src/platform/sdl)
set(layer_sdl_sees src/platform/window ${layer_platform_sources})
set(layer_web_sources src/platform/web)
set(layer_web_sees src/platform/window ${layer_platform_sources})
# The sprite table and the sound recipes.
set(layer_assets_sources assets)
set(layer_assets_sees ${layer_platform_sources})

# Game code reaches the world through `world&` only: the host's side of it
# stays out of sight.
set(game_hidden src/platform/runtime/world_host.hpp)
# What every kind shares: the game state, depths, palette, sounds.
set(layer_core_sources src/core)
set(layer_core_sees ${layer_platform_sources})
set(layer_core_hides ${game_hidden})
# The entity kinds. They create and look up each other, so they are one layer.
set(layer_kinds_sources src/player src/course src/scoring src/screens src/modes src/effects)
set(layer_kinds_sees src/core ${layer_platform_sources})
set(layer_kinds_hides ${game_hidden})
# The game screen's running, above the kinds it creates.
set(layer_jogo_sources src/jogo)
set(layer_jogo_sees ${layer_kinds_sources} src/core assets ${layer_platform_sources})
set(layer_jogo_hides ${game_hidden})

# Only the desktop backend includes SDL's headers.
set(layer_sdl_may_include_sdl TRUE)
