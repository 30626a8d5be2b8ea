// GameResume: keeps the game in progress in the stored settings and carries it on at the next
// start of the program. After every drop that has settled (cleared lines gone, bombs counted,
// slots refilled, stars landed) the game is written as one SavedGame record; a game that ends or
// is won leaves none, and so does any new game begun within a run. On the first load of the game
// scene in a run a valid record takes the place of the level's start: board, slots, score and
// star bar as they were, no start panel, and "Game resumed" shown for a moment. A record that is
// refused is set aside under its own key with a log line, and the game starts afresh.
#pragma once

#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "levels/saved_game.h"

namespace zellory {

class GameManager;
class BlockColourCollection;

class GameResume : public zel::Behaviour {
  ZEL_COMPONENT(GameResume)
  ZEL_OPERATIONS(GameResume, HideNotice)
 public:
  // Scene data.
  zel::Handle<zellory::GameManager> Manager;
  zel::Handle<zellory::BlockColourCollection> Colours;
  zel::ObjRef Notice;  // "Game resumed"
  static constexpr float kNoticeSeconds = 2.0f;

  static bool triedThisRun;  // the first load of the game scene in this run has looked for a record
  static bool resumed;       // the game scene now showing carries on a kept game

  // Runs before the level set-up: it decides which level the scene plays.
  void Awake() override;
  void Update() override;
  void HideNotice();

  // The game as it stands now.
  SavedGame Capture() const;

 private:
  bool Settled() const;
  void Apply();
  void Save();
  void SetAside(const std::string& text, const std::string& why);

  bool pending_ = false;  // a record was read and waits for the first frame
  SavedGame record_;
  int32_t seenMoves_ = 0;  // drop counter when the game was last written
  bool seenRotArmed_ = false;
  bool finished_ = false;  // the game ended or was won; nothing more is written
};

}  // namespace zellory
