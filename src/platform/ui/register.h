// Registers the UI components with the type registry (idempotent).
#pragma once

namespace platform::ui {
void RegisterComponents();
}
