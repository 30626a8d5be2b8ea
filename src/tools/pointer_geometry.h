// Where to put the pointer: window pixels (origin top-left, as platform events carry them) of a
// world position, of a board position and of an interface element, for the running engine.
#pragma once

#include "engine/math.h"

namespace zel {
class Engine;
class GameObject;
}  // namespace zel

namespace zellory::tools {

zel::Vec2 WindowPointOfWorld(zel::Engine& engine, zel::Vec3 world);
// World position of board position (x, y) under the board parent (as is, without a board).
zel::Vec3 BoardToWorld(float x, float y);
// Centre of an interface element, laid out as the engine lays out its 720 x 1280 canvas.
zel::Vec2 WindowPointOfInterface(zel::Engine& engine, const zel::GameObject& element);

}  // namespace zellory::tools
