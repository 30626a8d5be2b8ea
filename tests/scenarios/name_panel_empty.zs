# Typing a name and deleting it all leaves the save button shown; saving stores the empty name
# and the panel does not come back.
load
wait 0.5
tap UserNameInput
type "Ab"
key backspace
key backspace
expect userName.text == ""
expect userName.saveButton == true
tap SaveNameButton
expect userName.shown == false
expect prefs.UserName == ""
load
wait 0.5
expect userName.shown == false
