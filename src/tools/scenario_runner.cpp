/*
 * Executes a parsed script one command at a time against a running game and turns the outcome into
 * an exit code. RunScenarioFile reads and parses the text, RunScenario builds a Runner, and Run
 * walks the commands through RunCommands, which calls itself again for repeat bodies. A command
 * first passes Refused, then Do performs it, then the watch checks the game; the first result
 * other than kGoOn ends the walk. Driver and watch are replaced together on a restart, while
 * options, seed and recorder stay with the Runner.
 */
#include "tools/scenario_runner.h"

#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>

#include "board/block.h"
#include "board/block_colour_collection.h"
#include "board/block_drag.h"
#include "board/block_type.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "levels/level_choice.h"
#include "levels/level_manager.h"  // complete types for the handles of the board's headers
#include "levels/play_level_panel.h"
#include "rules/bomb.h"
#include "rules/countdown_bombs.h"
#include "shell/scene_loader.h"
#include "tools/frame_watch.h"
#include "tools/game_driver.h"
#include "tools/replay_recorder.h"
#include "tools/state_dump.h"

namespace zellory::tools {

namespace {

// A script is a page of text; anything far larger is not one of ours.
constexpr std::streamsize kMaxScriptBytes = 4 << 20;

// Negative, so neither marker can be mistaken for an exit code from 0 to 3; Run turns both into
// kScenarioPassed.
constexpr int kGoOn = -1;
constexpr int kQuit = -2;  // the game quit: the script ends there, cleanly

// The seed is passed beside the options because a `seed` command changes the Runner's copy, and a
// restart must begin from that one, not from o.seed.
GameDriver::Options DriverOptions(const ScenarioOptions& o, uint64_t seed) {
  GameDriver::Options d;
  d.seed = seed;
  d.dataDir = o.dataDir;
  d.freshRun = true;
  d.load = false;  // the script decides when, after its seed and settings
  return d;
}

class Runner {
 public:
  Runner(const ScenarioOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), seed_(options.seed), out_(out), err_(err) {
    // Driver and watch exist from here on, so seed and settings commands can run before the
    // script's first load.
    StartProgram();
  }

  // Finishes a recording however the script ended, even after a failure. An error while finishing
  // turns a pass into 1 but leaves an earlier 1, 2 or 3 as it is, so the first cause stays
  // visible.
  int Run(const Script& script) {
    int code = RunCommands(script.commands);
    if (code == kGoOn || code == kQuit) code = kScenarioPassed;
    if (recorder_) {
      std::string why;
      if (!recorder_->Finish(DumpLine(DumpState(engine(), watch_->feed(), /*sinceStart=*/true)), &why)) {
        err_ << "zellory: " << why << std::endl;
        if (code == kScenarioPassed) code = kScenarioFailed;
      }
    }
    return code;
  }

 private:
  // A start of the program: a fresh run state and engine on the options' settings folder (or on
  // the settings kept in memory so far, handed over).
  void StartProgram(const std::map<std::string, zel::Prefs::Value>* carried = nullptr) {
    driver_ = std::make_unique<GameDriver>(DriverOptions(options_, seed_));
    // The watch is built on the driver's engine, so the driver has to be made first.
    watch_ = std::make_unique<FrameWatch>(driver_->engine(), err_);
    // Replaces the whole configuration, including an offline or online state set by the script;
    // Restart saves that flag and puts it back.
    engine().mutableConfig() = options_.config;
    engine().SetBuildDrawList(false);  // headless: nobody looks at the picture
    if (carried)
      for (const auto& [key, value] : *carried) {
        // A value that is not an int is taken as a string; std::get would throw on a third type,
        // so a new settings type needs its own branch here.
        if (const int* i = std::get_if<int>(&value))
          engine().prefs().SetInt(key, *i);
        else
          engine().prefs().SetString(key, std::get<std::string>(value));
      }
  }

  // The program stops as a quit stops it (the quit steps run and the settings are written) and
  // starts again; the script goes on in the new run, from its first frame.
  void Restart() {
    // Read now, because the engine holding it is destroyed below and the new one starts from
    // options_.config.
    const bool offline = engine().mutableConfig().forceOffline;
    // Shutting down before the settings are copied lets anything the quit steps write reach the
    // next run.
    engine().Shutdown();
    std::map<std::string, zel::Prefs::Value> carried;
    // Settings kept in memory would vanish with the driver, so they are copied out by value. With
    // a data folder the new run gets its settings from there and nothing is handed over.
    if (options_.dataDir.empty()) carried = engine().prefs().All();
    // The watch goes before the driver because it was built on the engine the driver holds.
    watch_.reset();
    driver_.reset();
    StartProgram(options_.dataDir.empty() ? &carried : nullptr);
    engine().mutableConfig().forceOffline = offline;
    driver_->Load();
    driver_->RunFrames(1);
  }

  // Runs a list in order and returns kGoOn at its end, or the first result that stops the script.
  // Repeat bodies come through here too, so the quit, recording and invariant checks apply inside
  // them as well.
  int RunCommands(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
      // After a quit only what reads the final state, or starts the program again, makes sense.
      if (engine().quitRequested() && c.kind != CommandKind::Expect && c.kind != CommandKind::Dump &&
          c.kind != CommandKind::Restart) {
        err_ << "line " << c.line << ": the game has quit; the rest of the script is not run" << std::endl;
        return kQuit;
      }
      // A refused command is not performed. Refused has already written the reason, so only the
      // exit code is left to set.
      const int step = Refused(c) ? kScenarioUnreadable : Do(c);
      // The flag keeps this shutdown to one per program run, however many expect or dump commands
      // follow the quit.
      if (engine().quitRequested() && !quitSeen_) {
        quitSeen_ = true;
        engine().Shutdown();  // as the program does on its way out
      }
      // Checked before the command's own result is looked at, so a broken invariant wins: a failed
      // expect on a broken board ends with 3, not 1.
      watch_->Check();
      if (watch_->broken()) return kInvariantBroken;  // already reported when found
      if (step != kGoOn) return step;
    }
    return kGoOn;
  }

  // While recording, what the replay could not reproduce is refused, with the reason.
  bool Refused(const ScriptCommand& c) {
    if (options_.recordPath.empty()) return false;
    if (!recorder_) {
      if (c.kind == CommandKind::Wait) {
        Unreadable(c, "nothing is recorded before the first load; wait after it");
        return true;
      }
      if (c.kind == CommandKind::Load && !c.text.empty()) {
        // A replay starts on the game scene; reach the falling mode through its menu button.
        Unreadable(c, "\"" + c.source + "\" cannot be recorded: a recording starts on the game scene");
        return true;
      }
      if (c.kind == CommandKind::Level) {
        Unreadable(c, "a chosen level cannot be recorded: a replay starts at the stored level");
        return true;
      }
      // The recorder is started before Do performs the load, so it is in place when the scene's
      // first frame runs. A failed start has already been reported and counts as a refusal.
      if (c.kind == CommandKind::Load) return !StartRecording(c);
      return false;
    }
    // From here on the recording is running. A repeat passes this switch itself, but its body is
    // tested command by command as it runs, so a `slot` inside it is still refused.
    switch (c.kind) {
      case CommandKind::Seed:
      case CommandKind::PrefsInt:
      case CommandKind::PrefsString:
      case CommandKind::PrefsDelete:
      case CommandKind::Offline:
      case CommandKind::Online:
      case CommandKind::Board:
      case CommandKind::Slot:
      case CommandKind::Load:
      case CommandKind::Level:
      case CommandKind::Restart:
        Unreadable(c, "\"" + c.source + "\" cannot be recorded: it changes the game outside the player's input");
        return true;
      default:
        return false;
    }
  }

  bool StartRecording(const ScriptCommand& c) {
    std::string why;
    // Uses seed_, which holds the last `seed` of the script, or options.seed if there was none.
    recorder_ = ReplayRecorder::Start(engine(), options_.recordPath, seed_, &why);
    if (!recorder_) {
      Unreadable(c, why);
      return false;
    }
    // The watch gets a plain pointer; recorder_ remains the owner and must outlive the watch's use
    // of it.
    watch_->StartRecording(recorder_.get());
    return true;
  }

  // Asks the driver each time because Restart replaces it; a reference kept across a restart would
  // dangle.
  zel::Engine& engine() { return driver_->engine(); }

  int Unreadable(const ScriptCommand& c, const std::string& why) {
    err_ << "line " << c.line << ": " << why << std::endl;
    return kScenarioUnreadable;
  }
  // For what the game does not allow at this moment. Unlike Unreadable it also quotes the command
  // and gives 1 instead of 2.
  int Failed(const ScriptCommand& c, const std::string& why) {
    err_ << "line " << c.line << ": " << c.source << ": " << why << std::endl;
    return kScenarioFailed;
  }

  // Performs one command and returns kGoOn, or the code that ends the script after writing the
  // reason.
  int Do(const ScriptCommand& c) {
    switch (c.kind) {
      case CommandKind::Seed:
        engine().random().Seed(c.seed);
        // Kept as well as applied, since the next restart and the recorder both start from seed_.
        seed_ = c.seed;
        return kGoOn;
      case CommandKind::PrefsInt:
        engine().prefs().SetInt(c.key, c.intValue);
        return kGoOn;
      case CommandKind::PrefsString:
        engine().prefs().SetString(c.key, c.text);
        return kGoOn;
      case CommandKind::PrefsDelete:
        engine().prefs().DeleteKey(c.key);
        return kGoOn;
      case CommandKind::Offline:
      case CommandKind::Online:
        engine().mutableConfig().forceOffline = c.kind == CommandKind::Offline;
        return kGoOn;
      case CommandKind::Load:
        driver_->Load(c.text == "falling" ? SceneLoader::kFallingScene : SceneLoader::kGameScene);
        driver_->RunFrames(1);
        return kGoOn;
      case CommandKind::Level:
        // As a player would: the level's button on the list, then the play panel's play button.
        Calculation::CurrentLevel = std::to_string(c.level);
        if (!PlayLevelPanel::PlayChosen())
          return Failed(c, "level " + std::to_string(c.level) + " is locked (the stored level is " +
                               std::to_string(LevelChoice::Stored()) + ")");
        driver_->Load();
        driver_->RunFrames(1);
        return kGoOn;
      case CommandKind::Wait:
        driver_->RunSeconds(static_cast<float>(c.seconds));
        return kGoOn;
      case CommandKind::Board:
        return Board(c);
      case CommandKind::Slot:
        return Slot(c);
      case CommandKind::Drag:
        // The slot is tested first because the drag itself reports nothing back. The parser let
        // only whole positions within 100 of zero through, so the casts drop nothing.
        if (!driver_->Slot(c.slot)) return Failed(c, "there is no active slot " + std::to_string(c.slot));
        driver_->DragSlotTo(c.slot, static_cast<int>(c.x), static_cast<int>(c.y));
        return kGoOn;
      case CommandKind::BombPowerUp:
        if (!driver_->DragBombTo(static_cast<float>(c.x), static_cast<float>(c.y)))
          return Failed(c, "there is no active bomb power-up button");
        return kGoOn;
      case CommandKind::Hold:
        if (!driver_->Slot(c.slot)) return Failed(c, "there is no active slot " + std::to_string(c.slot));
        driver_->HoldSlotAt(c.slot, static_cast<int>(c.x), static_cast<int>(c.y));
        return kGoOn;
      case CommandKind::Press:
        // Press, move and release are separate commands, so a script can wait or check the state
        // while the pointer is down. Positions may be fractions of a cell.
        driver_->PressAt(driver_->BoardToWorld(static_cast<float>(c.x), static_cast<float>(c.y)));
        return kGoOn;
      case CommandKind::Move:
        driver_->MoveTo(driver_->BoardToWorld(static_cast<float>(c.x), static_cast<float>(c.y)));
        return kGoOn;
      case CommandKind::Release:
        driver_->Release();
        return kGoOn;
      case CommandKind::Tap:
        return Tap(c);
      case CommandKind::Key:
        driver_->PressKey(c.pressed);
        return kGoOn;
      case CommandKind::Type: {
        // Into the focused input field, as one piece of typed text (tap the field first).
        zel::InputEvent e{zel::InputEvent::Type::Text};
        e.text = c.text;
        engine().QueueEvent(std::move(e));
        // The event is only queued above; this frame gives the game the chance to handle it before
        // the next command.
        driver_->RunFrames(1);
        return kGoOn;
      }
      case CommandKind::FocusLost:
      case CommandKind::FocusGained: {
        zel::InputEvent e{zel::InputEvent::Type::Focus};
        e.focus = c.kind == CommandKind::FocusGained;
        engine().QueueEvent(e);
        driver_->RunFrames(1);
        return kGoOn;
      }
      case CommandKind::Restart:
        // Cleared before the new run starts, so that a quit in that run is shut down again.
        quitSeen_ = false;
        Restart();
        return kGoOn;
      case CommandKind::Repeat:
        // A count of 0 runs nothing. A stop inside the body, a quit included, leaves every
        // enclosing repeat at once.
        for (int i = 0; i < c.count; ++i)
          if (const int step = RunCommands(c.body); step != kGoOn) return step;
        return kGoOn;
      case CommandKind::Dump:
        out_ << DumpLine(DumpState(engine(), watch_->feed())) << std::endl;
        // Only dump resets the feed; expect reads it and leaves it alone, so several expects in a
        // row see the same feed.
        watch_->feed().Reset(engine());
        return kGoOn;
      case CommandKind::Expect: {
        const Verdict v = Evaluate(c.expect, DumpState(engine(), watch_->feed()));
        if (v.pass) return kGoOn;
        return Failed(c, "actual " + v.actual);
      }
    }
    return kGoOn;
  }

  // Empties the occupancy record (its cells leave the scene at the end of the frame) and puts a
  // cell, as a dropped one stands, on every marked position.
  int Board(const ScriptCommand& c) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->BlockParent) return Failed(c, "the scene has no board");
    driver_->ClearBoard();
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        // The parser guarantees 8 rows of 8 marks, so the indexes stay in range. Columns count
        // from 1 and rows go downwards from -1: the first mark lands on (1, -1), the last on (8,
        // -8).
        const char mark = c.rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
        if (mark == '.') continue;
        if (mark >= '0' && mark <= '9') {
          // The digit is the number handed to the bomb: '7' - '0' gives 7.
          if (!PlaceCountdownBomb(col + 1, -row - 1, mark - '0')) return Failed(c, "the scene has no countdown bomb");
          continue;
        }
        zel::GameObject* cell = driver_->PlaceCell(col + 1, -row - 1);
        if (!cell) return Failed(c, "no cell could be placed (the catalogue has no piece to take one from)");
        if (mark == '#') continue;  // any colour: the one the piece was given
        zel::SpriteRef sprite = ColourSprite(mark);
        if (!sprite) return Unreadable(c, std::string("the colour list has no sprite named \"") + ColourName(mark) + "\"");
        ShowSprite(cell, sprite);
        // The Block keeps its own sprite beside the one on display; both are set so that they
        // agree on the colour.
        if (Block* b = cell->GetComponent<Block>()) b->sprite = sprite;
      }
    }
    return kGoOn;
  }

  // Finds the first listed sprite bearing the mark's colour name, skipping empty entries. Null
  // means no match or no colour list in the scene.
  static zel::SpriteRef ColourSprite(char mark) {
    const BlockColourCollection* colours = BlockColourCollection::Instance.get();
    if (!colours) return nullptr;
    for (const zel::SpriteRef& s : colours->Block)
      if (s && s->name == ColourName(mark)) return s;
    return nullptr;
  }

  int Slot(const ScriptCommand& c) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return Failed(c, "the scene has no game manager");
    if (!driver_->Slot(c.slot)) return Failed(c, "there is no active slot " + std::to_string(c.slot));
    int index = -1;
    // Digits alone mean a catalogue index, anything else a type name. The shape must not be empty,
    // or it would count as digits and std::stoi would throw; the parser refuses that.
    if (c.shape.find_first_not_of("0123456789") == std::string::npos) {
      const int count = static_cast<int>(gm->Block.size());
      // Five digits always fit an int. Longer input becomes count, which the next test rejects, so
      // std::stoi is never given a number it would overflow on.
      index = c.shape.size() < 6 ? std::stoi(c.shape) : count;
      if (index >= count)
        return Unreadable(c, "the catalogue has " + std::to_string(count) + " templates, no index " + c.shape);
    } else {
      BlockType type;
      // Checked apart from the lookup below, so a misspelt type and a valid type without a
      // template get different messages.
      if (!BlockTypeFromName(c.shape, &type)) return Unreadable(c, "\"" + c.shape + "\" is neither a catalogue index nor a shape type");
      index = driver_->CatalogueIndexOf(c.shape);
      if (index < 0) return Unreadable(c, "the catalogue has no template of type " + c.shape);
    }
    if (!driver_->FillSlot(c.slot, index, c.rot)) return Failed(c, "the slot could not be filled");
    return kGoOn;
  }

  int Tap(const ScriptCommand& c) {
    zel::Scene* scene = engine().scene();
    zel::GameObject* o = scene ? scene->Find(c.text) : nullptr;
    if (!o) return Failed(c, "there is no active object named \"" + c.text + "\"");
    // Tested before the collider, so an object with both is clicked as an interface element.
    if (o->GetComponent<zel::UIRect>()) {
      driver_->ClickObject(c.text);
      return kGoOn;
    }
    if (auto* col = o->GetComponent<zel::BoxCollider>()) {
      // The collider's offset is local to the object; taking it through the transform presses the
      // collider's centre wherever the object stands.
      const zel::Vec3 p = o->transform().TransformPoint({col->offset.x, col->offset.y, 0});
      driver_->PressAt(p);
      driver_->Release();
      return kGoOn;
    }
    return Failed(c, "\"" + c.text + "\" is neither an interface element nor an object with a collider");
  }

  // A copy, so it outlives the caller's options; the two streams are only referenced and must live
  // as long as the Runner.
  ScenarioOptions options_;
  uint64_t seed_;
  std::ostream& out_;
  std::ostream& err_;
  // Declared before the watch so that it is destroyed after it, because the watch was built on
  // this driver's engine.
  std::unique_ptr<GameDriver> driver_;
  std::unique_ptr<FrameWatch> watch_;
  std::unique_ptr<ReplayRecorder> recorder_;  // goes before the watch that feeds it; no frame runs then
  bool quitSeen_ = false;
};

}  // namespace

// Relies on what the parser guarantees, such as 8 full board rows and a shape that is not empty; a
// Script built by hand has to meet the same rules.
int RunScenario(const Script& script, const ScenarioOptions& options, std::ostream& out, std::ostream& err) {
  Runner runner(options, out, err);
  return runner.Run(script);
}

int RunScenarioFile(const std::string& path, const ScenarioOptions& options, std::ostream& out, std::ostream& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << "zellory: cannot read the script " << path << std::endl;
    return kScenarioUnreadable;
  }
  // One byte more than allowed tells a file of exactly 4194304 bytes, which is accepted, from a
  // larger one without asking for the file's size. The buffer is then cut to what was read.
  std::string text(static_cast<size_t>(kMaxScriptBytes) + 1, '\0');
  in.read(text.data(), kMaxScriptBytes + 1);
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.gcount() > kMaxScriptBytes) {
    err << "zellory: the script " << path << " is larger than 4 MB" << std::endl;
    return kScenarioUnreadable;
  }
  Script script;
  ScriptError e;
  // Parsing comes before the Runner exists, so a mistake anywhere in the script is reported before
  // any game is started.
  if (!ParseScript(text, script, e)) {
    err << path << ": line " << e.line << ": " << e.reason << std::endl;
    return kScenarioUnreadable;
  }
  return RunScenario(script, options, out, err);
}

}  // namespace zellory::tools
