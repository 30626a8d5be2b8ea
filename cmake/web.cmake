# The browser build: the same engine, game and SDL back end compiled by emscripten into a page.
# Configured with emcmake; WEB_DEPS names the prefix that cmake/web/build_deps.sh made (SDL2,
# FreeType, and SDL2_ttf built for the browser). libcurl, CLI11, SQLite and the
# database server stay native: the page speaks HTTP through the browser's fetch.
set(WEB_DEPS "" CACHE PATH "Prefix of the browser builds of SDL2, SDL2_ttf and FreeType")
if(NOT WEB_DEPS OR NOT EXISTS "${WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "WEB_DEPS must name the prefix made by cmake/web/build_deps.sh")
endif()
option(ZELLORY_WEB_TEST_HOOK "Let the page read the game's state (browser tests only)" OFF)
set(WEB_OUTPUT_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and its files are written")

# Only the one header-only library is taken from the host: the folder holds nothing but it, so the
# host's C library headers never mix with emscripten's.
set(web_host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${web_host_include}")
file(CREATE_LINK /usr/include/nlohmann "${web_host_include}/nlohmann" SYMBOLIC)

include(${CMAKE_CURRENT_LIST_DIR}/source_folders.cmake)
set(WEB_ENGINE_SOURCES ${ENGINE_SOURCES})
list(FILTER WEB_ENGINE_SOURCES EXCLUDE REGEX ".*/(http_curl|curl_library)\\.cpp$")
file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
set(WEB_PLATFORM_SOURCES ${SDL_SOURCES} ${WEB_PLATFORM_SOURCES})
# PNG files are written only by desktop tools (icons).
list(FILTER WEB_PLATFORM_SOURCES EXCLUDE REGEX ".*/sdl_png\\.cpp$")
set(WEB_GAME_SOURCES ${GAME_SOURCES})

set(web_compile -fexceptions -Wno-deprecated-experimental-coroutine)
add_library(zel_web_code STATIC ${WEB_ENGINE_SOURCES} ${WEB_PLATFORM_SOURCES} ${WEB_GAME_SOURCES}
  src/app/config.cpp src/app/scenes.cpp)
target_include_directories(zel_web_code PUBLIC src)
# -I, not -isystem: emscripten puts its own old SDL 1 headers on the system path, and ours must win.
target_include_directories(zel_web_code PUBLIC "${WEB_DEPS}/include/SDL2" "${WEB_DEPS}/include")
target_include_directories(zel_web_code SYSTEM PUBLIC "${web_host_include}")
target_compile_options(zel_web_code PUBLIC ${web_compile})
target_compile_definitions(zel_web_code PUBLIC ZELLORY_HAS_SDL=1 ZELLORY_WEB=1 ZELLORY_VERSION="${PROJECT_VERSION}")

add_executable(zellory src/app/web_main.cpp)
if(ZELLORY_WEB_TEST_HOOK)
  target_compile_definitions(zellory PRIVATE ZELLORY_WEB_TEST_HOOK=1)
endif()
target_link_libraries(zellory PRIVATE zel_web_code
  "${WEB_DEPS}/lib/libSDL2_ttf.a" "${WEB_DEPS}/lib/libfreetype.a" "${WEB_DEPS}/lib/libSDL2.a")
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(web_font_bold /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(web_shell "${CMAKE_SOURCE_DIR}/web/shell.html")
target_link_options(zellory PRIVATE -fexceptions
  -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -lidbfs.js -sMINIFY_HTML=0 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall
  "--js-library=${CMAKE_SOURCE_DIR}/web/library_zellory.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=zellory_keep_sdl_helpers
  "--shell-file=${web_shell}"
  "--preload-file=${web_font}@${web_font}" "--preload-file=${web_font_bold}@${web_font_bold}")
set_target_properties(zellory PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY "${WEB_OUTPUT_DIR}" LINK_DEPENDS "${web_shell};${CMAKE_SOURCE_DIR}/web/library_zellory.js")
