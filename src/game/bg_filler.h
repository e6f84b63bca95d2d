// The level's background surface: fades to opaque white when the pose is
// complete (FinishDraw), so the celebration stands out on a clean page.
#pragma once

#include "framework/di/injected_mono.h"
#include "game/signals.h"
#include "platform/graphics/mesh_renderer.h"

namespace game {

class BgFiller : public framework::di::InjectedMono {
 public:
  /// Takes the renderer's own material and subscribes OnFinish to FinishDraw.
  void OnSyncAfterStart() override;
  /// Starts the fade of the material's main colour to opaque white.
  void OnFinish(FinishDraw signal);
  /// Leaves the material transparent white.
  void OnDestroy() override;

  static constexpr float kFillSeconds = 0.5f;

  static void Reflect(platform::TypeBuilder<BgFiller>& t);

 private:
  platform::Ref<platform::MeshRenderer> _renderer;
  // Owned by `_renderer`; used only while the renderer is alive.
  platform::Material* _material = nullptr;
};

}  // namespace game
