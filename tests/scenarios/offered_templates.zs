# Over many fills the 3x3 square comes more rarely than an ordinary piece and the spare copy of
# the domino (catalogue index 6) is never offered. Each start fills the three slots once.
seed 21
repeat 60
  load
  tap PlayButton
  wait 1.1
end
expect offered.total == 180
expect offered.byTemplate.length == 11
expect offered.byTemplate.6 == 0
expect offered.byTemplate.0 < offered.byTemplate.1
expect offered.byTemplate.0 < offered.byTemplate.2
expect offered.byType.Block_9sq == offered.byTemplate.0
