// Input state as behaviours read it.
#include "engine/input.h"

#include "engine/engine.h"

namespace zel {

namespace {
// Returns null while no engine is current, which is why each query below tests it first and falls
// back to a zero position or false.
const InputState* State() {
  Engine* e = Engine::Current();
  return e ? &e->input() : nullptr;
}
}  // namespace

Vec3 Input::mousePosition() { return State() ? State()->mousePosition : Vec3{}; }
// Button 0 is the sole one tracked; another index gives false even during a press.
bool Input::GetMouseButton(int b) { return b == 0 && State() && State()->held; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && State() && State()->pressedThisFrame; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && State() && State()->releasedThisFrame; }
bool Input::GetKeyDown(Key k) { return State() && State()->keysDown.count(k) > 0; }
bool Input::GetKey(Key k) { return State() && State()->keysHeld.count(k) > 0; }

}  // namespace zel
