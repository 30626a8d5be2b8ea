// Data: the version check. Once per run of the app it reads the published version record and,
// when that names a version above the app's own, opens the update panel with the new number; a
// mandatory update hides the panel's skip button. The update button opens the update link.
#pragma once

#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/json.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace zellory {

// The version record at "/OtherData.json".
struct GameDetails {
  bool Is_Important = false;
  float game_version = 0;
};
ZEL_JSON_RECORD(GameDetails, Is_Important, game_version)

class Data : public zel::Behaviour {
  ZEL_COMPONENT(Data)
  ZEL_OPERATIONS(Data, OnclickUpdate)
 public:
  static constexpr const char* kPath = "/OtherData.json";
  static constexpr const char* kPrefix = "New version : ";

  zel::ObjRef UpdatePanel;
  zel::ObjRef skipButton;
  zel::Handle<zel::Text> versionText;

  void Start() override;
  zel::Routine GetData();
  void OnclickUpdate();

  // A version as the check compares it: digits with at most one point ("1.4"); none otherwise.
  static std::optional<float> ParseVersion(const std::string& text);
  // The shortest decimal text that reads back as the same float ("1.5", "2").
  static std::string ShortestText(float value);
  // For tests of several runs of the app in one process.
  static void ResetRun() { isPanelshow = false; }
  static bool checkStarted() { return isPanelshow; }

 private:
  std::string UrlData;
  static bool isPanelshow;
};

}  // namespace zellory
