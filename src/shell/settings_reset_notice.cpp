/*
 * Start decides whether the notice stays: it hides unless SetAside reports a reset and no notice
 * was shown earlier in this run. An empty optional means no reset, and an empty string means the
 * old file could not be kept.
 */
#include "shell/settings_reset_notice.h"

#include <algorithm>
#include <cstdlib>

#include "engine/object.h"
#include "engine/prefs.h"

namespace zellory {

namespace {

constexpr const char* kLead = "Your settings could not be read and were reset;";
constexpr const char* kKeptAs = "the old file was kept as";
constexpr const char* kNotKept = "the old file could not be kept";
// DejaVu Sans averages a little under this share of the font size per character.
constexpr float kCharWidth = 0.6f;
constexpr float kMinFont = 12;

// The home folder as "~", the way a player reads a path.
std::string ShortPath(const std::string& path) {
  const char* home = std::getenv("HOME");
  const std::string h = home ? home : "";
  // The slash test matches whole folder names: with HOME at /home/a, /home/a/x becomes ~/x but
  // /home/ab/x stays as it is.
  if (h.size() > 1 && path.compare(0, h.size(), h) == 0 && path.size() > h.size() && path[h.size()] == '/')
    return "~" + path.substr(h.size());
  return path;
}

}  // namespace

bool SettingsResetNotice::shown = false;

std::string SettingsResetMessage(const std::string& keptAs) {
  return std::string(kLead) + " " + (keptAs.empty() ? kNotKept : kKeptAs + (" " + keptAs));
}

void SettingsResetNotice::Start() {
  const std::optional<std::string> aside = zel::PlayerPrefs::SetAside();
  if (!aside || shown) {
    gameObject()->SetActive(false);
    return;
  }
  shown = true;
  if (zel::Text* t = Detail.get()) t->text = aside->empty() ? kNotKept : kKeptAs;
  if (zel::Text* t = KeptAs.get()) {
    t->text = ShortPath(*aside);
    const float fit = maxWidth / (kCharWidth * static_cast<float>(std::max<size_t>(t->text.size(), 1)));
    // At maxWidth 640, 40 characters fit at 640 / (0.6 * 40) = 26.7. The label's own size is the
    // upper bound, so it must not be below kMinFont.
    t->fontSize = std::clamp(fit, kMinFont, t->fontSize);
  }
}

void SettingsResetNotice::Close() { gameObject()->SetActive(false); }

}  // namespace zellory
