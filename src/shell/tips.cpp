/*
 * The mere presence of the stored key marks an earlier start, so the 0 written here already counts
 * as seen.
 */
#include "shell/tips.h"

#include "engine/object.h"
#include "engine/prefs.h"
#include "shared/game_shared.h"

namespace zellory {

void tIPS::Start() {
  if (zel::PlayerPrefs::HasKey(keys::Tips)) {
    gameObject()->SetActive(false);
    return;
  }
  zel::PlayerPrefs::SetInt(keys::Tips, 0);
  Invoke("SetActiveFalse", kShowSeconds);
}

void tIPS::SetActiveFalse() { gameObject()->SetActive(false); }

}  // namespace zellory
