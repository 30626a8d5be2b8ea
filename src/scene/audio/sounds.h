// Synthesized sounds: every named game sound and the background music are made in code (no
// audio files in the repo), once each, and cached. Ask for them after the first frame: the
// music takes a few tens of milliseconds to render.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"

namespace zellory::sounds {
// Every named game sound, synthesized once and cached (names as the sound manager's fields):
// "Put" (soft wooden click), "Swap" (light pickup blip), "destroy" (bright sweep/chime for a cleared line),
// "Good", "Cool", "Excellent" (rising praise arpeggios, each bigger than the last), "Bomb" (low boom with
// noise), "win" (short happy fanfare), "wow" (sparkly rising glissando), "StarEffect" (twinkle),
// "Oversound" (gentle descending game-over motif), "Error" (soft buzz), "StartSound" (start chime),
// "click" (UI button tick). 44100 Hz mono, peak <= 0.9. An unknown name gives null.
zel::AudioClipRef Named(const std::string& name);
std::vector<std::string> Names();
// Background music: a calm loop of 20 s (chord progression with a soft melody and bass), seamless
// when looped, quieter than the effects.
zel::AudioClipRef Music();
}  // namespace zellory::sounds
