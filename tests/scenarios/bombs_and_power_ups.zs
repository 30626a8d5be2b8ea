# A countdown bomb from the board notation counts down with each drop; the bomb power-up blasts it
# (and the cells around it) away before it goes off, costing one bomb; the rotate power-up turns
# the piece of the slot tapped next.
prefs int Bomb 2
prefs int Rote 1
prefs int Level 5     # past the first start, which would set the power-up counts itself
load
tap PlayButton
wait 1.2
board
........
........
........
...#2#..
...##...
........
........
........
end
expect bombs.0.x == 5
expect bombs.0.moves == 2
expect board.3 contains "*"
expect powerups.bomb == 2
slot 1 Block_1 0
drag 1 1 -8
expect bombs.0.moves == 1
bomb 5 -4
expect bombs == "[]"
expect board.3 == "........"
expect board.4 == "........"
expect powerups.bomb == 1
expect sounds contains Bomb
expect vibrations == 1
wait 2
expect panels !contains HeartPanel
# The rotate power-up: armed by its button, spent on the slot tapped next.
slot 2 Block_3h 0
tap RotateButton
expect powerups.rotateArmed == true
expect powerups.rotate == 0
tap DragBlock_2
wait 0.2
expect powerups.rotateArmed == false
expect slots.1.rot == 1
