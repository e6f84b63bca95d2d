#include "framework/di/camera_handler.h"

#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace framework::di {

void InjectCameraInCanvas::OnSyncStart() {
  if (!_canvas) return;
  if (!_cameraHandler) {
    platform::Log::Warning("InjectCameraInCanvas on '" + gameObject().Path() +
                           "': no CameraHandler in the scene, the canvas keeps its camera");
    return;
  }
  _canvas->worldCamera = _cameraHandler->Camera;
}

}  // namespace framework::di
