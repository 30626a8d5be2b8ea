# A row and a column that cross in the dropped cell: 15 cells clear once each, the clear adds 15
# and the praise bonus of 10 with the Good sound.
load
tap PlayButton
wait 1.2
board
#######.
.......#
.......#
.......#
.......#
.......#
.......#
.......#
end
slot 1 Block_1 0
hold 1 8 -1
release
wait 0.2
# What the player sees of it: a sweep along each line and a shake of the camera as the lines are
# found (the sweeps fade within half a second), then a burst on every cleared cell as they go and
# the praise as near the dropped piece as it can be without covering the two lines: left of
# column 8 (its half width is under 1.8) and below row -1.
expect effects.sweeps.length == 2
expect effects.sweeps.0.along in row column
expect effects.sweeps.1.along in row column
expect effects.sweeps.0.along != effects.sweeps.1.along
expect effects.camera.shakes == 1
expect effects.bursts.length == 0
wait 0.3
expect effects.bursts.length == 15
expect effects.praise.length == 1
expect effects.praise.0.name == Good_VFX
expect effects.praise.0.x < 5.8
expect effects.praise.0.x > 5
expect effects.praise.0.y < -2
expect effects.praise.0.y > -3.5
expect totalDestroyedBlock == 15
expect score == 26
expect sounds contains Good
expect occupied == "[]"
wait 2
expect effects.sweeps == "[]"
expect effects.bursts == "[]"
