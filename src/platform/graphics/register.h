// Registers the rendering components with the type registry (idempotent).
#pragma once

namespace platform::graphics {
void RegisterComponents();
}
