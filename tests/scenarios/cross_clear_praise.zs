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
drag 1 8 -1
expect totalDestroyedBlock == 15
expect score == 26
expect sounds contains Good
expect occupied == "[]"
