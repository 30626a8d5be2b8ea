#include "levels/level_creater.h"

#include "engine/object.h"

namespace zellory {

zel::Handle<LevelCreater> LevelCreater::Instance;

void LevelCreater::Awake() { Instance = this; }

}  // namespace zellory
