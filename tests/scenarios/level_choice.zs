# A level is played as chosen on the list while it is unlocked; a locked one is refused.
# expect exit 1
# expect error level 9 is locked (the stored level is 6)
prefs int Level 6
level 4
expect currentLevel == 4
expect level.label == 4
expect level.stored == 6
expect slots.0.active == true
wait 2
expect level.building == false
expect occupied.0.name == AutoBlock
level 9
