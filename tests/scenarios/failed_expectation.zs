# expect exit 1
# expect error line 9: expect score == 5: actual 4
# The first expectation that fails ends the run with its line, the expectation and the value found.
load
tap PlayButton
wait 1.2
slot 1 Block_4sq 0
drag 1 1 -1
expect score == 5
expect score == 4
