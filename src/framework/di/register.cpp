#include "framework/di/register.h"

#include "framework/di/camera_handler.h"
#include "framework/di/mono_di.h"

namespace framework::di {

void RegisterComponents() {
  auto& r = platform::TypeRegistry::Instance();
  if (r.Find<MonoDI>()) return;
  r.Register<MonoDI>("MonoDI").SetBase(r.Find<platform::Behaviour>());
  r.Register<InjectedMono>("InjectedMono");
  r.Register<SingleMono>("SingleMono");
  r.Register<CameraHandler>("CameraHandler");
  r.Register<InjectCameraInCanvas>("InjectCameraInCanvas");
}

}  // namespace framework::di
