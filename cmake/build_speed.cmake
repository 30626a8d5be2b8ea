# Build speed. Static libraries need no other library to compile, so their units start at once
# instead of library after library; the standard headers every unit of the engine and the game
# reads are parsed once per library; and the command-line units, whose time is nearly all the
# header-only CLI11 parser, are not optimised: a command line is parsed once per run.
set(ZEL_COMMON_HEADERS <algorithm> <cmath> <cstdint> <functional> <map> <memory> <string> <unordered_map> <vector>)
foreach(lib zel_engine zel_game)
  if(TARGET ${lib})
    target_precompile_headers(${lib} PRIVATE ${ZEL_COMMON_HEADERS})
  endif()
endforeach()
if(NOT ZELLORY_SANITIZE)
  set_source_files_properties(src/app/cli.cpp server/main.cpp PROPERTIES COMPILE_OPTIONS -O0)
endif()

# Units compiled in batches: most of a unit's time is the same headers and the same inline code
# of the engine, parsed and optimised again for every file; a batch does it once for several
# files. Names at file scope (anonymous namespaces included) must therefore differ between the
# files of one library. The window back end is left out: its files are few and change often.
option(ZELLORY_UNITY_BUILD "Compile the libraries' units in batches" ON)
set(ZELLORY_UNITY_BATCH 8 CACHE STRING "Units in one batch of a batched build")
if(ZELLORY_UNITY_BUILD)
  foreach(lib zel_engine zel_headless zel_game zel_app)
    if(TARGET ${lib})
      set_target_properties(${lib} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZELLORY_UNITY_BATCH})
    endif()
  endforeach()
endif()
