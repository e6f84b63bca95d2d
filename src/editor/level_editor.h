// The level editor: opens a level with an editing overlay in place of the
// start menu. The designer poses the figure by dragging its handles, with
// the dragging, limit volumes and limb solvers of play, and then:
//   set target    the zones move to where the handles are (the outlined
//                 figure takes the pose);
//   set start     the start markers move to where the handles are;
//   fix           the selected handle becomes fixed, standing in its zone
//                 (or movable again);
//   align         the dragger's AlignHand on the selected handle;
//   background    the next colour of a small palette;
//   zone size     the next zone radius, for all zones (smaller is harder);
//   test          plays the level from its start, then comes back;
//   save          writes the level back as overrides of the prefabs, only
//                 what changed, atomically; a level that breaks the level
//                 rules is not saved, and the overlay says why;
//   undo          takes back the last step (a drag or a command).
// Every command has a key, shown on the overlay. The editor is an engine
// system: its per-frame work runs at the start of each frame, after input.
//
// The level opens in its target pose: every handle on its zone. In edit
// mode the zones do not count (the pose check is off), released handles
// stay where they are put, and the start menu never shows. A test
// plays a working copy of the edited level (`.NAME.editing.json` beside it,
// removed when the editor closes), as a player would meet it.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/level_file.h"
#include "platform/base/math.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace game {
class ObjectDragger;
}
namespace platform {
class SphereCollider;
class Text;
}  // namespace platform

namespace editor {

enum class Command {
  SetTarget,
  SetStart,
  ToggleFixed,
  Align,
  Background,
  ZoneSize,
  Test,
  Save,
  Undo,
  SelectPrevious,
  SelectNext
};

struct Shortcut {
  Command command;
  platform::Key key;
  const char* keyName;
  const char* label;
};
/// The commands with their keys, in the order the overlay lists them.
const std::array<Shortcut, 11>& Shortcuts();

/// The background colours on offer.
const std::vector<platform::Color>& BackgroundPalette();
/// The zone radii on offer, from easy to hard.
const std::vector<float>& ZoneSizes();

/// Plays the level while the editor tests it; called at the start of every
/// frame of the test. Returns false, with `failure` set, when it gives up.
using TestPlayer = std::function<bool(std::string& failure)>;

class LevelEditor : public platform::EngineSystem {
 public:
  LevelEditor(platform::Engine& engine, std::filesystem::path level);
  ~LevelEditor() override;

  /// Loads the level for editing; empty or the error line.
  std::string Open();

  /// Runs a command now (a test starts with the next frame).
  void Run(Command command);
  /// Makes the named handle ("Hand_L") the selected one; false if unknown.
  bool Select(const std::string& handle);
  /// Sets the selected handle fixed or movable.
  void SetFixed(bool fixed);
  void SetBackground(size_t paletteIndex);
  void SetZoneSize(float radius);

  /// Who plays a test; without one a person plays with the pointer.
  void SetTestPlayer(std::function<TestPlayer()> makePlayer) { makePlayer_ = std::move(makePlayer); }

  bool testing() const { return mode_ != Mode::Editing; }
  /// Testing, or the edit scene is still being set up: commands wait.
  bool busy() const { return testing() || restore_.has_value(); }
  /// The line on the overlay that says what the last command did.
  const std::string& status() const { return status_; }
  /// The last command failed (a refused save or test, a test that failed).
  bool lastCommandFailed() const { return failed_; }
  const std::string& selected() const;
  const LevelFile& file() const { return doc_; }
  /// World position of the named handle's zone, handle or start marker.
  std::optional<platform::Vec3> ZoneOf(const std::string& handle) const;
  std::optional<platform::Vec3> HandleOf(const std::string& handle) const;
  std::optional<platform::Vec3> StartOf(const std::string& handle) const;

  void FrameStart() override;

  /// Game time a completed test stays up before the editor comes back.
  static constexpr float kCelebrationSeconds = 1.5f;

 private:
  enum class Mode { Editing, LoadingTest, Testing };

  /// One handle of the level and what belongs to it, with the paths the
  /// level file knows them by.
  struct Part {
    std::string name;
    std::string handlePath, zonePath, markerPath, circlePath;
    platform::Ref<game::ObjectDragger> handle;
    platform::Ref<platform::Transform> zone, marker;
    platform::Ref<platform::SphereCollider> zoneVolume;
    platform::Ref<platform::GameObject> circle;
  };
  struct PartState {
    platform::Vec3 handle{0}, zone{0}, marker{0};
    bool fixed = false;
    float zoneRadius = 0;
  };
  struct EditState {
    std::vector<PartState> parts;
    platform::Color background;
    bool SameAs(const EditState& other) const;
  };

  /// Builds the edit scene from `file` and makes it active; it wakes on the
  /// next frame, and `restore` is applied on the frame after.
  std::string LoadEditScene(const std::filesystem::path& file, std::optional<EditState> restore);
  void CollectParts(platform::Scene& scene);
  void BuildOverlay(platform::Scene& scene);
  void RefreshOverlay();

  EditState Capture() const;
  void Apply(const EditState& state);
  /// Records the state before a step, for undo.
  void Remember(const EditState& before);

  /// The level file with the edits written in as overrides; nullopt with
  /// `error` set when it cannot be made or breaks the level rules.
  std::optional<LevelFile> Edited(std::string& error);
  std::string CheckWorkingCopy(const LevelFile& edited);

  void Save();
  void StartTest();
  void BackToEditing(const std::string& why);
  void Report(std::string status, bool failed = false);
  void HandleKeys();
  void TrackDrags();

  platform::Engine& engine_;
  std::filesystem::path levelPath_;
  std::filesystem::path workingCopy_;
  LevelFile doc_;
  Mode mode_ = Mode::Editing;
  std::vector<Part> parts_;
  platform::Ref<platform::GameObject> background_;
  size_t selected_ = 0;
  std::vector<EditState> undo_;
  std::optional<EditState> pressed_;  // the state when the pointer went down
  std::optional<EditState> restore_;  // applied once the new edit scene has started
  int restoreWait_ = 0;
  EditState beforeTest_;
  std::function<TestPlayer()> makePlayer_;
  TestPlayer player_;
  std::optional<double> completedAt_;
  std::string status_;
  bool failed_ = false;
  platform::Ref<platform::Text> titleLine_, statusLine_;
  platform::Ref<platform::GameObject> panel_;
  std::string shownTitle_, shownStatus_;
};

}  // namespace editor
