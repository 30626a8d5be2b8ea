// GameManager's share of the best score: the text, then the share intent through the bridge
// layer, in the order the phone's share sheet needs its calls; a second press while a share is
// in progress does nothing. On the desktop the layer copies the text to the clipboard instead.
#include <string>

#include "board/game_manager.h"
#include "engine/android_bridge.h"
#include "engine/app_services.h"
#include "engine/prefs.h"
#include "shared/game_shared.h"

namespace zellory {

std::string GameManager::ShareMessage(int highscore) {
  return "Let's Play Zellory: \nMy Highscore: '" + std::to_string(highscore) + "':\n" +
         zel::Application::config().Link("storePage");
}

void GameManager::ShareText() {
  if (isProcessing) return;
  StartCoroutine(ShareTextInAnroid());
}

zel::Routine GameManager::ShareTextInAnroid() {
  const std::string text = ShareMessage(zel::PlayerPrefs::GetInt(keys::Highscore));
  isProcessing = true;
  if (!zel::Application::isEditor) {
    zel::AndroidJavaClass intentClass("android.content.Intent");
    zel::AndroidJavaObject intent("android.content.Intent");
    intent.Call("setAction", {intentClass.GetStatic("ACTION_SEND")});
    intent.Call("setType", {"text/plain"});
    intent.Call("putExtra", {intentClass.GetStatic("EXTRA_SUBJECT"), "I am in Love with this game"});
    intent.Call("putExtra", {intentClass.GetStatic("EXTRA_TEXT"), text});
    zel::AndroidJavaObject activity = zel::CurrentActivity();
    zel::AndroidJavaObject chooser = intentClass.CallStatic("createChooser", {intent, "Share Zellory"});
    activity.Call("startActivity", {chooser});
  }
  // The share sheet takes the focus and gives it back when the player returns. The desktop's
  // layer never takes it, and a freshly loaded scene has seen no focus event yet, so the app's
  // own focus state ends the wait too: otherwise the button would stay dead after a reload.
  co_await zel::NextFrame{};
  // Named, so the lambda itself is not a temporary kept in the coroutine's frame across the wait.
  const zel::WaitUntil focusBack{[this] { return isFocus || zel::Application::isFocused(); }};
  co_await focusBack;
  isProcessing = false;
}

}  // namespace zellory
