// MoreGames: one button per other game of the developer, each opening its own link.
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class MoreGames : public zel::Behaviour {
  ZEL_COMPONENT(MoreGames)
  ZEL_OPERATIONS(MoreGames, OnClickGame1, OnClickGame2, OnClickGame3, OnClickGame4)
 public:
  void OnClickGame1();
  void OnClickGame2();
  void OnClickGame3();
  void OnClickGame4();
};

}  // namespace zellory
