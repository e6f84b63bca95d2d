// Injection markers. A field declared with one of them in a class's
// Reflect() is an injection point:
//   In       - the first object of the container's list whose class is exactly
//              the field's type (no base classes, no interfaces); no match
//              keeps the field's value
//   Get      - the first component of that type (or derived) on the object
//   GetChild - the same on the object or its descendants, inactive included
//   Find     - the first active one scene-wide
// The last three clear the field when nothing fits. A field with several
// markers is filled by the first of them in the order above.
#pragma once

namespace framework::di {

struct In {};
struct Get {};
struct GetChild {};
struct Find {};

}  // namespace framework::di
