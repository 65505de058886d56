# The browser build, run by scripts/web.sh through emcmake. Two programs on
# the same game library: the page (our canvas, pointer, WebAudio and
# localStorage backend in src/platform/web) and a headless runner for node
# whose trace must match the desktop's byte for byte.
set(CMAKE_EXECUTABLE_SUFFIX ".js")

# The same layers as the desktop's, each seeing only what it may use.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
skyzupo_common_layers()
skyzupo_layer(web skyzupo_web_backend)
target_link_libraries(skyzupo_web_backend PUBLIC skyzupo_window)
# Numbers to text and back: {fmt}, header-only, and fast_float, two more
# Debian packages shown to the compiler by their own folders alone.
set(NUMBER_HEADERS "${CMAKE_BINARY_DIR}/number-include")
file(MAKE_DIRECTORY "${NUMBER_HEADERS}")
foreach(dir fmt fast_float)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install libfmt-dev and libfast-float-dev")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${NUMBER_HEADERS}/${dir}" SYMBOLIC)
endforeach()
target_include_directories(skyzupo_platform SYSTEM PRIVATE "${NUMBER_HEADERS}")
target_compile_definitions(skyzupo_platform PRIVATE FMT_HEADER_ONLY=1)

# The trace and the command line use two header-only Debian packages; only
# their own folders are shown to the compiler, never the host's C library.
set(HOST_HEADERS "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${HOST_HEADERS}")
foreach(dir nlohmann CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install nlohmann-json3-dev and libcli11-dev")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${HOST_HEADERS}/${dir}" SYMBOLIC)
endforeach()

# Every piece of the app that does not reach SDL, for the node runner: the
# command line, the headless runner, the trace, the input scripts.
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER WEB_APP_SOURCES EXCLUDE REGEX "/(main|windowed|windowed_game|headless_desktop)\\.cpp$")
add_library(skyzupo_app_core STATIC ${WEB_APP_SOURCES})
skyzupo_host(skyzupo_app_core)
target_link_libraries(skyzupo_app_core PUBLIC skyzupo_jogo skyzupo_headless)
target_include_directories(skyzupo_app_core SYSTEM PRIVATE "${HOST_HEADERS}")
target_compile_definitions(skyzupo_app_core PRIVATE SKYZUPO_VERSION="${PROJECT_VERSION}")
target_compile_options(skyzupo_app_core PRIVATE -fexceptions)

# The command line reports bad input by exception; the real file system of
# the machine node runs on holds the records, scripts and traces.
add_executable(skyzupo_node src/app/web/node_main.cpp)
skyzupo_host(skyzupo_node)
target_compile_options(skyzupo_node PRIVATE -fexceptions)
target_link_options(skyzupo_node PRIVATE -fexceptions -sNODERAWFS=1 -sENVIRONMENT=node
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
target_link_libraries(skyzupo_node PRIVATE skyzupo_app_core)

# The page's half of the backend, one job a file; emscripten takes each as a --js-library.
set(WEB_LIBRARIES "")
set(WEB_LIBRARY_OPTIONS "")
foreach(part frame canvas audio storage input page)
  set(js "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/library_${part}.js")
  list(APPEND WEB_LIBRARIES "${js}")
  list(APPEND WEB_LIBRARY_OPTIONS "SHELL:--js-library \"${js}\"")
endforeach()
# Only the frame loop of the app, built without exceptions, as the page needs none.
add_executable(skyzupo_web src/app/web/web_main.cpp src/app/frame_loop.cpp src/app/frame_clock.cpp
  src/app/stop_signal.cpp)
skyzupo_host(skyzupo_web)
target_link_options(skyzupo_web PRIVATE ${WEB_LIBRARY_OPTIONS}
  "SHELL:--extern-pre-js \"${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/compile_hint.js\"" -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -sFILESYSTEM=0 -sINCOMING_MODULE_JS_API=[print,printErr,onAbort,onRuntimeInitialized,instantiateWasm]
  "-sEXPORTED_FUNCTIONS=[_main,_sky_web_start,_sky_web_step,_sky_web_frames,_sky_web_count,_sky_web_first_y,_sky_web_pointer,_sky_web_key,_sky_web_visible,_sky_web_stored_elsewhere,_sky_web_leaving,_malloc,_free]"
  "-sEXPORTED_RUNTIME_METHODS=[UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAP16,ccall]")
set_target_properties(skyzupo_web PROPERTIES LINK_DEPENDS
  "${WEB_LIBRARIES};${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/compile_hint.js")
target_link_libraries(skyzupo_web PRIVATE skyzupo_jogo skyzupo_web_backend)

# The web build's tests, run by `scripts/web.sh --test` (and so by scripts/test.sh).
enable_testing()
# Which drawings the site tells the page hide all behind them.
add_test(NAME web.site_finds_opaque_drawings COMMAND python3 "${CMAKE_CURRENT_SOURCE_DIR}/tests/web/site_test.py")
set(SKYZUPO_NATIVE "" CACHE FILEPATH "The desktop build's skyzupo, to compare traces and frames with")
set(SKYZUPO_NPM "" CACHE PATH "The folder puppeteer-core is installed in, for the browser tests")
if(SKYZUPO_NATIVE)
  add_test(NAME web.node_trace_matches_the_desktop
    COMMAND bash tests/web/trace_match.sh "${SKYZUPO_NATIVE}" "$<TARGET_FILE:skyzupo_node>" tests/web/games
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
endif()
if(SKYZUPO_NATIVE AND SKYZUPO_NPM)
  # One test a case of a browser test file, all with the same environment.
  function(browser_cases prefix file timeout)
    foreach(case IN LISTS ARGN)
      add_test(NAME ${prefix}.${case} COMMAND node "${CMAKE_CURRENT_SOURCE_DIR}/tests/web/${file}" ${case})
      set_tests_properties(${prefix}.${case} PROPERTIES TIMEOUT ${timeout} ENVIRONMENT
        "SKYZUPO_SITE=${CMAKE_BINARY_DIR}/site;SKYZUPO_NPM=${SKYZUPO_NPM};SKYZUPO_NATIVE=${SKYZUPO_NATIVE};SKYZUPO_SOURCE=${CMAKE_CURRENT_SOURCE_DIR};SKYZUPO_FONT=${CMAKE_BINARY_DIR}/Comfortaa-Bold.woff2")
    endforeach()
  endfunction()
  browser_cases(web.browser browser_test.mjs 120 load_without_errors taps_start_and_flap
    frames_every_33_ms a_hidden_page_pauses_without_a_burst frames_match_the_desktop
    a_frame_waits_for_its_images the_first_frame_waits_only_for_what_it_shows padlocks_burst_from_the_drawing records_survive_a_reload
    a_full_store_keeps_playing starts_offline_after_the_first_load
    changed_parts_match_whole_frames rasters_stay_in_budget_and_follow_resizes
    blank_pictures_are_not_drawn play_images_are_warm_before_the_first_tap)
  browser_cases(web.browser enlarged_rasters_test.mjs 120 padlock_rasters_are_drawn_and_go_after_the_burst)
  browser_cases(web.browser two_player_test.mjs 120 two_players_match_the_desktop_upright
    two_players_match_the_desktop_turned leaving_at_the_panel_keeps_the_game)
  browser_cases(web.controller controller_test.mjs 120 a_controller_plays_the_page_as_taps_do
    two_controllers_flap_their_own_players)
  # Two tabs on one store, and a store that is not ours.
  browser_cases(web.two_tabs two_tabs_test.mjs 120 two_tabs_keep_each_others_records
    a_store_above_64_kib_is_refused)
  # The page around the game: updates, failed loads, sound, the picker's memory,
  # the loading state, icons and licence.
  browser_cases(web.page page_shell_test.mjs 180 an_update_runs_whole_at_the_second_load
    a_program_that_cannot_be_fetched_says_so sound_starts_on_a_strict_browser
    a_long_picker_drag_keeps_tints_bounded a_first_visit_shows_its_loading
    icons_manifest_and_the_font_licence)
  # Frame timing is measured alone, so the other browsers do not take its cores.
  set_tests_properties(web.browser.frames_every_33_ms PROPERTIES RUN_SERIAL TRUE)
endif()
