// Registers the sample behaviours (and the rigid body they use) with the
// type registry, so that the sample scenes can name them (idempotent). Call
// it after the framework's registration: the samples name its base classes.
#pragma once

namespace samples {
void RegisterComponents();
}
