// Screenshots of the key moments of every level, for --screenshot-dir: the
// menu shown, play under way (the figure, its outlined target, the circle
// markers and the guide), the settings panel open (when the player or the
// autoplay bot opens it), the handles placed (the frame the pose completes),
// the celebration, and the likes counted on the level-complete screen. It
// only watches the game's state; each shot is the frame being drawn when a
// moment is seen, named "<level>-<n>-<moment>.png" ("level1-3-placed.png"),
// with "-visit<k>" after the level's name when a run plays a level again.
#pragma once

#include <map>
#include <string>

#include "platform/core/engine.h"

namespace app {

class WindowLoop;

class ScreenshotMoments : public platform::EngineSystem {
 public:
  enum class Moment { Menu, Play, Settings, Placed, Complete, Likes, Count };

  explicit ScreenshotMoments(WindowLoop& window) : window_(window) {}

  /// Looks at the frame about to be drawn (after the frame's updates).
  void LateFrame() override;
  void SceneUnloading(platform::Scene&) override { fresh_ = true; }

  /// The file name of a moment of the level being played.
  std::string FileName(Moment moment) const;
  static const char* NameOf(Moment moment);

  // When the moments come, in seconds of game time.
  static constexpr int kMenuFrames = 3;            // frames into the level
  static constexpr float kPlaySeconds = 0.8f;      // after play began
  static constexpr float kSettingsSeconds = 0.3f;  // after the settings panel opened
  static constexpr float kCompleteSeconds = 1.0f;  // after the pose completed
  /// A level without a likes counter has its last shot this long after completion.
  static constexpr float kLikesFallbackSeconds = 6.0f;

 private:
  void BeginLevel(const platform::Scene& scene);
  void Take(Moment moment);
  bool Taken(Moment moment) const { return taken_[int(moment)]; }

  WindowLoop& window_;
  bool fresh_ = true;
  std::string level_;
  std::map<std::string, int> visits_;
  bool taken_[int(Moment::Count)] = {};
  int frames_ = 0;
  double playStart_ = -1;
  double settingsStart_ = -1;
  double completeStart_ = -1;
};

}  // namespace app
