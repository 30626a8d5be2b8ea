# The falling-piece mode from a script: the first piece (a vertical bar of three with cell 0 in
# the middle, for this seed) enters at the top centre, the buttons and keys move and turn it, the
# down arrow drops it, the next one follows, and the back key returns to the menu.
seed 5
load falling
expect falling.pieces == 1
expect falling.field.0 == ....@.....
expect falling.piece.0.x == 5
expect falling.pace == 0.7
expect falling.ended == false
tap FallingLeftButton
expect falling.piece.0.x == 4
key left
expect falling.piece.0.x == 3
key right
expect falling.piece.0.x == 4
key up
expect falling.field.1 == ..@@@.....
key space
expect falling.field.2 == ...@......
tap FallingTurnButton
expect falling.field.1 == ..@@@.....
key down
expect falling.pace == 0.05
wait 1.5
expect falling.pieces == 2
expect falling.field.13 != ..........
expect score == 3
key back
expect panels contains MainMenu
expect falling == null
