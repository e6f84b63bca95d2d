/*
 * Update smooths the frame time, and OnGUI formats that value into a reused string and draws it.
 */
#include "game/fps_display.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/graphics/render_system.h"

namespace game {

// The average starts at zero and climbs: with steady 0.016 s frames it reads 0.0016, then 0.00304.
// Unscaled time keeps it independent of the game's time scale.
void FPSDisplay::Update() { deltaTime += (platform::Time::UnscaledDeltaTime() - deltaTime) * 0.1f; }

void FPSDisplay::Format(float deltaTime, std::string& out) {
  // Before the first frame there is no rate to show.
  const double fps = deltaTime > 0 ? 1.0 / double(deltaTime) : 0.0;
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", double(deltaTime) * 1000.0, fps);
  out.assign(buffer, n > 0 ? size_t(n) : 0);
}

void FPSDisplay::OnGUI() {
  const platform::Vec2 screen = engine().screenSize;
  const int w = int(screen.x);
  const int h = int(screen.y);
  // Two percent of the screen height, in whole pixels: 1080 gives 21.
  const int s = h * 2 / 100;
  if (text_.capacity() < 32) text_.reserve(32);
  Format(deltaTime, text_);
  platform::Gui::Label({0, 0, float(w), float(s)}, text_, s, {0, 0, 0.5f, 1}, platform::Gui::Anchor::UpperLeft);
}

}  // namespace game
