// The settings of the build, read from a small JSON file (the --config flag, else zellory.json in
// the data folder, else built-in defaults). Every key is optional; unknown keys are an error so a
// misspelt one is not silently ignored. Comments (// and /* */) are allowed. Example:
//
//   {
//     "version": "1.4",                            // the version the game reports
//     "databaseUrl": "http://127.0.0.1:8765",      // leaderboard database base address (http/https)
//     "databaseToken": "",                         // optional access token for that database
//     "forceOffline": false,                       // true: behave as if there were no internet
//     "links": {                                   // outbound links by name (http/https only)
//       "storePage": "https://example.com/zellory/store",
//       "developerPage": "...", "socialPage": "...", "videoChannel": "...",
//       "game1": "...", "game2": "...", "game3": "...", "game4": "...", "updateLink": "..."
//     }
//   }
//
// Links not named in the file keep their defaults.
#pragma once

#include <string>

#include "engine/app_services.h"

namespace zellory {

// The version the build was made as (CMake's project version).
std::string BuildVersion();

// Defaults: the build version, the local database, placeholder links.
zel::AppConfig DefaultAppConfig();

// Applies the settings in `text` over `config`. False, with a one-line reason, on any bad value;
// `config` is then left as it was.
bool ParseConfigText(const std::string& text, zel::AppConfig& config, std::string* error);

// Reads and applies a config file. False with the reason when it is missing, unreadable or bad.
bool LoadConfigFile(const std::string& path, zel::AppConfig& config, std::string* error);

}  // namespace zellory
