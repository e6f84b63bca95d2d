/*
 * Declares the call that adds the effects components to the registry.
 */
#pragma once
namespace platform::fx {
void RegisterComponents();
}
