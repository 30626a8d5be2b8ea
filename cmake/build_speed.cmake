# Build speed. Static libraries need no other library to compile, so their units start at once
# instead of library after library; the standard headers every unit of the engine and the game
# reads are parsed once (the game and the headless platform compile with the engine's flags, so
# they use its precompiled headers); and the command-line units, whose time is nearly all the
# header-only CLI11 parser, are not optimised: a command line is parsed once per run.
set(ZEL_COMMON_HEADERS <algorithm> <cmath> <cstdint> <functional> <map> <memory> <string> <unordered_map> <vector>)
target_precompile_headers(zel_engine PRIVATE ${ZEL_COMMON_HEADERS})
foreach(lib zel_game zel_headless)
  if(TARGET ${lib})
    target_precompile_headers(${lib} REUSE_FROM zel_engine)
  endif()
endforeach()
if(NOT ZELLORY_SANITIZE)
  set_source_files_properties(src/app/cli.cpp server/main.cpp PROPERTIES COMPILE_OPTIONS -O0)
endif()

# Units compiled in batches: most of a unit's time is the same headers and the same inline code
# of the engine, parsed and optimised again for every file; a batch does it once for several
# files. Names at file scope (anonymous namespaces included) must therefore differ between the
# files of one library. The window back end is left out: its files are few and change often.
#
# The units that read or write JSON are optimised less (-O1): most of their time is nlohmann's
# inline code, which runs when a file, a record or a dump is read or written, not in the frame's
# hot paths (autoplay output is the same, and no slower).
option(ZELLORY_UNITY_BUILD "Compile the libraries' units in batches" ON)
set(ZELLORY_UNITY_BATCH 16 CACHE STRING "Units in one batch of a batched build (about)")
set(ZELLORY_UNITY_JSON_BATCH 7 CACHE STRING "Units in one batch of JSON units (about)")
include(${CMAKE_CURRENT_LIST_DIR}/unity_batches.cmake)
foreach(lib zel_engine zel_headless zel_game zel_app zel_server)
  if(NOT TARGET ${lib})
    continue()
  endif()
  if(ZELLORY_UNITY_BUILD)
    zel_batch_units(${lib} ${ZELLORY_UNITY_BATCH} ${ZELLORY_UNITY_JSON_BATCH} json_units)
  else()
    zel_sort_units(${lib} json_units other_units)
  endif()
  if(json_units AND NOT ZELLORY_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    set_source_files_properties(${json_units} PROPERTIES COMPILE_OPTIONS -O1)
  endif()
endforeach()
