/*
 * Turns queued events into input state that holds still for a frame, then into mouse callbacks on
 * scene objects. FrameStart must run before PreUpdate: it moves events from the queue into the
 * held state and the one-frame flags, and PreUpdate reads those flags to pick, drag or release an
 * object. The picked object is remembered between frames by a reference that may become null. The
 * static Input functions read the same state through the current engine's system.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace platform {
namespace {

// One comparison covers both ends, since a negative value converts to a huge size_t; the bitsets
// are indexed unchecked, so every index passes here first.
bool IsKey(Key k) { return size_t(k) < size_t(Key::Count); }

}  // namespace

InputSystem& InputSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<InputSystem>()) return *system;
  return engine.AddSystem<InputSystem>();
}

// Takes events in order up to the first that would change the pointer button or a key a second
// time. With Down, Up, Move queued, this frame takes Down and stops; the next takes Up and Move.
void InputSystem::FrameStart() {
  pressed_ = released_ = false;
  down_.reset();
  up_.reset();
  bool pointerChanged = false;
  KeySet keysChanged;
  size_t taken = 0;
  for (; taken < queue_.size(); ++taken) {
    const InputEvent& e = queue_[taken];
    // A break inside the switch leaves only the switch, so this flag carries the stop out to the
    // loop before `taken` counts the event.
    bool stop = false;
    switch (e.type) {
      case InputEvent::Type::PointerDown:
      case InputEvent::Type::PointerUp: {
        bool down = e.type == InputEvent::Type::PointerDown;
        if (down == held_) {  // no change (a repeated down or up): just a move
          pointer_ = e.position;
          break;
        }
        if (pointerChanged) {
          stop = true;
          break;
        }
        pointerChanged = true;
        pointer_ = e.position;
        held_ = down;
        if (down) {
          pressed_ = true;
          pressPosition_ = e.position;
        } else {
          released_ = true;
        }
        break;
      }
      case InputEvent::Type::PointerMove:
        pointer_ = e.position;
        break;
      case InputEvent::Type::KeyDown:
      case InputEvent::Type::KeyUp: {
        if (!IsKey(e.key)) break;
        size_t k = size_t(e.key);
        bool down = e.type == InputEvent::Type::KeyDown;
        // Tested before keysChanged, so a repeated KeyDown for a held key is dropped and does not
        // hold up the queue.
        if (keys_[k] == down) break;
        if (keysChanged[k]) {
          stop = true;
          break;
        }
        keysChanged[k] = true;
        keys_[k] = down;
        (down ? down_ : up_)[k] = true;
        break;
      }
    }
    if (stop) break;
  }
  // Whatever was not taken, moves included, stays in its order for the next frame.
  queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(taken));
}

void InputSystem::Send(GameObject& object, const char* callback, void (Behaviour::*call)()) {
  // A callback may destroy the object, so this reference is tested before each component is read.
  Ref<GameObject> alive(&object);
  // Indexes: a callback may add components to the object.
  for (size_t i = 0;; ++i) {
    if (!alive) return;
    const auto& components = object.components();
    if (i >= components.size()) return;
    Behaviour* behaviour = components[i]->AsBehaviour();
    // Checked when its turn comes, so a behaviour that an earlier callback disabled is skipped.
    if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
    InvokeGuarded(callback, *behaviour, [&] { (behaviour->*call)(); });
  }
}

void InputSystem::PreUpdate() {
  if (pressed_) {
    // Cleared first, so a press that hits nothing, or finds no camera or physics, leaves no object
    // from an earlier press to receive drags.
    pressedObject_ = nullptr;
    Camera* camera = Camera::Main();
    PhysicsSystem* physics = Engine::Current().GetSystem<PhysicsSystem>();
    if (camera && physics) {
      // Casts from where the press happened, as later moves in the same frame may already have
      // changed pointer_.
      std::optional<RaycastHit> hit =
          physics->Raycast(camera->ScreenPointToRay(pressPosition_), camera->farClipPlane, /*hitTriggers=*/false);
      if (hit) {
        pressedObject_ = &hit->collider->gameObject();
        Send(hit->collider->gameObject(), "OnMouseDown", &Behaviour::OnMouseDown);
      }
    }
    // No release is lost by returning here, because FrameStart never sets pressed_ and released_
    // in the same frame.
    return;
  }
  GameObject* pressed = pressedObject_.Get();
  if (!pressed) return;
  if (released_) {
    pressedObject_ = nullptr;
    Send(*pressed, "OnMouseUp", &Behaviour::OnMouseUp);
  } else if (held_) {
    Send(*pressed, "OnMouseDrag", &Behaviour::OnMouseDrag);
  }
}

// The pointer may stay held afterwards, but nothing receives its drag or release until a new press
// picks an object.
void InputSystem::SceneUnloading(Scene& scene) {
  if (GameObject* pressed = pressedObject_.Get(); pressed && &pressed->scene() == &scene) pressedObject_ = nullptr;
}

// Tests held_ because pressedObject_ outlives the release until PreUpdate has sent OnMouseUp.
GameObject* InputSystem::pressedObject() const { return held_ ? pressedObject_.Get() : nullptr; }

bool InputSystem::key(Key k) const { return IsKey(k) && keys_[size_t(k)]; }
bool InputSystem::keyDown(Key k) const { return IsKey(k) && down_[size_t(k)]; }
bool InputSystem::keyUp(Key k) const { return IsKey(k) && up_[size_t(k)]; }
bool InputSystem::anyKey() const { return held_ || keys_.any(); }

float InputSystem::axis(std::string_view name) const {
  auto pair = [&](Key negA, Key negB, Key posA, Key posB) {
    // Opposite keys cancel and doubled ones do not add up: A with Right gives 1 - 1 = 0, D with
    // Right gives 1.
    return float(key(posA) || key(posB)) - float(key(negA) || key(negB));
  };
  if (name == "Horizontal") return pair(Key::A, Key::Left, Key::D, Key::Right);
  if (name == "Vertical") return pair(Key::S, Key::Down, Key::W, Key::Up);
  // Each unknown name is logged once per system, however often it is polled, and reads as 0.
  if (std::find(warnedAxes_.begin(), warnedAxes_.end(), name) == warnedAxes_.end()) {
    warnedAxes_.emplace_back(name);
    Log::Warning("input: no axis named '" + std::string(name) + "' (there are \"Horizontal\" and \"Vertical\")");
  }
  return 0;
}

// --- static access ------------------------------------------------------------

namespace {
InputSystem& Current() { return InputSystem::Of(Engine::Current()); }
}  // namespace

Vec2 Input::mousePosition() { return Current().pointerPosition(); }
bool Input::GetMouseButton(int button) { return button == 0 && Current().pointerHeld(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Current().pointerPressedThisFrame(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Current().pointerReleasedThisFrame(); }
bool Input::GetKey(Key key) { return Current().key(key); }
bool Input::GetKeyDown(Key key) { return Current().keyDown(key); }
bool Input::GetKeyUp(Key key) { return Current().keyUp(key); }
bool Input::anyKey() { return Current().anyKey(); }
float Input::GetAxis(std::string_view name) { return Current().axis(name); }

}  // namespace platform
