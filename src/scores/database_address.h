// Where the game's records live: the database base address from the build's settings followed by
// the record's path, with the optional access token as the auth parameter. Log lines name the
// path only, so the token never reaches the log.
#pragma once

#include <string>

namespace zellory {

std::string DatabaseAddress(const std::string& path);

}  // namespace zellory
