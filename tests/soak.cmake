# The autoplay soak: 4 x 50 whole games under whatever sanitizers the build uses, seeds fixed.
# The four runs are separate tests so that `ctest -j2` plays them side by side.
if(NOT TARGET zel_game)
  return()
endif()
file(GLOB ZEL_SOAK_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/soak/*.cpp)
add_executable(zellory_soak_tests ${ZEL_SOAK_SOURCES})
target_include_directories(zellory_soak_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zellory_soak_tests PRIVATE zel_game zel_headless GTest::gtest GTest::gtest_main)
gtest_discover_tests(zellory_soak_tests TEST_PREFIX "soak." DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT 240 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
