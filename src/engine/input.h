// Input state for behaviours: the pointer (screen pixels, origin bottom-left, y up, as the
// camera expects), its button, and keys that went down this frame.
#pragma once

#include <set>

#include "engine/math.h"
#include "engine/platform.h"

namespace zel {

struct InputState {
  Vec3 mousePosition;
  bool held = false, pressedThisFrame = false, releasedThisFrame = false;
  std::set<Key> keysDown, keysHeld;
  void BeginFrame() {
    pressedThisFrame = releasedThisFrame = false;
    keysDown.clear();
  }
};

namespace Input {
Vec3 mousePosition();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
bool GetKeyDown(Key key);
bool GetKey(Key key);
}  // namespace Input

}  // namespace zel
