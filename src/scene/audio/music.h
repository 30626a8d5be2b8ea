// The background music: a calm 20 s loop in C major, rendered into a wrapping buffer so that
// every note tail folds back onto the start and the loop point is seamless.
#pragma once

#include <vector>

namespace zellory::sounds {
std::vector<float> RenderMusic();
}  // namespace zellory::sounds
