// Bracketed texts of the serializable vector records.
#include "framework/utils/serializable_utils.h"

#include <initializer_list>

#include "framework/utils/number_text.h"

namespace framework::utils {

namespace {

// Reads the locale's symbols once, so all components of a text match.
std::string Bracketed(std::initializer_list<float> components) {
  NumberSymbols symbols = NumberSymbols::Current();
  std::string text = "[";
  for (float c : components) {
    // A length of 1 means only the bracket is there, so no separator precedes the first component.
    if (text.size() > 1) text += ", ";
    // Under a comma-decimal locale 2.5 becomes "2,5"; only the space then marks a separator.
    text += FormatGeneral(c, 7, symbols);
  }
  return text + "]";
}

}  // namespace

std::string SerializableVector3::ToString() const { return Bracketed({x, y, z}); }

std::string SerializableQuaternion::ToString() const { return Bracketed({x, y, z, w}); }

}  // namespace framework::utils
