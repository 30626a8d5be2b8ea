# The tutorials' fixed boards are pre-placed cells of the scene: shown when their level is played,
# they stand in the occupancy record before the first frame, the board's fit test keeps a piece
# off them, and the lines through them clear like any other. A later level shows none of them.
prefs int Level 3
level 1
expect level.prePlaced == 12
expect occupied.length == 12
expect occupied.0.name == PrePlacedBlock
expect board.4 == "BBB..BBB"
expect board.5 == "BBB..BBB"
expect stars.onBoard == 1
tap PlayButton
wait 1.2
expect slots.1.notAvailable == false
# Over the pre-placed cells the square shows no preview; released there it goes back.
hold 2 2 -5
expect previews.shown == false
release
wait 0.5
expect slots.1.put == false
expect occupied.length == 12
# Into the gap: both rows clear through the pre-placed cells, and the star flies.
drag 2 4 -5
expect slots.1.put == true
expect totalDestroyedBlock == 16
expect occupied.length == 0
expect board.4 == "........"
expect board.5 == "........"
expect level.prePlaced == 0
wait 3
expect stars.collected == 1
expect result.shown == true

# The second tutorial: two columns of pre-placed cells with the gap in rows 5 and 6.
level 2
expect level.prePlaced == 12
expect board.0 == "...GG..."
expect board.4 == "........"
expect board.7 == "...GG..."
tap PlayButton
wait 1.2
hold 2 4 -3
expect previews.shown == false
release
wait 0.5
drag 2 4 -5
expect totalDestroyedBlock == 16
expect occupied.length == 0

# A level with a board of its own shows none of them.
level 3
wait 2
expect level.prePlaced == 0
expect occupied.length > 0
expect occupied.0.name == AutoBlock
