# What the dump shows of the log, the sounds and the vibrations: everything since the previous
# dump (or the start). An expectation looks at the same thing without starting a new period.
load
tap PlayButton
wait 1.2
expect log contains True
expect sounds contains win
dump
expect log == "[]"
expect sounds == "[]"
slot 1 Block_1 0
drag 1 1 -1
expect sounds contains Put
expect sounds contains Put
expect vibrations == 0
dump
expect sounds == "[]"
expect sounds !contains Put
