# Runs one scenario test with the built program on a fresh settings folder, offline so that no
# server on this machine can change the outcome (cmake -P).
#   -DZELLORY=<program> -DWORK=<scratch folder> -DMODE=<mode> [-DSCRIPT=<file>] [-DWINDOW=<runner>]
# Modes:
#   script    runs the script; its exit code must be the one a "# expect exit N" line names (0 when
#             none), and its error output must hold every "# expect error TEXT" line's text
#   replay    records the script (pure player input) into a replay, plays it back and requires
#             the replay to end in the recorded state
#   autoplay  records two whole autoplay games (end panel, play again, next game) headless and
#             replays them the same way
#   window    records a stretch of autoplay in a window under a virtual display (real, uneven
#             frame times) and replays it headless
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
set(replay "${WORK}/run.zreplay")

function(run_program)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(require_exit want what)
  if(NOT rc STREQUAL "${want}")
    message(FATAL_ERROR "${what}: exit ${rc}, expected ${want}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endfunction()

function(replay_back)
  run_program("${ZELLORY}" --headless --replay "${replay}")
  require_exit(0 "replaying ${replay}")
  if(NOT out MATCHES "^{\"time\":")
    message(FATAL_ERROR "the replay printed no final state:\n${out}")
  endif()
endfunction()

if(MODE STREQUAL "script")
  set(want 0)
  file(STRINGS "${SCRIPT}" exit_line REGEX "^# expect exit [0-9]+$")
  if(exit_line)
    string(REGEX REPLACE "^# expect exit " "" want "${exit_line}")
  endif()
  run_program("${ZELLORY}" --headless --offline --script "${SCRIPT}" --data-dir "${WORK}/data")
  require_exit(${want} "${SCRIPT}")
  file(STRINGS "${SCRIPT}" error_lines REGEX "^# expect error ")
  foreach(line IN LISTS error_lines)
    string(REGEX REPLACE "^# expect error " "" text "${line}")
    string(FIND "${err}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${SCRIPT}: the error output lacks \"${text}\":\n${err}")
    endif()
  endforeach()
elseif(MODE STREQUAL "replay")
  run_program("${ZELLORY}" --headless --offline --script "${SCRIPT}" --record "${replay}" --data-dir "${WORK}/data")
  require_exit(0 "recording ${SCRIPT}")
  replay_back()
elseif(MODE STREQUAL "autoplay")
  run_program("${ZELLORY}" --headless --autoplay 2 --seed 9 --record "${replay}")
  require_exit(0 "autoplay")
  if(NOT out MATCHES "\"game\":2.*\"summary\":true")
    message(FATAL_ERROR "autoplay did not report two games and a summary:\n${out}")
  endif()
  replay_back()
elseif(MODE STREQUAL "window")
  run_program("${WINDOW}" "${ZELLORY}" --autoplay 1 --seed 4 --frames 420 --record "${replay}")
  require_exit(0 "autoplay in the window")
  file(STRINGS "${replay}" steps REGEX "^frames? ")
  list(LENGTH steps n)
  if(n LESS 2)
    message(FATAL_ERROR "the window recording holds no frames:\n${out}\n${err}")
  endif()
  replay_back()
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
