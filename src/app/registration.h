// Registers every component type of every layer, so that scene files can
// name them.
#pragma once

namespace app {
void RegisterAllComponents();
}
