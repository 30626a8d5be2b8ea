// The names keys go by in scripts ("key back") and replays ("event keydown back").
#pragma once

#include <string_view>

#include "engine/platform.h"

namespace zellory::tools {

const char* KeyName(zel::Key key);  // "none" for a key without a name
bool KeyFromName(std::string_view name, zel::Key* out);

}  // namespace zellory::tools
