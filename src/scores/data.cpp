/*
 * Fetches a version record and, if its number is above the app's own, shows the update panel; an
 * important update also loses its skip button. Start() sets the address and launches GetData(),
 * which waits for the reply as a coroutine and ends with a log line on any failure. The static
 * isPanelshow is shared by all instances, so a check once started is not repeated by a later
 * Start().
 */
#include "scores/data.h"

#include <cmath>

#include "engine/app_services.h"
#include "engine/float_text.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/object.h"
#include "scores/database_address.h"
#include "shared/links.h"

namespace zellory {

bool Data::isPanelshow = false;

std::optional<float> Data::ParseVersion(const std::string& text) {
  int points = 0, digits = 0;
  for (char c : text) {
    if (c == '.') {
      ++points;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  // Testing digits first keeps front() and back() off an empty string. "1.2" passes; "1.2.3", ".5"
  // and "5." do not.
  if (digits == 0 || points > 1 || text.front() == '.' || text.back() == '.') return std::nullopt;
  float v = 0;
  if (!zel::ParseFloatText(text, &v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string Data::ShortestText(float value) {
  return std::isfinite(value) ? zel::ShortestFloatText(value) : std::string();
}

void Data::Start() {
  UrlData = DatabaseAddress(kPath);
  // Being offline leaves isPanelshow false, so a later Start() can still check.
  if (zel::Application::internetReachability() == zel::NetworkReachability::NotReachable || isPanelshow) return;
  StartCoroutine(GetData());
  isPanelshow = true;
}

zel::Routine Data::GetData() {
  zel::HttpRequestRef request = zel::Http::Get(UrlData);
  co_await *request;
  if (request->networkError || request->status >= 400) {
    zel::Debug::Log("Error! " + request->error);
    co_return;
  }
  GameDetails d;
  std::string why;
  if (!zel::Json::Read(request->text, d, &why)) {
    zel::Debug::Log("Error! the version record could not be read: " + why);
    co_return;
  }
  const std::string own = zel::Application::version();
  const std::optional<float> v = ParseVersion(own);
  if (!v) {
    zel::Debug::Log("Error! the app's version \"" + own + "\" is not a plain decimal number; no version check");
    co_return;
  }
  // Written as a negated "greater" so that a NaN in the record also ends here, as an equal version
  // does.
  if (!(d.game_version > *v)) co_return;
  const std::string line = kPrefix + ShortestText(d.game_version);
  zel::Debug::Log(line);
  if (versionText) versionText->text = line;
  if (zel::GameObject* p = UpdatePanel.get()) p->SetActive(true);
  if (d.Is_Important)
    if (zel::GameObject* s = skipButton.get()) s->SetActive(false);
}

void Data::OnclickUpdate() { links::Open(links::kUpdateLink); }

}  // namespace zellory
