// The serializable vector records: bracketed texts in both locales, component
// order of the conversions, and loading from scene-file arrays.
#include <gtest/gtest.h>

#include "framework/utils/serializable_utils.h"
#include "number_locale.h"

using framework::utils::SerializableQuaternion;
using framework::utils::SerializableVector3;

namespace {

// Checks two small value records through their text form, their implicit conversions to and from
// the platform's vector and quaternion, and their loading from JSON arrays. The texts are compared
// as exact strings, so digits, separators and exponent style are all part of what callers may rely
// on. The loading tests reuse one record for a good array and then a bad one, so the value left by
// the first load shows whether the second touched it.
TEST(SerializableUtils, TextsUseSevenSignificantDigitsAndTheExponentFormAtTheExtremes) {
  EXPECT_EQ(SerializableVector3(1, 2.5f, -3).ToString(), "[1, 2.5, -3]");
  EXPECT_EQ(SerializableQuaternion(0, 0, 0, 1).ToString(), "[0, 0, 0, 1]");
  // 1234567 has exactly seven digits and stays plain; 12345678 has eight, so it is rounded to
  // 1.234568 and gets an exponent.
  EXPECT_EQ(SerializableVector3(1.0f / 3, 1234567, 12345678).ToString(), "[0.3333333, 1234567, 1.234568E+07]");
  // 0.0001 is the smallest of these still written plainly. The exponent carries at least two
  // digits, and a sign even when positive.
  EXPECT_EQ(SerializableQuaternion(1e10f, 1e-7f, 0.0001f, -2e-5f).ToString(), "[1E+10, 1E-07, 0.0001, -2E-05]");
}

TEST(SerializableUtils, TextsUseTheLocalesDecimalSeparator) {
  utils_test::ScopedNumberLocale comma;
  // Only the decimal separator changes. Components are still joined by a comma and a space, so the
  // space is what tells the two commas apart in "2,5, -3".
  EXPECT_EQ(SerializableVector3(1, 2.5f, -3).ToString(), "[1, 2,5, -3]");
  EXPECT_EQ(SerializableQuaternion(0.25f, 0, 1234567, 1).ToString(), "[0,25, 0, 1234567, 1]");
}

TEST(SerializableUtils, ConversionsCopyEveryComponentInPlace) {
  platform::Vec3 v = SerializableVector3(1, 2, 3);
  EXPECT_EQ(v, platform::Vec3(1, 2, 3));
  EXPECT_EQ(SerializableVector3(platform::Vec3(-4, 5, 6)), SerializableVector3(-4, 5, 6));

  // Not a unit quaternion on purpose: nothing may normalise it on the way.
  platform::Quat q = SerializableQuaternion(1, 2, 3, 4);
  // Four different values checked one by one catch a reordering, such as w being taken first.
  EXPECT_EQ(q.x, 1);
  EXPECT_EQ(q.y, 2);
  EXPECT_EQ(q.z, 3);
  EXPECT_EQ(q.w, 4);
  EXPECT_EQ(SerializableQuaternion(q), SerializableQuaternion(1, 2, 3, 4));
}

// Loading needs a context, but these records refer to no other object, so a deferred reference can
// be dropped.
struct NoReferences : platform::LoadContext {
  void DeferReference(std::string, std::function<std::string(platform::GameObject*)>) override {}
};

TEST(SerializableUtils, SceneFileArraysLoadIntoTheRecordsAndBadOnesLeaveThemAlone) {
  NoReferences context;
  SerializableVector3 v(9, 9, 9);
  EXPECT_EQ(platform::FieldCodec<SerializableVector3>::Load(v, platform::Json::parse("[1, 2.5, -3]"), context), "");
  EXPECT_EQ(v, SerializableVector3(1, 2.5f, -3));
  // The 4 is valid and only the second element fails. The record must still hold 1 in x, so a
  // loader may not write components as it reads them.
  EXPECT_NE(platform::FieldCodec<SerializableVector3>::Load(v, platform::Json::parse("[4, \"x\", 6]"), context), "");
  EXPECT_EQ(v, SerializableVector3(1, 2.5f, -3));

  SerializableQuaternion q;
  EXPECT_EQ(platform::FieldCodec<SerializableQuaternion>::Load(q, platform::Json::parse("[0, 0, 0, 1]"), context), "");
  EXPECT_EQ(q, SerializableQuaternion(0, 0, 0, 1));
  EXPECT_NE(platform::FieldCodec<SerializableQuaternion>::Load(q, platform::Json::parse("[0, 0, 1]"), context), "");
  EXPECT_EQ(q, SerializableQuaternion(0, 0, 0, 1));
}

}  // namespace
