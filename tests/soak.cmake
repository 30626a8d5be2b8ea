# The autoplay soak: 200 whole games played by the program itself (`zellory --headless --autoplay`)
# through the real pointer path, the board's invariants checked after every frame, under whatever
# sanitizers the build uses. Four runs of 50 games with fixed seeds, separate tests so that
# `ctest -j2` plays them side by side; a run fails on a broken invariant (exit 3), a game that does
# not end by the rules (exit 1) or anything the sanitizers find. The same command reproduces it.
# Two more runs play as a hasty player (`--hasty`): each drag starts as soon as the pointer is up,
# overlapping the 0.1 s before the last release is handled, which is where drops can collide.
# Two runs play with countdown bombs (`--bombs 3`): bombs go off, hearts are spent on them, and
# the autoplay blasts and turns pieces with the power-ups now and then; one of them hastily.
if(NOT TARGET zellory)
  return()
endif()
foreach(seed 1 2 3 4)
  add_test(NAME soak.autoplay_seed${seed} COMMAND $<TARGET_FILE:zellory> --headless --autoplay 50 --seed ${seed})
  set_tests_properties(soak.autoplay_seed${seed} PROPERTIES TIMEOUT 240 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endforeach()
foreach(seed 5 6)
  add_test(NAME soak.hasty_seed${seed} COMMAND $<TARGET_FILE:zellory> --headless --autoplay 50 --hasty --seed ${seed})
  set_tests_properties(soak.hasty_seed${seed} PROPERTIES TIMEOUT 240 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endforeach()
add_test(NAME soak.bombs_seed7 COMMAND $<TARGET_FILE:zellory> --headless --autoplay 50 --bombs 3 --seed 7)
add_test(NAME soak.bombs_hasty_seed8 COMMAND $<TARGET_FILE:zellory> --headless --autoplay 50 --bombs 3 --hasty --seed 8)
set_tests_properties(soak.bombs_seed7 soak.bombs_hasty_seed8 PROPERTIES TIMEOUT 240 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
