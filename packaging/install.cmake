# What `cmake --install` puts where a Debian system looks for it. The .deb is
# made from these rules by debian/rules (dpkg-buildpackage), nothing else.
set(SKYZUPO_APP_ID com.mossworks.skyzupo)
set(SKYZUPO_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${SKYZUPO_APP_ID}.svg)
# AppStream wants its screenshots as web addresses: where packaging/screenshots/
# is published.
set(SKYZUPO_SCREENSHOT_URL "https://mossworks.example/skyzupo/screenshots" CACHE STRING
  "The web folder holding packaging/screenshots/ for the AppStream file")

install(TARGETS skyzupo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${SKYZUPO_IMAGES} DESTINATION ${SKYZUPO_DATA_DIR}/images)
install(FILES packaging/${SKYZUPO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The window's icon sits beside the images, in the build folder and installed.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon.svg
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SKYZUPO_ICON_SVG} ${CMAKE_BINARY_DIR}/icon.svg
  DEPENDS ${SKYZUPO_ICON_SVG} VERBATIM)
install(FILES ${SKYZUPO_ICON_SVG} DESTINATION ${SKYZUPO_DATA_DIR} RENAME icon.svg)
add_custom_target(skyzupo_window_icon DEPENDS ${CMAKE_BINARY_DIR}/icon.svg)
add_dependencies(skyzupo skyzupo_window_icon)

# The theme's icons: the SVG itself and a PNG at each size menus and docks ask
# for, drawn from it at build time.
install(FILES ${SKYZUPO_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_executable(skyzupo_icon_png packaging/icon_png.cpp)
target_link_libraries(skyzupo_icon_png PRIVATE SDL2::SDL2 PkgConfig::SDL2_EXTRA)
set(SKYZUPO_ICON_SIZES 16 24 32 48 64 128 256 512)
set(SKYZUPO_ICON_PNGS "")
foreach(size IN LISTS SKYZUPO_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${SKYZUPO_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND skyzupo_icon_png ${SKYZUPO_ICON_SVG} ${size} ${png}
    DEPENDS skyzupo_icon_png ${SKYZUPO_ICON_SVG} VERBATIM)
  list(APPEND SKYZUPO_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(skyzupo_icons ALL DEPENDS ${SKYZUPO_ICON_PNGS})

# The AppStream file's releases are the Debian changelog's entries, newest
# first, each dated by its trailer line.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS debian/changelog)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog SKYZUPO_CHANGELOG
  REGEX "^(skyzupo \\(| -- )")
set(SKYZUPO_RELEASES "")
set(release_version "")
foreach(line IN LISTS SKYZUPO_CHANGELOG)
  if(line MATCHES "^skyzupo \\(([^)]+)\\)")
    set(release_version ${CMAKE_MATCH_1})
    if(NOT SKYZUPO_RELEASES AND NOT release_version STREQUAL PROJECT_VERSION)
      message(FATAL_ERROR "debian/changelog's newest entry is ${release_version}, the project "
        "is ${PROJECT_VERSION}: add an entry with dch -v ${PROJECT_VERSION} (or fix project())")
    endif()
  elseif(line MATCHES "  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) "
         AND release_version)
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months "${CMAKE_MATCH_2}" month)
    math(EXPR month "${month} + 1")
    if(month LESS 10)
      set(month 0${month})
    endif()
    if(day LESS 10)
      set(day 0${day})
    endif()
    if(NOT SKYZUPO_RELEASES)
      set(SKYZUPO_RELEASE_DATE ${year}-${month}-${day})
    endif()
    string(APPEND SKYZUPO_RELEASES
      "    <release version=\"${release_version}\" date=\"${year}-${month}-${day}\"/>\n")
    set(release_version "")
  endif()
endforeach()
if(NOT SKYZUPO_RELEASES)
  message(FATAL_ERROR "no dated entry read from debian/changelog")
endif()
string(STRIP "${SKYZUPO_RELEASES}" SKYZUPO_RELEASES)
configure_file(packaging/${SKYZUPO_APP_ID}.metainfo.xml.in
  ${SKYZUPO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${SKYZUPO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The manual page carries the version and the date of the newest release.
configure_file(packaging/skyzupo.6 skyzupo.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/skyzupo.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

if(NOT SKYZUPO_TESTS)
  return()
endif()

# Installs into a temporary prefix and starts the installed copy there, with
# the build folder's images out of the way. It moves them, so it runs alone.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
add_executable(skyzupo_png_check tests/install/png_check.cpp)
target_link_libraries(skyzupo_png_check PRIVATE SDL2::SDL2 PkgConfig::SDL2_EXTRA)
add_test(NAME install_and_start_installed
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/install_test.sh
    ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_INSTALL_BINDIR} ${SKYZUPO_DATA_DIR} ${SKYZUPO_APP_ID}
    $<TARGET_FILE:skyzupo_png_check> "${DESKTOP_FILE_VALIDATE}" "${APPSTREAMCLI}")
set_tests_properties(install_and_start_installed PROPERTIES RUN_SERIAL TRUE
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The Debian package built twice from a copy of the checkout, linted,
# unpacked and started (CI only: two full builds take minutes). The package's
# own build leaves it out (debian/rules), and so does the sanitizers' build:
# the package is the same whatever this build folder is.
if(SKYZUPO_SANITIZE)
  return()
endif()
add_test(NAME package_build_lint_install_reproduce
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/package_test.sh ${CMAKE_CURRENT_SOURCE_DIR}
    $<TARGET_FILE:skyzupo_png_check> "${DESKTOP_FILE_VALIDATE}" "${APPSTREAMCLI}")
set_tests_properties(package_build_lint_install_reproduce PROPERTIES RUN_SERIAL TRUE
  SKIP_RETURN_CODE 77 TIMEOUT 1800 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
