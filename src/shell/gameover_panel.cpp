/*
 * Reads the shared score each time the panel is enabled; a missing label skips only the text.
 */
#include "shell/gameover_panel.h"

#include <string>

#include "board/calculation.h"
#include "shell/sound_manager.h"

namespace zellory {

void GameoverPanel::OnEnable() {
  PlaySound(Sound::Oversound);
  if (highscore) highscore->text = std::to_string(Calculation::score);
}

}  // namespace zellory
