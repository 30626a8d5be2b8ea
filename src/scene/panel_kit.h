// Building blocks for the interface panels, so every panel shares one look: a dim backdrop that
// takes presses, a rounded card with a title, big rounded buttons with an icon and a label, and
// readable number labels. Sizes are canvas units (720 x 1280, origin at the centre, y up).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace zellory::kit {

// The palette of the interface.
namespace colour {
inline constexpr unsigned kCard = 0x262b55;
inline constexpr unsigned kCardEdge = 0x3a4188;
inline constexpr unsigned kInset = 0x1c2045;
inline constexpr unsigned kText = 0xffffff;
inline constexpr unsigned kSubtext = 0xaab2e8;
inline constexpr unsigned kGreen = 0x35c46e;
inline constexpr unsigned kBlue = 0x3f7dff;
inline constexpr unsigned kOrange = 0xff8a3d;
inline constexpr unsigned kPink = 0xff4f86;
inline constexpr unsigned kGold = 0xffc83d;
inline constexpr unsigned kSlate = 0x4a5290;
}  // namespace colour

zel::GameObject* Node(zel::Scene& scene, zel::GameObject* parent, const std::string& name, zel::Vec2 at,
                      zel::Vec2 size);
zel::GameObject* Box(zel::Scene& scene, zel::GameObject* parent, const std::string& name, zel::Vec2 at,
                     zel::Vec2 size, zel::Color colour, float radius);
zel::GameObject* Label(zel::Scene& scene, zel::GameObject* parent, const std::string& name, const std::string& text,
                       zel::Vec2 at, zel::Vec2 size, float fontSize, zel::Color colour, bool bold = false);
// A generated sprite (icon, medal, heart ...) shown as an interface image.
zel::GameObject* Picture(zel::Scene& scene, zel::GameObject* parent, const std::string& name, zel::SpriteRef sprite,
                         zel::Vec2 at, float size, zel::Color tint = zel::Color::white());

struct ButtonLook {
  unsigned colour;
  std::string icon;   // art icon name, or empty
  std::string label;  // or empty for an icon-only button
  float fontSize;
  float radius;
  zel::SpriteRef sprite;  // a coloured picture instead of an icon (heart, diamond)
  ButtonLook(unsigned colour_ = colour::kGreen, std::string icon_ = "", std::string label_ = "", float fontSize_ = 40,
             float radius_ = 34)
      : colour(colour_), icon(std::move(icon_)), label(std::move(label_)), fontSize(fontSize_), radius(radius_) {}
};
// A pressable button; every press plays the click sound (unless muted), then runs onClick.
zel::GameObject* MakeButton(zel::Scene& scene, zel::GameObject* parent, const std::string& name, zel::Vec2 at,
                            zel::Vec2 size, const ButtonLook& look, std::function<void()> onClick);

// Sets a button's press: the click sound (unless muted), then onClick.
void OnPress(zel::GameObject* button, std::function<void()> onClick);

// A press that runs one operation of a behaviour, if the behaviour is still there.
template <class T>
std::function<void()> Call(zel::Handle<T> target, void (T::*op)()) {
  return [target, op] {
    if (T* t = target.get()) (t->*op)();
  };
}

inline constexpr float kBackdropOpacity = 0.62f;
// A full-screen dim layer that takes every press, so nothing below an open panel reacts.
zel::GameObject* Backdrop(zel::Scene& scene, zel::GameObject* parent, float opacity = kBackdropOpacity);
// The root of a full-screen panel: a Panel (play pauses while it is open) over a backdrop.
zel::GameObject* PanelRoot(zel::Scene& scene, zel::GameObject* parent, const std::string& name,
                           float opacity = kBackdropOpacity);
// A rounded card with a soft shadow and a title band; returns the card (children go on it).
zel::GameObject* Card(zel::Scene& scene, zel::GameObject* parent, const std::string& name, zel::Vec2 at,
                      zel::Vec2 size, const std::string& title, unsigned titleColour = colour::kText);

// Makes a card's title small enough that, centred, it ends before the close button in the
// card's corner (a long title at the card's own size ran under the button).
void KeepTitleClearOf(zel::GameObject* card, const zel::GameObject* closeButton);
// The close button in a card's corner: it hides the panel's root, and the title keeps clear of it.
zel::GameObject* CardCloseButton(zel::Scene& scene, zel::GameObject* card, zel::GameObject* root,
                                 const std::string& name, zel::Vec2 at, float size = 76);

// Pins an element to a point of its parent's rectangle (anchor: fractions from its centre, -0.5
// to 0.5), keeping where it stands in the reference layout (parent of referenceParent size); a
// button's lip goes with it. Stretch makes an element cover its parent's rectangle.
void Pin(zel::GameObject* element, zel::Vec2 anchor, zel::Vec2 referenceParent = {720, 1280});
void Stretch(zel::GameObject* element);

// Activates or deactivates an object through a weak reference, for button bindings.
std::function<void()> Show(zel::GameObject* object, bool active);

}  // namespace zellory::kit
