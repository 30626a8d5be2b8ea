# What a player sees: the start panel with its labels, the best score as the label shows it, the
# tips banner for the first seconds of a game, and what the game is about to do meanwhile.
# Not a first run: the first run writes its own starting records.
prefs int Level 3
prefs int Highscore 278
load
expect shown contains StartPanel
expect shown contains TipsBanner
expect text.PlayButtonLabel == PLAY
expect text.LevelLabel == prefs.Level
expect text.BestScore == 278
expect text.BestScore == prefs.Highscore
# The level board is being built, one piece every 0.05 s, while the start panel waits.
expect pending.calls.0.object == LevelCreater
expect pending.calls.0.name == _CreateNewBlock
expect pending.calls.0.period == 0.05
wait 1
expect pending.calls.length == 2
expect pending.calls.0.object == StartPanel
tap PlayButton
expect shown !contains StartPanel
expect text !contains PlayButtonLabel
# The three slots start in a second, each once.
expect pending.calls.length == 5
expect pending.calls.0.name == StartGame
expect pending.calls.0.in == 1
expect pending.calls.2.object == DragBlock_3
expect pending.calls.3.name != StartGame
expect pending.calls.4.object == TipsBanner
wait 6
expect shown !contains TipsBanner
expect text !contains TipsText
expect pending.calls.length == 0
expect pending.routines == "[]"
