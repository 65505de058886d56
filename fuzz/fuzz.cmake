# libFuzzer targets: a separate build made with clang (scripts/fuzz.sh).
option(SKYZUPO_FUZZ "Build the fuzz targets (needs clang)" OFF)
if(SKYZUPO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang: configure with CXX=clang++")
  endif()
  set(FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_executable(fuzz_record_file fuzz/record_file_fuzz.cpp
    src/platform/services/ini_text.cpp src/platform/services/ini_number.cpp
    src/platform/services/ini_damage.cpp
    src/platform/runtime/decimal.cpp)
  add_executable(fuzz_input_script fuzz/input_script_fuzz.cpp
    src/app/input_script.cpp src/platform/runtime/input.cpp src/platform/runtime/decimal.cpp
    src/platform/services/ini_number.cpp)
  # A replay names the record file's keys: the game's own layers below the
  # app come whole, built without the fuzzer's instrumentation.
  add_executable(fuzz_replay_file fuzz/replay_file_fuzz.cpp
    src/app/replay_file.cpp src/app/input_script.cpp)
  target_link_libraries(fuzz_replay_file PRIVATE skyzupo_core)
  foreach(t fuzz_record_file fuzz_input_script fuzz_replay_file)
    target_include_directories(${t} PRIVATE src)
    target_link_libraries(${t} PRIVATE fmt::fmt-header-only FastFloat::fast_float)
    target_compile_options(${t} PRIVATE ${FUZZ_FLAGS})
    target_link_options(${t} PRIVATE ${FUZZ_FLAGS})
  endforeach()
endif()
