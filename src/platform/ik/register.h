// Registers the limb solver component with the type registry (idempotent).
#pragma once

namespace platform::ik {
void RegisterComponents();
}
