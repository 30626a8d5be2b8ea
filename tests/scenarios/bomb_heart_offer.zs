# A bomb at 1 goes off 0.4 s after the next drop; with a heart stored, the offer opens 1 s later,
# and spending the heart takes the bomb off the board so play goes on.
prefs int Heart 1
prefs int Level 5     # past the first start, which would set the power-up counts itself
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
.......1
end
slot 1 Block_1 0
drag 1 1 -1
wait 0.2
expect bombs.0.exploded == true
expect sounds contains Bomb
expect panels !contains HeartPanel
wait 1
expect panels contains HeartPanel
expect paused == true
tap UseHeartButton
expect panels !contains HeartPanel
expect prefs.Heart == 0
expect bombs == "[]"
expect board.7 == "........"
slot 2 Block_1 0
drag 2 8 -8
expect board.7 contains "......."
expect occupied.1.x == 8
wait 3
expect log !contains OnGameOver
