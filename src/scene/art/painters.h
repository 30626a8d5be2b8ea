// The painters behind art.h, one texture each; art.cpp names, sizes and caches what they paint.
#pragma once

#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/sprite.h"

namespace zellory::art {
class Canvas;
}

namespace zellory::art::paint {

// The raised board cell, `size` shape units across, centred at `at` on a canvas of any scale.
void PaintCell(Canvas& c, zel::Vec2 at, float size, zel::Color base);
std::shared_ptr<zel::Texture> Cell(zel::Color base);  // 96x96
std::shared_ptr<zel::Texture> GridTile();             // 96x96
std::shared_ptr<zel::Texture> BoardFrame();           // 512x512
std::shared_ptr<zel::Texture> Preview();              // 96x96
std::shared_ptr<zel::Texture> RoundedPanel();         // 128x128
std::shared_ptr<zel::Texture> Background();           // 360x640

std::shared_ptr<zel::Texture> Sweep();  // 768x96
std::shared_ptr<zel::Texture> Spark();  // 64x64
std::shared_ptr<zel::Texture> Ring();   // 128x128
std::shared_ptr<zel::Texture> Glow();   // 128x128

std::shared_ptr<zel::Texture> Star();     // 128x128
std::shared_ptr<zel::Texture> Bomb();     // 128x128
std::shared_ptr<zel::Texture> Heart();    // 128x128
std::shared_ptr<zel::Texture> Diamond();  // 128x128
// Null for an unknown kind.
std::shared_ptr<zel::Texture> Medal(const std::string& kind);  // 128x128

// Null for an unknown name.
std::shared_ptr<zel::Texture> Icon(const std::string& name);  // 128x128
const char* const* IconNameList();  // null-terminated

}  // namespace zellory::art::paint
