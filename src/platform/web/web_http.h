// The browser's HTTP client: the engine's HTTP interface over the browser's fetch. Requests run in
// the browser and their answers are handed to the game at the next frame's Pump, so the frame never
// waits on the network, as on the desktop.
#pragma once

#include <memory>

#include "engine/http.h"

namespace zel::web {

std::unique_ptr<HttpClient> MakeFetchHttpClient();

}  // namespace zel::web
