# Installing the game as Debian installs games, and the Debian package made from it by CPack.
#
#   cmake --install build --prefix /usr     the program in /usr/games, its content in
#                                           /usr/share/games/tapland, where it finds it itself
#                                           (app/content_folder.hpp); the menu entry, icon,
#                                           AppStream metadata, manual page (section 6),
#                                           copyright and changelog beside them
#   cpack --config build/CPackConfig.cmake  build/tapland_VERSION_ARCH.deb
#
# The layout below and the lookup in app/content_folder.cpp must agree: prefix/games/tapland
# reads prefix/share/games/tapland.

set(TAPLAND_APP_ID com.tapland.kids)  # the content's app_id: desktop entry, icon and metainfo
set(TAPLAND_HOMEPAGE "https://tapland.com" CACHE STRING
    "The game's web address; the AppStream screenshots are read from its /screenshots/ (packaging/screenshots/)")
set(TAPLAND_MAINTAINER_NAME "The Tapland developers" CACHE STRING "The package's maintainer")
set(TAPLAND_MAINTAINER_EMAIL "maintainers@users.noreply.c-seed-141c1cab.example" CACHE STRING
    "The package maintainer's mail address")

set(pkg_src ${CMAKE_SOURCE_DIR}/packaging)
set(pkg_out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${pkg_out})

configure_file(${pkg_src}/${TAPLAND_APP_ID}.metainfo.xml.in ${pkg_out}/${TAPLAND_APP_ID}.metainfo.xml @ONLY)
configure_file(${pkg_src}/tapland.6 ${pkg_out}/tapland.6 @ONLY)
configure_file(${pkg_src}/changelog ${pkg_out}/changelog @ONLY)

# Manual pages and changelogs ship compressed, without a time stamp so the package repeats.
add_custom_command(
  OUTPUT ${pkg_out}/tapland.6.gz ${pkg_out}/changelog.gz
  COMMAND sh -c "gzip -9nc tapland.6 > tapland.6.gz && gzip -9nc changelog > changelog.gz"
  DEPENDS ${pkg_out}/tapland.6 ${pkg_out}/changelog
  WORKING_DIRECTORY ${pkg_out}
  COMMENT "Compressing the manual page and the changelog" VERBATIM)
add_custom_command(
  OUTPUT ${pkg_out}/copyright
  COMMAND Python3::Interpreter ${pkg_src}/make_copyright.py ${CMAKE_SOURCE_DIR} ${TAPLAND_MAINTAINER_EMAIL} ${pkg_out}/copyright
  DEPENDS ${pkg_src}/make_copyright.py ${pkg_src}/copyright.in ${CMAKE_SOURCE_DIR}/LICENSE
          ${CMAKE_SOURCE_DIR}/content/fonts/OFL.txt
  COMMENT "Writing the package's copyright file" VERBATIM)
add_custom_target(packaging_files ALL
  DEPENDS ${pkg_out}/tapland.6.gz ${pkg_out}/changelog.gz ${pkg_out}/copyright)

install(TARGETS tapland RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/games/tapland)
install(FILES ${pkg_src}/${TAPLAND_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${pkg_out}/${TAPLAND_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${pkg_src}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${pkg_out}/tapland.6.gz DESTINATION share/man/man6)
install(FILES ${pkg_out}/copyright ${pkg_out}/changelog.gz DESTINATION share/doc/tapland)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tapland)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${TAPLAND_MAINTAINER_NAME}")
set(CPACK_PACKAGE_CONTACT "${TAPLAND_MAINTAINER_NAME} <${TAPLAND_MAINTAINER_EMAIL}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch game for children of three to six")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tapland teaches the alphabet, numbers and letter sounds and offers small
puzzle and memory games: tap boards that name pictures, a typing board, a
picture book, two songs, scrolling letter and number strips, a swap puzzle,
jigsaws, memory cards and find-the-object. Every tap answers with a voice or
a sound and a short animation. It plays with a mouse or a touch screen.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAPLAND_HOMEPAGE}")
# The libraries the program links (SDL2, SDL2_image, SDL2_ttf, Box2D, libvorbisfile, the C and
# C++ run-times) by dpkg-shlibdeps; SDL_mixer by name, as the game opens it only with the audio
# device (platform/sdl/mixer_library.hpp) and dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
