// A UI canvas: the root of a tree of UI elements, drawn over the screen
// (ScreenSpaceOverlay) or through a camera (ScreenSpaceCamera), with its
// layout scaled from a reference resolution.
#pragma once

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class Canvas : public Behaviour {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// The camera that draws a camera-space canvas and maps the pointer onto it.
  Ref<Camera> worldCamera;
  Vec2 referenceResolution{1080, 1920};
  /// Later canvases with a higher order draw on top.
  int sortingOrder = 0;
  /// 0 scales the layout with the screen's width, 1 with its height, values
  /// between blend the two (logarithmically).
  float matchWidthOrHeight = 0.5f;

  /// Canvas units to screen pixels.
  float scaleFactor() const;
  /// A canvas below another canvas is laid out as part of it.
  bool isRootCanvas() const;

  static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace platform
