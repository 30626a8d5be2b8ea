// The window platform's input: mouse and touch as one pointer in drawable pixels, SDL's made-up
// events ignored, keys, typed text, focus and quit; and its services (clipboard, links, timing).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "engine/app_services.h"
#include "sdl/sdl_fixture.h"

namespace {

using Type = zel::InputEvent::Type;
using zeltest::WindowTest;

// SDL_Event is a union, so the type decides which member is filled: motion for SDL_MOUSEMOTION,
// button for anything else. Positions are in window units. Passing SDL_TOUCH_MOUSEID as `which`
// marks the event as one SDL made from a touch.
void PushMouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    // The button's state field stays zero for presses and releases alike, so only the event type
    // tells them apart.
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

// Unlike PushMouse, x and y are fractions of the window from 0 to 1. Calls that leave out the ids
// all speak for the same finger on the same device.
void PushFinger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

// Only the keycode and the repeat flag are set. Scancode and modifiers stay zero, so the key tests
// rest on the keycode alone.
void PushKey(SDL_Keycode key, bool down = true, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}

// The window id stays zero, so these events reach the platform without naming its window.
void PushWindow(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

TEST_F(WindowTest, OpensInPortraitAtNineBySixteen) {
  const zel::Vec2 s = window->ScreenSize();
  EXPECT_GT(s.x, 0);
  // The tolerance leaves room for whole-pixel sizes: 300 by 533 gives 1.7767 where 16/9 is 1.7778.
  EXPECT_NEAR(s.y / s.x, 16.0 / 9.0, 0.02);
  EXPECT_FALSE(window->IsHeadless());
}

TEST_F(WindowTest, ResizingTheWindowResizesTheScreen) {
  SDL_SetWindowSize(window->window(), 300, 533);
  // The new size may take a few event rounds to arrive, so this waits up to about 200 ms. Running
  // out of tries is not reported here; the size check after the loop fails instead.
  for (int i = 0; i < 20 && window->ScreenSize().x != 300; ++i) {
    SDL_Delay(10);
    Poll();
  }
  EXPECT_EQ(window->ScreenSize(), zel::Vec2(300, 533));
  zel::DrawList l;
  l.clearColor = zel::Color::rgb(0x336699);
  const zeltest::Picture p(*window, l, dir / "resized.png");
  EXPECT_EQ(p.width(), 300);
  EXPECT_EQ(p.height(), 533);
  // The last pixel of a 300 by 533 picture, which shows that the clear colour covers the whole new
  // size.
  EXPECT_EQ(p.at(299, 532), 0x336699u);
}

TEST_F(WindowTest, MousePressMoveAndReleaseMakeOnePointer) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  PushMouse(SDL_MOUSEMOTION, 110, 210);
  PushMouse(SDL_MOUSEMOTION, 120, 220);  // consecutive moves collapse into the last one
  PushMouse(SDL_MOUSEMOTION, 130, 230);
  PushMouse(SDL_MOUSEBUTTONUP, 140, 240);
  const auto events = Poll({Type::PointerDown, Type::PointerMove, Type::PointerUp});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, Type::PointerDown);
  EXPECT_EQ(events[0].pos, zel::Vec2(100, 200));  // one pixel per window unit on this display
  EXPECT_EQ(events[1].type, Type::PointerMove);
  EXPECT_EQ(events[1].pos, zel::Vec2(130, 230));
  EXPECT_EQ(events[2].type, Type::PointerUp);
  EXPECT_EQ(events[2].pos, zel::Vec2(140, 240));
}

// The right button's press must also leave nothing held, or the left release at the end would have
// something to let go of.
TEST_F(WindowTest, OnlyTheLeftButtonPresses) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT);
  PushMouse(SDL_MOUSEBUTTONUP, 10, 10, 0, SDL_BUTTON_RIGHT);
  PushMouse(SDL_MOUSEBUTTONUP, 10, 10);  // a release without a press is no release
  EXPECT_TRUE(Poll({Type::PointerDown, Type::PointerUp}).empty());
}

TEST_F(WindowTest, TouchIsThePointerInDrawablePixels) {
  const zel::Vec2 s = window->ScreenSize();
  // Fractions are scaled by the drawable size and not rounded: on a 300 by 533 screen this press
  // lands at (75, 266.5).
  PushFinger(SDL_FINGERDOWN, 0.25f, 0.5f);
  PushFinger(SDL_FINGERMOTION, 0.5f, 0.5f);
  PushFinger(SDL_FINGERUP, 0.75f, 0.25f);
  const auto events = Poll({Type::PointerDown, Type::PointerMove, Type::PointerUp});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].pos, zel::Vec2(s.x * 0.25f, s.y * 0.5f));
  EXPECT_EQ(events[1].pos, zel::Vec2(s.x * 0.5f, s.y * 0.5f));
  EXPECT_EQ(events[2].type, Type::PointerUp);
  EXPECT_EQ(events[2].pos, zel::Vec2(s.x * 0.75f, s.y * 0.25f));
}

TEST_F(WindowTest, MadeUpAndExtraPointersAreIgnored) {
  // SDL's mouse-from-touch and touch-from-mouse copies would double every press.
  PushMouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);
  PushMouse(SDL_MOUSEMOTION, 6, 6, SDL_TOUCH_MOUSEID);
  PushMouse(SDL_MOUSEBUTTONUP, 7, 7, SDL_TOUCH_MOUSEID);
  // Here the mark is the touch device's id, not the finger's, so a filter on the finger id would
  // let these through.
  PushFinger(SDL_FINGERDOWN, 0.1f, 0.1f, 1, SDL_MOUSE_TOUCHID);
  PushFinger(SDL_FINGERUP, 0.1f, 0.1f, 1, SDL_MOUSE_TOUCHID);
  EXPECT_TRUE(Poll({Type::PointerDown, Type::PointerMove, Type::PointerUp}).empty());

  // While one finger is down, a second finger and the mouse are not another pointer.
  PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f, 1);
  // The second finger goes up before the first. If its release were taken for the pointer's, the
  // pointer would end early, at 0.2 instead of 0.5.
  PushFinger(SDL_FINGERDOWN, 0.2f, 0.2f, 2);
  PushMouse(SDL_MOUSEBUTTONDOWN, 3, 3);
  PushFinger(SDL_FINGERUP, 0.2f, 0.2f, 2);
  PushFinger(SDL_FINGERUP, 0.5f, 0.5f, 1);
  const auto events = Poll({Type::PointerDown, Type::PointerUp});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, Type::PointerDown);
  EXPECT_EQ(events[1].type, Type::PointerUp);
  EXPECT_EQ(events[1].pos, events[0].pos);
}

TEST_F(WindowTest, KeysMapToTheGamesKeys) {
  struct Case {
    SDL_Keycode sdl;
    bool repeat;
    zel::Key key;  // None: nothing arrives
  };
  const Case cases[] = {
      {SDLK_ESCAPE, false, zel::Key::Back},   {SDLK_AC_BACK, false, zel::Key::Back},
      {SDLK_UP, false, zel::Key::Up},         {SDLK_DOWN, false, zel::Key::Down},
      {SDLK_LEFT, false, zel::Key::Left},     {SDLK_RIGHT, false, zel::Key::Right},
      {SDLK_SPACE, false, zel::Key::Space},   {SDLK_RETURN, false, zel::Key::Enter},
      {SDLK_KP_ENTER, false, zel::Key::Enter}, {SDLK_BACKSPACE, false, zel::Key::Backspace},
      {SDLK_a, false, zel::Key::None},
      {SDLK_LEFT, true, zel::Key::Left},      // held arrows repeat
      {SDLK_BACKSPACE, true, zel::Key::Backspace},
      {SDLK_ESCAPE, true, zel::Key::None},    // a held back key does not go back twice
      {SDLK_RETURN, true, zel::Key::None},
  };
  for (const Case& c : cases) {
    PushKey(c.sdl, true, c.repeat);
    // Each case ends with its release, so no key is still held when the next case starts.
    PushKey(c.sdl, false);
    const auto events = Poll({Type::KeyDown, Type::KeyUp});
    // Only a fresh press of an unmapped key is silent throughout. A repeated Escape is also listed
    // as None, but its release still arrives, so it goes on to the counts below.
    if (c.key == zel::Key::None && !c.repeat) {
      EXPECT_TRUE(events.empty()) << SDL_GetKeyName(c.sdl);
      continue;
    }
    // A held Left gives a down and an up, two events; a held Escape gives only the up, one event.
    const size_t downs = c.key == zel::Key::None ? 0 : 1;
    ASSERT_EQ(events.size(), downs + 1) << SDL_GetKeyName(c.sdl);
    if (downs) {
      EXPECT_EQ(events[0].type, Type::KeyDown);
      EXPECT_EQ(events[0].key, c.key) << SDL_GetKeyName(c.sdl);
    }
    EXPECT_EQ(events.back().type, Type::KeyUp);
  }
}

TEST_F(WindowTest, TypedTextArrivesAsText) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // One, two and three bytes in UTF-8, six plus the terminator, which fits SDL's fixed text
  // buffer. It shows that multi-byte characters arrive whole.
  std::strcpy(e.text.text, "Zé€");
  SDL_PushEvent(&e);
  const auto events = Poll({Type::Text});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text, "Zé€");
}

TEST_F(WindowTest, FocusLossLetsGoOfAHeldPointer) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 50, 60);
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushMouse(SDL_MOUSEBUTTONUP, 70, 80);  // already let go
  const auto events = Poll({Type::PointerDown, Type::PointerUp, Type::Focus});
  // Press, release, focus lost, focus gained. A fifth event would mean the late mouse release was
  // reported as well.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, Type::PointerDown);
  EXPECT_EQ(events[1].type, Type::PointerUp);
  // The focus event carries no position, so the release is given where the pointer was last seen.
  EXPECT_EQ(events[1].pos, zel::Vec2(50, 60));
  EXPECT_EQ(events[2].type, Type::Focus);
  EXPECT_FALSE(events[2].focus);
  EXPECT_EQ(events[3].type, Type::Focus);
  EXPECT_TRUE(events[3].focus);
}

TEST_F(WindowTest, ClosingTheWindowAsksToQuit) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_EQ(Poll({Type::Quit}).size(), 1u);
}

TEST_F(WindowTest, ClipboardHoldsTheSharedText) {
  window->SetClipboard("My Highscore: '250':");
  char* text = SDL_GetClipboardText();
  EXPECT_STREQ(text, "My Highscore: '250':");
  // SDL hands the clipboard text over as a copy the caller must free with SDL_free.
  SDL_free(text);
}

TEST_F(WindowTest, OnlyWebLinksAreOpened) {
  // Some of these start like a proper link and fail only later, on a missing host, a space or a
  // line break, so checking the scheme alone is not enough.
  for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "http://",
                          "https://a b", "https://example.com/\n--help", "mailto:x@example.com", "HTTP:evil"})
    EXPECT_FALSE(window->OpenURL(bad)) << bad;
  // These go to the check alone, because OpenURL could start a browser during the test.
  for (const char* good : {"http://example.com", "https://example.com/zellory?x=1&y=%20"})
    EXPECT_TRUE(zel::IsWebLink(good)) << good;
}

TEST_F(WindowTest, FrameTimeIsRealAndCapped) {
  EXPECT_FLOAT_EQ(window->FrameDelta(), 1.0f / 60);  // the first frame has no predecessor
  // Longer than the 0.1 second cap, and sleep_for never returns early, so the next delta is
  // exactly the cap.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_FLOAT_EQ(window->FrameDelta(), 0.1f);  // a stall never becomes one huge step
  // Measured from the call just before. Counted from the first call it would hit the cap again and
  // fail the upper bound.
  const float next = window->FrameDelta();
  EXPECT_GE(next, 0.0f);
  EXPECT_LT(next, 0.1f);
}

TEST_F(WindowTest, AnUnchangedFrameIsNotDrawnAgain) {
  zel::DrawList list;
  zel::DrawItem rect;
  rect.kind = zel::DrawItem::Kind::Rect;
  rect.cx = rect.cy = 50;
  rect.w = rect.h = 20;
  list.items.push_back(rect);
  window->Present(list);
  // The count is taken after the first Present, so frames drawn earlier do not matter.
  const uint64_t drawn = window->framesPresented();
  window->Present(list);
  EXPECT_EQ(window->framesPresented(), drawn);
  list.items[0].cx += 1;
  window->Present(list);
  EXPECT_EQ(window->framesPresented(), drawn + 1);
  // The display asking for a redraw draws even an unchanged frame.
  PushWindow(SDL_WINDOWEVENT_EXPOSED);
  // The redraw request is only noticed when events are polled, so this must come before Present.
  Poll();
  window->Present(list);
  // One frame for the moved rectangle and one for the redraw request.
  EXPECT_EQ(window->framesPresented(), drawn + 2);
}

TEST_F(WindowTest, AScreenshotThatCannotBeWrittenSaysWhy) {
  std::string why;
  EXPECT_FALSE(window->SaveScreenshot(zel::DrawList{}, dir / "no/such/folder/shot.png", &why));
  EXPECT_FALSE(why.empty());
}

}  // namespace
