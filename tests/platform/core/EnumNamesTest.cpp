#include <gtest/gtest.h>

#include "player/Sound.h"
#include "store/furnitureType.h"
#include "store/liscenceType.h"

// Names come from tables in enumeration order; a value from a damaged file reads as "?".
TEST(EnumNamesTest, EveryValueInTheTableIsNamedAndEveryOtherIsAQuestionMark) {
  struct Case {
    int value;
    std::string_view furniture, licence, cashier;
  };
  for (const Case& c : {Case{-1, "?", "?", "?"}, Case{0, "Shelf", "License1", "Beep"}, Case{2, "Freezer", "License3", "PaymentRejected"},
                        Case{3, "?", "License4", "PaymentSucess"}, Case{4, "?", "?", "CusArrived"}, Case{5, "?", "?", "?"}}) {
    EXPECT_EQ(NameOf(furnitureType(c.value)), c.furniture) << c.value;
    EXPECT_EQ(NameOf(liscenceType(c.value)), c.licence) << c.value;
    EXPECT_EQ(NameOf(cashierSound(c.value)), c.cashier) << c.value;
  }
}
