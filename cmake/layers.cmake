# Each layer's library is compiled from a folder of its own that holds links
# to its own files and to the headers of the folders it may see
# (layer_table.cmake), and nothing else. An include of any other folder finds
# no file, however it is spelled: a "../" climbs within that folder of links,
# and there is no src/ in it to name. So the build, not a convention, keeps
# the arrows pointing down.
include(${CMAKE_CURRENT_LIST_DIR}/layer_table.cmake)
set(SKYZUPO_LAYER_ROOT "${CMAKE_BINARY_DIR}/layers")

# skyzupo_layer(<layer> <target>): the layer's static library.
function(skyzupo_layer layer target)
  set(root "${SKYZUPO_LAYER_ROOT}/${layer}")
  # Made anew at every configure, so a moved or removed file leaves no link.
  file(REMOVE_RECURSE "${root}")
  set(sources "")
  foreach(dir IN LISTS layer_${layer}_sources layer_${layer}_sees)
    set(patterns "${CMAKE_SOURCE_DIR}/${dir}/*.hpp" "${CMAKE_SOURCE_DIR}/${dir}/*.h")
    set(own FALSE)
    if(dir IN_LIST layer_${layer}_sources)
      set(own TRUE)
      list(APPEND patterns "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    endif()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" ${patterns})
    foreach(f IN LISTS files)
      if(f IN_LIST layer_${layer}_hides)
        continue()
      endif()
      # src/ folders are reached as "core/x.hpp", the others (assets/) as
      # themselves: two include roots, neither of which holds a src/.
      if(f MATCHES "^src/")
        set(link "${root}/${f}")
      else()
        set(link "${root}/top/${f}")
      endif()
      get_filename_component(parent "${link}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${f}" "${link}" SYMBOLIC)
      if(own AND f MATCHES "\\.cpp$")
        list(APPEND sources "${link}")
      endif()
    endforeach()
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PRIVATE "${root}/src" "${root}/top")
  # The binary names each file by its path in the checkout, as if compiled
  # there (the later, longer prefix wins).
  target_compile_options(${target} PRIVATE "-ffile-prefix-map=${root}=." "-ffile-prefix-map=${root}/top=.")
endfunction()

# The layers both the desktop and the browser build have, linked downward.
function(skyzupo_common_layers)
  skyzupo_layer(platform skyzupo_platform)
  skyzupo_layer(headless skyzupo_headless)
  target_link_libraries(skyzupo_headless PUBLIC skyzupo_platform)
  skyzupo_layer(window skyzupo_window)
  target_link_libraries(skyzupo_window PUBLIC skyzupo_platform)
  skyzupo_layer(assets skyzupo_assets)
  target_link_libraries(skyzupo_assets PUBLIC skyzupo_platform)
  skyzupo_layer(core skyzupo_core)
  target_link_libraries(skyzupo_core PUBLIC skyzupo_platform)
  skyzupo_layer(kinds skyzupo_kinds)
  target_link_libraries(skyzupo_kinds PUBLIC skyzupo_core)
  skyzupo_layer(jogo skyzupo_jogo)
  target_link_libraries(skyzupo_jogo PUBLIC skyzupo_kinds skyzupo_assets)
endfunction()

# A host (app/, tests, benchmarks) sees the whole tree.
function(skyzupo_host target)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}")
endfunction()
