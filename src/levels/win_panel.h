// WinPanel: the result panel of a won level. When shown it rates the game with one to three stars
// (time and clearing rules), reveals them one every 0.6 s, gives a heart for the third, and unlocks
// the next level.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/audio.h"
#include "engine/ui.h"

namespace zellory {

class WinPanel : public zel::Behaviour {
  ZEL_COMPONENT(WinPanel)
  ZEL_OPERATIONS(WinPanel, TrueStar)
 public:
  zel::Handle<zel::Text> highscore;  // the new best score, or the game's score
  zel::ObjRef showScore;             // shown only for a new best score
  zel::ObjRef Parti;                 // effect started with the panel
  std::vector<zel::ObjRef> star;     // the three rating stars, in revealing order
  int32_t AmountOfStar = 2;          // the rating
  int32_t i = 0;                     // stars revealed
  zel::Handle<zel::AudioSource> Backmusic;  // the background music (the screen switcher's)

  static constexpr float kRevealPeriod = 0.6f;
  static constexpr float kMusicVolume = 0.56f;

  void OnEnable() override;
  void TrueStar();
  // The rating of a finished level: 2, unless the time or the clearing rule says otherwise.
  static int32_t Rate(int32_t lastStarTime, float timerTime, int32_t clearedCells, int32_t droppedCells);
};

}  // namespace zellory
