/*
 * Edits a level inside a live scene built from it and writes the differences back to the level
 * file. Command edits change a copy of the captured state, put it on the scene with Apply and keep
 * the earlier state for undo; drags are compared from press to release instead. Edited measures
 * the scene against the file and leaves a checked working copy, which both saving and testing go
 * through. A test replaces the scene with that copy, and coming back loads it again, so unsaved
 * edits survive. FrameStart drives the three modes: editing, loading a test and testing.
 */
#include "editor/level_editor.h"

#include <cmath>
#include <cstdio>

#include "editor/background.h"

#include "framework/ui/start_menu.h"
#include "game/guide_helpers.h"
#include "game/level_check.h"
#include "game/object_dragger.h"
#include "game/object_position_limiter.h"
#include "game/score_checker.h"
#include "game/start_scene_dragging_body.h"
#include "game/ui_manager.h"
#include "platform/base/log.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace editor {
namespace {

using platform::Vec3;

// Positions are written to the file in thousandths of a world unit, so a
// position that moved less than half of one is unchanged.
constexpr float kUnchanged = 5e-4f;
// Canvas units of the guide hand's drag: the canvases' reference height is
// 1920 units, and the levels' camera keeps its vertical field of view.
constexpr float kCanvasHalfHeight = 960;

// Rounds `v` to a multiple of `step`, with at most three decimals, as the text keeps no more:
// 0.4836 with step 0.001 gives 0.484. A small negative such as -0.0003 rounds to negative zero,
// which the integer branch turns into a plain 0.
Json Rounded(float v, float step) {
  double r = std::round(double(v) / step) * step;
  if (std::abs(r - std::round(r)) < 1e-9) return Json(int64_t(std::llround(r)));
  // Through text, so that 0.484 is written as 0.484 and not as its nearest double's digits.
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", r);
  return Json(std::strtod(text, nullptr));
}
Json Position(Vec3 p) { return Json::array({Rounded(p.x, 1e-3f), Rounded(p.y, 1e-3f), Rounded(p.z, 1e-3f)}); }
Json ColorJson(platform::Color c) {
  return Json::array({Rounded(c.r, 1e-2f), Rounded(c.g, 1e-2f), Rounded(c.b, 1e-2f)});
}
// Colours are written in hundredths, so channels count as equal when less than half a hundredth
// apart: 0.420 and 0.424 match, 0.42 and 0.43 do not. Alpha is not compared.
bool Near(platform::Color a, platform::Color b) {
  return std::abs(a.r - b.r) < 5e-3f && std::abs(a.g - b.g) < 5e-3f && std::abs(a.b - b.b) < 5e-3f;
}

platform::Transform* Found(const platform::Scene& scene, const std::string& path) {
  platform::GameObject* object = path.empty() ? nullptr : scene.Find(path);
  return object ? &object->transform() : nullptr;
}

/// Where a world point shows in canvas units, from the canvas centre, for
/// the main camera.
platform::Vec2 CanvasPoint(const platform::Camera& camera, Vec3 world) {
  // Both axes are divided by half the height, so the scale is the same across and up. In a 540 x
  // 960 window the middle of the right edge, (540, 480), becomes (270, 0) / 480 * 960 = (540, 0).
  platform::Vec2 size = platform::Engine::Current().screenSize;
  platform::Vec2 screen(camera.WorldToScreenPoint(world));
  return (screen - size * 0.5f) / (size.y * 0.5f) * kCanvasHalfHeight;
}

platform::GameObject& UiObject(platform::Scene& scene, const std::string& name, platform::Transform* parent,
                               platform::Vec2 anchorMin, platform::Vec2 anchorMax, platform::Vec2 pivot,
                               platform::Vec2 position, platform::Vec2 size) {
  platform::GameObject& object = scene.CreateObject(name, parent);
  auto& rect = object.AddComponent<platform::RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.sizeDelta = size;
  rect.SetAnchoredPosition(position);
  return object;
}

platform::Text& Label(platform::GameObject& object, float fontSize, bool bold) {
  auto& text = object.AddComponent<platform::Text>();
  text.fontSize = fontSize;
  text.bold = bold;
  text.alignment = platform::TextAnchor::MiddleLeft;
  return text;
}

}  // namespace

// The order matters in two places: BuildOverlay lays the shortcuts out row by row in it, and
// HandleKeys runs the first one whose key is down.
const std::array<Shortcut, 11>& Shortcuts() {
  using platform::Key;
  static const std::array<Shortcut, 11> shortcuts{{
      {Command::SetTarget, Key::T, "T", "set target"},
      {Command::SetStart, Key::S, "S", "set start"},
      {Command::ToggleFixed, Key::F, "F", "fix / free"},
      {Command::Align, Key::A, "A", "align"},
      {Command::Background, Key::B, "B", "background"},
      {Command::ZoneSize, Key::Z, "Z", "zone size"},
      {Command::Test, Key::P, "P", "test"},
      {Command::Save, Key::W, "W", "save"},
      {Command::Undo, Key::U, "U", "undo"},
      {Command::SelectPrevious, Key::Left, "<", "previous"},
      {Command::SelectNext, Key::Right, ">", "next handle"},
  }};
  return shortcuts;
}

const std::vector<platform::Color>& BackgroundPalette() {
  // Light enough for the white outline of the target figure, saturated
  // enough to fade to white visibly, and one for each of a dozen levels.
  static const std::vector<platform::Color> palette{
      {0.42f, 0.66f, 0.96f}, {0.64f, 0.5f, 0.93f}, {0.3f, 0.76f, 0.68f},  {0.96f, 0.62f, 0.42f},
      {0.93f, 0.47f, 0.62f}, {0.55f, 0.8f, 0.42f}, {0.98f, 0.78f, 0.35f}, {0.36f, 0.55f, 0.85f},
      {0.45f, 0.8f, 0.92f},  {0.82f, 0.56f, 0.9f}, {0.36f, 0.7f, 0.5f},   {0.95f, 0.5f, 0.45f},
  };
  return palette;
}

const std::vector<float>& ZoneSizes() {
  static const std::vector<float> sizes{0.18f, 0.15f, 0.12f};
  return sizes;
}

// Tells a real drag from a plain click when the pointer is released. Parts are compared by index,
// so both states must come from the same order of parts_; a point that moved by no more than
// 0.0005 counts as unmoved.
bool LevelEditor::EditState::SameAs(const EditState& other) const {
  if (parts.size() != other.parts.size() || !Near(background, other.background)) return false;
  for (size_t i = 0; i < parts.size(); ++i) {
    const PartState &a = parts[i], &b = other.parts[i];
    if (glm::distance(a.handle, b.handle) > kUnchanged || glm::distance(a.zone, b.zone) > kUnchanged ||
        glm::distance(a.marker, b.marker) > kUnchanged || a.fixed != b.fixed ||
        std::abs(a.zoneRadius - b.zoneRadius) > kUnchanged)
      return false;
  }
  return true;
}

// The working copy lies beside the level as a dot file: levels/three.json gets
// levels/.three.editing.json. It is built from levelPath_, which must therefore be declared before
// it in the class, as `level` has been moved from by then.
LevelEditor::LevelEditor(platform::Engine& engine, std::filesystem::path level)
    : engine_(engine),
      levelPath_(std::move(level)),
      workingCopy_(levelPath_.parent_path() / ("." + levelPath_.stem().string() + ".editing.json")) {}

LevelEditor::~LevelEditor() {
  std::error_code ignored;
  std::filesystem::remove(workingCopy_, ignored);
}

std::string LevelEditor::Open() {
  std::string error;
  std::optional<LevelFile> doc = LevelFile::Load(levelPath_, error);
  if (!doc) return error;
  doc_ = std::move(*doc);
  if (error = LoadEditScene(levelPath_, std::nullopt); !error.empty()) return error;
  // The state is captured right after loading, then each handle is given its zone's place, so the
  // editor opens showing the target pose. Going through restore_ leaves the actual move to the
  // first FrameStart.
  EditState target = Capture();
  for (PartState& s : target.parts) s.handle = s.zone;
  restore_ = target;
  Report("editing " + levelPath_.filename().string() + ": drag the hands and feet to pose");
  return {};
}

// Builds the scene to edit from `file`, either the level or its working copy, under the level's
// own name and build index. The load comes before any member changes, so a file that fails to load
// leaves the current scene and mode as they were. `restore`, if given, is applied later by
// FrameStart.
std::string LevelEditor::LoadEditScene(const std::filesystem::path& file, std::optional<EditState> restore) {
  // Paths are compared in canonical form, so a relative and an absolute spelling of the same file
  // match; a level outside the list keeps index 1.
  int buildIndex = 1;
  for (int i = 1; i < engine_.sceneCount(); ++i)
    if (std::filesystem::weakly_canonical(engine_.sceneList().PathOf(i)) ==
        std::filesystem::weakly_canonical(levelPath_))
      buildIndex = i;
  auto scene = std::make_unique<platform::Scene>(engine_, levelPath_.stem().string(), buildIndex);
  if (std::string error = platform::SceneLoader(*scene).LoadFile(file); !error.empty()) return error;
  // Before the scene wakes: the pose check, the riding of released handles
  // and the start menu stay off while editing. Their creation steps still
  // run, so the zones detach from their handles as in play.
  for (platform::Behaviour* b : scene->behaviours())
    if (dynamic_cast<game::ScoreChecker*>(b) || dynamic_cast<game::ObjectPositionLimiter*>(b) ||
        dynamic_cast<framework::ui::StartMenu*>(b))
      b->SetEnabled(false);
  // Must come before the scene becomes active: the zones detach from their handles when it wakes,
  // and CollectParts finds them, and their paths as the file has them, below the handles.
  CollectParts(*scene);
  BuildOverlay(*scene);
  engine_.SetActiveScene(std::move(scene));
  // These are statics that outlive a scene, so the result of a finished test could still stand
  // here without the reset.
  game::ScoreChecker::numberOfTriggered = 0;
  game::ScoreChecker::isAllInside = false;
  game::UIManager::currentState = game::UIManager::GameState::None;
  restore_ = std::move(restore);
  // FrameStart counts this down before it tests it, so 1 means the state is applied at the first
  // edit frame.
  restoreWait_ = 1;
  mode_ = Mode::Editing;
  pressed_.reset();
  return {};
}

// Gathers one Part per ObjectDragger, with raw pointers into `scene`, valid only as long as it
// lives, and paths that find the same objects in a scene freshly built from the file. Zone, marker
// and circle may each be missing and then leave their pointer and path unset. The order follows
// the scene's behaviours, and the states in the undo history are matched to it by index.
void LevelEditor::CollectParts(platform::Scene& scene) {
  std::vector<Part> parts;
  game::StartSceneDraggingBody* starts = nullptr;
  for (platform::Behaviour* b : scene.behaviours())
    if (auto* s = dynamic_cast<game::StartSceneDraggingBody*>(b)) starts = s;
  for (platform::Behaviour* b : scene.behaviours()) {
    auto* handle = dynamic_cast<game::ObjectDragger*>(b);
    if (!handle) continue;
    Part part;
    part.name = handle->gameObject().name();
    part.handlePath = handle->gameObject().Path();
    part.handle = handle;
    std::vector<game::ScoreChecker*> zones;
    handle->gameObject().GetComponentsInChildren(zones, true);
    if (!zones.empty()) {
      part.zonePath = zones.front()->gameObject().Path();
      part.zone = &zones.front()->transform();
      part.zoneVolume = zones.front()->gameObject().GetComponent<platform::SphereCollider>();
    }
    if (starts)
      for (size_t i = 0; i < starts->handles().size() && i < starts->transform().childCount(); ++i)
        if (starts->handles()[i].Get() == handle) {
          part.marker = starts->transform().GetChild(i);
          part.markerPath = part.marker->gameObject().Path();
        }
    for (platform::Behaviour* c : scene.behaviours())
      if (auto* circle = dynamic_cast<game::UIDraggableObjectShow*>(c);
          circle && circle->handle() == &handle->gameObject()) {
        part.circle = &circle->gameObject();
        part.circlePath = circle->gameObject().Path();
      }
    parts.push_back(std::move(part));
  }
  parts_ = std::move(parts);
  if (selected_ >= parts_.size()) selected_ = 0;
  background_ = nullptr;
  if (platform::GameObject* bg = scene.Find("Background"); bg && BackgroundColor(*bg)) background_ = bg;
}

// --- overlay -------------------------------------------------------------------

void LevelEditor::BuildOverlay(platform::Scene& scene) {
  using platform::Vec2;
  platform::GameObject& root = scene.CreateObject("EditorOverlay");
  root.AddComponent<platform::Canvas>().sortingOrder = 10;
  const Vec2 top{0, 1}, topRight{1, 1}, topMiddle{0.5f, 1};
  constexpr float kLine = 58;
  // Rounded up: 11 shortcuts in 3 columns need (11 + 2) / 3 = 4 rows. With the title and hint
  // lines the panel is 58 * 6 + 30 = 378 units high.
  const size_t rows = (Shortcuts().size() + 2) / 3;
  platform::GameObject& panel =
      UiObject(scene, "Panel", &root.transform(), top, topRight, topMiddle, {0, 0}, {0, kLine * float(rows + 2) + 30});
  auto& shade = panel.AddComponent<platform::Image>();
  shade.color = {0.04f, 0.05f, 0.1f, 0.88f};
  shade.raycastTarget = false;
  platform::GameObject& title =
      UiObject(scene, "Title", &panel.transform(), top, topRight, topMiddle, {0, -14}, {-60, kLine});
  titleLine_ = &Label(title, 40, true);
  panel_ = &panel;
  platform::GameObject& hint =
      UiObject(scene, "Hint", &panel.transform(), top, topRight, topMiddle, {0, -14 - kLine}, {-60, kLine});
  Label(hint, 32, false).text = "drag the hands and feet to pose the figure";
  // The shortcuts in three columns.
  for (size_t i = 0; i < Shortcuts().size(); ++i) {
    const Shortcut& s = Shortcuts()[i];
    // Columns go by i % 3 and rows by i / 3, below the title and the hint: i = 4 is the middle of
    // the second shortcut row, 14 + 58 * 3 = 188 units down.
    float column = float(i % 3) / 3.0f;
    platform::GameObject& line =
        UiObject(scene, std::string("Key ") + s.keyName, &panel.transform(), {column, 1}, {column + 1.0f / 3, 1},
                 {0, 1}, {30, -14 - kLine * float(2 + i / 3)}, {-30, kLine});
    Label(line, 32, false).text = std::string(s.keyName) + "  " + s.label;
  }
  platform::GameObject& bar = UiObject(scene, "Status", &root.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 110});
  auto& barShade = bar.AddComponent<platform::Image>();
  barShade.color = {0.04f, 0.05f, 0.1f, 0.72f};
  barShade.raycastTarget = false;
  platform::GameObject& status =
      UiObject(scene, "Line", &bar.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, 0});
  statusLine_ = &Label(status, 30, false);
  // The new labels do not show the title or status yet, so the remembered texts are cleared to
  // make RefreshOverlay write them again.
  shownTitle_.clear();
  shownStatus_.clear();
}

void LevelEditor::RefreshOverlay() {
  // While testing only the status bar shows, so the level's own screens
  // are seen as a player sees them.
  if (panel_ && panel_->activeSelf() != (mode_ == Mode::Editing)) panel_->SetActive(mode_ == Mode::Editing);
  std::string title = "EDITING " + levelPath_.filename().string();
  if (!parts_.empty()) {
    const Part& part = parts_[selected_];
    title += "   selected: " + part.name + (part.handle && part.handle->_fixed ? " (fixed)" : "");
  }
  // The ring colours hang on the title: they are set when the selection or its fixed mark changes
  // the title, or after a new overlay cleared shownTitle_.
  if (title != shownTitle_ && titleLine_) {
    titleLine_->text = shownTitle_ = title;
    // The selected handle's marker stands out, so F and A visibly act on it.
    for (size_t i = 0; i < parts_.size(); ++i)
      if (auto* ring = parts_[i].circle ? parts_[i].circle->GetComponent<platform::Image>() : nullptr)
        ring->color = i == selected_ ? platform::Color{1, 0.85f, 0.3f} : platform::Color::White();
  }
  if (status_ != shownStatus_ && statusLine_) {
    statusLine_->text = shownStatus_ = status_;
    statusLine_->color = failed_ ? platform::Color{1, 0.55f, 0.5f} : platform::Color::White();
  }
}

void LevelEditor::Report(std::string status, bool failed) {
  status_ = std::move(status);
  failed_ = failed;
  if (failed)
    platform::Log::Warning("editor: " + status_);
  else
    platform::Log::Info("editor: " + status_);
}

// --- state and undo ------------------------------------------------------------

LevelEditor::EditState LevelEditor::Capture() const {
  // One entry per part, even where pieces are missing, so that the indices match parts_; what a
  // part lacks keeps its default value.
  EditState state;
  for (const Part& part : parts_) {
    PartState s;
    if (part.handle) {
      s.handle = part.handle->transform().position();
      s.fixed = part.handle->_fixed;
    }
    if (part.zone) s.zone = part.zone->position();
    if (part.marker) s.marker = part.marker->position();
    if (part.zoneVolume) s.zoneRadius = part.zoneVolume->radius;
    state.parts.push_back(s);
  }
  if (background_) state.background = *BackgroundColor(*background_);
  return state;
}

// Puts a captured state on the scene without touching the history; callers that want an undo step
// remember the earlier state themselves.
void LevelEditor::Apply(const EditState& state) {
  for (size_t i = 0; i < parts_.size() && i < state.parts.size(); ++i) {
    const Part& part = parts_[i];
    const PartState& s = state.parts[i];
    if (part.handle) {
      // The handle goes first: a zone still attached to it is carried along, and setting the
      // zone's own world position afterwards puts it right.
      part.handle->transform().SetPosition(s.handle);
      part.handle->_fixed = s.fixed;
    }
    if (part.zone) part.zone->SetPosition(s.zone);
    if (part.marker) part.marker->SetPosition(s.marker);
    if (part.zoneVolume) part.zoneVolume->radius = s.zoneRadius;
    if (part.circle) part.circle->SetActive(!s.fixed);
  }
  if (background_) SetBackgroundColor(*background_, state.background);
}

void LevelEditor::Remember(const EditState& before) { undo_.push_back(before); }

const std::string& LevelEditor::selected() const {
  static const std::string none;
  return parts_.empty() ? none : parts_[selected_].name;
}

bool LevelEditor::Select(const std::string& handle) {
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].name == handle) {
      selected_ = i;
      return true;
    }
  return false;
}

std::optional<Vec3> LevelEditor::ZoneOf(const std::string& handle) const {
  for (const Part& p : parts_)
    if (p.name == handle && p.zone) return p.zone->position();
  return std::nullopt;
}
std::optional<Vec3> LevelEditor::HandleOf(const std::string& handle) const {
  for (const Part& p : parts_)
    if (p.name == handle && p.handle) return p.handle->transform().position();
  return std::nullopt;
}
std::optional<Vec3> LevelEditor::StartOf(const std::string& handle) const {
  for (const Part& p : parts_)
    if (p.name == handle && p.marker) return p.marker->position();
  return std::nullopt;
}

// --- commands --------------------------------------------------------------------

void LevelEditor::SetFixed(bool fixed) {
  if (parts_.empty() || mode_ != Mode::Editing) return;
  Part& part = parts_[selected_];
  // An unchanged value returns before the capture, so it adds no step to the undo history.
  if (!part.handle || part.handle->_fixed == fixed) return;
  EditState before = Capture();
  EditState after = before;
  PartState& s = after.parts[selected_];
  s.fixed = fixed;
  // A fixed handle stands in its zone from the start, where nothing can move it.
  if (fixed) s.handle = s.zone;
  Apply(after);
  Remember(before);
  Report(part.name + (fixed ? " is fixed, standing in its zone" : " can be dragged again"));
}

void LevelEditor::SetBackground(size_t paletteIndex) {
  if (!background_ || mode_ != Mode::Editing) return;
  EditState before = Capture();
  EditState after = before;
  // The index wraps round: with 12 colours, 12 gives the first again, which is how the Background
  // command steps past the last one.
  after.background = BackgroundPalette()[paletteIndex % BackgroundPalette().size()];
  Apply(after);
  Remember(before);
  Report("background colour " + std::to_string(paletteIndex % BackgroundPalette().size() + 1) + " of " +
         std::to_string(BackgroundPalette().size()));
}

void LevelEditor::SetZoneSize(float radius) {
  if (mode_ != Mode::Editing) return;
  EditState before = Capture();
  EditState after = before;
  for (PartState& s : after.parts) s.zoneRadius = radius;
  Apply(after);
  Remember(before);
  char text[64];
  std::snprintf(text, sizeof text, "zone radius %.2f", radius);
  Report(text);
}

// Runs only while editing; commands given during a test are dropped without a report. `before` is
// what undo comes back to for the commands that build their own `after`; those that call SetFixed,
// SetBackground or SetZoneSize leave capturing and remembering to them.
void LevelEditor::Run(Command command) {
  if (mode_ != Mode::Editing) return;
  EditState before = Capture();
  switch (command) {
    case Command::SetTarget: {
      EditState after = before;
      for (PartState& s : after.parts) s.zone = s.handle;
      Apply(after);
      Remember(before);
      Report("target set: the zones are where the handles are");
      break;
    }
    case Command::SetStart: {
      EditState after = before;
      for (PartState& s : after.parts) s.marker = s.handle;
      Apply(after);
      Remember(before);
      Report("start set: the level begins from this pose");
      break;
    }
    case Command::ToggleFixed:
      if (!parts_.empty() && parts_[selected_].handle) SetFixed(!parts_[selected_].handle->_fixed);
      break;
    case Command::Align:
      if (!parts_.empty() && parts_[selected_].handle) {
        parts_[selected_].handle->AlignHand();
        Report("aligned " + parts_[selected_].name + "'s body part with its handle");
      }
      break;
    case Command::Background: {
      size_t next = 0;
      for (size_t i = 0; i < BackgroundPalette().size(); ++i)
        if (Near(BackgroundPalette()[i], before.background)) next = i + 1;
      SetBackground(next);
      break;
    }
    case Command::ZoneSize: {
      const std::vector<float>& sizes = ZoneSizes();
      // The first part speaks for all: 0.18 leads to 0.15, 0.15 to 0.12 and 0.12 back to 0.18. A
      // radius that is not in the list goes to 0.18.
      size_t next = 0;
      if (!before.parts.empty())
        for (size_t i = 0; i < sizes.size(); ++i)
          if (std::abs(sizes[i] - before.parts.front().zoneRadius) < kUnchanged) next = (i + 1) % sizes.size();
      SetZoneSize(sizes[next]);
      break;
    }
    case Command::Test:
      StartTest();
      break;
    case Command::Save:
      Save();
      break;
    case Command::Undo:
      if (undo_.empty()) {
        Report("nothing to undo");
        break;
      }
      Apply(undo_.back());
      undo_.pop_back();
      Report("undone");
      break;
    case Command::SelectPrevious:
    case Command::SelectNext:
      if (parts_.empty()) break;
      // Adding size - 1 steps back without going below zero: with 4 parts, from 0 it gives (0 + 3)
      // % 4 = 3.
      selected_ = (selected_ + (command == Command::SelectNext ? 1 : parts_.size() - 1)) % parts_.size();
      Report("selected " + parts_[selected_].name);
      break;
  }
}

// --- the level file ----------------------------------------------------------------

std::optional<LevelFile> LevelEditor::Edited(std::string& error) {
  // The level as the file has it now, built but never woken: the objects
  // stand where the file puts them, which is what the overrides are
  // measured against.
  platform::Scene authored(engine_, "authored", -1);
  if (error = platform::SceneLoader(authored).LoadFile(doc_.path()); !error.empty()) return std::nullopt;
  LevelFile edited = doc_;
  EditState now = Capture();
  auto set = [&](const std::string& path, const std::string& key, Json value) {
    if (!edited.SetObjectValue(path, key, std::move(value))) error = "the level file has no object '" + path + "'";
  };
  for (size_t i = 0; i < parts_.size(); ++i) {
    const Part& part = parts_[i];
    const PartState& s = now.parts[i];
    platform::Transform* handle = Found(authored, part.handlePath);
    if (!handle) {
      error = "the level file has no handle '" + part.handlePath + "'";
      return std::nullopt;
    }
    auto* dragger = handle->gameObject().GetComponent<game::ObjectDragger>();
    // A fixed handle keeps the place the file gives it, so that is where it
    // goes; a movable one starts on its marker and its own place stays.
    Vec3 handleAt = s.fixed ? s.handle : handle->position();
    if (glm::distance(handleAt, handle->position()) > kUnchanged) {
      platform::Transform* parent = handle->parent();
      set(part.handlePath, "position", Position(parent ? parent->InverseTransformPoint(handleAt) : handleAt));
    }
    if (dragger && dragger->_fixed != s.fixed)
      edited.SetComponentValue(part.handlePath, "ObjectDragger", "_fixed", s.fixed);
    // Example without rotation or scale: the file has a fixed handle at (1, 0, 0), now moved with
    // its zone to (2, 1, 0). The sum gives (2, 1, 0) - (2, 1, 0) + (1, 0, 0) = (1, 0, 0), which is
    // local (0, 0, 0), right on the handle again. For a movable handle the shift cancels out.
    if (platform::Transform* zone = Found(authored, part.zonePath)) {
      // The zone lies below its handle in the file: its place is measured
      // from where the handle is written.
      Vec3 local = handle->InverseTransformPoint(s.zone - handleAt + handle->position());
      if (glm::distance(local, zone->localPosition()) > kUnchanged) set(part.zonePath, "position", Position(local));
      auto* volume = zone->gameObject().GetComponent<platform::SphereCollider>();
      if (volume && std::abs(volume->radius - s.zoneRadius) > kUnchanged)
        edited.SetComponentValue(part.zonePath, "SphereCollider", "radius", Rounded(s.zoneRadius, 1e-3f));
    }
    if (platform::Transform* marker = Found(authored, part.markerPath)) {
      Vec3 local = marker->parent() ? marker->parent()->InverseTransformPoint(s.marker) : s.marker;
      if (glm::distance(local, marker->localPosition()) > kUnchanged) set(part.markerPath, "position", Position(local));
    }
    if (platform::Transform* circle = Found(authored, part.circlePath);
        circle && circle->gameObject().activeSelf() == s.fixed)
      set(part.circlePath, "active", !s.fixed);
    if (!error.empty()) return std::nullopt;
  }
  if (background_) {
    platform::GameObject* bg = authored.Find("Background");
    std::optional<platform::Color> color = bg ? BackgroundColor(*bg) : std::nullopt;
    if (color && !Near(*color, now.background) &&
        !edited.SetComponentValue("Background", "MeshRenderer", "color", ColorJson(now.background)))
      error = "the level file has no background colour to set";
  }
  // The guide hand shows the first movable handle's drag, from its start to
  // its zone; it is redrawn only when that drag changed.
  platform::Camera* camera = platform::Camera::Main();
  platform::GameObject* guide = authored.Find("Guide/Path");
  for (size_t i = 0; camera && guide && i < parts_.size(); ++i) {
    // Fixed handles are passed over; the first movable one ends the loop, either with its drag
    // unchanged or after it has been written.
    if (now.parts[i].fixed) continue;
    platform::Transform* zone = Found(authored, parts_[i].zonePath);
    platform::Transform* marker = Found(authored, parts_[i].markerPath);
    auto* dragger = Found(authored, parts_[i].handlePath)->gameObject().GetComponent<game::ObjectDragger>();
    if (zone && marker && dragger && !dragger->_fixed &&
        glm::distance(zone->position(), now.parts[i].zone) <= kUnchanged &&
        glm::distance(marker->position(), now.parts[i].marker) <= kUnchanged)
      break;
    // The path object is anchored at the start and the hand's path runs relative to it: a drag
    // from (-100, 200) to (150, 50) writes [-100, 200] and [250, -150, 0].
    platform::Vec2 from = CanvasPoint(*camera, now.parts[i].marker);
    platform::Vec2 to = CanvasPoint(*camera, now.parts[i].zone);
    auto* rect = guide->GetComponent<platform::RectTransform>();
    platform::GameObject* hand = authored.Find("Guide/Path/Hand");
    if (rect)
      edited.SetComponentValue("Guide/Path", "RectTransform", "anchoredPosition",
                               Json::array({int(std::lround(from.x)), int(std::lround(from.y))}));
    if (hand)
      edited.SetComponentValue("Guide/Path/Hand", "Animator", "path",
                               Json::array({int(std::lround(to.x - from.x)), int(std::lround(to.y - from.y)), 0}));
    break;
  }
  if (!error.empty()) return std::nullopt;
  if (error = CheckWorkingCopy(edited); !error.empty()) return std::nullopt;
  return edited;
}

std::string LevelEditor::CheckWorkingCopy(const LevelFile& edited) {
  // The loader reads files: the edited level is checked from a working copy,
  // which also finds a full disk before the level file is touched.
  if (std::string error = edited.SaveAs(workingCopy_); !error.empty()) {
    // The prefix naming the working copy is swapped for one naming the level: "cannot save
    // .three.editing.json: full" becomes "cannot save three.json: full". Calling rfind with
    // position 0 tests only the start of the text.
    std::string shown = "cannot save " + workingCopy_.string() + ": ";
    return "cannot save " + levelPath_.string() + ": " + error.substr(error.rfind(shown, 0) == 0 ? shown.size() : 0);
  }
  // The copy must load and pass CheckLevel for an empty result. It then stays on disk, where a
  // test and the return from it load it.
  platform::Scene scratch(engine_, "check", -1);
  std::string error = platform::SceneLoader(scratch).LoadFile(workingCopy_);
  if (error.empty()) error = game::CheckLevel(scratch);
  return error;
}

void LevelEditor::Save() {
  std::string error;
  std::optional<LevelFile> edited = Edited(error);
  // An error that already begins with "cannot save" is shown as it is; others, such as a failed
  // level check, get "not saved: " in front.
  if (!edited) return Report(error.rfind("cannot save", 0) == 0 ? error : "not saved: " + error, true);
  if (edited->Text() == doc_.Text())
    return Report("nothing to save: " + levelPath_.filename().string() + " is up to date");
  if (error = edited->Save(); !error.empty()) return Report(error, true);
  // Only after the write succeeded: doc_ must keep matching the file on disk, as Edited builds its
  // authored scene from the file and its result from doc_.
  doc_ = std::move(*edited);
  Report("saved " + levelPath_.string());
}

// Only prepares the test: Edited leaves the working copy on disk, and the scene is swapped by the
// next FrameStart in LoadingTest. beforeTest_ is needed as well, since the place a movable handle
// was dragged to is not written to the file.
void LevelEditor::StartTest() {
  std::string error;
  std::optional<LevelFile> edited = Edited(error);
  if (!edited) return Report("cannot test: " + error, true);
  beforeTest_ = Capture();
  mode_ = Mode::LoadingTest;
  Report("testing: play the level; Esc comes back");
}

// Loads the working copy and not the level file, so unsaved edits come back, and beforeTest_ puts
// the handles where they were. A reason that begins with "test failed" is reported as a failure,
// the others as plain status.
void LevelEditor::BackToEditing(const std::string& why) {
  player_ = nullptr;
  completedAt_.reset();
  std::string error = LoadEditScene(workingCopy_, beforeTest_);
  if (!error.empty()) return Report("cannot come back from the test: " + error, true);
  Report(why, why.rfind("test failed", 0) == 0);
}

// --- per frame ---------------------------------------------------------------------

void LevelEditor::HandleKeys() {
  platform::InputSystem& input = platform::InputSystem::Of(engine_);
  if (input.pointerHeld()) return;  // keys wait until a drag is over
  for (const Shortcut& s : Shortcuts())
    if (input.keyDown(s.key)) {
      Run(s.command);
      return;
    }
}

// Turns a press and release into one undo step, however many frames the drag took. The state is
// captured at the press and compared at the release, so a plain click adds nothing, though
// pressing a handle selects it.
void LevelEditor::TrackDrags() {
  platform::InputSystem& input = platform::InputSystem::Of(engine_);
  if (input.pointerPressedThisFrame()) pressed_ = Capture();
  if (platform::GameObject* held = input.pressedObject())
    for (size_t i = 0; i < parts_.size(); ++i)
      if (parts_[i].handle && &parts_[i].handle->gameObject() == held) selected_ = i;
  if (input.pointerReleasedThisFrame() && pressed_) {
    if (!pressed_->SameAs(Capture())) {
      Remember(*pressed_);
      Report("moved " + selected());
    }
    pressed_.reset();
  }
}

void LevelEditor::FrameStart() {
  switch (mode_) {
    case Mode::Editing:
      // Applied before TrackDrags, so a press in this same frame captures the restored state.
      if (restore_ && --restoreWait_ <= 0) {
        Apply(*restore_);
        restore_.reset();
      }
      // Drags before keys: when a release and a shortcut fall in one frame, the drag enters the
      // undo history before the command does.
      TrackDrags();
      HandleKeys();
      break;
    case Mode::LoadingTest: {
      auto scene = std::make_unique<platform::Scene>(engine_, levelPath_.stem().string(),
                                                     engine_.activeScene() ? engine_.activeScene()->buildIndex() : 1);
      if (std::string error = platform::SceneLoader(*scene).LoadFile(workingCopy_); !error.empty()) {
        // The editing scene is still active and parts_ untouched here, so editing goes on where it
        // was.
        mode_ = Mode::Editing;
        return Report("cannot test: " + error, true);
      }
      BuildOverlay(*scene);
      // The parts point into the editing scene, which the next line replaces; BuildOverlay has
      // already moved the overlay pointers to the new scene.
      parts_.clear();
      engine_.SetActiveScene(std::move(scene));
      player_ = makePlayer_ ? makePlayer_() : nullptr;
      mode_ = Mode::Testing;
      break;
    }
    case Mode::Testing: {
      platform::InputSystem& input = platform::InputSystem::Of(engine_);
      if (input.keyDown(platform::Key::Escape)) return BackToEditing("test stopped");
      if (std::string failure; player_ && !player_(failure)) return BackToEditing("test failed: " + failure);
      if (game::UIManager::currentState == game::UIManager::GameState::LevelComplete) {
        // Set once, at the first frame that sees the level complete; the test ends when
        // kCelebrationSeconds of engine time have passed since.
        if (!completedAt_) completedAt_ = engine_.time().time;
        if (engine_.time().time - *completedAt_ >= kCelebrationSeconds)
          return BackToEditing("test passed: the level was completed");
      }
      break;
    }
  }
  RefreshOverlay();
}

}  // namespace editor
