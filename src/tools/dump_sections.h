// The sections of the state dump, one function each, so a part of the game adds its own section
// in a file of its own and one line in the table of state_dump.cpp. Every section reads the scene
// as it stands and returns an empty value (not an error) when its part is not in the scene.
#pragma once

#include <array>

#include "engine/json.h"
#include "engine/math.h"

namespace zel {
class Engine;
class GameObject;
class Scene;
}  // namespace zel

namespace zellory {
class BlockDrag;
}

namespace zellory::tools {

class StateFeed;

struct DumpContext {
  zel::Engine& engine;
  zel::Scene* scene;  // null before the first load
  const StateFeed& feed;
  bool sinceStart;  // the log, sounds and vibrations since the start instead of the last dump
};

// The three slots by tag, slot 1 first; null where a slot is missing.
std::array<BlockDrag*, 3> FindSlots(zel::Scene* scene);
// A world position in board coordinates (x = 1..8 left to right, y = -1..-8 top to bottom),
// or the world position itself when there is no board.
zel::Vec3 ToBoard(zel::Vec3 world);
// A float written as its shortest decimal (1.5, not 1.5000000123).
zel::JsonValue Number(float value);
// A position, scale or angle to a thousandth, so that a drawn 2.9999998 reads 3.
zel::JsonValue Rounded(float value);
// x and y of a position, rounded.
zel::JsonValue Place(zel::Vec3 p);

// dump_interface.cpp: the interface as shown.
zel::JsonValue DumpShown(const DumpContext& c);  // names of the shown interface objects
zel::JsonValue DumpText(const DumpContext& c);   // label name -> text, shown labels only
// dump_pieces.cpp: the pieces as drawn.
zel::JsonValue DumpPieces(const DumpContext& c);
zel::JsonValue DumpPreviews(const DumpContext& c);
// dump_effects.cpp: sweeps, bursts, praise and the camera.
zel::JsonValue DumpEffects(const DumpContext& c);
// dump_pending.cpp: timed calls and routines still to run.
zel::JsonValue DumpPending(const DumpContext& c);
// dump_power_ups.cpp: the stored bomb and rotate counts, the rotate power-up armed, a bomb dragged.
zel::JsonValue DumpPowerUps(const DumpContext& c);
// offer_counter.cpp: how often each template was offered.
zel::JsonValue DumpOffered(const DumpContext& c);

}  // namespace zellory::tools
