# Installing like a desktop game: the two programs, a desktop entry, the icon in the hicolor theme
# sizes (painted at build time by the game's own art code), AppStream metadata, and man pages made
# from --help. `cmake --install` puts them under any prefix; CPack makes a .deb of the same files.
# A browser build has nothing to install this way, and its programs cannot run at build time.
if(EMSCRIPTEN)
  return()
endif()
include(GNUInstallDirs)

set(ZEL_DESKTOP_OUT ${CMAKE_BINARY_DIR}/desktop)
# Placeholder like the game's other links until the project has a page of its own.
set(ZELLORY_HOMEPAGE "https://example.com/zellory")
set(ZEL_ICON_SIZES 16 22 24 32 48 64 128 256 512)
# The day the version in project() was released, for the AppStream release entry; moves with it.
set(ZELLORY_RELEASE_DATE 2026-12-24)

if(TARGET zellory)
  install(TARGETS zellory RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET zellory-db)
  install(TARGETS zellory-db RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES desktop/zellory.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(desktop/zellory.metainfo.xml.in ${ZEL_DESKTOP_OUT}/zellory.metainfo.xml @ONLY)
install(FILES ${ZEL_DESKTOP_OUT}/zellory.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the tool paints every size into a hicolor tree in the build folder.
if(TARGET zel_sdl)
  add_executable(zellory-icons src/app/tools/write_app_icons.cpp)
  target_link_libraries(zellory-icons PRIVATE zel_game zel_sdl)
  set(icons)
  foreach(size ${ZEL_ICON_SIZES})
    list(APPEND icons ${ZEL_DESKTOP_OUT}/icons/hicolor/${size}x${size}/apps/zellory.png)
  endforeach()
  add_custom_command(OUTPUT ${icons}
    COMMAND zellory-icons ${ZEL_DESKTOP_OUT}/icons/hicolor ${ZEL_ICON_SIZES}
    DEPENDS zellory-icons
    COMMENT "Painting the application icon"
    VERBATIM)
  add_custom_target(zellory-app-icons ALL DEPENDS ${icons})
  install(DIRECTORY ${ZEL_DESKTOP_OUT}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# Man pages from the programs' own --help (section 6 for the game, 1 for the database server).
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(NOT HELP2MAN OR NOT GZIP)
  message(WARNING "help2man or gzip not found: no man pages (./zellory installs help2man)")
else()
  function(zel_man_page target section name)
    set(page ${ZEL_DESKTOP_OUT}/man/${target}.${section})
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ZEL_DESKTOP_OUT}/man
      # HOME as "~" so the defaults the help prints read as the player's, not the builder's.
      COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=~ ASAN_OPTIONS=detect_leaks=0
              ${HELP2MAN} --no-info --no-discard-stderr --section=${section} --name=${name}
              --version-string=${PROJECT_VERSION} --output=${page} $<TARGET_FILE:${target}>
      COMMAND ${GZIP} -9nf ${page}
      DEPENDS ${target}
      COMMENT "Writing the man page of ${target}"
      VERBATIM)
    add_custom_target(${target}-man ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endfunction()
  if(TARGET zellory)
    zel_man_page(zellory 6 "an 8 by 8 block puzzle")
  endif()
  if(TARGET zellory-db)
    zel_man_page(zellory-db 1 "the leaderboard database of Zellory")
  endif()
endif()

# The .deb: `cpack -G DEB` in a build folder (./zellory package does it for the release build).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zellory)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zellory")
set(CPACK_PACKAGE_CONTACT "Zellory developers <zellory@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "8 by 8 block puzzle")
set(CPACK_PACKAGE_DESCRIPTION
    "Drag pieces onto an 8 by 8 board; full rows and columns clear. Levels with stars, countdown bombs, power-ups, medals, local records and an online leaderboard.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${ZELLORY_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries come from dpkg-shlibdeps (SDL2, SDL2_ttf, zlib, SQLite); the font is
# opened by path and libcurl loaded at the first request, so those two are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4 (>= 7.68)")
include(CPack)
