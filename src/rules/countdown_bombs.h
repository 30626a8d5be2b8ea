// Putting countdown bombs on the board: one at a chosen place (scripts, tests), or a level's set at
// random places once its board is built. A bomb put here takes its place at once, replacing any
// cell standing there.
#pragma once

#include <vector>

namespace zellory {

class Bomb;

// A bomb from the game manager's template on board (x, y) with that start count; null without a
// template or a board.
Bomb* PlaceCountdownBomb(int x, int y, int startCount);

// One bomb per start count, each on its own random board position drawn from the game's random
// generator: a free one while there are any, else an occupied one. Returns the bombs placed.
std::vector<Bomb*> PlaceCountdownBombs(const std::vector<int>& startCounts);

}  // namespace zellory
