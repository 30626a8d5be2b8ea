// Small scene pieces that carry the little behaviours: the reload spinner of the start panel,
// and the falling scene's aim marker, drifting sparkles, nudged title spark and the spinning,
// anchored glow of its best-score panel.
#pragma once

#include "engine/object.h"
#include "engine/scene.h"

namespace zellory {

class BackFlash;

// In the place of the start panel's loading label: on a reload the label hides and a spinner
// turns there instead until the slots are about to start.
void BuildReloadSpinner(zel::Scene& scene, zel::GameObject* startPanel, zel::GameObject* loadingLabel);
// The aim marker on the falling field and the collider that takes taps on the field for it.
void BuildAimMarker(zel::Scene& scene, zel::GameObject* fieldParent, zel::Vec3 fieldCentre, zel::Vec2 fieldSize);
// Sparkles drifting across the falling scene's background, and the one nudged into place.
void BuildDriftingSparkles(zel::Scene& scene);
// A spinning glow on a card, drawn under what the card gets next; its BackFlash moves it onto its
// anchor (set by the caller) when the card first opens.
BackFlash* BuildBestGlow(zel::Scene& scene, zel::GameObject* card);

}  // namespace zellory
