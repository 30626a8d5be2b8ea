// Names, sizes and the cache of the generated sprites: each is painted on first use only, so
// start-up pays for nothing the first frame does not draw.
#include "scene/art/art.h"

#include <functional>
#include <map>
#include <mutex>

#include "engine/log.h"
#include "scene/art/painters.h"
#include "scene/art/raster.h"

namespace zellory::art {

namespace {
struct Named {
  const char* name;
  unsigned rgb;
};
// Candy colours for the pieces; "Grey" is the blocked look.
constexpr Named kColours[] = {{"Pink", 0xFF4F9A},   {"Yellow", 0xFFC21F}, {"Blue", 0x3C6CFF},
                              {"Green", 0x35CF5F}, {"Sky", 0x2BC8F5},    {"Grey", 0x8E94AA}};

// A function-local static is constructed on first call, so the mutex is ready even if a sprite is
// requested during static initialisation.
std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}

// Returns the cached sprite under key, painting it with make() the first time.
zel::SpriteRef Cached(const std::string& key, const std::function<zel::SpriteRef()>& make) {
  static std::map<std::string, zel::SpriteRef> cache;
  {
    std::lock_guard<std::mutex> lock(CacheMutex());
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
  }
  // make() runs outside the lock, so slow work does not hold up other lookups and a nested Cached
  // call would not deadlock. The price is that two threads may both make the same sprite.
  zel::SpriteRef s = make();
  std::lock_guard<std::mutex> lock(CacheMutex());
  return cache.emplace(key, s).first->second;  // a racing painter's copy loses; both are equal
}

// The name serves as both sprite name and cache key. Cells, medals and icons prefix their keys, so
// they cannot collide with these.
zel::SpriteRef Simple(const std::string& name, float ppu, std::shared_ptr<zel::Texture> (*painter)()) {
  return Cached(name, [&] { return MakeLazySprite(name, painter, ppu); });
}
}  // namespace

zel::SpriteRef Cell(const std::string& name, zel::Color base) {
  // Not cached here: each call makes a new sprite. The colour is captured by value because
  // painting may happen after this call has returned.
  return MakeLazySprite(name, [base] { return paint::Cell(base); }, 96);
}

zel::SpriteRef CellColour(const std::string& name) {
  for (const Named& c : kColours) {
    // Only the key carries the "cell:" prefix; the sprite keeps the bare name, which SweepTint
    // compares to choose a tint.
    if (name == c.name) return Cached("cell:" + name, [&] { return Cell(name, zel::Color::rgb(c.rgb)); });
  }
  zel::Debug::Log("art: no cell colour named " + name);
  return nullptr;
}

// "Grey" is left out because it marks blocked pieces, though CellColour and ColourValue accept it.
std::vector<std::string> ColourNames() { return {"Pink", "Yellow", "Blue", "Green", "Sky"}; }

zel::Color ColourValue(const std::string& name) {
  for (const Named& c : kColours) {
    if (name == c.name) return zel::Color::rgb(c.rgb);
  }
  // White leaves a tinted sprite unchanged, so an unknown name is harmless here, whereas
  // CellColour logs it and returns null.
  return zel::Color::white();
}

zel::SpriteRef GridTile() { return Simple("GridTile", 96, paint::GridTile); }
// Dividing pixels by the wanted width gives pixels per unit: 512 / 8.5 is about 60.2, so 512 px
// span 8.5 units.
zel::SpriteRef BoardFrame() { return Simple("BoardFrame", 512 / 8.5f, paint::BoardFrame); }
zel::SpriteRef Preview() { return Simple("Preview", 96, paint::Preview); }
zel::SpriteRef Sweep() { return Simple("Sweep", 96, paint::Sweep); }
zel::SpriteRef Spark() { return Simple("Spark", 128, paint::Spark); }
zel::SpriteRef Ring() { return Simple("Ring", 128, paint::Ring); }
zel::SpriteRef Star() { return Simple("Star", 128, paint::Star); }
zel::SpriteRef Bomb() { return Simple("Bomb", 128, paint::Bomb); }
zel::SpriteRef Heart() { return Simple("Heart", 128, paint::Heart); }
zel::SpriteRef Diamond() { return Simple("Diamond", 128, paint::Diamond); }
zel::SpriteRef RoundedPanel() { return Simple("RoundedPanel", 128, paint::RoundedPanel); }
zel::SpriteRef Glow() { return Simple("Glow", 128, paint::Glow); }
zel::SpriteRef Background() { return Simple("Background", 360 / 4.6f, paint::Background); }

// The kind is checked before the cache is touched, so an unknown one never leaves an entry behind.
zel::SpriteRef Medal(const std::string& kind) {
  if (kind != "gold" && kind != "silver" && kind != "bronze") {
    zel::Debug::Log("art: no medal kind " + kind);
    return nullptr;
  }
  // The outer lambda runs during this call and may hold a reference; the inner one copies kind,
  // since it can run later.
  return Cached("medal:" + kind, [&] { return MakeLazySprite("Medal_" + kind, [kind] { return paint::Medal(kind); }, 128); });
}

zel::SpriteRef Icon(const std::string& name) {
  // The name list ends with a null pointer, which stops the loop; a list without it would be read
  // past its end.
  for (const char* const* n = paint::IconNameList(); *n; ++n) {
    if (name == *n)
      return Cached("icon:" + name, [&] { return MakeLazySprite("Icon_" + name, [name] { return paint::Icon(name); }, 128); });
  }
  zel::Debug::Log("art: no icon named " + name);
  return nullptr;
}

std::vector<std::string> IconNames() {
  std::vector<std::string> out;
  for (const char* const* n = paint::IconNameList(); *n; ++n) out.emplace_back(*n);
  return out;
}

}  // namespace zellory::art
