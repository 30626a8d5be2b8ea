// What the board and the rules ask of level mode, which lies above them: level mode sets these
// when its behaviours are created; unset (a scene without level mode) they are skipped.
#pragma once

namespace zel {
class GameObject;
}

namespace zellory::level_hooks {

// A new slot piece whose star roll hit: one of its cells gets a star.
inline void (*starRollHit)(zel::GameObject* pieceRoot) = nullptr;
// Line clearing takes a cell off the board (a star on it starts its flight).
inline void (*cellCleared)(const zel::GameObject* cell) = nullptr;
// A piece was picked up (the tutorial hint goes).
inline void (*pieceLifted)() = nullptr;
// The first clear of a tutorial level, through the slot that dropped (its hint markers go).
inline void (*tutorialLinesCleared)(zel::GameObject* slot) = nullptr;
// The heart offer opens for a countdown bomb that went off (the level builder keeps it as Boom),
// or closes with a heart spent (null).
inline void (*bombOffered)(zel::GameObject* bomb) = nullptr;

}  // namespace zellory::level_hooks
