# The falling-piece mode reached the way a player reaches it, through the menu, so the recording
# replays it exactly: two pieces steered by the buttons and dropped, then back to the menu.
seed 8
prefs string UserName "Faller"
load
tap PlayButton
tap MenuButton
tap FallingModeButton
wait 0.2
expect falling.pieces == 1
tap FallingLeftButton
tap FallingLeftButton
tap FallingTurnButton
tap FallingFasterButton
wait 1.5
tap FallingRightButton
tap FallingRightButton
tap FallingRightButton
tap FallingFasterButton
wait 1.5
expect falling.pieces == 3
dump
tap FallingBackButton
wait 0.2
expect panels contains MainMenu
dump
