# A fresh start: the start panel waits for PLAY; each slot fills 1 s after the slots start, with a
# piece that fits, and the slots' win sound plays.
seed 11
load
expect panels contains StartPanel
expect slots.0.type == null
tap PlayButton
expect panels !contains StartPanel
wait 0.9
expect slots.0.type == null
wait 0.2
expect slots.0.type != null
expect slots.1.type != null
expect slots.2.type != null
expect slots.0.put == false
expect slots.0.notAvailable == false
expect sounds contains win
expect log contains True
expect prefs.Tips == 0
expect score == 0
expect scoreText == 0
