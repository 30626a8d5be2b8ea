// Generated art: every sprite of the game is painted in code the first time it is asked for and
// cached, so the repo holds no image files. Sizes are in world units at the sprite's own
// pixels-per-unit; tint-friendly pieces (effects, icons, panels) are white.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"

namespace zellory::art {
// A board cell, 96x96 px at 96 px per unit (1 world unit): rounded square, soft vertical gradient,
// a light top/left bevel and a darker bottom/right edge so it reads as a raised tile, crisp edges.
zel::SpriteRef Cell(const std::string& name, zel::Color base);
// The five cell colours by their sprite names "Pink", "Yellow", "Blue", "Green", "Sky", plus "Grey"
// (the blocked look). Cached: the same name returns the same sprite. Unknown names give null.
zel::SpriteRef CellColour(const std::string& name);
std::vector<std::string> ColourNames();           // {"Pink","Yellow","Blue","Green","Sky"}
zel::Color ColourValue(const std::string& name);  // the base colour of a name (for tinting effects)
zel::SpriteRef GridTile();     // empty board square: dark, subtle inner shadow, 1 unit
zel::SpriteRef BoardFrame();   // rounded frame behind the 8x8 grid, 8.5 units square
zel::SpriteRef Preview();      // white translucent-ready cell outline/fill for the drop preview
zel::SpriteRef Sweep();        // a horizontal light streak for a cleared row (rotate 90 for a column), 8 units long
zel::SpriteRef Spark();        // a soft round particle for bursts, 0.5 units
zel::SpriteRef Ring();         // a thin ring for burst shock waves, 1 unit
zel::SpriteRef Star();         // five-pointed gold star with highlight, 1 unit
zel::SpriteRef Bomb();         // round black bomb with fuse and highlight, 1 unit
zel::SpriteRef Heart();        // red heart, 1 unit
zel::SpriteRef Diamond();      // cyan gem, 1 unit
zel::SpriteRef Medal(const std::string& kind);  // "gold", "silver", "bronze"; 1 unit; unknown gives null
zel::SpriteRef Icon(const std::string& name);   // white glyph icons on transparent, 128x128: "sound", "sound_off",
                                                // "vibrate", "vibrate_off", "settings", "back", "play", "replay",
                                                // "home", "share", "rotate", "bomb", "star", "trophy", "list",
                                                // "left", "right", "down", "turn", "close", "lock"
std::vector<std::string> IconNames();
zel::SpriteRef RoundedPanel(); // white rounded rectangle for tinting panels/buttons (UI Image sprite)
zel::SpriteRef Glow();         // radial soft glow (highlights, rotate-armed slot highlight), 1 unit
zel::SpriteRef Background();   // full-screen vertical gradient for the game background, 9:16, 4.6 units wide
}  // namespace zellory::art
