# Scenario scripts (tests/scenarios/*.zs), each a test that runs the built program headless on a
# fresh settings folder; scripts under tests/scenarios/replay/ are also recorded and replayed.
# Included by tests/CMakeLists.txt.
if(NOT TARGET zellory)
  return()
endif()

set(ZEL_SCENARIO_RUNNER ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/run_scenario.cmake)
set(ZEL_SCENARIO_WORK ${CMAKE_CURRENT_BINARY_DIR}/scenario-work)

function(zel_scenario_test name mode)
  add_test(NAME scenario.${name}
           COMMAND ${CMAKE_COMMAND} -DZELLORY=$<TARGET_FILE:zellory> -DWORK=${ZEL_SCENARIO_WORK}/${name} -DMODE=${mode}
                   ${ARGN} -P ${ZEL_SCENARIO_RUNNER})
  set_tests_properties(scenario.${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()

file(GLOB ZEL_SCENARIOS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/*.zs)
foreach(script ${ZEL_SCENARIOS})
  get_filename_component(name ${script} NAME_WE)
  zel_scenario_test(${name} script -DSCRIPT=${script})
endforeach()

file(GLOB ZEL_REPLAY_SCENARIOS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/replay/*.zs)
foreach(script ${ZEL_REPLAY_SCENARIOS})
  get_filename_component(name ${script} NAME_WE)
  zel_scenario_test(replay_${name} replay -DSCRIPT=${script})
endforeach()

zel_scenario_test(replay_autoplay autoplay)
if(TARGET zel_sdl)
  zel_scenario_test(replay_window window -DWINDOW=${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_window.sh)
  set_tests_properties(scenario.replay_window PROPERTIES ENVIRONMENT
    "SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/e2e/lsan.supp:print_suppressions=0")
endif()
