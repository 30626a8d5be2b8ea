/*
 * Describes the leaderboard, the user name panel and the update panel as JSON, read from the
 * components in the scene. Each dump finds its component first and returns null when there is
 * none. Hidden panels are still found, so whether a panel is visible is reported as a field of its
 * own, and a text that is not there becomes null rather than an empty string.
 */
#include "tools/online_dump.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "scores/data.h"
#include "scores/highscore.h"
#include "scores/username_panel.h"
#include "tools/autoplay.h"

namespace zellory::tools {

namespace {

zel::JsonValue TextOf(const zel::Handle<zel::Text>& t) { return t ? zel::JsonValue(t->text) : zel::JsonValue(nullptr); }

// The first live component of a kind anywhere in the scene, shown or not.
template <class T>
T* FindAny(zel::Scene* scene) {
  T* found = nullptr;
  if (scene)
    scene->ForEach([&](zel::GameObject* o) {
      // ForEach goes on through the whole scene, so the check on found is what keeps the first
      // match.
      if (!found && !o->destroyed()) found = o->GetComponent<T>();
    });
  return found;
}

}  // namespace

zel::JsonValue LeaderboardDump(zel::Scene* scene) {
  // The registered board, else the first one with an own row (the leaderboard panel's).
  Highscore* board = Highscore::Instance.get();
  if (!board && scene)
    scene->ForEach([&](zel::GameObject* o) {
      // A Highscore without an own row is passed over here, though a registered one is accepted
      // without that check.
      if (Highscore* h = o->destroyed() ? nullptr : o->GetComponent<Highscore>(); h && !board && h->Your_Highscore)
        board = h;
    });
  if (!board) return nullptr;
  zel::JsonValue places = zel::JsonValue::array();
  // Pointers to the handles let one loop fill all three places, in the order score, name, medals.
  const zel::Handle<zel::Text>* rows[3][3] = {{&board->_Highscore, &board->UserName, &board->Player1_medal},
                                              {&board->second_Highscore, &board->second_UserName, &board->Player2_medal},
                                              {&board->third_Highscore, &board->third_UserName, &board->Player3_medal}};
  for (auto& row : rows)
    places.push_back({{"score", TextOf(*row[0])}, {"name", TextOf(*row[1])}, {"medals", TextOf(*row[2])}});
  zel::JsonValue d = zel::JsonValue::object();
  d["open"] = board->gameObject()->activeInHierarchy();
  d["panel"] = board->gameObject()->name;
  d["places"] = std::move(places);
  d["own"] = {{"score", TextOf(board->Your_Highscore)},
              {"name", TextOf(board->Your_UserName)},
              {"medals", TextOf(board->Your_medal)}};
  return d;
}

zel::JsonValue UserNameDump(zel::Scene* scene) {
  UsernamePanel* p = FindAny<UsernamePanel>(scene);
  if (!p) return nullptr;
  zel::JsonValue d = zel::JsonValue::object();
  d["shown"] = p->gameObject()->activeInHierarchy();
  d["text"] = p->UserName ? zel::JsonValue(p->UserName->text) : zel::JsonValue(nullptr);
  d["saveButton"] = Shown(p->button);
  zel::JsonValue error = nullptr;
  // The message is the text on the first child of the Error object. It is read only while that
  // object is shown, so text left on a hidden one is reported as null.
  if (Shown(p->Error) && p->Error->transform().childCount() > 0)
    if (auto* t = p->Error->transform().GetChild(0)->gameObject()->GetComponent<zel::Text>()) error = t->text;
  d["error"] = std::move(error);
  return d;
}

zel::JsonValue UpdatePanelDump(zel::Scene* scene) {
  Data* data = FindAny<Data>(scene);
  if (!data) return nullptr;
  zel::JsonValue d = zel::JsonValue::object();
  d["shown"] = Shown(data->UpdatePanel);
  d["text"] = TextOf(data->versionText);
  d["skipButton"] = Shown(data->skipButton);
  return d;
}

}  // namespace zellory::tools
