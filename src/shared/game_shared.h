// What every game folder shares: the stored-settings keys, spelled once, and the playing of a
// named sound. Any subsystem may include this; it includes nothing of the game, so the game
// folders can include each other one way only.
#pragma once

// Stored settings: integers read 0 and strings read empty when missing; the presence-only keys
// are written as 0.

namespace zellory::keys {

// Best score and the two further local records.
inline constexpr char Highscore[] = "Highscore";
inline constexpr char Highscore2[] = "Highscore2";
inline constexpr char Highscore3[] = "Highscore3";
// Saved medal counts (the shared state holds the live values while a scene runs).
inline constexpr char Gold_M[] = "Gold_M";
inline constexpr char silver_M[] = "silver_M";
inline constexpr char Brown_M[] = "Brown_M";
// Player name for the leaderboard; presence tested.
inline constexpr char UserName[] = "UserName";
// Progress and stored counts.
inline constexpr char Level[] = "Level";
inline constexpr char Rote[] = "Rote";
inline constexpr char Bomb[] = "Bomb";
inline constexpr char Heart[] = "Heart";
inline constexpr char Diamond[] = "Diamond";
// Switches: 1 = off. Only the switches write them, and only ever 0 or 1.
inline constexpr char mute[] = "mute";
inline constexpr char VibrateMute[] = "VibrateMute";
// 1 = reduce motion: no screen shake, no rising pop-ups; the feedback itself stays.
inline constexpr char ReduceMotion[] = "ReduceMotion";
// Presence only.
inline constexpr char Tips[] = "Tips";
inline constexpr char Fackbook[] = "Fackbook";
inline constexpr char Youtube[] = "Youtube";

// First-run values written by the level start-up while "Level" is still 0.
inline constexpr int kFirstRunHighscore = 100;
inline constexpr int kFirstRunRote = 4;
inline constexpr int kFirstRunBomb = 4;

}  // namespace zellory::keys

namespace zellory {

// The game's named sounds, as the sound manager holds them.
enum class Sound { Put, Swap, destroy, Good, Cool, Excellent, Bomb, win, wow, StarEffect, Oversound, Error, StartSound };

// Plays one named sound of the scene's sound manager unless the sound switch is off; without a
// sound manager (a bare test scene) it does nothing. Defined with the sound manager in shell/.
void PlaySound(Sound sound);

}  // namespace zellory
