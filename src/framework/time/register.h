// Registers the time services' component types with the engine.
#pragma once
namespace framework::time {
void RegisterComponents();
}
