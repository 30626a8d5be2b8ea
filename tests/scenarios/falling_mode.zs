# The falling-piece mode from a script: the first piece enters at the top, the buttons move it,
# the down arrow drops it, the next one follows, and the back key returns to the menu.
seed 5
load falling
expect falling.pieces == 1
expect falling.field.0 contains @
expect falling.pace == 0.7
expect falling.ended == false
tap FallingLeftButton
tap FallingTurnButton
key down
expect falling.pace == 0.05
wait 1.5
expect falling.pieces == 2
expect falling.field.13 != ..........
expect score > 0
key back
expect panels contains MainMenu
expect falling == null
