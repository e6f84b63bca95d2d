// Publishes the scene's camera to other behaviours (a scene singleton), and
// hands it to a UI canvas that needs a camera.
#pragma once

#include "framework/di/injected_mono.h"
#include "platform/core/camera.h"
#include "platform/ui/canvas.h"

namespace framework::di {

class CameraHandler : public SingleMono {
 public:
  platform::Ref<platform::Camera> Camera;

  static void Reflect(platform::TypeBuilder<CameraHandler>& t) {
    t.Base<SingleMono>();
    t.Requires<platform::Camera>();
    t.Field("Camera", &CameraHandler::Camera, Get{});
  }
};

class InjectCameraInCanvas : public InjectedMono {
 public:
  /// Gives the canvas the scene's camera. Without a CameraHandler in the
  /// scene the canvas keeps the camera it has, and a warning says why.
  void OnSyncStart() override;

  static void Reflect(platform::TypeBuilder<InjectCameraInCanvas>& t) {
    t.Base<InjectedMono>();
    t.Requires<platform::Canvas>();
    t.Field("_cameraHandler", &InjectCameraInCanvas::_cameraHandler, In{});
    t.Field("_canvas", &InjectCameraInCanvas::_canvas, Get{});
  }

 private:
  platform::Ref<CameraHandler> _cameraHandler;
  platform::Ref<platform::Canvas> _canvas;
};

}  // namespace framework::di
