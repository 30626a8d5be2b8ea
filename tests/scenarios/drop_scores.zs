# A drop of a piece of n cells adds n entries to the occupancy record, n to the moves and n to the
# score; the score label counts up to it.
load
tap PlayButton
wait 1.2
# an empty board in place of the level's
board
........
........
........
........
........
........
........
........
end
slot 1 Block_4sq 0
drag 1 3 -2
expect numOfMoves == 4
expect score == 4
expect moves == 1
expect occupied.3.x == 4
expect occupied.3.y == -3
expect slots.0.put == true
expect occupied.0.x == 3
expect occupied.0.y == -2
expect board.0 == "........"
expect board.3 == "........"
expect sounds contains Swap
expect sounds contains Put
expect sounds !contains destroy
expect vibrations == 0
wait 1
expect scoreText == 4
