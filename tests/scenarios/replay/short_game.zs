# A short game played only through the player's input, so that its recording replays exactly:
# start, drops of whatever pieces come, the back-key panel opened and closed, more drops.
seed 21
prefs string UserName "Replayer"
load
tap PlayButton
wait 1.2
drag 1 1 -1
drag 2 1 -4
drag 3 5 -1
wait 0.5
key back
key back
drag 1 4 -6
drag 2 6 -4
press 3 -8
move 3.4 -7.6
release
wait 1
dump
