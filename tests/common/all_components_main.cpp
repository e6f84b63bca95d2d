// The main of the test programs above the platform layer: every layer's
// component types are registered before any test runs, as posegame does
// before it starts its engine.
#include <gmock/gmock.h>

#include "app/registration.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  app::RegisterAllComponents();
  return RUN_ALL_TESTS();
}
