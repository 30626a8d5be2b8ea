# Tests that need a window: the SDL platform's own tests and the built program, each run under a
# virtual display that tests/e2e/run_window.sh starts for it. Included by tests/CMakeLists.txt.
if(NOT TARGET zel_sdl OR NOT TARGET zellory)
  return()
endif()

set(ZEL_RUN_WINDOW ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_window.sh)
# SDL's input-method probe leaks inside libdbus once per process; nothing of ours is hidden.
set(ZEL_WINDOW_ENV
  "SDL_AUDIODRIVER=dummy"
  "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/e2e/lsan.supp:print_suppressions=0")

# The tests read pictures back with SDL_image; the game itself only writes them.
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)

file(GLOB ZEL_SDL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sdl/*.cpp)
add_executable(zellory_sdl_tests ${ZEL_SDL_TEST_SOURCES})
target_include_directories(zellory_sdl_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zellory_sdl_tests PRIVATE zel_sdl PkgConfig::SDL2_IMAGE GTest::gtest GTest::gtest_main)
add_test(NAME sdl_platform COMMAND ${ZEL_RUN_WINDOW} $<TARGET_FILE:zellory_sdl_tests> --gtest_filter=-PlatformStart.*)
set_tests_properties(sdl_platform PROPERTIES ENVIRONMENT "${ZEL_WINDOW_ENV}" TIMEOUT 120)
# SDL's first start in a process: these need one where SDL has not started before.
add_test(NAME sdl_platform_start COMMAND ${ZEL_RUN_WINDOW} $<TARGET_FILE:zellory_sdl_tests> --gtest_filter=PlatformStart.*)
set_tests_properties(sdl_platform_start PROPERTIES ENVIRONMENT "${ZEL_WINDOW_ENV}" TIMEOUT 60)

add_executable(zellory_e2e_tests ${CMAKE_CURRENT_SOURCE_DIR}/e2e/program_test.cpp)
target_include_directories(zellory_e2e_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(zellory_e2e_tests PRIVATE ZELLORY_BIN="$<TARGET_FILE:zellory>")
target_link_libraries(zellory_e2e_tests PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE GTest::gtest GTest::gtest_main)
add_dependencies(zellory_e2e_tests zellory)
add_test(NAME program_e2e COMMAND ${ZEL_RUN_WINDOW} $<TARGET_FILE:zellory_e2e_tests>)
set_tests_properties(program_e2e PROPERTIES ENVIRONMENT "${ZEL_WINDOW_ENV}" TIMEOUT 180)
