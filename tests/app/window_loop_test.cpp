// The window loop headless: window events reach the input system in window
// pixels from the bottom-left corner, resizes reach the screen size, frame
// times, screenshots by name, a closed window ends the loop, and a window in
// the background holds the game and its sound still and lets go of the
// pointer.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/window_loop.h"
#include "common/harness.h"
#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/graphics/render_system.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/window/window.h"

namespace app {
namespace {

using testing_support::TempDir;
using testing_support::TestEngine;

// These tests put SDL events on SDL's own queue, run frames of a headless WindowLoop, and read the
// effect from the engine's input, clock, audio and render system. The fixture owns the engine and
// a temporary folder, while each test opens its own loop on that engine, sometimes several in
// turn. Events take effect only when a frame runs, so each check follows a push and then a frame.
// This list is shared by all PointerLog objects and outlives a test, so it must be cleared before
// a round that reads it.
std::vector<std::string> g_pointerCalls;

// Writes the pointer callbacks into one list in the order they arrive, so a test can compare the
// whole sequence and notice an extra or missing call.
class PointerLog : public platform::Behaviour {
 public:
  void OnMouseDown() override { g_pointerCalls.push_back("down"); }
  void OnMouseDrag() override { g_pointerCalls.push_back("drag"); }
  void OnMouseUp() override { g_pointerCalls.push_back("up"); }
};

struct WindowLoopTest : ::testing::Test {
  // Forces headless whatever the caller passed, and runs BeginFrame once so that the first frame
  // of a test sees only the events the test pushed. Returns null after a recorded failure, hence
  // the ASSERT_TRUE(loop) in the callers.
  std::unique_ptr<WindowLoop> Open(WindowLoopOptions options = {}) {
    options.headless = true;
    std::string error;
    auto loop = WindowLoop::Open(t.engine(), options, error);
    EXPECT_TRUE(loop) << error;
    if (loop) loop->BeginFrame();  // whatever the driver queued on opening
    return loop;
  }
  // One frame as the game runs it.
  bool Frame(WindowLoop& loop) { return loop.RunFrame(TestEngine::kFrame) != WindowLoop::FrameResult::Closed; }
  // SDL_PushEvent copies the event and returns 1 when it was queued, 0 when a filter dropped it
  // and a negative number on error. The ASSERT leaves only this helper; the calling test goes on.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  // Outlives the loops opened on it, which are locals of the test bodies.
  TestEngine t;
  TempDir dir;
};

TEST_F(WindowLoopTest, PointerAndKeysReachTheInputSystemFromTheBottomLeftCorner) {
  auto loop = Open();
  ASSERT_TRUE(loop);
  EXPECT_EQ(t.engine().screenSize, platform::Vec2(540, 960));
  EXPECT_EQ(platform::RenderSystem::Of(t.engine()), &loop->renderSystem());

  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 900;  // SDL counts from the top
  Push(down);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_D;
  Push(key);
  ASSERT_TRUE(Frame(*loop));
  const platform::InputSystem& input = platform::InputSystem::Of(t.engine());
  EXPECT_TRUE(input.pointerPressedThisFrame());
  // SDL's y of 900 from the top of a 960 pixel window is 960 - 900 = 60 from the bottom.
  EXPECT_EQ(input.pointerPosition(), platform::Vec2(100, 60));
  EXPECT_TRUE(input.key(platform::Key::D));
  EXPECT_EQ(input.axis("Horizontal"), 1);

  // Copied from the press, so the button and the place are the same.
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  Push(up);
  ASSERT_TRUE(Frame(*loop));
  EXPECT_TRUE(input.pointerReleasedThisFrame());
}

TEST_F(WindowLoopTest, ResizesReachTheScreenSizeAndAClosedWindowEndsTheLoop) {
  auto loop = Open();
  ASSERT_TRUE(loop);
  // The event pushed below carries no size of its own, so the loop has to ask the window for it.
  SDL_SetWindowSize(loop->window().Native(), 600, 800);
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  Push(resized);
  ASSERT_TRUE(Frame(*loop));
  // Wider than portrait: the game is as tall as the window and centred,
  // and the pointer is measured inside it.
  EXPECT_EQ(t.engine().screenSize, platform::Vec2(450, 800));
  // The game keeps 540:960, so a height of 800 gives a width of 800 * 540 / 960 = 450. The 150
  // pixels left of 600 are split into 75 on each side.
  EXPECT_EQ(loop->area().origin, glm::ivec2(75, 0));
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 300;
  down.button.y = 700;
  Push(down);
  ASSERT_TRUE(Frame(*loop));
  // x loses the left margin, 300 - 75 = 225, and y is turned over, 800 - 700 = 100.
  EXPECT_EQ(platform::InputSystem::Of(t.engine()).pointerPosition(), platform::Vec2(225, 100));

  SDL_SetWindowSize(loop->window().Native(), 400, 900);  // narrower: the whole window
  Push(resized);
  ASSERT_TRUE(Frame(*loop));
  EXPECT_EQ(t.engine().screenSize, platform::Vec2(400, 900));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(Frame(*loop));
}

TEST_F(WindowLoopTest, FrameTimesAreFixedWhenAskedAndHeadlessRunsUseTheFallback) {
  WindowLoopOptions fixed;
  fixed.fixedDt = 0.02f;
  auto loop = Open(fixed);
  ASSERT_TRUE(loop);
  // The argument is the fallback time; a fixed step takes precedence over it.
  EXPECT_FLOAT_EQ(loop->FrameTime(1 / 60.0f), 0.02f);
  // The engine outlives the loop and keeps its render system, which must then be without a
  // renderer so that the next Step does not draw through a destroyed one.
  loop.reset();
  EXPECT_FALSE(platform::RenderSystem::Of(t.engine())->hasRenderer());
  t.engine().Step(TestEngine::kFrame);  // draws nothing, touches nothing gone
  loop = Open();
  ASSERT_TRUE(loop);
  // A later window takes over the engine's one render system.
  EXPECT_EQ(platform::RenderSystem::Of(t.engine()), &loop->renderSystem());
  EXPECT_TRUE(loop->renderSystem().hasRenderer());
  EXPECT_FLOAT_EQ(loop->FrameTime(1 / 60.0f), 1 / 60.0f);
  // A frame rate asked for by the game is taken without a stall headless.
  t.engine().time().targetFrameRate = 30;
  EXPECT_TRUE(Frame(*loop));
}

TEST_F(WindowLoopTest, InTheBackgroundTimeAndSoundStandStillAndFramesIdleUntilItComesBack) {
  auto loop = Open();
  ASSERT_TRUE(loop);
  // One second of sound in which no two samples are equal, so a captured value tells which
  // position of the clip was playing.
  std::vector<float> ramp(48000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / 48000;
  ASSERT_TRUE(platform::WriteWav(dir / "ramp.wav", ramp, 48000));
  platform::AudioSystem& audio = platform::AudioSystem::Of(t.engine());
  ASSERT_TRUE(audio.Load("ramp", dir / "ramp.wav"));
  auto device = std::make_unique<platform::CaptureAudioDevice>();
  // Taken before the move below: ownership goes to the audio system, but the device stays at the
  // same address, so the reference remains good while that system holds it.
  const platform::CaptureAudioDevice& capture = *device;
  audio.SetDevice(std::move(device));
  audio.Play("ramp");

  const auto window = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  };
  const auto app = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  struct Away {
    const char* what;
    SDL_Event leave, back;
  } cases[] = {
      {"focus", window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
      {"app in the background", app(SDL_APP_DIDENTERBACKGROUND), app(SDL_APP_DIDENTERFOREGROUND)},
  };
  for (const Away& away : cases) {
    // An ordinary frame first, so the counts below are taken from a game that is running and
    // sounding.
    ASSERT_EQ(loop->RunFrame(TestEngine::kFrame), WindowLoop::FrameResult::Stepped) << away.what;
    const uint64_t frames = t.engine().time().frameCount;
    const double time = t.engine().time().time;
    const size_t heard = capture.samples().size();
    Push(away.leave);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(loop->RunFrame(TestEngine::kFrame), WindowLoop::FrameResult::Idle) << away.what;
    EXPECT_TRUE(loop->paused());
    EXPECT_TRUE(audio.paused());
    EXPECT_EQ(t.engine().time().frameCount, frames) << away.what;
    EXPECT_EQ(t.engine().time().time, time) << away.what;
    EXPECT_EQ(capture.samples().size(), heard) << away.what;

    Push(away.back);
    ASSERT_EQ(loop->RunFrame(TestEngine::kFrame), WindowLoop::FrameResult::Stepped) << away.what;
    EXPECT_FALSE(audio.paused());
    // Exactly one frame and one frame's time are added: the three idle frames are not caught up
    // on.
    EXPECT_EQ(t.engine().time().frameCount, frames + 1) << away.what;
    EXPECT_FLOAT_EQ(float(t.engine().time().time - time), TestEngine::kFrame) << away.what;
    // The ramp goes on from the sample it stood at.
    ASSERT_EQ(capture.samples().size(), heard + 800);
    // The capture holds nothing but the ramp from its start, so one index serves both. In the
    // first round heard is 800, one frame of 1/60 s at 48000 samples a second, and the value must
    // be 800 / 48000, about 0.0167; a restarted clip would give 0. Neighbouring samples differ by
    // about 0.00002, so the tolerance is less than five samples.
    EXPECT_NEAR(capture.samples()[heard], ramp[heard], 1e-4f) << away.what;
  }
  // Away twice over (unfocused and minimised), back only when both end.
  Push(window(SDL_WINDOWEVENT_FOCUS_LOST));
  // Lost focus and minimising have to be remembered separately. With a single flag, the regained
  // focus below would wake the game while its window is still minimised.
  Push(window(SDL_WINDOWEVENT_MINIMIZED));
  Push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(loop->RunFrame(TestEngine::kFrame), WindowLoop::FrameResult::Idle);
  Push(window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_EQ(loop->RunFrame(TestEngine::kFrame), WindowLoop::FrameResult::Stepped);
}

TEST_F(WindowLoopTest, APointerHeldAsTheWindowGoesAwayIsReleasedWhereItWas) {
  auto loop = Open();
  ASSERT_TRUE(loop);
  platform::Scene& scene = t.NewScene();
  platform::GameObject& camera = scene.CreateObject("Camera");
  // Stands off from the handle along z, so that a press in the middle of the screen lands on the
  // handle's collider.
  camera.transform().SetPosition({0, 0, 10});
  camera.AddComponent<platform::Camera>();
  platform::GameObject& handle = scene.CreateObject("Handle");
  handle.AddComponent<platform::BoxCollider>();
  handle.AddComponent<PointerLog>();
  const platform::InputSystem& input = platform::InputSystem::Of(t.engine());

  const auto mouse = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      // The state mask says the left button is still down during the motion, which must not count
      // as a new press or go on with the old drag.
      e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    }
    return e;
  };
  const auto window = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  };
  for (Uint8 away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    // Each way of leaving is ended by its own counterpart; the other one would leave the window
    // away.
    const Uint8 back = away == SDL_WINDOWEVENT_FOCUS_LOST ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_RESTORED;
    g_pointerCalls.clear();
    Push(mouse(SDL_MOUSEBUTTONDOWN, 270, 480));  // the middle of the screen, on the handle
    ASSERT_EQ(loop->RunFrame(TestEngine::kFrame), WindowLoop::FrameResult::Stepped);
    ASSERT_EQ(input.pressedObject(), &handle);
    Push(window(away));
    EXPECT_EQ(loop->RunFrame(TestEngine::kFrame), WindowLoop::FrameResult::Idle);
    Push(window(back));
    // Back with the button still down somewhere else, and let go later.
    Push(mouse(SDL_MOUSEMOTION, 100, 100));
    ASSERT_EQ(loop->RunFrame(TestEngine::kFrame), WindowLoop::FrameResult::Stepped);
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.pressedObject(), nullptr);
    Push(mouse(SDL_MOUSEBUTTONUP, 100, 100));
    ASSERT_EQ(loop->RunFrame(TestEngine::kFrame), WindowLoop::FrameResult::Stepped);
    EXPECT_FALSE(input.pointerReleasedThisFrame());
    // One release in all: going away ends the press, the motion adds no "drag", and the real
    // button release adds no second "up".
    EXPECT_EQ(g_pointerCalls, (std::vector<std::string>{"down", "up"})) << int(away);
  }
}

TEST_F(WindowLoopTest, ScreenshotsByPlainNameIntoTheFolderItMakes) {
  EXPECT_FALSE(Open()->Screenshot("none.png"));  // no folder given

  WindowLoopOptions options;
  options.screenshotDir = dir / "shots" / "run";
  auto loop = Open(options);
  ASSERT_TRUE(loop);
  EXPECT_TRUE(std::filesystem::is_directory(options.screenshotDir));
  // A true result means the name was accepted; the file is looked for only after the next frame
  // has run.
  EXPECT_TRUE(loop->Screenshot("level1-02-play.png"));
  // A name that is empty or has a folder part could lead out of the screenshot folder, so it is
  // refused.
  for (const char* bad : {"../escape.png", "sub/dir.png", "", ".."}) EXPECT_FALSE(loop->Screenshot(bad)) << bad;
  ASSERT_TRUE(Frame(*loop));
  EXPECT_TRUE(std::filesystem::exists(options.screenshotDir / "level1-02-play.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "shots" / "escape.png"));

  // An ordinary file now stands where the folder should be, so the folder cannot be made.
  std::ofstream(dir / "taken") << "a file";
  options.screenshotDir = dir / "taken";
  loop.reset();
  std::string error;
  options.headless = true;
  // Called directly because the fixture's Open treats a null loop as a failure, and here null is
  // what is wanted.
  EXPECT_FALSE(WindowLoop::Open(t.engine(), options, error));
  EXPECT_NE(error.find("screenshot folder"), std::string::npos) << error;
}

TEST_F(WindowLoopTest, WithoutADisplayAWindowIsRefusedInOneLineNamingHeadless) {
  // As on a machine with no display server: nothing names one.
  struct Blank {
    std::string name, saved;
    bool had;
    // had is declared after name and is set from it, since n has already been moved from. The old
    // value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned.
    explicit Blank(std::string n) : name(std::move(n)), had(std::getenv(name.c_str()) != nullptr) {
      if (had) saved = std::getenv(name.c_str());
      ::setenv(name.c_str(), "", 1);
    }
    // A variable that was not set before is removed rather than left empty, so later tests in this
    // process find the environment as it was.
    ~Blank() { had ? ::setenv(name.c_str(), saved.c_str(), 1) : ::unsetenv(name.c_str()); }
  } display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
  std::string error;
  EXPECT_FALSE(WindowLoop::Open(t.engine(), {}, error));
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  // A refused window must leave nothing registered with the engine.
  EXPECT_EQ(platform::RenderSystem::Of(t.engine()), nullptr);
}

}  // namespace
}  // namespace app
