# expect exit 2
# expect error line 7: "Block_7x" is neither a catalogue index nor a shape type
# A slot fill with a shape the catalogue cannot have is a script error.
load
tap PlayButton
wait 1.2
slot 1 Block_7x 0
