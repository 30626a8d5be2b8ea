// The engine's frame: the fixed order every behaviour relies on, input routing and scene loads.
#include "engine/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/sprite.h"
#include "engine/sprite_painting.h"
#include "engine/ui.h"

namespace zel {

namespace {
// Returned by reference so that the constructor, the destructor and Frame can set the current
// engine as well as read it.
Engine*& CurrentSlot() {
  static Engine* current = nullptr;
  return current;
}
// Engines alive now, oldest first: engines need not end in the reverse order of their start.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> live;
  return live;
}
}  // namespace

Engine* Engine::Current() { return CurrentSlot(); }

Engine::Engine(Platform& platform, EngineOptions options)
    : platform_(platform),
      random_(options.seed),
      prefs_(std::make_unique<Prefs>(options.storage ? std::move(options.storage) : MakeMemoryPrefsStorage())),
      http_(options.http ? std::move(options.http) : MakeDefaultHttpClient()),
      config_(std::move(options.config)),
      buildDrawList_(options.buildDrawList),
      holdingHttp_(options.httpAfterFirstFrame),
      canvasLayout_(std::make_unique<CanvasLayout>()) {
  // Requests are held back from the start; Frame lifts the hold once a second frame begins.
  if (holdingHttp_) http_->SetHeld(true);
  CurrentSlot() = this;
  LiveEngines().push_back(this);
  prefs_->Load(log_);
}

Engine::~Engine() {
  // The scene's last steps (OnDisable, OnDestroy) act on this engine, whichever runs now.
  Engine* outer = CurrentSlot();
  // The slot is switched before the teardown because handlers reach the engine through
  // Engine::Current().
  CurrentSlot() = this;
  // From here on LoadScene refuses, so a handler run by the teardown cannot start a new scene in a
  // dying engine.
  endingEngine_ = true;
  if (scene_) {
    scene_->DestroyAll();
    scene_.reset();
  }
  prefs_->Sync(log_);  // the last values reach the disk before the engine ends
  auto& live = LiveEngines();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // outer may be this engine, just taken off the list, or one that has already ended. In both
  // cases the newest engine still alive becomes current, or none.
  const bool outerAlive = std::find(live.begin(), live.end(), outer) != live.end();
  CurrentSlot() = outerAlive ? outer : (live.empty() ? nullptr : live.back());
}

void Engine::RegisterScene(int index, SceneBuilder builder) { builders_[index] = std::move(builder); }

// A request ends in one of four ways: refused while the engine ends, deferred to the next frame
// during a load, kept until the end of the current frame, or run at once when no frame is running.
void Engine::LoadScene(int index) {
  const std::string asked = "LoadScene(" + std::to_string(index) + ") asked ";
  if (endingEngine_) {
    log_.Write(asked + "while the engine ends; refused");
    return;
  }
  // Loading now would free the scene whose load or teardown is on the stack: the load waits for
  // the next frame boundary instead.
  if (loading_) {
    log_.Write(asked + "during a scene load or teardown; it runs at the next frame boundary");
    deferredLoad_ = index;
    return;
  }
  // A later request in the same frame overwrites an earlier one, so the last index asked for is
  // the one loaded.
  if (inFrame_)
    pendingLoad_ = index;
  else
    DoLoad(index);
}

void Engine::RunLoad(int& pending) {
  if (pending < 0) return;
  const int index = pending;
  // Cleared before the load, so that an index stored while DoLoad runs is not wiped out
  // afterwards. A negative value means nothing is waiting.
  pending = -1;
  DoLoad(index);
}

void Engine::DoLoad(int index) {
  // Looked up before anything is torn down: an unknown index leaves the present scene running.
  auto it = builders_.find(index);
  if (it == builders_.end()) {
    log_.Write("Scene " + std::to_string(index) + " couldn't be loaded: no such scene");
    return;
  }
  // Sets loading_ for the rest of this function and clears it on the way out, even if a builder
  // throws. LoadScene reads the flag to defer nested requests.
  struct Loading {
    bool& flag;
    explicit Loading(bool& f) : flag(f) { flag = true; }
    ~Loading() { flag = false; }
  } loading(loading_);
  if (scene_) {
    // DestroyAll runs while scene_ is still set, so handlers that look up the engine's scene still
    // find the old one.
    scene_->DestroyAll();
    scene_.reset();
  }
  // A press or focus from the old scene must not carry over. With held cleared, the release of a
  // button still down is ignored by HandleEvents.
  worldPress_ = nullptr;
  uiPress_ = nullptr;
  focusedField_ = nullptr;
  input_.held = false;
  scene_ = std::make_unique<Scene>(this);
  sceneIndex_ = index;
  ++sceneLoads_;
  // The builder fills the scene first; Load then works on the finished content.
  it->second(*scene_);
  scene_->Load();
  // Tells the next BuildDrawList to paint the new scene's sprites together before laying them out.
  paintAhead_ = true;
}

std::vector<std::string> Engine::TakeSounds() {
  std::vector<std::string> out;
  out.swap(sounds_);
  return out;
}

// Runs one step of the game: waiting load, starts, input, drags, updates, timers, HTTP, routines,
// physics and animation, destroys, then a requested load and the picture. Behaviours can depend on
// this order, so moving a step changes what they see within a frame.
void Engine::Frame() {
  Engine* outer = CurrentSlot();
  CurrentSlot() = this;
  // While this is set LoadScene only stores an index, so after the deferred load below scene_
  // stays the same scene until the flag is cleared.
  inFrame_ = true;
  deltaTime_ = platform_.FrameDelta();
  time_ += deltaTime_;
  ++frameCount_;
  // Lifting the hold at the start of the second frame lets the first picture be presented before
  // requests go out.
  if (holdingHttp_ && frameCount_ > 1) {
    holdingHttp_ = false;
    http_->SetHeld(false);
  }
  input_.BeginFrame();
  // A load asked for during the last load or teardown comes before this frame.
  RunLoad(deferredLoad_);

  if (scene_) scene_->RunPendingStarts();
  // Presses find the interface where the window shows it.
  if (scene_) canvasLayout_->Run(*scene_, platform_.ScreenSize());
  HandleEvents();
  if (scene_) {
    // Drags go to the pressed object while held, in the world and in the interface alike.
    for (const ObjRef* pressed : {&worldPress_, &uiPress_}) {
      GameObject* held = pressed->get();
      if (!held || !input_.held || !held->activeInHierarchy()) continue;
      for (Behaviour* b : held->GetComponents<Behaviour>())
        if (b->isActiveAndEnabled()) b->OnMouseDrag();
    }
    scene_->RunUpdates();
    scene_->RunTimers(time_);
    http_->Pump();
    scene_->RunRoutines(time_);
    scene_->StepPhysicsAndAnimations(deltaTime_);
    scene_->RunDestroys(time_);
  } else {
    // Requests keep moving even when no scene is loaded.
    http_->Pump();
  }
  inFrame_ = false;
  // Runs after the frame's last scene step, so no handler of the old scene is on the stack, and
  // the picture built below already shows the new scene.
  RunLoad(pendingLoad_);
  prefs_->Flush(log_);  // hands changes to the settings writer; never waits
  if (buildDrawList_) {
    BuildDrawList();
    platform_.Present(drawList_);
  }
  // An engine whose frame runs inside another's gives the slot back; with no outer engine this one
  // stays current.
  CurrentSlot() = outer ? outer : this;
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (scene_) {
    // Gathered before the first handler is called, so that a handler which changes the object tree
    // does not disturb the walk.
    std::vector<Behaviour*> all;
    scene_->ForEachActive([&](GameObject* o) {
      for (Behaviour* b : o->GetComponents<Behaviour>()) all.push_back(b);
    });
    for (Behaviour* b : all) b->OnApplicationQuit();
  }
  prefs_->Sync(log_);
}

// ---- input ----

void Engine::HandleEvents() {
  events_.clear();
  platform_.PollEvents(events_);
  // Injected events follow the platform's own, and the observer gets the joined list before any of
  // it is acted on.
  for (auto& e : injected_) events_.push_back(std::move(e));
  injected_.clear();
  if (frameObserver_) frameObserver_(frameCount_, deltaTime_, events_);
  const Vec2 screen = platform_.ScreenSize();
  for (const InputEvent& e : events_) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        // Events count y down from the top, mousePosition counts up from the bottom: in a window
        // 1280 high, y 200 becomes 1080. It is set before the handler, which uses it for the world
        // hit test.
        input_.mousePosition = {e.pos.x, screen.y - e.pos.y, 0};
        input_.held = true;
        input_.pressedThisFrame = true;
        HandlePointerDown(e.pos);
        break;
      case InputEvent::Type::PointerMove:
        input_.mousePosition = {e.pos.x, screen.y - e.pos.y, 0};
        break;
      case InputEvent::Type::PointerUp:
        input_.mousePosition = {e.pos.x, screen.y - e.pos.y, 0};
        // A release without a press being held is dropped, as happens when a scene load cleared
        // the press in between.
        if (!input_.held) break;
        input_.held = false;
        input_.releasedThisFrame = true;
        HandlePointerUp(e.pos);
        break;
      case InputEvent::Type::KeyDown:
        input_.keysDown.insert(e.key);
        input_.keysHeld.insert(e.key);
        if (e.key == Key::Backspace) HandleBackspace();
        break;
      case InputEvent::Type::KeyUp:
        input_.keysHeld.erase(e.key);
        break;
      case InputEvent::Type::Text:
        HandleText(e.text);
        break;
      case InputEvent::Type::Focus:
        SendFocus(e.focus);
        break;
      case InputEvent::Type::Quit:
        quitRequested_ = true;
        break;
    }
  }
}

// Typing reaches the focused field only while it is shown.
InputField* Engine::TypingField() const {
  InputField* f = focusedField_ ? focusedField_->GetComponent<InputField>() : nullptr;
  return f && focusedField_->activeInHierarchy() ? f : nullptr;
}

void Engine::HandleText(const std::string& text) {
  // Goes through the field's typed-text call with the whole new text, not just the added part.
  if (InputField* f = TypingField()) f->SetTextAsTyped(f->text + text);
}

void Engine::HandleBackspace() {
  InputField* f = TypingField();
  if (!f) return;
  std::string t = f->text;  // drop the last character, all of its UTF-8 bytes
  while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
  // The loop has removed the continuation bytes and this takes the lead byte. For "aé" (61 C3 A9)
  // the loop drops A9, this drops C3, and "a" remains.
  if (!t.empty()) t.pop_back();
  f->SetTextAsTyped(t);
}

void Engine::SendFocus(bool focus) {
  focused_ = focus;
  if (!scene_) return;
  // Collected first, as in Shutdown, so handlers may change the tree without disturbing the walk.
  std::vector<Behaviour*> all;
  scene_->ForEachActive([&](GameObject* o) {
    for (Behaviour* b : o->GetComponents<Behaviour>()) all.push_back(b);
  });
  for (Behaviour* b : all) {
    b->OnApplicationFocus(focus);
    b->OnApplicationPause(!focus);
  }
}

namespace {

struct UiPlacement {
  float scale = 1;  // pixels per canvas unit
  Vec2 centre;
};

UiPlacement PlaceCanvas(const Canvas& c, Vec2 screen) {
  UiPlacement p;
  // The smaller ratio makes the whole reference area fit. A 1080 by 1920 canvas in a 720 by 1600
  // window gets min(0.667, 0.833) = 0.667 and covers 720 by 1280, leaving 160 pixels above and
  // below.
  p.scale = std::min(screen.x / c.referenceSize.x, screen.y / c.referenceSize.y);
  p.centre = {screen.x / 2, screen.y / 2};
  return p;
}

// Canvas-space point to window pixels.
Vec2 ToPixels(const UiPlacement& p, Vec3 canvasPoint) {
  // Canvas space has its origin at the window centre and y up, hence the minus sign for y.
  return {p.centre.x + canvasPoint.x * p.scale, p.centre.y - canvasPoint.y * p.scale};
}

bool UiContains(const UiPlacement& p, GameObject* o, Vec2 px) {
  auto* r = o->GetComponent<UIRect>();
  if (!r) return false;
  const Vec2 c = ToPixels(p, o->transform().position());
  const Vec3 s = o->transform().lossyScale();
  // Half sizes in pixels, with the scale of the parents included; the test below is against an
  // upright box, edges included.
  const float hw = r->size.x * s.x * p.scale / 2, hh = r->size.y * s.y * p.scale / 2;
  return px.x >= c.x - hw && px.x <= c.x + hw && px.y >= c.y - hh && px.y <= c.y + hh;
}

// Buttons and input fields take the pointer even when their rectangle is not a raycast target, but
// UiContains still needs a UIRect to hit them.
bool TakesPointer(GameObject* o) {
  if (auto* r = o->GetComponent<UIRect>(); r && r->raycastTarget) return true;
  return o->GetComponent<Button>() || o->GetComponent<InputField>();
}

std::vector<Canvas*> CanvasesBackToFront(Scene& scene) {
  std::vector<Canvas*> out;
  // A canvas counts only on a root object. The stable sort below keeps scene order between
  // canvases of equal sortingOrder.
  for (auto& r : scene.roots())
    if (r->activeSelf() && !r->destroyed())
      if (auto* c = r->GetComponent<Canvas>()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace

GameObject* Engine::HitUI(Vec2 px) const {
  if (!scene_) return nullptr;
  GameObject* hit = nullptr;  // the last one drawn is on top
  for (Canvas* c : CanvasesBackToFront(*scene_)) {
    const UiPlacement p = PlaceCanvas(*c, platform_.ScreenSize());
    // Visits objects in the order BuildDrawList draws them, so a later match overwrites an earlier
    // one and the topmost wins. Children are tried even where their parent was missed.
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
      if (!o->activeSelf() || o->destroyed()) return;
      if (TakesPointer(o) && UiContains(p, o, px)) hit = o;
      for (auto& ch : o->children()) walk(ch.get());
    };
    walk(c->gameObject());
  }
  return hit;
}

GameObject* Engine::HitWorld(Vec3 world) const {
  if (!scene_) return nullptr;
  GameObject* hit = nullptr;
  int best = 0;
  // The colliders of the active objects in walk order; an object's first one is the one that
  // counts, as GetComponent would find it.
  const GameObject* last = nullptr;
  for (BoxCollider* col : scene_->FindObjectsOfType<BoxCollider>()) {
    GameObject* o = col->gameObject();
    if (o == last) continue;
    last = o;
    if (!col->enabled || !col->Contains(world)) continue;
    const auto* sr = o->GetComponent<SpriteRenderer>();
    const int order = sr ? sr->sortingOrder : 0;
    // On equal order the later object wins, which matches drawing, where it lies on top. An object
    // without a SpriteRenderer counts as order 0.
    if (!hit || order >= best) {
      hit = o;
      best = order;
    }
  }
  return hit;
}

void Engine::HandlePointerDown(Vec2 px) {
  if (!scene_) return;
  worldPress_ = nullptr;
  uiPress_ = nullptr;
  // The interface comes first: once an element is hit the function returns, and the world behind
  // it does not see the press.
  if (GameObject* ui = HitUI(px)) {
    uiPress_ = ui;
    // A button that is not interactable stays unpressed but still takes the press.
    if (auto* b = ui->GetComponent<Button>()) b->pressed = b->interactable;
    InputField* field = ui->GetComponent<InputField>();
    // The old field loses focus before the new one gains it, so pressing the field that already
    // has focus leaves it focused.
    if (InputField* old = focusedField_ ? focusedField_->GetComponent<InputField>() : nullptr) old->focused = false;
    focusedField_ = field ? ui : nullptr;
    if (field) field->focused = true;
    for (Behaviour* b : ui->GetComponents<Behaviour>())
      if (b->isActiveAndEnabled()) b->OnMouseDown();
    return;
  }
  // A press outside the interface ends typing.
  if (InputField* old = focusedField_ ? focusedField_->GetComponent<InputField>() : nullptr) old->focused = false;
  focusedField_ = nullptr;
  Camera* cam = Camera::main();
  if (!cam) return;
  GameObject* hit = HitWorld(cam->ScreenToWorldPoint(input_.mousePosition));
  if (!hit) return;
  worldPress_ = hit;
  for (Behaviour* b : hit->GetComponents<Behaviour>())
    if (b->isActiveAndEnabled()) b->OnMouseDown();
}

void Engine::HandlePointerUp(Vec2 px) {
  // The release goes to the object that was pressed, wherever the pointer is now. The button call
  // and onClick need the pointer to be still over that object, so sliding off cancels a click.
  if (GameObject* ui = uiPress_.get()) {
    uiPress_ = nullptr;
    auto* button = ui->GetComponent<Button>();
    if (button) button->pressed = false;
    for (Behaviour* b : ui->GetComponents<Behaviour>())
      if (b->isActiveAndEnabled()) b->OnMouseUp();
    if (ui->activeInHierarchy() && HitUI(px) == ui) {
      for (Behaviour* b : ui->GetComponents<Behaviour>())
        if (b->isActiveAndEnabled()) b->OnMouseUpAsButton();
      if (button && button->interactable && button->onClick) {
        auto onClick = button->onClick;  // the handler may destroy or rebuild the button
        onClick();
      }
    }
    return;
  }
  GameObject* w = worldPress_.get();
  worldPress_ = nullptr;
  if (!w) return;
  for (Behaviour* b : w->GetComponents<Behaviour>())
    if (b->isActiveAndEnabled()) b->OnMouseUp();
  Camera* cam = Camera::main();
  // Hit-tested again after OnMouseUp, since that handler may have moved or hidden the object.
  if (cam && w->activeInHierarchy() && HitWorld(cam->ScreenToWorldPoint(input_.mousePosition)) == w) {
    for (Behaviour* b : w->GetComponents<Behaviour>())
      if (b->isActiveAndEnabled()) b->OnMouseUpAsButton();
  }
}

// ---- drawing ----

void Engine::BuildDrawList() {
  drawList_.items.clear();
  drawList_.shiftedItems = 0;
  drawList_.shiftX = drawList_.shiftY = 0;
  // The items were cleared above, so without a scene the list is empty and the last clear colour
  // stays.
  if (!scene_) return;
  if (paintAhead_) {
    // A new scene's first picture shows many sprites never painted: paint them side by side.
    paintAhead_ = false;
    PaintSprites(UnpaintedSprites(*scene_));
  }
  const Vec2 screen = platform_.ScreenSize();
  Camera* cam = Camera::main();
  if (cam) {
    drawList_.clearColor = cam->backgroundColor;
    const float upp = cam->UnitsPerPixel();
    Vec3 camPos = cam->gameObject()->transform().position();
    if (cam->offsetInWholePixels && upp > 0) {
      // The world is laid out from where the camera stands at rest; the offset becomes the shift.
      const Transform& ct = cam->gameObject()->transform();
      // Rest means local x and y of 0 under the parent, so the camera's own x and y count as pure
      // shake.
      const Vec3 rest = ct.parent() ? ct.parent()->TransformPoint({0, 0, ct.localPosition.z})
                                    : Vec3{0, 0, ct.localPosition.z};
      // The world moves against the camera: at 0.0078125 units per pixel an offset of 0.02 to the
      // right is 2.56 pixels, rounded to 3, so shiftX is -3. shiftY keeps its sign because window
      // y points down.
      drawList_.shiftX = -static_cast<int>(std::lround((camPos.x - rest.x) / upp));
      drawList_.shiftY = static_cast<int>(std::lround((camPos.y - rest.y) / upp));
      // Laying out from the rest position keeps the offset from being applied twice, once in the
      // positions and once in the shift.
      camPos = rest;
    }
    auto toPx = [&](Vec3 w) {
      return Vec2{(w.x - camPos.x) / upp + screen.x / 2, screen.y / 2 - (w.y - camPos.y) / upp};
    };
    // The first active mask clips sprites that ask for it, also those met before it: they are
    // noted in the one walk and clipped after it.
    PixelRect maskRect;
    bool haveMask = false;
    drawMasked_.clear();
    drawWorld_.clear();
    drawOrder_.clear();
    scene_->ForEachActive([&](GameObject* o) {
      const Transform& t = o->transform();
      if (auto* m = haveMask ? nullptr : o->GetComponent<SpriteMask>()) {
        const Vec3 s = t.lossyScale();
        const Vec2 c = toPx(t.position());
        const float w = m->size.x * s.x / upp, h = m->size.y * s.y / upp;
        maskRect = {c.x - w / 2, c.y - h / 2, w, h};
        haveMask = true;
      }
      if (auto* sr = o->GetComponent<SpriteRenderer>(); sr && sr->enabled && sr->sprite) {
        DrawItem d;
        d.kind = DrawItem::Kind::Sprite;
        d.texture = sr->sprite->Tex();
        const Vec2 c = toPx(t.position());
        const Vec3 s = t.lossyScale();
        const Vec2 size = sr->DrawSize();
        d.cx = c.x;
        d.cy = c.y;
        d.w = size.x * s.x / upp;
        d.h = size.y * s.y / upp;
        // Negated because DrawItem::angle counts clockwise on screen.
        d.angle = -t.rotation();
        d.color = sr->color;
        // Stores the index the item is about to get, so it has to come before the push_back below.
        if (sr->maskInteraction == MaskInteraction::VisibleInsideMask) drawMasked_.push_back(drawWorld_.size());
        drawOrder_.push_back({sr->sortingOrder, static_cast<uint32_t>(drawWorld_.size())});
        drawWorld_.push_back(std::move(d));
      }
      // Text on an object with a UIRect is left to the interface walk, which lays it out in that
      // rectangle.
      if (auto* tx = o->GetComponent<Text>(); tx && tx->enabled && !tx->text.empty() && !o->GetComponent<UIRect>()) {
        DrawItem d;
        d.kind = DrawItem::Kind::Text;
        const Vec2 c = toPx(t.position());
        const Vec3 s = t.lossyScale();
        d.cx = c.x;
        d.cy = c.y;
        d.fontPx = tx->fontSize * s.y / upp;
        // An estimate of one font size per character: 10 characters at 32 pixels get a box 320
        // wide and 44.8 high.
        d.w = d.fontPx * static_cast<float>(Utf8Length(tx->text));  // characters, not bytes
        d.h = d.fontPx * 1.4f;
        d.text = tx->text;
        d.color = tx->color;
        d.align = tx->align;
        d.bold = tx->bold;
        drawOrder_.push_back({tx->sortingOrder, static_cast<uint32_t>(drawWorld_.size())});
        drawWorld_.push_back(std::move(d));
      }
    });
    if (haveMask) {
      for (size_t i : drawMasked_) {
        drawWorld_[i].clipped = true;
        drawWorld_[i].clip = maskRect;
      }
    }
    // By sorting order, in scene order within one: the keys are unique, so a plain sort keeps it.
    std::sort(drawOrder_.begin(), drawOrder_.end());
    for (const auto& [order, i] : drawOrder_) drawList_.items.push_back(std::move(drawWorld_[i]));
  }
  // Counted before the interface is added, so the shift moves the world and leaves canvases and
  // the notice in place.
  drawList_.shiftedItems = cam && cam->offsetInWholePixels ? drawList_.items.size() : 0;
  // Interface on top, canvas by canvas.
  canvasLayout_->Run(*scene_, screen);
  for (Canvas* c : CanvasesBackToFront(*scene_)) {
    const UiPlacement p = PlaceCanvas(*c, screen);
    // A parent is added before its children, so children are drawn over it; an inactive object
    // hides its whole subtree.
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
      if (!o->activeSelf() || o->destroyed()) return;
      auto* r = o->GetComponent<UIRect>();
      if (r) {
        const Vec2 centre = ToPixels(p, o->transform().position());
        const Vec3 s = o->transform().lossyScale();
        // The image and the text of an element share its box.
        auto boxed = [&](DrawItem::Kind kind) {
          DrawItem d;
          d.kind = kind;
          d.cx = centre.x;
          d.cy = centre.y;
          d.w = r->size.x * s.x * p.scale;
          d.h = r->size.y * s.y * p.scale;
          return d;
        };
        if (auto* im = o->GetComponent<Image>(); im && im->enabled) {
          DrawItem d = boxed(im->sprite ? DrawItem::Kind::Sprite : DrawItem::Kind::Rect);
          d.texture = im->sprite ? im->sprite->Tex() : nullptr;
          d.angle = -o->transform().rotation();
          d.color = im->color;
          if (auto* b = o->GetComponent<Button>(); b && (b->pressed || !b->interactable)) {
            // A pressed button is drawn at 80% brightness and a disabled one at 55%, with alpha
            // unchanged: a red of 0.5 becomes 0.4 when pressed.
            const float k = b->interactable ? 0.8f : 0.55f;
            d.color = {d.color.r * k, d.color.g * k, d.color.b * k, d.color.a};
          }
          d.fill = im->fill == Image::Fill::None ? 1.0f : im->fillAmount();
          d.cornerRadius = im->cornerRadius * p.scale;
          drawList_.items.push_back(std::move(d));
        }
        std::string shown;
        Color colour;
        float size = 0;
        TextAlign align = TextAlign::Center;
        bool bold = false;
        if (auto* tx = o->GetComponent<Text>(); tx && tx->enabled) {
          shown = tx->text;
          colour = tx->color;
          size = tx->fontSize;
          align = tx->align;
          bold = tx->bold;
        }
        // An input field replaces the string of a Text on the same object, which then only
        // supplies colour, size and alignment.
        if (auto* f = o->GetComponent<InputField>()) {
          auto* tx = o->GetComponent<Text>();
          shown = f->text.empty() && !f->focused ? f->placeholder : f->text;
          // The cursor blinks once a second: at 3.2 s the product is 6, even, so it shows; at 3.7
          // s it is 7 and it is hidden.
          if (f->focused && static_cast<int>(time_ * 2) % 2 == 0) shown += "|";
          colour = tx ? tx->color : Color{0.1f, 0.1f, 0.1f, 1};
          // The placeholder is drawn at half opacity to set it apart from typed text.
          if (f->text.empty() && !f->focused) colour.a *= 0.5f;
          size = tx ? tx->fontSize : 36;
          align = tx ? tx->align : TextAlign::Center;
        }
        if (!shown.empty()) {
          DrawItem d = boxed(DrawItem::Kind::Text);
          d.text = std::move(shown);
          d.fontPx = size * s.y * p.scale;
          d.color = colour;
          d.align = align;
          d.bold = bold;
          drawList_.items.push_back(std::move(d));
        }
      }
      // Outside the UIRect test, so an object without a rectangle can still group visible
      // children.
      for (auto& ch : o->children()) walk(ch.get());
    };
    walk(c->gameObject());
  }
  // Added last so that it lies over every canvas.
  if (!notice_.empty()) AppendNotice(screen);
}

void Engine::ShowNotice(std::string text, float seconds) {
  // A new notice replaces the one showing, and its time runs from now on the engine's clock.
  notice_ = std::move(text);
  noticeUntil_ = time_ + seconds;
}

// A dark rounded strip near the bottom of the window with the notice in it.
void Engine::AppendNotice(Vec2 screen) {
  // Expiry is checked here, so an old notice is dropped the next time a picture is built.
  if (time_ >= noticeUntil_) {
    notice_.clear();
    return;
  }
  DrawItem strip;
  strip.kind = DrawItem::Kind::Rect;
  strip.cx = screen.x / 2;
  // In a window 1280 high the strip is 76.8 pixels high, centred at y 1100.8, with text of about
  // 34.6 pixels.
  strip.cy = screen.y * 0.86f;
  strip.w = screen.x * 0.8f;
  strip.h = screen.y * 0.06f;
  strip.color = {0.05f, 0.05f, 0.12f, 0.88f};
  strip.cornerRadius = strip.h / 2;
  // Copied from the strip so that the text is centred in the same box; it is pushed second to lie
  // on top.
  DrawItem label = strip;
  label.kind = DrawItem::Kind::Text;
  label.text = notice_;
  label.fontPx = strip.h * 0.45f;
  label.color = Color::white();
  label.bold = true;
  drawList_.items.push_back(std::move(strip));
  drawList_.items.push_back(std::move(label));
}

// ---- facades ----

float Time::time() {
  // These calls read the engine whose frame is running, and give neutral values when there is
  // none.
  Engine* e = Engine::Current();
  return e ? static_cast<float>(e->time()) : 0.0f;
}
float Time::deltaTime() {
  Engine* e = Engine::Current();
  return e ? e->deltaTime() : 0.0f;
}
int Time::frameCount() {
  Engine* e = Engine::Current();
  return e ? static_cast<int>(e->frameCount()) : 0;
}

void SceneManager::LoadScene(int index) {
  if (Engine* e = Engine::Current()) e->LoadScene(index);
}
int SceneManager::activeSceneIndex() {
  Engine* e = Engine::Current();
  return e ? e->sceneIndex() : -1;
}

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
  Engine* e = Engine::Current();
  // Null when no engine or scene exists, so callers must check the result.
  return e && e->scene() ? e->scene()->Clone(original, parent) : nullptr;
}
GameObject* Instantiate(const GameObject* original, Vec3 position) {
  Engine* e = Engine::Current();
  return e && e->scene() ? e->scene()->Clone(original, position) : nullptr;
}
void Destroy(GameObject* object, float delay) {
  // Uses the object's own scene rather than the current engine's, so it reaches the right one when
  // several engines are alive.
  if (object && object->scene()) object->scene()->Destroy(object, delay);
}
GameObject* FindObject(std::string_view name) {
  Engine* e = Engine::Current();
  return e && e->scene() ? e->scene()->Find(name) : nullptr;
}

}  // namespace zel
