#include "shell/setting_panel.h"

#include <string>

#include "board/calculation.h"
#include "engine/prefs.h"
#include "shared/game_shared.h"
#include "shared/links.h"

namespace zellory {

namespace {
void Show(const zel::Handle<zel::Text>& label, int value) {
  if (label) label->text = std::to_string(value);
}
}  // namespace

void settingPanel::OnEnable() { Refresh(); }

void settingPanel::Refresh() {
  Show(Highscore, zel::PlayerPrefs::GetInt(keys::Highscore));
  Show(Highscore2, zel::PlayerPrefs::GetInt(keys::Highscore2));
  Show(Highscore3, zel::PlayerPrefs::GetInt(keys::Highscore3));
  // The shared counts are the truth while the scene runs; storage lags until the scene ends.
  Show(Gold_M, Calculation::Gold_M);
  Show(Silver_M, Calculation::silver_M);
  Show(Brown_M, Calculation::Brown_M);
}

void settingPanel::OnClickMoreGame() { links::Open(links::kDeveloperPage); }

}  // namespace zellory
