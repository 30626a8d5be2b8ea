# What a player sees: the start panel with its labels, the best score as the label shows it, the
# tips banner for the first seconds of a game, and what the game is about to do meanwhile.
prefs int Highscore 278
load
expect shown contains StartPanel
expect shown contains TipsBanner
expect text.PlayButtonLabel == PLAY
expect text.BestScore == 278
expect text.BestScore == prefs.Highscore
# The level builder's step repeats while the level board is built.
expect pending.calls.length == 3
expect pending.calls.0.name == _CreateNewBlock
tap PlayButton
expect shown !contains StartPanel
expect text !contains PlayButtonLabel
# The level board is still being built; the three slots start in a second, each once.
expect pending.calls.length == 6
expect pending.calls.0.name == _CreateNewBlock
expect pending.calls.1.name == StartGame
expect pending.calls.1.in == 1
expect pending.calls.3.object == DragBlock_3
expect pending.calls.5.object == TipsBanner
wait 6
expect shown !contains TipsBanner
expect text !contains TipsText
expect pending.calls.length == 0
expect pending.routines == "[]"
