// How the local score panels reach the online leaderboard without depending on it. The
// leaderboard behaviour implements this interface and registers itself when it is created; the
// panels ask for it each time and keep to the local records when none is registered (before the
// online leaderboard exists, after its scene object is gone, or when its behaviour is missing).
#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace zellory {

class LeaderboardLink {
 public:
  virtual ~LeaderboardLink() = default;
  // Starts the fetch-and-merge of a finished game's score into the online top three.
  virtual void MergeScore(int score) = 0;
  // Refreshes the board the leaderboard panel shows.
  virtual void UpdateScore() = 0;

  // The registered leaderboard, or null. Registration is weak: it reads null once the
  // behaviour's object is destroyed, so a reloaded scene never reaches a stale one.
  static LeaderboardLink* Registered();
  // Called by the leaderboard behaviour (which must also derive from zel::Behaviour).
  static void Register(zel::Behaviour* behaviour);
  // The leaderboard on an object (the parent of the leaderboard panel's child), or null.
  static LeaderboardLink* On(const zel::GameObject* object);

 private:
  static zel::Handle<zel::Behaviour>& Slot();
};

}  // namespace zellory
