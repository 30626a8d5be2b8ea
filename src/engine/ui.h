// Screen-space interface: a canvas lays out its descendants in canvas units (a 720 x 1280
// reference frame, origin at the centre, y up) scaled to fit the window. UI elements are drawn
// over the world and take pointer presses before it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sprite.h"

namespace zel {

class Scene;

class Canvas : public Component {
  ZEL_COMPONENT(Canvas)
 public:
  Vec2 referenceSize{720, 1280};
  int sortingOrder = 0;  // canvases with a larger order draw on top
};

// The canvas's own extent in canvas units: the reference frame scaled to fit the window, widened
// or heightened to fill it, so anchored elements can sit at the window's edges.
Vec2 CanvasExtent(const Canvas& canvas, Vec2 screenPixels);

// The rectangle of a UI element, centred on its transform, in canvas units.
class UIRect : public Component {
  ZEL_COMPONENT(UIRect)
 public:
  Vec2 size{100, 100};
  bool raycastTarget = false;  // takes pointer presses even without a button
  // Laid out against the parent's rectangle (the canvas extent for a canvas's own children) at
  // every frame: stretched to its size, or placed at anchor (fractions of it from its centre,
  // -0.5 to 0.5 each way) plus offset. Elements without either keep their local position.
  bool stretch = false;
  bool anchored = false;
  Vec2 anchor;
  Vec2 offset;
  void AnchorAt(Vec2 anchorFraction, Vec2 offsetFromAnchor) {
    anchored = true;
    anchor = anchorFraction;
    offset = offsetFromAnchor;
  }
};

// Lays out the stretched and anchored elements of every active canvas of the scene. Which
// elements those are, and whose rectangle each follows, is found by a walk of the canvases that
// is kept until the scene's structure changes; the layout itself runs every time, since sizes,
// anchors and the window change without it.
class CanvasLayout {
 public:
  void Run(Scene& scene, Vec2 screenPixels);

 private:
  struct Element {
    GameObject* object;
    UIRect* rect;
    int follows;  // the element whose rectangle it follows, earlier in the list; -1 - k for canvas k
  };
  void Plan(Scene& scene);
  // The plan reads which roots are canvases and the hierarchies under those: it holds while
  // neither changed, whatever happens under the other roots (the board, the pieces).
  bool PlanHolds(const Scene& scene) const;

  uint64_t rootsAt_ = 0;  // the scene's roots stamp the plan was made at
  std::vector<Canvas*> canvases_;
  std::vector<uint64_t> canvasesAt_;  // the stamp under each canvas's root then
  std::vector<Element> elements_;
  std::vector<Vec2> extents_;
};

// A filled rectangle or a sprite; fillAmount cuts it from the left (horizontal fill).
class Image : public Component {
  ZEL_COMPONENT(Image)
 public:
  SpriteRef sprite;
  Color color = Color::white();
  bool enabled = true;
  // Only a cut from the left is drawn; no other fill shape is offered rather than one drawn wrong.
  enum class Fill { None, Horizontal } fill = Fill::None;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { fillAmount_ = Clamp01(f); }
  float cornerRadius = 0;  // canvas units; rounded panels and buttons

 private:
  float fillAmount_ = 1;
};

enum class TextAlign { Left, Center, Right };

// Characters (code points) of UTF-8 text, for widths and limits that must not count bytes.
size_t Utf8Length(const std::string& text);

// A text label, in the interface (sizes in canvas units) or in the world (sizes in world units).
class Text : public Component {
  ZEL_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 32;
  Color color = Color::white();
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool enabled = true;
  int sortingOrder = 10;  // world labels only
};

class Button : public Component {
  ZEL_COMPONENT(Button)
 public:
  bool interactable = true;
  std::function<void()> onClick;
  // Drawn a little darker while held.
  bool pressed = false;
};

// A one-line text field: a press focuses it, typed text goes into it, every change is reported.
class InputField : public Component {
  ZEL_COMPONENT(InputField)
 public:
  std::string text;
  int characterLimit = 0;  // 0: no limit
  std::string placeholder;
  std::function<void(const std::string&)> onValueChanged;
  bool focused = false;
  // Sets the text as typing would, reporting the change.
  void SetTextAsTyped(const std::string& t);
};

}  // namespace zel
