// LoginPanel: the share-and-follow panel: share the best score, open the social page or the
// video channel (no reward here; the reward panel gives those).
#pragma once

#include "engine/behaviour.h"

namespace zellory {

class LoginPanel : public zel::Behaviour {
  ZEL_COMPONENT(LoginPanel)
  ZEL_OPERATIONS(LoginPanel, OnClickShare, OnClickFB, OnClickU2B)
 public:
  void OnClickShare();
  void OnClickFB();
  void OnClickU2B();
};

}  // namespace zellory
