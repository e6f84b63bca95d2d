// Registers the collider types with the type registry (idempotent).
#pragma once

namespace platform::physics {
void RegisterComponents();
}
