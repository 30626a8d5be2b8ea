/*
 * Builds one JSON object about the running game by calling a fixed table of section functions,
 * each handed the same context of engine, scene, feed and period flag. The sections read the
 * static counters and lists in Calculation, singletons reached through handles, and the scene
 * itself, and they put a zero, false, null or empty value where an object is absent. The feed is
 * taken as const, so a dump does not start a new period; the caller does that with
 * StateFeed::Reset after dumping. The functions below the unnamed namespace can be called from
 * other tools as well.
 */
#include "tools/state_dump.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "board/block.h"
#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "board/path.h"
#include "board/timer.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "levels/game_resume.h"
#include "levels/level_manager.h"
#include "rules/bomb.h"
#include "scores/score_manager.h"
#include "shared/object_stroller.h"
#include "shell/panel.h"
#include "shell/sound_manager.h"
#include "tools/dump_sections.h"
#include "tools/falling_dump.h"
#include "tools/online_dump.h"
#include "tools/state_dump_levels.h"
#include "tools/state_feed.h"

namespace zellory::tools {

namespace {

// One table serves both directions, ColourLetter and ColourName, so the two cannot drift apart. A
// new letter must stay clear of N, X and *, which CellMark uses for other meanings.
const std::pair<char, const char*> kColours[] = {
    {'P', "Pink"}, {'Y', "Yellow"}, {'B', "Blue"}, {'G', "Green"}, {'S', "Sky"},
};

// The board notation letter of an occupied cell: its colour, N for the grey look, * for a bomb.
char CellMark(const zel::GameObject* cell, const zel::SpriteRef& grey) {
  // X stands for a cell that is recorded as taken but has no colour to report: no object behind
  // it, no shown sprite, or a sprite name that is not in kColours.
  if (!cell) return 'X';
  // The bomb test comes before any look at the sprite, so a bomb reads as * whatever picture it
  // shows.
  if (cell->name == "Bomb" || cell->GetComponent<Bomb>()) return '*';
  const zel::SpriteRef shown = ShownSprite(cell);
  if (!shown) return 'X';
  // Grey is recognised by the sprite reference and not by its name, and before the colour lookup,
  // which would turn an unlisted name into X.
  if (grey && shown == grey) return 'N';
  const char c = ColourLetter(shown->name);
  return c ? c : 'X';
}

// Starts from 64 free marks and overwrites the ones listed in Calculation::isReserved. That list
// and isReservedBlock are parallel, matched by index; a position with no partner becomes X. If two
// entries share a position, the later one decides the mark.
zel::JsonValue Board(const DumpContext&) {
  std::vector<std::string> rows(8, std::string(8, '.'));
  const GameManager* gm = GameManager::Instance.get();
  const zel::SpriteRef grey = gm ? gm->NotAvailable : nullptr;
  const auto& pos = Calculation::isReserved;
  const auto& cells = Calculation::isReservedBlock;
  for (size_t i = 0; i < pos.size(); ++i) {
    if (!IsOnBoard(pos[i])) continue;
    const int x = static_cast<int>(pos[i].x), y = static_cast<int>(pos[i].y);
    // Columns run from x = 1 and rows downwards from y = -1, so (3, -2) lands in row 1, column 2.
    // The IsOnBoard check has to come first: y = 0 would give -1, which the cast to size_t turns
    // into a huge index.
    rows[static_cast<size_t>(-y - 1)][static_cast<size_t>(x - 1)] = CellMark(i < cells.size() ? cells[i].get() : nullptr, grey);
  }
  zel::JsonValue out = zel::JsonValue::array();
  for (auto& r : rows) out.push_back(r);
  return out;
}

// The raw form of the same two lists, for spotting where they disagree. Unlike Board it keeps
// positions off the board and repeated positions.
zel::JsonValue Occupied(const DumpContext&) {
  zel::JsonValue out = zel::JsonValue::array();
  const auto& pos = Calculation::isReserved;
  const auto& cells = Calculation::isReservedBlock;
  // Runs to the end of the longer list. With 5 positions and 6 cells the sixth entry has a name
  // but no x or y; the other way round its name is null.
  for (size_t i = 0; i < std::max(pos.size(), cells.size()); ++i) {
    zel::JsonValue e = zel::JsonValue::object();
    if (i < pos.size()) {
      e["x"] = pos[i].x;
      e["y"] = pos[i].y;
    }
    const zel::GameObject* cell = i < cells.size() ? cells[i].get() : nullptr;
    e["name"] = cell ? zel::JsonValue(cell->name) : zel::JsonValue(nullptr);
    e["active"] = cell && cell->activeInHierarchy();
    out.push_back(std::move(e));
  }
  return out;
}

// Takes the 0-based slot number. Anything other than 0 or 1 gives the third slot's index, so
// callers must stay within 0..2.
int32_t SlotStatic(int k) {
  return k == 0 ? Calculation::DragBlock_1Index : k == 1 ? Calculation::DragBlock_2Index : Calculation::DragBlock_3Index;
}

// Writes three entries in tag order even when a slot is not found, so a reader can rely on the
// position in the array. The index member comes from a static and is reported even without a
// scene.
zel::JsonValue Slots(const DumpContext& c) {
  const std::array<BlockDrag*, 3> slots = FindSlots(c.scene);
  zel::JsonValue out = zel::JsonValue::array();
  for (int k = 0; k < 3; ++k) {
    zel::JsonValue s = zel::JsonValue::object();
    s["tag"] = Calculation::kSlotTags[k];
    BlockDrag* slot = slots[k];
    s["active"] = slot && slot->gameObject()->activeInHierarchy();
    s["index"] = SlotStatic(k);
    // The type is read from the first cell alone. An empty slot, a first cell that is gone or one
    // without a PiecePath all give null, even if other cells remain.
    const zel::GameObject* first = slot && !slot->currentBlock.empty() ? slot->currentBlock[0].get() : nullptr;
    const PiecePath* path = first ? first->GetComponent<PiecePath>() : nullptr;
    s["type"] = path ? zel::JsonValue(BlockTypeName(path->BlockType)) : zel::JsonValue(nullptr);
    s["rot"] = slot ? slot->rot : 0;
    s["put"] = slot && slot->IsPut;
    s["notAvailable"] = slot && slot->NotAvailable;
    // Counts the handles that still resolve, not the length of the list: four entries with one
    // null read as 3.
    s["cells"] = slot ? static_cast<int>(std::count_if(slot->currentBlock.begin(), slot->currentBlock.end(),
                                                       [](const zel::ObjRef& c) { return c.get() != nullptr; }))
                      : 0;
    s["dragging"] = slot && slot->dragging();
    out.push_back(std::move(s));
  }
  return out;
}

// Open panels and overlays: objects with the overlay behaviour, the registry's end panels, and any
// object whose name ends in "Panel", while they are shown; in scene order, each once.
zel::JsonValue Panels(const DumpContext& c) {
  zel::JsonValue out = zel::JsonValue::array();
  zel::Scene* scene = c.scene;
  if (!scene) return out;
  // Used for membership tests only. The output order comes from the scene walk, so the pointer
  // order of the set does not show in the dump.
  std::set<const zel::GameObject*> registry;
  if (const ObjectStroller* os = ObjectStroller::Instance.get()) {
    for (const zel::ObjRef* r : {&os->highscorePanel, &os->RevivePanel, &os->scorePanel})
      if (r->get()) registry.insert(r->get());
    for (const auto& r : os->Panels)
      if (r.get()) registry.insert(r.get());
  }
  scene->ForEachActive([&](zel::GameObject* o) {
    // An object already waiting to be destroyed is left out, even though the walk still reaches
    // it.
    if (o->destroyPending()) return;
    // The length test must come first, since size() - 5 would wrap around for a shorter name. For
    // "ScorePanel" the comparison starts at offset 5; the bare name "Panel" matches too.
    const bool named = o->name.size() >= 5 && o->name.compare(o->name.size() - 5, 5, "Panel") == 0;
    const bool panel = o->GetComponent<Panel>() || registry.count(o) || named;
    if (panel) out.push_back(o->name);
  });
  return out;
}

// Managers flagged OnlyHighcore and those without a ScoreText are passed over; the first one left
// supplies the text, and with none the result is empty.
std::string ScoreLabel() {
  for (ScoreManager* sm : zel::FindObjectsOfType<ScoreManager>())
    if (!sm->OnlyHighcore)
      if (const zel::Text* t = sm->ScoreText.get()) return t->text;
  return "";
}

// Sounds are recorded by clip; the dump names them after the sound manager's fields.
std::string SoundField(const std::string& clip) {
  // Matching goes by clip name in table order, so if two fields share a clip the earlier field
  // names it. A clip that no field holds keeps its own name.
  const SoundManager* sm = SoundManager::Instance.get();
  if (!sm) return clip;
  // Pointers to members let the table be static while the audio sources are read afresh from the
  // current manager on each call.
  static const std::pair<const char*, zel::Handle<zel::AudioSource> SoundManager::*> kFields[] = {
      {"Put", &SoundManager::Put},         {"Swap", &SoundManager::Swap},
      {"destroy", &SoundManager::destroy}, {"Good", &SoundManager::Good},
      {"Cool", &SoundManager::Cool},       {"Excellent", &SoundManager::Excellent},
      {"Bomb", &SoundManager::Bomb},       {"win", &SoundManager::win},
      {"wow", &SoundManager::wow},         {"StarEffect", &SoundManager::StarEffect},
      {"Oversound", &SoundManager::Oversound}, {"Error", &SoundManager::Error},
      {"StartSound", &SoundManager::StartSound}, {"clickSound", &SoundManager::clickSound},
      {"backgroundMusic", &SoundManager::backgroundMusic},
  };
  for (const auto& [name, field] : kFields) {
    const zel::AudioSource* src = (sm->*field).get();
    if (src && src->clip && src->clip->name == clip) return name;
  }
  return clip;
}

zel::JsonValue Bombs(const DumpContext&) {
  zel::JsonValue out = zel::JsonValue::array();
  const GameManager* gm = GameManager::Instance.get();
  if (!gm) return out;
  for (const auto& h : gm->BombList) {
    const Bomb* b = h.get();
    // The list may hold handles that no longer resolve and bombs that are not on the board;
    // neither is reported.
    if (!b || !b->OnBoard()) continue;
    zel::JsonValue e = zel::JsonValue::object();
    // The position is relative to the bomb's parent, not a world position.
    const zel::Vec3 p = b->transform().localPosition;
    e["x"] = p.x;
    e["y"] = p.y;
    e["moves"] = b->Moves;
    e["exploded"] = b->exploded();
    out.push_back(std::move(e));
  }
  return out;
}

// The game manager's focus flag; the window's focus where there is no game manager.
zel::JsonValue Focused(const DumpContext& c) {
  const GameManager* gm = GameManager::Instance.get();
  return gm ? gm->IsFocus() : c.engine.focused();
}

zel::JsonValue Medals(const DumpContext&) {
  return {{"gold", Calculation::Gold_M}, {"silver", Calculation::silver_M}, {"bronze", Calculation::Brown_M}};
}

zel::JsonValue Prefs(const DumpContext& c) {
  zel::JsonValue prefs = zel::JsonValue::object();
  for (const auto& [k, v] : c.engine.prefs().All()) {
    // A stored value is taken to be either an int or a string. With a further type in the variant,
    // std::get would throw here.
    if (const int* i = std::get_if<int>(&v))
      prefs[k] = *i;
    else
      prefs[k] = std::get<std::string>(v);
  }
  return prefs;
}

zel::JsonValue Sounds(const DumpContext& c) {
  zel::JsonValue sounds = zel::JsonValue::array();
  for (const auto& s : c.feed.sounds(c.sinceStart)) sounds.push_back(SoundField(s));
  return sounds;
}

}  // namespace

std::array<BlockDrag*, 3> FindSlots(zel::Scene* scene) {
  // Each slot is the first live object with its tag that carries the drag behaviour; one walk finds all three.
  std::array<BlockDrag*, 3> slots{};
  // A tagged object without BlockDrag leaves the entry null, so a later object with the same tag
  // can still fill it; once filled, an entry is not replaced. A null scene gives three null
  // pointers.
  if (scene)
    scene->ForEach([&](zel::GameObject* o) {
      if (o->destroyed()) return;
      for (int k = 0; k < 3; ++k)
        if (!slots[k] && o->tag == Calculation::kSlotTags[k]) slots[k] = o->GetComponent<BlockDrag>();
    });
  return slots;
}

// Undoes the transform of the game manager's BlockParent. Without that object the world position
// comes back unchanged, so the result is then not in board coordinates.
zel::Vec3 ToBoard(zel::Vec3 world) {
  const GameManager* gm = GameManager::Instance.get();
  const zel::GameObject* board = gm ? gm->BlockParent.get() : nullptr;
  return board ? board->transform().InverseTransformPoint(world) : world;
}

zel::JsonValue Number(float value) {
  zel::JsonValue v;
  zel::json_detail::WriteMember(v, value);
  return v;
}

// Rounds to three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235. NaN and infinity
// become null because JSON has no numbers for them.
zel::JsonValue Rounded(float value) {
  if (!std::isfinite(value)) return nullptr;
  const double r = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
  // A value such as -0.0004 rounds to -0, which equals 0 in the comparison and is replaced by
  // plain 0.
  return r == 0 ? 0.0 : r;  // no -0
}

zel::JsonValue Place(zel::Vec3 p) { return {{"x", Rounded(p.x)}, {"y", Rounded(p.y)}}; }

// The name must match exactly, including case. The 0 for no match is what CellMark turns into X.
char ColourLetter(const std::string& spriteName) {
  for (const auto& [letter, name] : kColours)
    if (spriteName == name) return letter;
  return 0;
}

const char* ColourName(char letter) {
  for (const auto& [l, name] : kColours)
    if (l == letter) return name;
  return "";
}

zel::JsonValue DumpState(zel::Engine& engine, const StateFeed& feed, bool sinceStart) {
  // The table below holds plain function pointers, so its lambdas cannot capture this context and
  // get it as a parameter instead.
  const DumpContext c{engine, engine.scene(), feed, sinceStart};
  using Section = zel::JsonValue (*)(const DumpContext&);
  // The record's members in order, one section each; a new part of the game adds one line here.
  static const std::pair<const char*, Section> kSections[] = {
      {"time", [](const DumpContext&) { return Number(Timer::time); }},
      {"frame", [](const DumpContext& c) { return zel::JsonValue(c.engine.frameCount()); }},
      {"score", [](const DumpContext&) { return zel::JsonValue(Calculation::score); }},
      {"scoreText", [](const DumpContext&) { return zel::JsonValue(ScoreLabel()); }},
      {"moves", [](const DumpContext&) { return zel::JsonValue(Calculation::Moves); }},
      {"numOfMoves", [](const DumpContext&) { return zel::JsonValue(Calculation::NumOfMoves); }},
      {"totalDestroyedBlock", [](const DumpContext&) { return zel::JsonValue(Calculation::TotalDestroyedBlock); }},
      {"currentLevel", [](const DumpContext&) { return zel::JsonValue(Calculation::CurrentLevel); }},
      {"rotOn", [](const DumpContext&) { return zel::JsonValue(Calculation::RotON); }},
      {"paused", [](const DumpContext&) { return zel::JsonValue(Calculation::paused); }},
      {"revive", [](const DumpContext&) { return zel::JsonValue(Calculation::Revive()); }},
      {"isHighScore", [](const DumpContext&) { return zel::JsonValue(Calculation::IshighSore); }},
      {"medals", Medals},
      {"board", Board},
      {"occupied", Occupied},
      {"bombs", Bombs},
      {"powerups", DumpPowerUps},
      {"stars", [](const DumpContext&) { return StarsState(); }},
      {"level", [](const DumpContext&) { return LevelState(); }},
      {"resumed", [](const DumpContext&) { return zel::JsonValue(GameResume::resumed); }},
      {"result", [](const DumpContext&) { return ResultState(); }},
      {"slots", Slots},
      {"pieces", DumpPieces},
      {"previews", DumpPreviews},
      {"effects", DumpEffects},
      {"offered", DumpOffered},
      {"panels", Panels},
      {"falling", [](const DumpContext&) { return FallingState(); }},
      {"leaderboard", [](const DumpContext& c) { return LeaderboardDump(c.scene); }},
      {"userName", [](const DumpContext& c) { return UserNameDump(c.scene); }},
      {"updatePanel", [](const DumpContext& c) { return UpdatePanelDump(c.scene); }},
      {"shown", DumpShown},
      {"text", DumpText},
      {"pending", DumpPending},
      {"focused", Focused},
      {"quitRequested", [](const DumpContext& c) { return zel::JsonValue(c.engine.quitRequested()); }},
      {"prefs", Prefs},
      {"log", [](const DumpContext& c) { return zel::JsonValue(c.feed.log(c.sinceStart)); }},
      {"sounds", Sounds},
      {"vibrations", [](const DumpContext& c) { return zel::JsonValue(c.feed.vibrations(c.engine, c.sinceStart)); }},
  };
  zel::JsonValue d = zel::JsonValue::object();
  for (const auto& [name, section] : kSections) d[name] = section(c);
  return d;
}

std::string DumpLine(const zel::JsonValue& state) {
  return zel::Json::Print(state);
}

}  // namespace zellory::tools
