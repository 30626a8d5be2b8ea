// The state dump: the game as the tools see it, one JSON record with its members in a fixed order
// (clock, score and counters, flags, medals, the board in the script's notation, the occupancy
// record, the three slots, open panels, stored settings, and what was logged, played and vibrated
// since the previous dump). Parts of the game that are not in the scene read as empty.
#pragma once

#include <string>

#include "engine/json.h"

namespace zel {
class Engine;
}

namespace zellory::tools {

class StateFeed;

// With sinceStart, the log, sounds and vibrations since the start of the run instead of since
// the previous dump (the final dump of a replay).
zel::JsonValue DumpState(zel::Engine& engine, const StateFeed& feed, bool sinceStart = false);

// The record as one compact line.
std::string DumpLine(const zel::JsonValue& state);

// The board notation's colour letters: P Pink, Y Yellow, B Blue, G Green, S Sky; 0 for another name.
char ColourLetter(const std::string& spriteName);
// The sprite name of a colour letter, or empty.
const char* ColourName(char letter);

}  // namespace zellory::tools
