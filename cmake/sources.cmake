# Libraries by layer.
include(${CMAKE_CURRENT_LIST_DIR}/source_folders.cmake)
file(GLOB SERVER_SOURCES CONFIGURE_DEPENDS server/*.cpp)
list(FILTER SERVER_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
file(GLOB APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/(web_)?main\\.cpp$")

# The targets are defined with the longest jobs first: Ninja starts the jobs that are ready in the
# order of the build file, and the batches of the engine, the game, the window back end, the
# server and the program are the long poles of a clean build.
# A target may name a library defined after it.

add_library(zel_engine STATIC ${ENGINE_SOURCES})
target_include_directories(zel_engine PUBLIC src)
target_link_libraries(zel_engine PUBLIC nlohmann_json::nlohmann_json Threads::Threads ${CMAKE_DL_LIBS})
# libcurl's headers only: the HTTP client opens the library at its first request.
target_include_directories(zel_engine PUBLIC $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)

# The game: behaviours and scene data.
add_library(zel_game STATIC ${GAME_SOURCES})
# The headless driver in tools/ runs the game on the headless platform.
target_link_libraries(zel_game PUBLIC zel_engine zel_headless)

# The window back end.
if(SDL_SOURCES)
  add_library(zel_sdl STATIC ${SDL_SOURCES})
  target_link_libraries(zel_sdl PUBLIC zel_engine PkgConfig::SDL2 ZLIB::ZLIB)
endif()

# The embedded leaderboard database.
if(SERVER_SOURCES)
  add_library(zel_server STATIC ${SERVER_SOURCES})
  target_include_directories(zel_server PUBLIC .)
  target_include_directories(zel_server PRIVATE src)  # the header-only engine/text.h
  target_link_libraries(zel_server PUBLIC SQLite::SQLite3 cpp-httplib nlohmann_json::nlohmann_json Threads::Threads)
  if(EXISTS ${CMAKE_SOURCE_DIR}/server/main.cpp)
    add_executable(zellory-db server/main.cpp)
    target_link_libraries(zellory-db PRIVATE zel_server CLI11::CLI11)
  endif()
endif()

if(APP_SOURCES)
  add_library(zel_app STATIC ${APP_SOURCES})
  target_link_libraries(zel_app PUBLIC zel_game zel_headless CLI11::CLI11)
  target_compile_definitions(zel_app PRIVATE ZELLORY_VERSION="${PROJECT_VERSION}")
  if(SDL_SOURCES)
    target_link_libraries(zel_app PUBLIC zel_sdl)
    target_compile_definitions(zel_app PUBLIC ZELLORY_HAS_SDL=1)
  endif()
  if(TARGET zel_server)
    target_link_libraries(zel_app PUBLIC zel_server)
    target_compile_definitions(zel_app PUBLIC ZELLORY_HAS_SERVER=1)
  endif()
  add_executable(zellory src/app/main.cpp)
  target_link_libraries(zellory PRIVATE zel_app)
endif()

add_library(zel_headless STATIC ${HEADLESS_SOURCES})
target_link_libraries(zel_headless PUBLIC zel_engine)

if(ZELLORY_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()
if(ZELLORY_BENCH)
  add_subdirectory(bench)
endif()
