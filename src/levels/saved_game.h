// SavedGame: the game in progress as one versioned record, kept in the stored settings after every
// settled drop so that the next start of the program can carry on with it. Reading checks the
// record against the board's rules before anything is changed: a record that could not have come
// from a game is refused with the reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zellory {

struct SavedGame {
  static constexpr int kVersion = 1;

  struct Cell {
    int x = 0, y = 0;
    std::string colour;  // the colour sprite's name
    bool star = false;
  };
  struct CountdownBomb {
    int x = 0, y = 0;
    int count = 0;  // drops left
  };
  struct Slot {
    int templateIndex = 0;  // catalogue index
    int rot = 0;            // rotation index, 0 to 3
    bool dropped = false;
    int starCell = -1;  // which of the piece's cells carries a star, -1 for none
  };

  int level = 0;
  int score = 0;
  int moves = 0;  // drops in the current set of three
  int numOfMoves = 0;
  int totalDestroyedBlock = 0;
  int numOfStarReached = 0;
  int stars = 0;  // stars collected towards the level's target
  int starsPut = 0;
  bool rotArmed = false;
  std::vector<Cell> cells;
  std::vector<CountdownBomb> bombs;
  std::vector<Slot> slots;  // slot 1 first, always three

  // What a record is checked against: the scene's catalogue and colours, and the stored level.
  struct Limits {
    int templates = 0;
    std::vector<std::string> colours;
    int storedLevel = 0;
  };

  std::string ToText() const;
  // Reads and checks a record; false with the reason (and out untouched) when it is refused.
  static bool FromText(const std::string& text, const Limits& limits, SavedGame* out, std::string* why);
};

}  // namespace zellory
