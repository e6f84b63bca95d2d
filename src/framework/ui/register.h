// Registers the framework's UI component types with the type registry.
#pragma once

namespace framework::ui {
void RegisterComponents();
}
