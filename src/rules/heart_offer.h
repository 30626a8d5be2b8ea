// The heart offer after a countdown bomb went off: spending a heart takes the exploded bomb off
// the board and play goes on; declining is the closing step (UIManager::OnclickNotUse).
#pragma once

namespace zel {
class GameObject;
}

namespace zellory {

// Spends one stored heart (when there is one), removes every bomb that went off from the board
// and closes the offer panel; the slots still holding pieces are checked again, since the bomb's
// place is free now. False when no heart was left to spend (the offer stays open).
bool UseHeart(zel::GameObject* offerPanel);

}  // namespace zellory
