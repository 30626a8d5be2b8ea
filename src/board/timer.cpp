/*
 * Sums frame times into a static that Start sets to zero.
 */
#include "board/timer.h"

#include "engine/engine.h"
#include "engine/object.h"

namespace zellory {

float Timer::time = 0;

void Timer::Start() { time = 0; }

void Timer::Update() { time += zel::Time::deltaTime(); }

}  // namespace zellory
