/*
 * Checks the money arithmetic of a cash sale without starting a store: sums a customer may hold
 * out for a bill, pieces counted onto the change tray, conversion between float coins and whole
 * cents, and typed amounts. Offers and the tray work in integer cents and are compared exactly,
 * while keyed amounts are floats and need a tolerance. No test depends on another.
 */
#include <gtest/gtest.h>

#include "customers/CashCounter.h"
#include "customers/ChangeTray.h"

namespace {
const std::vector<int> kNotes = {500, 1000, 2000, 5000};
}

TEST(CashOffer, ACustomerHoldsOutARoundSumOfOneNoteNeverLessThanTheBill) {
  struct Case {
    int bill;
    std::vector<int> offers;  // every choice, in increasing order
  };
  // Each offer is a multiple of one note. For 12001 the next multiples of 500, 1000, 2000 and 5000
  // are 12500, 13000, 14000 and 15000. For 1340 the notes of 1000 and 2000 both give 2000, which
  // counts as one choice.
  const Case cases[] = {
      {1340, {1500, 2000, 5000}},
      {2000, {2000, 5000}},  // exactly a note: no change at all is one choice
      {1, {500, 1000, 2000, 5000}},
      {0, {500, 1000, 2000, 5000}},  // even nothing to pay is handed over as a note
      {12001, {12500, 13000, 14000, 15000}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(CashOfferChoices(c.bill, kNotes), int(c.offers.size())) << c.bill;
    for (int i = 0; i < int(c.offers.size()); ++i) EXPECT_EQ(CashOffer(c.bill, kNotes, i), c.offers[size_t(i)]) << c.bill << " #" << i;
    EXPECT_EQ(CashOffer(c.bill, kNotes, int(c.offers.size())), c.offers[0]) << "choices wrap round";
  }
  EXPECT_EQ(CashOffer(1340, {}, 0), 1340) << "no notes: exactly the bill";
}

TEST(ChangeTray, CountsPiecesOnTheTrayAndGivesThemBack) {
  ChangeTray tray;
  tray.Pieces = {2000, 500, 10, 1};
  tray.Clear();
  // Add takes an index into Pieces, not a value: index 1 twice and index 3 once make 500 + 500 + 1
  // = 1001.
  EXPECT_TRUE(tray.Add(1));
  EXPECT_TRUE(tray.Add(1));
  EXPECT_TRUE(tray.Add(3));
  EXPECT_FALSE(tray.Add(4)) << "no such compartment";
  EXPECT_FALSE(tray.Add(-1));
  EXPECT_EQ(tray.TotalCents(), 1001);
  EXPECT_EQ(tray.Count(1), 2);
  EXPECT_FALSE(tray.TakeBack(0)) << "nothing of it on the tray";
  EXPECT_TRUE(tray.TakeBack(1));
  EXPECT_EQ(tray.TotalCents(), 501);
  tray.Clear();
  EXPECT_EQ(tray.TotalCents(), 0);
}

TEST(Cents, RoundsToTheNearestCentWhateverTheFloat) {
  // 13.4f is stored slightly below 13.4, so cutting off the fraction could lose a cent.
  EXPECT_EQ(Cents::Of(13.4f), 1340);
  EXPECT_EQ(Cents::Of(0.1f + 0.2f), 30);
  EXPECT_EQ(Cents::Of(7.9f), 790);
  EXPECT_FLOAT_EQ(Cents::Coins(660), 6.6f);
}

TEST(KeyedAmount, ReadsEitherDecimalSeparator) {
  struct Case {
    const char* text;
    float amount;
  };
  // A second separator makes the whole text worth 0, not 1.2.
  const Case cases[] = {{"12.5", 12.5f}, {"12,5", 12.5f}, {"0", 0.f}, {".", 0.f}, {",", 0.f}, {".5", 0.5f}, {"7.", 7.f},
                        {"6.55", 6.55f}, {"", 0.f},    {"1.2.3", 0.f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CashCounter::ParseAmount(c.text), c.amount) << c.text;
}

TEST(KeyedAmount, EqualGiveOrTakeTheRoundingOfFloats) {
  EXPECT_TRUE(CashCounter::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_TRUE(CashCounter::Approximately(6.5f, 6.5f));
  EXPECT_FALSE(CashCounter::Approximately(6.51f, 6.5f));
  EXPECT_TRUE(CashCounter::Approximately(0.f, 0.f));
  // Rules out a fixed tolerance, under which 1e-30 would equal 0.
  EXPECT_FALSE(CashCounter::Approximately(1e-30f, 0.f)) << "a tiny amount is still not nothing";
}
