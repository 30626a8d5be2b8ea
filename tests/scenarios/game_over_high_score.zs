# A game that beats the stored best: the best is stored, the high-score panel opens with the win
# sound, and the revive offer does not.
prefs int Highscore 5
# a player past the first start (which would store a best of 100)
prefs int Level 5
load
tap PlayButton
wait 1.2
board
.PPPPPPP
PPPP.PPP
PPPP.PPP
PPPP.PPP
........
PPPP.PPP
PPPP.PPP
PPPP.PPP
end
slot 1 Block_1 0
drag 1 1 -1
expect score == 9
slot 1 Block_9sq 0
slot 2 Block_9sq 0
slot 3 Block_9sq 0
wait 3
expect panels contains HighscorePanel
expect panels !contains ScorePanel
expect isHighScore == true
expect prefs.Highscore == 9
expect log contains HighscorePanel
expect sounds contains win
