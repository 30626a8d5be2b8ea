# The program's edges: the focus flag follows the window, the stored settings survive a restart
# (the records the game wrote and those the script set alike), and EXIT ends the script cleanly.
load
focus gained
expect focused == true
focus lost
expect focused == false
focus gained
expect focused == true
prefs int Diamond 5
tap PlayButton
wait 1.2
slot 1 Block_1 0
drag 1 1 -1
expect score == 1
restart
expect prefs.Diamond == 5
expect prefs contains Tips
expect panels contains StartPanel
expect score == 0
expect quitRequested == false
tap PlayButton
wait 1.2
tap MenuButton
tap ExitButton
expect quitRequested == true
dump
# The game has quit: what follows is not run, and the script still passes.
# expect error the game has quit
tap PlayButton
expect score == 1000
