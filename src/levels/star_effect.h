// Stars. A piece whose star roll hit carries a star on one cell; when line clearing takes that
// cell, a star object appears where it was and flies to the star counter (StarEffect), which
// adds a diamond and raises the star bar.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace zellory {

class StarEffect : public zel::Behaviour {
  ZEL_COMPONENT(StarEffect)
 public:
  // A star object starts its flight as soon as it is in the scene.
  void Start() override;
  zel::Routine MoveStarEffect();
};

// Keeps a cell's star drawn just above the cell, whatever order the cell is drawn at.
class StarOnCell : public zel::Behaviour {
  ZEL_COMPONENT(StarOnCell)
 public:
  void Update() override;
};

// Name of the star a cell carries (its decoration child).
inline constexpr char kCellStarName[] = "Star";

// Puts the scene's star decoration on a cell (as its first child); no-op when it has one.
void PutStarOn(zel::GameObject* cell);
bool CarriesStar(const zel::GameObject* cell);
// Puts the star on one cell of a new piece (the cells take turns, so no random draw is spent).
void PutStarOnPiece(zel::GameObject* pieceRoot);
// A star object at the cell's place, flying to the counter; nothing when the cell has no star.
void LaunchStarFrom(const zel::GameObject* cell);
// Where an object is seen, in world units: an interface element is taken from its canvas.
zel::Vec3 WorldPlaceOf(const zel::GameObject* o);

}  // namespace zellory
