# How the optimised programs are laid out, for a lighter start. A start runs about a third of the
# game's code, spread over nearly all of it, and the kernel maps a program's pages in blocks of
# 64 KiB and more around each one touched, so a start held nearly the whole program. Here:
#   - the C++ runtime is linked in, so only the parts the game uses are mapped (of the shared
#     one a start mapped 1.7 MiB);
#   - every function has a section of its own, and those nothing calls are dropped;
#   - with lld, the functions a start runs are placed side by side, in the order listed in
#     cmake/startup_functions.txt (bench/startup_functions.sh makes it). A name the code no
#     longer has is skipped, and a function missing from the list stays where it was: a stale
#     list costs memory at start, never correctness.
# Builds with sanitizers and debug builds keep the defaults. Included before any target exists;
# the runtime is linked into the project's own programs only (a benchmark links C++ libraries
# that bring the shared one).
if(ZELLORY_SANITIZE OR NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  return()
endif()
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)
set(ZEL_STARTUP_FUNCTIONS ${CMAKE_CURRENT_LIST_DIR}/startup_functions.txt)
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" ZEL_HAVE_LLD)
if(ZEL_HAVE_LLD)
  add_link_options(-fuse-ld=lld "LINKER:--symbol-ordering-file=${ZEL_STARTUP_FUNCTIONS}"
                   "LINKER:--no-warn-symbol-ordering")
else()
  message(STATUS "lld not found: the functions a start runs stay where the linker puts them")
endif()
function(zel_lay_out_programs)
  foreach(program zellory zellory-db zellory-icons)
    if(TARGET ${program})
      target_link_options(${program} PRIVATE -static-libstdc++ -static-libgcc)
      set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${ZEL_STARTUP_FUNCTIONS})  # a new list links again
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL zel_lay_out_programs)
