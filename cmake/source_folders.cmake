# Where each layer's sources live, for the desktop build (sources.cmake) and the browser build
# (web.cmake) alike, so a new folder reaches both. Files are picked up by folder: adding a file
# needs no edit.
file(GLOB ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
file(GLOB HEADLESS_SOURCES CONFIGURE_DEPENDS src/platform/headless/*.cpp)
file(GLOB SDL_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp)
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS
  src/board/*.cpp src/rules/*.cpp src/powerups/*.cpp src/levels/*.cpp src/falling/*.cpp
  src/scores/*.cpp src/shell/*.cpp src/shared/*.cpp src/scene/*.cpp src/scene/art/*.cpp src/scene/audio/*.cpp src/tools/*.cpp)
