// The quest queues as they are kept in the stored settings across restarts.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "quests/QuestManager.h"

namespace {
std::vector<int> Values(const auto& list) {
  std::vector<int> values;
  for (auto e : list) values.push_back(int(e));
  return values;
}
}  // namespace

TEST_F(StoreTest, EveryProductsQuestsOutliveARestartInTheirOrder) {
  Start();
  for (int p = kProductTypeCount - 1; p >= 0; --p) QuestManager::Instance->AddProdQuest(productType(p));
  const std::vector<int> quests = Values(QuestManager::Instance->Quest_Type);
  const std::vector<int> products = Values(QuestManager::Instance->Prod_Type);
  const std::vector<int> furniture = Values(QuestManager::Instance->Furn_Type);
  ASSERT_TRUE(std::count_if(products.begin(), products.end(), [](int p) { return p >= 10; }) > 0)
      << "products with two-digit barcodes are queued";
  EXPECT_EQ(StoredSettings::GetString("Prod_Type").size(), products.size()) << "one character per entry";

  game.reset();
  Start();
  EXPECT_EQ(Values(QuestManager::Instance->Quest_Type), quests);
  EXPECT_EQ(Values(QuestManager::Instance->Prod_Type), products);
  EXPECT_EQ(Values(QuestManager::Instance->Furn_Type), furniture);
}

TEST_F(StoreTest, StoredQuestTextsReadOneEntryPerCharacter) {
  struct Case {
    const char* stored;
    std::vector<int> products;
  } cases[] = {
      {"0011", {0, 0, 1, 1}},           // one-digit entries as they were always written
      {"abi", {10, 11, 18}},            // 10 and up as letters
      {"0:;AB", {0, 10, 11, 17, 18}},   // what an earlier build wrote for 10 and up
      {"9j#z ", {9}},                   // past the last product, or no entry at all: passed over
  };
  for (const Case& c : cases) {
    Forget();
    Preset([&] { StoredSettings::SetString("Prod_Type", c.stored); });
    Start();
    EXPECT_EQ(Values(QuestManager::Instance->Prod_Type), c.products) << c.stored;
  }
}
