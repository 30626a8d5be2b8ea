// Application services: links, reachability, vibration and the share layer.
#include "engine/app_services.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace zel {

bool IsWebLink(const std::string& url) {
  // Matches only at position 0 and wants at least one character after the prefix, so a bare scheme
  // fails. Case counts too: an upper-case scheme is refused.
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0 && url.size() > std::string(p).size(); };
  if (!starts("http://") && !starts("https://")) return false;
  // Unsigned, so the bytes of non-ASCII UTF-8 text aren't negative and don't fall under the 0x20
  // test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

void Application::Quit() {
  if (Engine* e = Engine::Current()) e->RequestQuit();
}

bool Application::OpenURL(const std::string& url) {
  Engine* e = Engine::Current();
  if (!IsWebLink(url)) {
    Debug::Log("Refused to open a link that is not http or https: " + url);
    return false;
  }
  if (!e) return false;
  // Noted before the platform tries it, so the list also holds links that failed to open.
  e->openedLinks().push_back(url);
  return e->platform().OpenURL(url);
}

std::string Application::version() {
  Engine* e = Engine::Current();
  return e ? e->config().version : AppConfig{}.version;
}

NetworkReachability Application::internetReachability() {
  Engine* e = Engine::Current();
  // No network is probed: the answer depends only on an engine being present and its forceOffline
  // setting.
  if (!e || e->config().forceOffline) return NetworkReachability::NotReachable;
  return NetworkReachability::ReachableViaLocalAreaNetwork;
}

const AppConfig& Application::config() {
  // Static, because a reference is returned and must outlive the call.
  static const AppConfig defaults;
  Engine* e = Engine::Current();
  return e ? e->config() : defaults;
}

bool Application::isFocused() {
  Engine* e = Engine::Current();
  return !e || e->focused();
}

bool Handheld::CanVibrate() {
  Engine* e = Engine::Current();
  return e && e->platform().CanVibrate();
}

void Handheld::Vibrate() {
  if (Engine* e = Engine::Current()) {
    // Counted whether or not the platform can vibrate.
    e->RecordVibration();
    e->platform().Vibrate(250);
  }
}

const std::vector<BridgeCall>& ShareBridge::Calls() {
  static const std::vector<BridgeCall> none;
  Engine* e = Engine::Current();
  return e ? e->bridgeCalls() : none;
}

}  // namespace zel
