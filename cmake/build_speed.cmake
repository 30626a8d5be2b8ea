# Build speed. Static libraries need no other library to compile, so their units start at once
# instead of library after library; the standard headers and the engine headers nearly every
# unit of the engine and the game reads are parsed once (the game and the headless platform
# compile with the engine's flags, so they use its precompiled headers). Each header must still
# include what it uses: the headers are compiled alone with the tests, and the browser build
# compiles file by file without precompiled headers.
set(ZEL_COMMON_HEADERS <algorithm> <cmath> <cstdint> <functional> <map> <memory> <string> <unordered_map> <vector>)
foreach(header engine.h ui.h sprite.h animation.h camera.h)
  list(APPEND ZEL_COMMON_HEADERS ${CMAKE_SOURCE_DIR}/src/engine/${header})
endforeach()
target_precompile_headers(zel_engine PRIVATE ${ZEL_COMMON_HEADERS})
foreach(lib zel_game zel_headless)
  if(TARGET ${lib})
    target_precompile_headers(${lib} REUSE_FROM zel_engine)
  endif()
endforeach()

# Cold code is optimised less (-Og) in optimised builds: it runs once per game, per command or per
# request, not in a frame's hot paths, and -Og compiles it in about half the time of -O3. Cold:
# the scene builders (the wiring of objects; their art and sounds are painted and synthesised by
# hot code), the panels and menus of the shell, the scores and the levels, the program's start
# and command line, the leaderboard database, the engine's HTTP and platform glue, and every unit
# that reads or writes JSON (most of its time is nlohmann's inline code, run when a file, a
# record or a dump is read or written). The units of those folders that show in a profile of
# headless play (callgrind of `zellory --headless --autoplay 30`) stay hot. Autoplay output is
# the same, and no slower (callgrind's count and paired timed runs).
set(ZEL_COLD_OPTIONS -Og)
file(GLOB ZEL_COLD_SOURCES CONFIGURE_DEPENDS
  src/scene/*.cpp src/shell/*.cpp src/scores/*.cpp src/levels/*.cpp src/app/*.cpp server/*.cpp
  src/engine/android_bridge.cpp src/engine/app_services.cpp src/engine/curl_library.cpp
  src/engine/http.cpp src/engine/http_curl.cpp src/engine/log.cpp src/engine/prefs_writer.cpp)
list(REMOVE_ITEM ZEL_COLD_SOURCES
  ${CMAKE_SOURCE_DIR}/src/shell/print_text.cpp ${CMAKE_SOURCE_DIR}/src/shell/stay_in_view.cpp
  ${CMAKE_SOURCE_DIR}/src/scores/score_manager.cpp ${CMAKE_SOURCE_DIR}/src/levels/level_creater.cpp
  ${CMAKE_SOURCE_DIR}/src/levels/game_resume.cpp ${CMAKE_SOURCE_DIR}/src/levels/star_effect.cpp)
set_source_files_properties(${ZEL_COLD_SOURCES} PROPERTIES ZEL_COLD TRUE)
set(zel_optimised FALSE)
if(NOT ZELLORY_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(zel_optimised TRUE)
endif()
# The command-line units' time is nearly all the header-only CLI11 parser.
if(zel_optimised)
  set_source_files_properties(src/app/cli.cpp server/main.cpp PROPERTIES COMPILE_OPTIONS "${ZEL_COLD_OPTIONS}")
endif()

# Units compiled in batches: most of a unit's time is the same headers and the same inline code
# of the engine, parsed and optimised again for every file; a batch does it once for several
# files. Names at file scope (anonymous namespaces included) must therefore differ between the
# files of one library. JSON units are batched among themselves, cold units among themselves.
option(ZELLORY_UNITY_BUILD "Compile the libraries' units in batches" ON)
set(ZELLORY_UNITY_BATCH 16 CACHE STRING "Units in one batch of a batched build (about)")
set(ZELLORY_UNITY_JSON_BATCH 7 CACHE STRING "Units in one batch of JSON units (about)")
# Smaller batches for the engine and the game, whose batches wait for the precompiled headers:
# they start when the jobs that need none are half done, and shorter jobs fill the cores better
# towards the end. The window back end is one batch (its units cannot take the engine's
# precompiled headers, as SDL's flags differ, and mostly read the same headers) that starts at
# once. Chosen by paired clean builds (bench/build_time.sh and the CPU of each job).
set(ZEL_UNITY_BATCH_zel_engine 4)
set(ZEL_UNITY_BATCH_zel_game 8)
include(${CMAKE_CURRENT_LIST_DIR}/unity_batches.cmake)
foreach(lib zel_engine zel_headless zel_game zel_app zel_server zel_sdl)
  if(NOT TARGET ${lib})
    continue()
  endif()
  set(size ${ZELLORY_UNITY_BATCH})
  if(DEFINED ZEL_UNITY_BATCH_${lib} AND ZEL_UNITY_BATCH_${lib} LESS size)
    set(size ${ZEL_UNITY_BATCH_${lib}})
  endif()
  if(ZELLORY_UNITY_BUILD)
    zel_batch_units(${lib} ${size} ${ZELLORY_UNITY_JSON_BATCH} json_units cold_units)
  else()
    zel_sort_units(${lib} json_units other_units)
    zel_split_cold(hot_units cold_units ${other_units})
  endif()
  if(zel_optimised AND (json_units OR cold_units))
    set_source_files_properties(${json_units} ${cold_units} PROPERTIES COMPILE_OPTIONS "${ZEL_COLD_OPTIONS}")
  endif()
endforeach()
