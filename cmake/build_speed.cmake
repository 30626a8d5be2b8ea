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
