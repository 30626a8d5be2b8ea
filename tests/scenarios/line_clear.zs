# One full line: the drop scores its cell, the clear adds 8 with no praise, the row empties, the
# device vibrates once and the destroy sound plays.
load
tap PlayButton
wait 1.2
board
PYBGSPY.
........
........
........
........
........
........
........
end
expect board.0 == "PYBGSPY."
expect occupied.6.x == 7
slot 2 Block_1 0
drag 2 8 -1
expect board.0 == "........"
expect occupied == "[]"
expect score == 9
expect totalDestroyedBlock == 8
expect vibrations == 1
expect sounds contains destroy
expect sounds !contains Good
