# The pieces as drawn: the slots' cells small below the board, the previews while a piece is
# held over the board (translucent, snapped to board positions), the highlight of the row the drop
# would complete, and the effects of the clear.
seed 4
load
tap PlayButton
wait 1.2
board
PYBGSPY.
........
........
........
........
........
........
........
end
slot 1 Block_1 0
expect pieces.length == 3
expect pieces.0.cells.length == 1
expect pieces.0.cells.0.scale < 1
expect pieces.0.cells.0.y < -8
expect pieces.0.cells.0.look == normal
expect previews.shown == false
# Held over the gap at the end of the top row: one preview there, the row highlighted.
hold 1 8 -1
expect slots.0.dragging == true
expect previews.slot == 1
expect previews.shown == true
expect previews.cells.length == 1
expect previews.cells.0.x == 8
expect previews.cells.0.y == -1
expect previews.cells.0.tint.a == 0.6
expect previews.highlighted.length == 7
expect effects.bursts.length == 0
release
wait 0.5
expect board.0 == "........"
expect effects.bursts.length == 8
expect effects.bursts.7.x == 8
expect effects.camera.shakes == 1
expect effects.praise == "[]"
expect pieces.0.cells.length == 0
# A piece that fits nowhere after a drop shows grey; the others keep their colours.
board
#.#.#.#.
.#.#.#.#
#.#.#.#.
.#.#.#.#
#.#.#.#.
.#.#.#.#
#.#.#.#.
.#.#.#..
end
slot 2 Block_9sq 0
slot 3 Block_1 0
drag 3 8 -8
expect slots.1.notAvailable == true
expect pieces.1.cells.length == 9
expect pieces.1.cells.0.look == grey
expect pieces.1.cells.8.look == grey
