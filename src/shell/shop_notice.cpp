/*
 * Update polls the stored heart count and the BUY button each frame, so a change to either needs
 * no call here; the notice runs separately, on a delayed HideNotice.
 */
#include "shell/shop_notice.h"

#include <string>

#include "engine/object.h"
#include "engine/prefs.h"
#include "shared/game_shared.h"

namespace zellory {

void ShopNotice::OnEnable() {
  CancelInvoke("HideNotice");
  HideNotice();
  Update();
}

void ShopNotice::Update() {
  if (zel::Text* t = heartCount.get()) {
    const std::string hearts = std::to_string(zel::PlayerPrefs::GetInt(keys::Heart));
    if (t->text != hearts) t->text = hearts;
  }
  if (zel::GameObject* cover = shortCover.get()) {
    const bool usable = buyButton && buyButton->interactable;
    if (cover->activeSelf() == usable) cover->SetActive(!usable);
  }
}

void ShopNotice::TooFewDiamonds() {
  PlaySound(Sound::Error);
  if (zel::GameObject* n = notice.get()) n->SetActive(true);
  // Drop the pending hide first, so a second press one second in still gets the full two seconds.
  CancelInvoke("HideNotice");
  Invoke("HideNotice", kNoticeSeconds);
}

void ShopNotice::HideNotice() {
  if (zel::GameObject* n = notice.get()) n->SetActive(false);
}

}  // namespace zellory
