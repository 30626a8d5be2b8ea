// The online parts of the state dump: the leaderboard as it is shown (its three places and the
// player's own row), the player-name panel, and the update panel.
#pragma once

#include "engine/json.h"

namespace zel {
class Scene;
}

namespace zellory::tools {

// {"open", "places": [{"score","name","medals"} x3], "own": {"score","name","medals"}}: the texts
// of the registered board, or of the first board in the scene; null when there is none.
zel::JsonValue LeaderboardDump(zel::Scene* scene);
// {"shown", "text", "saveButton", "error"}: error is the notice's text while it shows, else null.
zel::JsonValue UserNameDump(zel::Scene* scene);
// {"shown", "text", "skipButton"}.
zel::JsonValue UpdatePanelDump(zel::Scene* scene);

}  // namespace zellory::tools
