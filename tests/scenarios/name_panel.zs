# The name panel on a fresh install: six letters are taken, a seventh is refused with the notice
# and the field goes back; deleting one and typing again brings the save button back; a saved
# name keeps the panel away on later loads.
load
wait 0.5
expect userName.shown == true
expect userName.saveButton == false
tap UserNameInput
type "Zellor"
expect userName.saveButton == true
type "y"
expect userName.text == "Zellor"
expect userName.error == "Error : Upto 6 Letters"
expect userName.saveButton == false
key backspace
expect userName.text == "Zello"
type "!"
expect userName.saveButton == true
expect userName.text == "Zello!"
tap SaveNameButton
expect userName.shown == false
expect prefs.UserName == "Zello!"
load
wait 0.5
expect userName.shown == false
