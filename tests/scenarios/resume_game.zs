# A game in progress survives a start of the program: after a settled drop the program stops and
# starts again on the same settings, and the board, the slots and the score are as they were, with
# no start panel and "Game resumed" shown for a moment. A new game within the run keeps nothing.
load
tap PlayButton
wait 1.2
board
........
........
........
........
........
........
........
#######.
end
slot 1 Block_4sq 0
slot 2 Block_1 0
slot 3 Block_3h 1
drag 1 3 -2
drag 2 8 -8
wait 1
expect resumed == false
expect score == 13
expect moves == 2
expect prefs contains SavedGame
restart
expect resumed == true
expect log contains "Game resumed"
expect panels !contains StartPanel
expect shown contains ResumedNotice
expect score == 13
expect moves == 2
expect totalDestroyedBlock == 8
expect board.0 == "........"
expect board.1 == "..PP...."
expect board.2 == "..PP...."
expect board.7 == "........"
expect slots.0.put == true
expect slots.1.put == true
expect slots.2.put == false
expect slots.2.type == "Block_3h"
expect slots.2.rot == 1
wait 2.5
expect shown !contains ResumedNotice
# The scene loaded again within the run starts a new game and forgets the kept one.
load
expect resumed == false
expect prefs !contains SavedGame
expect panels contains StartPanel
