# The layers only include downward: game code never reaches a backend, the
# app or the host's side of the world (boot, frames, backends), and neither the runtime nor a backend reaches game code. Run by CTest:
#   cmake -DROOT=<source dir> -P check_layers.cmake
# With -DSELF_TEST=<scratch dir> it builds a small tree that breaks each rule
# once and fails unless every break is reported.

set(game_dirs src/core src/jogo src/player src/course src/scoring src/screens src/modes src/effects assets)
set(game_includes "core/|jogo/|player/|course/|scoring/|screens/|modes/|effects/|assets/")
# Each rule: folders, then the includes they may not have.
set(rule_game_dirs ${game_dirs})
set(rule_game_bans "platform/sdl/|platform/web/|platform/window/|platform/runtime/world_host|app/|SDL")
set(rule_platform_dirs src/platform)
set(rule_platform_bans "${game_includes}|app/")

function(check_tree root out_count)
  set(count 0)
  foreach(rule game platform)
    foreach(dir IN LISTS rule_${rule}_dirs)
      file(GLOB_RECURSE files "${root}/${dir}/*.cpp" "${root}/${dir}/*.hpp")
      foreach(f IN LISTS files)
        file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
          if(line MATCHES "#[ \t]*include[ \t]*[<\"](${rule_${rule}_bans})")
            file(RELATIVE_PATH rel "${root}" "${f}")
            message("${rel}: ${line}  <- ${dir} may not include this: move the code to a lower layer or reach it through an interface")
            math(EXPR count "${count} + 1")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  set(${out_count} ${count} PARENT_SCOPE)
endfunction()

if(SELF_TEST)
  file(REMOVE_RECURSE "${SELF_TEST}")
  file(WRITE "${SELF_TEST}/src/player/a.cpp" "#include \"platform/sdl/sdl_canvas.hpp\"\n")
  file(WRITE "${SELF_TEST}/src/screens/b.hpp" "#include <SDL.h>\n#include \"platform/runtime/world.hpp\"\n")
  file(WRITE "${SELF_TEST}/src/modes/c.cpp" "  #  include \"app/cli.hpp\"\n")
  file(WRITE "${SELF_TEST}/src/platform/sdl/d.cpp" "#include \"core/game_state.hpp\"\n")
  file(WRITE "${SELF_TEST}/src/platform/runtime/e.cpp" "#include \"player/zupo.hpp\"\n")
  file(WRITE "${SELF_TEST}/src/effects/f.cpp" "#include \"platform/runtime/world_host.hpp\"\n")
  file(WRITE "${SELF_TEST}/src/core/fine.cpp" "#include \"platform/runtime/world.hpp\"\n#include \"player/zupo.hpp\"\n")
  check_tree("${SELF_TEST}" found)
  if(NOT found EQUAL 6)
    message(FATAL_ERROR "the layering check found ${found} of the 6 planted breaks")
  endif()
  return()
endif()

check_tree("${ROOT}" found)
if(found GREATER 0)
  message(FATAL_ERROR "${found} include(s) cross the layers the wrong way")
endif()
