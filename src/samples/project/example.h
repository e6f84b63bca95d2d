// The project's example of the level flow: a canvas that appears with the
// text "Game Loop" when the start menu starts the level, win and lose
// buttons that end the level through FinishSignal, and the canvas hiding
// again with "Win" or "Lose" when the level ends. Its last-call routine
// shows the frame-by-frame start hook.
#pragma once

#include "framework/di/injected_mono.h"
#include "framework/ui/finish_level_handler.h"
#include "framework/ui/start_menu.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace project {

class Example : public framework::di::InjectedMono {
 public:
  /// Subscribes to the level's start and end, and hides the canvas.
  void OnSyncStart() override;
  /// Logs "CallFromWaitRoutine1" one frame later and "CallFromWaitRoutine2"
  /// the frame after.
  platform::Routine OnSyncLastCallRoutine() override;

  void OnStartLevel(framework::ui::StartMenu::OnStartLevel signal);
  void OnFinishLevel(framework::ui::FinishLevelHandler::FinishSignal signal);

  // Bound to the win and lose buttons: 20 points, shown only on a win.
  void OnWin();
  void OnFail();

  static constexpr int kPoints = 20;

  static void Reflect(platform::TypeBuilder<Example>& t) {
    t.Base<framework::di::InjectedMono>();
    t.Field("_text", &Example::_text);
    t.Field("_canvas", &Example::_canvas, framework::di::GetChild{});
    t.Method("OnWin", &Example::OnWin);
    t.Method("OnFail", &Example::OnFail);
  }

 private:
  void SetCanvasActive(bool active);

  platform::Ref<platform::Text> _text;
  platform::Ref<platform::Canvas> _canvas;
};

}  // namespace project
