// The game scene with the power-up buttons: presses on world buttons by name, and the stored
// counts set before play starts.
#pragma once

#include <string>

#include "board/game_fixture.h"
#include "engine/prefs.h"
#include "engine/sprite.h"

namespace zeltest {

class PowerUpTest : public GameTest {
 protected:
  // Presses and releases over a world button (its collider's centre).
  void TapWorld(const std::string& name) {
    zel::GameObject* o = game->scene().Find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* col = o->GetComponent<zel::BoxCollider>();
    ASSERT_NE(col, nullptr) << name;
    game->PressAt(o->transform().TransformPoint({col->offset.x, col->offset.y, 0}));
    game->Release();
  }
  void Stored(const char* key, int value) { zel::PlayerPrefs::SetInt(key, value); }
  int Stored(const char* key) { return zel::PlayerPrefs::GetInt(key); }
};

}  // namespace zeltest
