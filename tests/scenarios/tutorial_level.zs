# The first tutorial, chosen on the level list: one slot with the square, a hint and glowing
# target cells; a drop anywhere else goes back, the drop on the target clears two rows, the star
# flies to the counter, the full bar wins, and the result panel unlocks level 2.
prefs int Level 3
level 1
expect currentLevel == 1
expect level.label == 1
tap PlayButton
wait 1.2
expect slots.0.active == false
expect slots.1.type == Block_4sq
expect level.hint == true
expect stars.target == 1
expect stars.onBoard == 1
drag 2 1 -1
expect slots.1.put == false
expect level.hint == false
drag 2 4 -5
expect totalDestroyedBlock == 16
wait 3
expect stars.collected == 1
expect stars.fill == 1
expect result.shown == true
expect panels contains ResultPanel
expect sounds contains wow
expect prefs.Level == 3
wait 2
expect result.stars == result.rating
expect prefs.Diamond == 1
# REPLAY plays the level just won again; NEXT LEVEL goes on to the one it unlocked.
tap ReplayLevelButton
wait 0.1
expect currentLevel == 1
expect level.label == 1
expect stars.fill == 0
tap PlayButton
wait 1.2
drag 2 4 -5
wait 3
expect result.shown == true
tap NextLevelButton
wait 0.1
expect currentLevel == 2
expect level.hint == true
