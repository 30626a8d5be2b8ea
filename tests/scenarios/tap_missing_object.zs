# expect exit 1
# expect error line 6: tap NoSuchButton: there is no active object named "NoSuchButton"
# Tapping an object that is not there fails the scenario: the game is not in the expected state.
load
wait 0.1
tap NoSuchButton
