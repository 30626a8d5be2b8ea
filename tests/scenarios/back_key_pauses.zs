# The back key opens the back-key panel, an overlay that pauses the board: pressing and dragging a
# piece does nothing until it closes again.
load
tap PlayButton
wait 1.2
key back
expect panels contains BackPanel
expect paused == true
slot 1 Block_1 0
drag 1 1 -1
expect numOfMoves == 0
expect slots.0.put == false
key back
expect panels !contains BackPanel
expect paused == false
drag 1 1 -1
expect numOfMoves == 1
