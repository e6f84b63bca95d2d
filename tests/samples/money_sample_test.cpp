// The money sample: the two buttons change the stored balance, the label
// follows it, and taking 20 off is possible exactly while the balance covers
// it.
#include <gtest/gtest.h>

#include "framework/ui/money_system.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "sample_scene.h"
#include "samples/monetization/money_example.h"

namespace {

struct MoneySample : ::testing::Test {
  framework::ui::MoneySystem& Money() { return *s.Object("System").GetComponent<framework::ui::MoneySystem>(); }
  std::string Label() { return s.Object("UI/Balance").GetComponent<platform::Text>()->text; }
  bool CanDecrement() { return s.Object("UI/Decrement").GetComponent<platform::Button>()->interactable; }
  int Stored() { return s.e().prefs().GetInt("PlayerMoney", -1); }
  samples_test::SampleScene s{"money"};
};

TEST_F(MoneySample, NineteenCannotPayTwentyUntilTenMoreMakeItTwentyNine) {
  Money().SetPlayerMoney(19);
  s.t.Step();
  EXPECT_EQ(Label(), "19");
  EXPECT_FALSE(CanDecrement());
  s.t.TapAt(s.CenterOf("UI/Decrement"));
  EXPECT_EQ(Money().PlayerMoney(), 19);
  s.Object("UI/Money").GetComponent<samples::monetization::MoneyExample>()->OnDecrementWith20();
  EXPECT_EQ(Money().PlayerMoney(), 19);  // also when called past the button

  s.t.TapAt(s.CenterOf("UI/Increment"));
  EXPECT_EQ(Money().PlayerMoney(), 29);
  EXPECT_EQ(Stored(), 29);
  EXPECT_EQ(Label(), "29");
  EXPECT_TRUE(CanDecrement());

  s.t.TapAt(s.CenterOf("UI/Decrement"));
  EXPECT_EQ(Money().PlayerMoney(), 9);
  EXPECT_EQ(Stored(), 9);
  EXPECT_EQ(Label(), "9");
  EXPECT_FALSE(CanDecrement());
}

TEST_F(MoneySample, ABalanceOfExactlyTwentyCanBeSpentToZero) {
  EXPECT_EQ(Label(), "0");
  s.t.TapAt(s.CenterOf("UI/Increment"));
  s.t.TapAt(s.CenterOf("UI/Increment"));
  EXPECT_TRUE(CanDecrement());
  s.t.TapAt(s.CenterOf("UI/Decrement"));
  EXPECT_EQ(Money().PlayerMoney(), 0);
  EXPECT_EQ(Label(), "0");
  // A few hundred frames of clicking: the label keeps up with the store.
  for (int i = 0; i < 50; ++i) s.t.TapAt(s.CenterOf("UI/Increment"));
  for (int i = 0; i < 30; ++i) s.t.TapAt(s.CenterOf("UI/Decrement"));
  EXPECT_EQ(Stored(), 0);  // 500 in, 25 of the 30 takes of 20 go through
  EXPECT_EQ(Label(), "0");
}

}  // namespace
