// The headless window: a real GL ES context on the offscreen driver, sizes,
// and events delivered through SDL's queue.
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace platform {
namespace {

// Opens real windows without a display and checks their context, their limit on frames waiting in
// the driver, and the events they hand out. A failed open returns null with the reason in error;
// the helper only records that, so tests assert the pointer before using it. Only one window can
// be open at a time, so each test relies on the unique_ptr closing its window before the next test
// opens another.
std::unique_ptr<Window> OpenHeadless(glm::ivec2 size = {540, 960}) {
  WindowOptions options;
  options.headless = true;
  options.size = size;
  std::string error;
  auto window = Window::Open(options, &error);
  EXPECT_TRUE(window) << error;
  return window;
}

TEST(Window, HeadlessOpensAnOpenGlEs3ContextOfTheRequestedSize) {
  auto window = OpenHeadless({300, 500});
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->Headless());
  EXPECT_EQ(window->Size(), glm::ivec2(300, 500));
  EXPECT_EQ(window->DrawableSize(), glm::ivec2(300, 500));
  EXPECT_FLOAT_EQ(window->PixelScale(), 1.0f);
  EXPECT_FALSE(window->VsyncActive());
  EXPECT_FALSE(epoxy_is_desktop_gl());
  // epoxy gives the version as ten times the major number plus the minor, so 30 means 3.0.
  EXPECT_GE(epoxy_gl_version(), 30);
  // The context really draws.
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  unsigned char pixel[4] = {};
  // Read before Present, because the back buffer's contents are undefined after a swap.
  glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[1], 255);
  EXPECT_EQ(pixel[0], 0);
  window->Present();
}

TEST(Window, NoMorePresentedFramesWaitInTheDriverThanTheBound) {
  auto window = OpenHeadless({64, 64});
  ASSERT_TRUE(window);
  for (int frame = 1; frame <= 20; ++frame) {
    glClearColor(float(frame % 2), 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window->Present();
    // The count climbs by one a frame up to the bound and then stays there, so from then on
    // Present has to retire an old frame for each new one.
    EXPECT_EQ(window->framesInFlight().pending(), std::min(frame, FramesInFlight::kMaxFrames)) << "frame " << frame;
  }
}

TEST(Window, WorkWhileWaitingForTheDriverEndsOnceItSaysSoAndKeepsTheBound) {
  auto window = OpenHeadless({64, 64});
  ASSERT_TRUE(window);
  int calls = 0;
  window->framesInFlight().SetIdleWork([&calls] {
    ++calls;
    return false;  // nothing more to do
  });
  for (int frame = 1; frame <= 20; ++frame) {
    glClear(GL_COLOR_BUFFER_BIT);
    window->Present();
    EXPECT_LE(window->framesInFlight().pending(), FramesInFlight::kMaxFrames);
  }
  // Returning false has to stop the work for good, not just for that wait. Zero calls also pass,
  // as the driver may never make Present wait.
  EXPECT_LE(calls, 1);
}

TEST(Window, OnlyOneWindowAtATimeAndANewOneAfterClosing) {
  auto first = OpenHeadless();
  ASSERT_TRUE(first);
  std::string error;
  WindowOptions options;
  options.headless = true;
  EXPECT_FALSE(Window::Open(options, &error));
  EXPECT_NE(error.find("already open"), std::string::npos);
  // Closing has to come first; otherwise the next open would be refused like the one above.
  first.reset();
  EXPECT_TRUE(OpenHeadless());
}

TEST(Window, DeliversQueuedEventsOncePerPoll) {
  auto window = OpenHeadless();
  ASSERT_TRUE(window);
  window->PollEvents();  // whatever the driver queued on opening

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 40;
  e.button.y = 900;
  SDL_PushEvent(&e);
  // SDL_PushEvent copies the event into the queue, so the same variable can be cleared and used
  // again.
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_SPACE;
  SDL_PushEvent(&e);
  e.key.repeat = 1;  // held keys repeat; the game wants the press only
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_KEYUP;
  e.key.keysym.scancode = SDL_SCANCODE_F5;  // not a key of the game
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);

  const auto events = window->PollEvents();
  // Five events went in; the repeated Space and the F5 release are dropped, and the rest keep
  // their order.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, WindowEventType::PointerDown);
  EXPECT_EQ(events[0].position, Vec2(40, 60));
  EXPECT_EQ(events[1].type, WindowEventType::KeyDown);
  EXPECT_EQ(events[1].key, Key::Space);
  EXPECT_EQ(events[2].type, WindowEventType::Quit);
  // Quit arrives both as an event and as a flag on the window, and the flag is set by the poll
  // that delivers it.
  EXPECT_TRUE(window->QuitRequested());
  EXPECT_TRUE(window->PollEvents().empty());
}

}  // namespace
}  // namespace platform
