/*
 * Each button adds its medals to the live count, asks for its link, stores a key and redraws the
 * markers, which are derived from the stored keys alone.
 */
#include "shell/earn_panel.h"

#include "board/calculation.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "shared/game_shared.h"
#include "shared/links.h"

namespace zellory {

void Earn_Panel::OnEnable() { ShowMarkers(); }

void Earn_Panel::ShowMarkers() {
  zel::GameObject* fb = FB.get();
  zel::GameObject* y2b = Y2b.get();
  if (y2b) y2b->SetActive(false);
  if (fb) fb->SetActive(false);
  // Presence is what counts: the stored value is 0, so reading it as a number would look the same
  // as never visited.
  if (fb && zel::PlayerPrefs::HasKey(keys::Fackbook)) fb->SetActive(true);
  if (y2b && zel::PlayerPrefs::HasKey(keys::Youtube)) y2b->SetActive(true);
}

void Earn_Panel::OnClickFB() {
  Calculation::Gold_M += kSocialReward;
  links::Open(links::kSocialPage);
  zel::PlayerPrefs::SetInt(keys::Fackbook, 0);
  ShowMarkers();
}

void Earn_Panel::OnClickU2B() {
  Calculation::Gold_M += kVideoReward;
  links::Open(links::kVideoChannel);
  zel::PlayerPrefs::SetInt(keys::Youtube, 0);
  ShowMarkers();
}

}  // namespace zellory
