/*
 * Builds the pieces that panels are put together from. A piece starts as a Node, an object with a
 * position and a UIRect, to which Box adds a flat image, Label a text and Picture a sprite;
 * buttons, backdrops and cards are assembled from these. Related parts are found again by name: a
 * button's lip ends in "Lip" and a card's title in "Title", and Pin and KeepTitleClearOf search
 * for those names, so renaming an object breaks the link.
 */
#include "scene/panel_kit.h"

#include <algorithm>

#include "scene/art/art.h"
#include "shell/panel.h"
#include "shell/sound_manager.h"

namespace zellory::kit {

using zel::Color;
using zel::GameObject;
using zel::Vec2;

namespace {
// Scales the colour channels and leaves alpha alone, so a see-through colour stays as see-through
// as it was.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
}  // namespace

GameObject* Node(zel::Scene& scene, GameObject* parent, const std::string& name, Vec2 at, Vec2 size) {
  GameObject* o = scene.CreateObject(name, parent);
  o->transform().localPosition = {at.x, at.y, 0};
  o->AddComponent<zel::UIRect>()->size = size;
  return o;
}

GameObject* Box(zel::Scene& scene, GameObject* parent, const std::string& name, Vec2 at, Vec2 size, Color colour,
                float radius) {
  GameObject* o = Node(scene, parent, name, at, size);
  auto* im = o->AddComponent<zel::Image>();
  im->color = colour;
  im->cornerRadius = radius;
  return o;
}

GameObject* Label(zel::Scene& scene, GameObject* parent, const std::string& name, const std::string& text, Vec2 at,
                  Vec2 size, float fontSize, Color colour, bool bold) {
  GameObject* o = Node(scene, parent, name, at, size);
  auto* t = o->AddComponent<zel::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = colour;
  t->bold = bold;
  return o;
}

GameObject* Picture(zel::Scene& scene, GameObject* parent, const std::string& name, zel::SpriteRef sprite, Vec2 at,
                    float size, Color tint) {
  GameObject* o = Node(scene, parent, name, at, {size, size});
  auto* im = o->AddComponent<zel::Image>();
  im->sprite = std::move(sprite);
  im->color = tint;
  return o;
}

// Returns the face. The lip is its sibling, not its child, so hiding or moving the face alone
// leaves the lip behind; put both in a Node, or use Pin, which moves the two.
GameObject* MakeButton(zel::Scene& scene, GameObject* parent, const std::string& name, Vec2 at, Vec2 size,
                       const ButtonLook& look, std::function<void()> onClick) {
  // A darker lip under the face gives the button some depth.
  Box(scene, parent, name + "Lip", {at.x, at.y - 7}, size, Shade(Color::rgb(look.colour), 0.62f), look.radius);
  GameObject* b = Box(scene, parent, name, at, size, Color::rgb(look.colour), look.radius);
  b->AddComponent<zel::Button>();
  OnPress(b, std::move(onClick));
  // A sprite given directly wins over an icon name; with neither, the button has just its label.
  zel::SpriteRef icon = look.sprite ? look.sprite : (look.icon.empty() ? nullptr : art::Icon(look.icon));
  const bool both = icon && !look.label.empty();
  const float iconSize = std::min(size.y * 0.56f, 64.0f);
  // Beside an icon, the label has the room between the icon and the face's far end, so no
  // letter runs under the icon; narrow faces keep narrower ends.
  const float end = std::min(30.0f, size.x * 0.08f);
  const float iconRight = -size.x / 2 + end + iconSize;
  if (icon) Picture(scene, b, name + "Icon", icon, {both ? iconRight - iconSize / 2 : 0, 0}, iconSize);
  if (!look.label.empty()) {
    // A 360 x 96 button has an icon of 53.76 and ends of 28.8, so iconRight is -97.44 and the
    // label runs from -89.44 to 151.2. Without an icon it gets the full width.
    const float left = both ? iconRight + 8 : -size.x / 2, right = both ? size.x / 2 - end : size.x / 2;
    Label(scene, b, name + "Label", look.label, {(left + right) / 2, 0}, {right - left, size.y}, look.fontSize,
          Color::rgb(colour::kText), true);
  }
  return b;
}

// The object must already have a Button, as the result is used unchecked. A new call replaces the
// earlier action. An empty action is allowed and still plays the click sound.
void OnPress(GameObject* button, std::function<void()> onClick) {
  button->GetComponent<zel::Button>()->onClick = [click = std::move(onClick)] {
    if (SoundManager* sm = SoundManager::Instance.get()) sm->ClickSound();
    if (click) click();
  };
}

GameObject* Backdrop(zel::Scene& scene, GameObject* parent, float opacity) {
  GameObject* o = Box(scene, parent, "Backdrop", {0, 0}, {720, 1280}, Color{0.03f, 0.03f, 0.09f, opacity}, 0);
  o->GetComponent<zel::UIRect>()->raycastTarget = true;
  Stretch(o);
  return o;
}

// The backdrop is the root's first child, so cards added later lie over it.
GameObject* PanelRoot(zel::Scene& scene, GameObject* parent, const std::string& name, float opacity) {
  GameObject* root = Node(scene, parent, name, {0, 0}, {720, 1280});
  Stretch(root);
  root->AddComponent<Panel>();
  Backdrop(scene, root, opacity);
  return root;
}

// Shadow and edge are siblings made before the card, so hiding the card alone would leave them on
// screen; hide the panel root instead.
GameObject* Card(zel::Scene& scene, GameObject* parent, const std::string& name, Vec2 at, Vec2 size,
                 const std::string& title, unsigned titleColour) {
  Box(scene, parent, name + "Shadow", {at.x, at.y - 14}, {size.x + 8, size.y + 8}, Color{0, 0, 0.05f, 0.45f}, 46);
  Box(scene, parent, name + "Edge", at, {size.x + 8, size.y + 8}, Color::rgb(colour::kCardEdge), 46);
  GameObject* card = Box(scene, parent, name, at, size, Color::rgb(colour::kCard), 42);
  card->GetComponent<zel::UIRect>()->raycastTarget = true;
  if (!title.empty())
    Label(scene, card, name + "Title", title, {0, size.y / 2 - 70}, {size.x - 150, 90}, 52, Color::rgb(titleColour),
          true);
  return card;
}

GameObject* CardCloseButton(zel::Scene& scene, GameObject* card, GameObject* root, const std::string& name, Vec2 at,
                            float size) {
  GameObject* b =
      MakeButton(scene, card, name, at, {size, size}, {colour::kSlate, "close", "", 40, 26}, Show(root, false));
  // Needs the title in place already, so the card must be built with it beforehand.
  KeepTitleClearOf(card, b);
  return b;
}

void KeepTitleClearOf(GameObject* card, const GameObject* closeButton) {
  if (!card || !closeButton) return;
  zel::Text* title = nullptr;
  for (const auto& child : card->children())
    if (child->name == card->name + "Title") title = child->GetComponent<zel::Text>();
  const auto* button = closeButton->GetComponent<zel::UIRect>();
  if (!title || !button) return;
  // Bold capitals run up to about 0.82 of the font size wide (M and W the widest), a space
  // about a third.
  float em = 0;
  for (char ch : title->text) em += ch == ' ' ? 0.35f : 0.82f;
  const float gap = 12;
  // The title is centred, so its room is twice the distance from the centre to the button. A
  // button 60 wide at x = 236 leaves 2 * (236 - 30 - 12) = 388; LEADERBOARD counts 9.02, so 52
  // shrinks to about 43.
  const float room = 2 * (closeButton->transform().localPosition.x - button->size.x / 2 - gap);
  // Titles are only ever made smaller. An empty title, or a button too near the centre, leaves the
  // size alone.
  if (em > 0 && room > 0) title->fontSize = std::min(title->fontSize, room / em);
}

void Pin(GameObject* element, Vec2 anchor, Vec2 referenceParent) {
  auto pin = [&](GameObject* o) {
    auto* r = o ? o->GetComponent<zel::UIRect>() : nullptr;
    if (!r) return;
    const zel::Vec3 at = o->transform().localPosition;
    // Turns a position counted from the parent's centre into an offset from the anchor: with
    // anchor y 0.5 and height 1280, y = 560 becomes -80.
    r->AnchorAt(anchor, {at.x - anchor.x * referenceParent.x, at.y - anchor.y * referenceParent.y});
  };
  pin(element);
  if (!element || !element->GetComponent<zel::Button>() || !element->parent()) return;
  // The lip gets the same anchor, which keeps it 7 below the face.
  for (auto& sibling : element->parent()->children())
    if (sibling->name == element->name + "Lip") pin(sibling.get());
}

void Stretch(GameObject* element) {
  if (auto* r = element ? element->GetComponent<zel::UIRect>() : nullptr) r->stretch = true;
}

// Holds a reference instead of the pointer, so a call after the object is gone does nothing.
std::function<void()> Show(GameObject* object, bool active) {
  return [ref = zel::ObjRef(object), active] {
    if (GameObject* o = ref.get()) o->SetActive(active);
  };
}

}  // namespace zellory::kit
