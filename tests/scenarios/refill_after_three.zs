# The third drop of a set refills all three slots at once; the first two only re-check the others.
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
slot 1 Block_1 0
slot 2 Block_1 0
slot 3 Block_1 0
drag 1 1 -1
expect moves == 1
expect slots.0.put == true
expect slots.1.put == false
drag 2 3 -3
drag 3 5 -5
expect moves == 0
expect slots.0.put == false
expect slots.1.put == false
expect slots.2.put == false
expect slots.0.type != null
expect numOfMoves == 3
