// Buttons that show an icon beside their label, in both scenes: the label keeps to the face's
// room beside the icon, and its text (bold capitals and digits about three quarters of the font
// size wide, a space about a third) fits that room, so no letter runs under the icon or past the
// face's edge.
#include <gtest/gtest.h>

#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "shell/scene_loader.h"
#include "tools/game_driver.h"

namespace {

// Of the font size: the widest of the bold capitals average under this, and a space.
constexpr float kCapitalWidth = 0.74f, kSpaceWidth = 0.35f;

float TextWidth(const zel::Text& t) {
  float em = 0;
  for (char c : t.text) em += c == ' ' ? kSpaceWidth : kCapitalWidth;
  return em * t.fontSize;
}

struct Span {
  float left, right, bottom, top;
};

Span Extent(const zel::GameObject* o) {
  const zel::Vec3 at = o->transform().localPosition;
  const zel::Vec2 size = o->GetComponent<zel::UIRect>()->size;
  return {at.x - size.x / 2, at.x + size.x / 2, at.y - size.y / 2, at.y + size.y / 2};
}

const zel::GameObject* Child(const zel::GameObject* o, const std::string& name) {
  for (const auto& c : o->children())
    if (c->name == name) return c.get();
  return nullptr;
}

void CheckButtons(zel::Scene& scene) {
  int checked = 0;
  scene.ForEach([&](zel::GameObject* b) {
    if (!b->GetComponent<zel::Button>() || !b->GetComponent<zel::UIRect>()) return;
    const zel::GameObject* icon = Child(b, b->name + "Icon");
    const zel::GameObject* label = Child(b, b->name + "Label");
    if (!icon || !label) return;
    ++checked;
    SCOPED_TRACE(b->name);
    const float half = b->GetComponent<zel::UIRect>()->size.x / 2;
    const Span i = Extent(icon), l = Extent(label);
    const bool stacked = l.top <= i.bottom || l.bottom >= i.top;  // a label under its icon
    EXPECT_TRUE(stacked || l.left >= i.right || l.right <= i.left) << "the label's room is beside the icon";
    EXPECT_GE(l.left, -half);
    EXPECT_LE(l.right, half) << "and inside the face";
    const zel::Text& text = *label->GetComponent<zel::Text>();
    EXPECT_LE(TextWidth(text), l.right - l.left) << "\"" << text.text << "\" fits its room";
  });
  EXPECT_GT(checked, 0);
}

// Cards whose corner holds a close button: the centred title ends before the button.
void CheckCardTitles(zel::Scene& scene) {
  int checked = 0;
  scene.ForEach([&](zel::GameObject* card) {
    const zel::GameObject* title = Child(card, card->name + "Title");
    if (!title) return;
    for (const auto& b : card->children()) {
      if (!b->GetComponent<zel::Button>() || b->name.find("Close") == std::string::npos) continue;
      ++checked;
      SCOPED_TRACE(card->name);
      const zel::Text& text = *title->GetComponent<zel::Text>();
      const float right = title->transform().localPosition.x + TextWidth(text) / 2;
      EXPECT_LE(right, Extent(b.get()).left) << "\"" << text.text << "\" ends before " << b->name;
    }
  });
  EXPECT_GT(checked, 0);
}

}  // namespace

TEST(ButtonLabels, CardTitlesEndBeforeTheCloseButtonInTheirCorner) {
  zellory::GameDriver game;
  CheckCardTitles(game.scene());
}

TEST(ButtonLabels, StayBesideTheirIconsAndInsideTheirFaces) {
  zellory::GameDriver game;
  CheckButtons(game.scene());
  game.Load(zellory::SceneLoader::kFallingScene);
  CheckButtons(game.scene());
}
