# After the end of a game, PLAY AGAIN loads the game scene anew: a new level board being built, the
# score back to 0, and this time the slots start by themselves.
prefs int Highscore 1000
# a player past the first start (which would store a best of 100)
prefs int Level 5
load
tap PlayButton
wait 1.2
board
PPPP.PPP
PPPP.PPP
PPPP.PPP
PPPP.PPP
........
PPPP.PPP
PPPP.PPP
PPPP.PPP
end
slot 1 Block_9sq 0
slot 2 Block_9sq 0
slot 3 Block_9sq 0
wait 3
expect panels contains ScorePanel
tap PlayAgainButton
wait 0.1
expect panels !contains ScorePanel
expect occupied.0.name == AutoBlock
expect score == 0
expect slots.0.type == null
wait 3.1
expect slots.0.type != null
expect slots.1.type != null
expect slots.2.type != null
