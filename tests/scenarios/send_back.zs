# A piece that would stick out of the board, or land on an occupied cell, goes back to its slot:
# nothing is recorded, nothing scores, and the slot still holds it.
load
tap PlayButton
wait 1.2
slot 1 Block_2h 0
drag 1 8 -1
expect occupied == "[]"
expect score == 0
expect numOfMoves == 0
expect slots.0.put == false
expect slots.0.type == Block_2h
board
P.......
........
........
........
........
........
........
........
end
drag 1 1 -1
expect board.0 == "P......."
expect slots.0.put == false
drag 1 2 -1
expect slots.0.put == true
expect numOfMoves == 2
