// Application services for the game: quit, links, the version, reachability, vibration, the
// settings of the build, and the small layer that stands in for the phone's share bridge.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zel {

// Settings of the build, read from the config file (see src/app/config.h).
struct AppConfig {
  std::string version = "1.4";
  std::string databaseUrl = "http://127.0.0.1:8765";
  std::string databaseToken;  // optional access token, sent as the auth query parameter
  bool forceOffline = false;
  std::map<std::string, std::string> links;  // outbound links by name
  std::string Link(const std::string& name) const {
    auto it = links.find(name);
    return it == links.end() ? std::string() : it->second;
  }
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

namespace Application {
void Quit();
// Only http and https links are opened; anything else is logged and refused.
bool OpenURL(const std::string& url);
std::string version();
constexpr bool isEditor = false;
NetworkReachability internetReachability();
const AppConfig& config();
bool isFocused();
}  // namespace Application

namespace Handheld {
void Vibrate();
bool CanVibrate();
}

// One recorded call of the share layer (class, method, arguments), for tests and tools.
struct BridgeCall {
  std::string target;
  std::string method;
  std::vector<std::string> args;
};

namespace ShareBridge {
// The calls made through the bridge layer (engine/android_bridge.h) so far.
const std::vector<BridgeCall>& Calls();
}  // namespace ShareBridge

bool IsWebLink(const std::string& url);

}  // namespace zel
