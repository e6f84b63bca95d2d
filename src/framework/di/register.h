// Registers the container's component types with the type registry.
#pragma once

namespace framework::di {
void RegisterComponents();
}
