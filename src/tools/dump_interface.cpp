// The interface as a player sees it: which interface objects are shown and what each label says.
#include "engine/scene.h"
#include "engine/ui.h"
#include "tools/dump_sections.h"

namespace zellory::tools {

namespace {

// Shown: active in the hierarchy, not on its way out, and its image or label (if any) enabled.
bool ShownInterface(const zel::GameObject* o) {
  if (o->destroyPending() || !o->GetComponent<zel::UIRect>()) return false;
  if (const zel::Image* i = o->GetComponent<zel::Image>(); i && !i->enabled) return false;
  if (const zel::Text* t = o->GetComponent<zel::Text>(); t && !t->enabled) return false;
  return true;
}

}  // namespace

zel::JsonValue DumpShown(const DumpContext& c) {
  zel::JsonValue out = zel::JsonValue::array();
  if (c.scene)
    c.scene->ForEachActive([&](zel::GameObject* o) {
      if (ShownInterface(o)) out.push_back(o->name);
    });
  return out;
}

zel::JsonValue DumpText(const DumpContext& c) {
  zel::JsonValue out = zel::JsonValue::object();
  if (c.scene)
    c.scene->ForEachActive([&](zel::GameObject* o) {
      const zel::Text* t = o->GetComponent<zel::Text>();
      // The first shown label of a name, in scene order, is the one a name reads.
      if (t && t->enabled && !o->destroyPending() && !out.contains(o->name)) out[o->name] = t->text;
    });
  return out;
}

}  // namespace zellory::tools
