// The sweep of a cleared line: a clone of the row or column sweep template moved onto the line,
// tinted by the colour of the cell that cleared it, leaving the scene after its animation.
#pragma once

#include "engine/object.h"
#include "engine/sprite.h"

namespace zellory {

// A row sweep takes the world y of at, a column sweep its world x; the other coordinate stays
// the template's. Returns the sweep, or null without a template.
zel::GameObject* PlaySweep(zel::GameObject* tmpl, bool row, zel::Vec3 at, const zel::SpriteRef& shown);

}  // namespace zellory
