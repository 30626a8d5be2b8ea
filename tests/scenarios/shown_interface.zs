# What a player sees: the start panel with its labels, the best score as the label shows it, the
# tips banner for the first seconds of a game, and what the game is about to do meanwhile.
prefs int Highscore 278
load
expect shown contains StartPanel
expect shown contains TipsBanner
expect text.PlayButtonLabel == PLAY
expect text.BestScore == 278
expect text.BestScore == prefs.Highscore
expect pending.calls.length == 2
tap PlayButton
expect shown !contains StartPanel
expect text !contains PlayButtonLabel
# The three slots start in a second, each once.
expect pending.calls.length == 5
expect pending.calls.0.name == StartGame
expect pending.calls.0.in == 1
expect pending.calls.2.object == DragBlock_3
expect pending.calls.4.object == TipsBanner
wait 6
expect shown !contains TipsBanner
expect text !contains TipsText
expect pending.calls.length == 0
expect pending.routines == "[]"
