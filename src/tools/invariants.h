// The board's invariants, checked by the tools after every frame: the two occupancy lists are the
// same length and paired (each cell stands at its own recorded position), no position is recorded
// twice, every position is a whole-numbered one inside the field, no destroyed object is left in
// the lists, and the scene does not grow without bound.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace zel {
class Engine;
class GameObject;
}  // namespace zel

namespace zellory::tools {

// Inclusive extent of the field positions may lie in.
struct FieldBounds {
  int minX = 1, maxX = 8, minY = -8, maxY = -1;
};
constexpr FieldBounds kBoardBounds{};
// The falling-piece mode's taller field.
constexpr FieldBounds kFallingBounds{1, 10, -14, -1};

// How far a cell may stand from its recorded position (float noise of reparenting, nothing more).
constexpr float kPositionTolerance = 0.01f;

// Every way the occupancy record breaks the rules, one line each; empty when it holds. Positions
// of cells are read in the board parent's space; without a board parent they are not compared.
std::vector<std::string> CheckOccupancy(const std::vector<zel::Vec2>& positions, const std::vector<zel::ObjRef>& cells,
                                        const zel::GameObject* boardParent, FieldBounds bounds);

// The falling piece's rules: each cell whole-numbered inside the field, on a position no landed
// cell holds and no other falling cell holds. Empty when they hold.
std::vector<std::string> CheckFallingPiece(const std::vector<zel::ObjRef>& piece, const std::vector<zel::Vec2>& occupied,
                                           FieldBounds bounds);

class InvariantChecker {
 public:
  // A scene more than this many objects above its size right after loading is leaking.
  static constexpr size_t kObjectHeadroom = 3000;

  // Checks the running game between frames; returns what broke (the first break, then up to
  // seven more on their own lines), or empty when everything holds.
  std::string Check(zel::Engine& engine);
  size_t objectLimit() const { return limit_; }
  size_t largestScene() const { return largest_; }

 private:
  int loadSeen_ = -1;
  size_t limit_ = 0;
  size_t largest_ = 0;
};

}  // namespace zellory::tools
