// Putting countdown bombs on the board: one at a chosen place (scripts, tests), or a level's set at
// random places once its board is built. A bomb takes its place before its first frame, replacing
// any cell standing there.
#pragma once

#include <vector>

namespace zellory {

class Bomb;

// A bomb from the game manager's template on board (x, y) with that start count; null without a
// template or a board.
Bomb* PlaceCountdownBomb(int x, int y, int startCount);

// One bomb per start count, each on its own random board position (free or occupied), drawn from
// the game's random generator. Returns the bombs placed.
std::vector<Bomb*> PlaceCountdownBombs(const std::vector<int>& startCounts);

}  // namespace zellory
