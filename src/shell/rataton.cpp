/*
 * Multiplies the rate by the frame time, so 90 turns a quarter circle per second.
 */
#include "shell/rataton.h"

#include "engine/engine.h"
#include "engine/object.h"

namespace zellory {

void rataton::Update() { transform().Rotate(static_cast<float>(Angle) * zel::Time::deltaTime()); }

}  // namespace zellory
