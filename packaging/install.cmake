# What `cmake --install` puts where a Debian system looks for it, and the .deb
# that cpack makes from the same rules.
set(SKYZUPO_APP_ID com.mossworks.skyzupo)

install(TARGETS skyzupo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${SKYZUPO_IMAGES} DESTINATION ${SKYZUPO_DATA_DIR}/images)
install(FILES packaging/${SKYZUPO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${SKYZUPO_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(packaging/${SKYZUPO_APP_ID}.metainfo.xml.in
  ${SKYZUPO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${SKYZUPO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyzupo)
set(CPACK_PACKAGE_VENDOR MOSSWORKS)
set(CPACK_PACKAGE_CONTACT "MOSSWORKS" CACHE STRING "The .deb's Maintainer field")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait one-touch arcade game: tap to flap through the walls")
set(CPACK_PACKAGE_DESCRIPTION "Keep the little zupo in the air by tapping, fly through the gaps \
in the walls that scroll past, and keep your record. Plays with a mouse, a touch screen \
or the keyboard.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries come from what the binary links (dpkg-shlibdeps); the font is
# opened by path at run time, and so are SDL_image, the sound mixer and the font
# renderer, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-comfortaa, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0")
include(CPack)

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
