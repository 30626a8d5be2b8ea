/*
 * Looks the name up in the build's settings and returns what opening it reports; a name without a
 * link is logged.
 */
#include "shared/links.h"

#include <string>

#include "engine/app_services.h"
#include "engine/log.h"

namespace zellory::links {

bool Open(const char* name) {
  const std::string url = zel::Application::config().Link(name);
  if (url.empty()) {
    zel::Debug::Log(std::string("No link is set for ") + name);
    return false;
  }
  return zel::Application::OpenURL(url);
}

}  // namespace zellory::links
