# No offered piece fits: the slots grey, the board greys cell by cell, and the end of the game
# opens the revive offer, which gives way at once to the score panel with the end sound.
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
expect slots.0.notAvailable == true
expect slots.2.notAvailable == true
wait 0.4
expect panels !contains ScorePanel
wait 0.4
expect board.0 contains N
wait 1.5
expect panels contains ScorePanel
expect panels !contains HighscorePanel
expect log contains scorePanel
expect isHighScore == false
expect prefs.Highscore == 1000
expect sounds contains Oversound
