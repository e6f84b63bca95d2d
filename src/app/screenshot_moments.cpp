/*
 * Watches the scene once per frame and asks the window loop for a screenshot when a moment is
 * reached. SceneUnloading only raises a flag; the next LateFrame in a level sees it and resets the
 * per-level state through BeginLevel. From there the start times, -1 while unset, measure how long
 * play, the settings panel or completion has lasted, and the taken flags limit each moment to one
 * shot per visit.
 */
#include "app/screenshot_moments.h"

#include "app/window_loop.h"
#include "framework/ui/settings_handler.h"
#include "framework/ui/start_menu.h"
#include "game/likes_counter.h"
#include "game/ui_manager.h"
#include "platform/core/game_object.h"

namespace app {
namespace {
using State = game::UIManager::GameState;

// Play has begun: the start menu has gone (a tap on it) or the play button
// moved the state on.
bool PlayStarted(const platform::Scene& scene) {
  if (game::UIManager::currentState == State::Game) return true;
  for (const framework::ui::StartMenu* menu : scene.FindObjectsOfType<framework::ui::StartMenu>())
    if (!menu->gameObject().activeInHierarchy()) return true;
  return false;
}

bool SettingsOpen(const platform::Scene& scene) {
  for (const framework::ui::SettingsHandler* settings : scene.FindObjectsOfType<framework::ui::SettingsHandler>())
    if (settings->isOpen()) return true;
  return false;
}

// Every active likes counter of the scene has reached its target; false
// when there is none.
bool LikesCounted(const platform::Scene& scene) {
  bool any = false;
  for (const game::LikesCounter* counter : scene.FindObjectsOfType<game::LikesCounter>()) {
    if (!counter->IsActiveAndEnabled()) continue;
    if (!counter->finished()) return false;
    any = true;
  }
  return any;
}
}  // namespace

const char* ScreenshotMoments::NameOf(Moment moment) {
  switch (moment) {
    case Moment::Menu:
      return "menu";
    case Moment::Play:
      return "play";
    case Moment::Settings:
      return "settings";
    case Moment::Placed:
      return "placed";
    case Moment::Complete:
      return "complete";
    case Moment::Likes:
      return "likes";
    case Moment::Count:
      break;
  }
  return "moment";
}

std::string ScreenshotMoments::FileName(Moment moment) const {
  return level_ + "-" + std::to_string(int(moment) + 1) + "-" + NameOf(moment) + ".png";
}

void ScreenshotMoments::BeginLevel(const platform::Scene& scene) {
  // The count starts at 1, so a first visit to "level1" keeps the plain name and the second
  // becomes "level1-visit2", which keeps the earlier files from being overwritten.
  const int visit = ++visits_[scene.name()];
  level_ = visit == 1 ? scene.name() : scene.name() + "-visit" + std::to_string(visit);
  for (bool& t : taken_) t = false;
  frames_ = 0;
  playStart_ = settingsStart_ = completeStart_ = -1;
  fresh_ = false;
}

// The moment is marked even if the screenshot is refused, so a refusal is not repeated every
// frame.
void ScreenshotMoments::Take(Moment moment) {
  taken_[int(moment)] = true;
  window_.Screenshot(FileName(moment));
}

void ScreenshotMoments::LateFrame() {
  platform::Engine& engine = platform::Engine::Current();
  const platform::Scene* scene = engine.activeScene();
  if (!scene || scene->buildIndex() < 1) return;  // the boot scene has no moments
  if (fresh_) BeginLevel(*scene);
  ++frames_;
  const double now = engine.time().time;
  const bool complete = game::UIManager::currentState == State::LevelComplete;

  // The count is already raised for this frame, so the shot comes on the third at the earliest; if
  // play begins before that, this visit has no menu shot.
  if (!Taken(Moment::Menu) && frames_ >= kMenuFrames && !complete && !PlayStarted(*scene)) Take(Moment::Menu);
  if (playStart_ < 0 && !complete && PlayStarted(*scene)) playStart_ = now;
  if (!Taken(Moment::Play) && playStart_ >= 0 && !complete && now - playStart_ >= kPlaySeconds) Take(Moment::Play);
  // The panel must stay open without a break: closing it after 0.2 seconds clears the start time,
  // and reopening it waits the full 0.3 again.
  if (!Taken(Moment::Settings) && !complete) {
    if (!SettingsOpen(*scene)) {
      settingsStart_ = -1;
    } else if (settingsStart_ < 0) {
      settingsStart_ = now;
    } else if (now - settingsStart_ >= kSettingsSeconds) {
      Take(Moment::Settings);
    }
  }
  if (!complete) return;

  if (completeStart_ < 0) {
    completeStart_ = now;
    Take(Moment::Placed);
  }
  if (!Taken(Moment::Complete) && now - completeStart_ >= kCompleteSeconds) Take(Moment::Complete);
  // The time limit also covers a counter that is still running: after 6 seconds the shot is taken
  // regardless.
  if (!Taken(Moment::Likes) && (LikesCounted(*scene) || now - completeStart_ >= kLikesFallbackSeconds))
    Take(Moment::Likes);
}

}  // namespace app
