// GameDriver: plays the game scene headless, the way a player would, for tests and tools. It owns
// an engine on the headless platform (fixed 1/60 s step, so every run with one seed is the same),
// loads the game scene, and turns world positions into pointer events at window pixels.
//
//   zellory::GameDriver game;              // fresh run state, seed 1, settings in memory
//   game.StartGame();                      // presses PLAY, waits for the level and the slots, empties the board
//   game.FillSlot(1, "Block_3h", 0);       // a chosen piece in slot 1, through the slot's own fill
//   game.DragSlotTo(1, 1, -1);             // its top-left cell onto board (1, -1), then 0.5 s
//   game.BoardPicture();                   // "###....." eight rows, top row first
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/platform.h"
#include "platform/headless/headless_platform.h"

namespace zellory {

class BlockDrag;

class GameDriver {
 public:
  struct Options {
    uint64_t seed = 1;
    std::string dataDir;           // stored settings folder; empty keeps them in memory
    bool freshRun = true;          // reset the run's statics first, as a new start of the app
    bool load = true;              // load the game scene at once
    // No internet unless a test asks for it, so no test reaches a database it did not start.
    bool offline = true;
  };

  GameDriver();
  explicit GameDriver(Options options);
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  zel::Engine& engine() { return *engine_; }
  zel::HeadlessPlatform& platform() { return platform_; }
  zel::Scene& scene() { return *engine_->scene(); }

  // Loads (or reloads) the game scene, scene index 0, or another registered scene.
  void Load(int sceneIndex = 0);
  // Presses the start panel's play button and runs until the level board is built and every
  // active slot holds its piece.
  void StartLevel();
  // StartLevel, then an empty board for the test to set up (ClearBoard) and a star target out of
  // reach: a game of the board's rules alone, which ends only when nothing fits.
  void StartGame();
  // Stops the level builder and empties the board (its cells leave at the end of the frame), for
  // a test or script that sets up a board of its own; the held slots check their pieces again.
  void ClearBoard();
  // Whether the level builder is still building (or placing the level's bombs).
  bool Building() const;

  // Runs n frames, or fewer when the game asks to quit (the program would stop there).
  void RunFrames(int n);
  void RunSeconds(float seconds);

  // Pointer at a world position: down, move (held or not), up; each runs one frame.
  void PressAt(zel::Vec3 world);
  void MoveTo(zel::Vec3 world);
  void Release();
  // A key goes down for one frame and comes up in the next, as a player's press does.
  void PressKey(zel::Key key);
  // Presses and releases at an interface object's centre (a button by object name), one frame.
  bool ClickObject(const std::string& name);

  // The world position of board position (x, y), and window pixels of a world position.
  zel::Vec3 BoardToWorld(float x, float y) const;
  zel::Vec2 WorldToWindow(zel::Vec3 world) const;

  // Slot k (1 to 3) by its tag, or null.
  BlockDrag* Slot(int k) const;
  // Presses slot k at its centre, drags so that the top-left of the piece's extent lands on
  // board (x, y), releases, and runs 0.5 s (release, drop and clearing all done).
  void DragSlotTo(int k, int x, int y);
  // The same without the release: the piece stays held (for looking at the previews), moved there
  // in steps frames.
  void HoldSlotAt(int k, int x, int y, int steps = 6);
  // Presses the bomb power-up button, drags the bomb so that its centre is over board (x, y),
  // releases and runs 0.5 s. False when the scene has no active bomb button.
  bool DragBombTo(float x, float y);
  // While held: moves the pointer so the piece's extent top-left lands on board (x, y), or by a
  // distance in board units, in steps frames of pointer movement.
  void MoveHeldTo(float x, float y, int steps = 6);
  void MoveHeldBy(float dx, float dy, int steps = 6);
  // Fills slot k with a catalogue template (by index, or by shape type name such as "Block_4t")
  // in rotation index rot, through the slot's normal fill. Returns the piece root, or null.
  zel::GameObject* FillSlot(int k, int catalogueIndex, int rot);
  zel::GameObject* FillSlot(int k, const std::string& typeName, int rot);
  // The first catalogue index of a shape type name, or -1.
  int CatalogueIndexOf(const std::string& typeName) const;

  // Puts an occupied cell on board (x, y), as a dropped one would stand there.
  zel::GameObject* PlaceCell(int x, int y);
  // Rows of '#' (occupied) and '.', top row (y = -1) first, one string per row.
  std::vector<std::string> BoardPicture() const;
  // Log lines written since the last call.
  std::vector<std::string> TakeLog() { return engine_->log().Take(); }

 private:
  Options options_;
  zel::HeadlessPlatform platform_;
  std::unique_ptr<zel::Engine> engine_;
  zel::Vec2 pointer_;
  zel::Vec3 pointerWorld_;
  int held_ = 0;  // slot held by HoldSlotAt, 0 for none
};

}  // namespace zellory
