# Without hearts a bomb that goes off ends the game: the closing step, then the grey-out 0.8 s
# later (the bomb cell vanishes in it), then the end panels.
prefs int Highscore 100
prefs int Level 5     # past the first start, which would set the power-up counts itself
load
tap PlayButton
wait 1.2
board
#.......
........
........
........
........
........
........
.......1
end
slot 1 Block_1 0
drag 1 4 -4
wait 0.2
expect bombs.0.exploded == true
expect log !contains OnGameOver
wait 0.8
expect log contains OnGameOver
wait 2
expect occupied.1.name == Bomb
expect occupied.1.active == false
expect board.0 == "N......."
expect panels !contains HeartPanel
expect panels contains ScorePanel
