// Input: one primary pointer (mouse button 0 and the first touch are the
// same pointer), keys, and the two named axes "Horizontal" and "Vertical".
// Platform events (or a script, in tests and autoplay) are queued and take
// effect at the start of the next frame, so "pressed / released this frame"
// is stable for the whole frame. A frame takes at most one change of the
// pointer button and of each key; a later change (the release of a tap that
// came within one frame) waits in the queue for the next frame, so a press
// and its release are never seen in the same frame.
//
// The system also dispatches the pointer to colliders: a press picks the
// nearest collider under the pointer with a ray from the main camera and
// calls OnMouseDown on the behaviours of its object; while held, OnMouseDrag
// goes every frame to that same object, and the release sends OnMouseUp to
// it, wherever the pointer is then. As in the usual engines, OnMouseDrag
// starts on the frame after the press and stops on the frame of the release.
// Trigger volumes are not picked, and only enabled behaviours on active
// objects are called. Dispatch runs before the frame's Update calls.
//
// The axes are digital (no smoothing): -1, 0 or 1.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/key.h"
#include "platform/base/math.h"
#include "platform/core/engine.h"

namespace platform {

struct InputEvent {
  enum class Type : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp } type;
  Vec2 position{0};  // pointer events: screen pixels from the bottom-left corner
  Key key = Key::Space;
};

class InputSystem : public EngineSystem {
 public:
  /// Queues an event for the next frame (platform layer, tests, autoplay).
  void Push(const InputEvent& event) { queue_.push_back(event); }
  void PointerDown(Vec2 position) { Push({InputEvent::Type::PointerDown, position}); }
  void PointerMove(Vec2 position) { Push({InputEvent::Type::PointerMove, position}); }
  void PointerUp(Vec2 position) { Push({InputEvent::Type::PointerUp, position}); }
  void KeyDown(Key key) { Push({InputEvent::Type::KeyDown, {}, key}); }
  void KeyUp(Key key) { Push({InputEvent::Type::KeyUp, {}, key}); }

  Vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return held_; }
  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerReleasedThisFrame() const { return released_; }
  bool key(Key k) const;
  bool keyDown(Key k) const;
  bool keyUp(Key k) const;
  bool anyKey() const;  // any key or the pointer held
  /// -1..1 from A/D and Left/Right ("Horizontal") or S/W and Down/Up ("Vertical").
  float axis(std::string_view name) const;

  /// The object whose collider the pointer pressed, while it is held.
  GameObject* pressedObject() const;

  void FrameStart() override;
  void PreUpdate() override;
  void SceneUnloading(Scene&) override;

  /// The running engine's input system (added on first use).
  static InputSystem& Of(Engine& engine);

  /// Events waiting for a coming frame.
  size_t queuedEventCount() const { return queue_.size(); }

 private:
  using KeySet = std::bitset<size_t(Key::Count)>;
  void Send(GameObject& object, const char* callback, void (Behaviour::*call)());

  std::vector<InputEvent> queue_;
  Vec2 pointer_{0};
  Vec2 pressPosition_{0};
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
  KeySet keys_, down_, up_;
  Ref<GameObject> pressedObject_;
  mutable std::vector<std::string> warnedAxes_;
};

/// Static access to the current engine's input, in the engine's usual terms.
class Input {
 public:
  static Vec2 mousePosition();
  static bool GetMouseButton(int button);      // only button 0 exists
  static bool GetMouseButtonDown(int button);  // pressed this frame
  static bool GetMouseButtonUp(int button);    // released this frame
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool anyKey();
  static float GetAxis(std::string_view name);
};

}  // namespace platform
