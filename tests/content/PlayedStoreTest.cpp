// The store played for many days that the drawing benchmark starts from: written as save data,
// it must load into the store it describes, with nothing left for the player to answer.
#include <map>
#include <set>

#include "StoreFixture.h"
#include "content/CatalogueTemplates.h"
#include "content/PlayedStore.h"
#include "platform/core/Time.h"

class PlayedStoreTest : public StoreTest {};

TEST_F(PlayedStoreTest, LoadsWithEverySectionOpenAndEveryPortionFullOfWhatItsStorageTakes) {
  ASSERT_TRUE(PlayedStore::Write(folder.Path()));
  const PlayedStore::Summary expected = PlayedStore::Describe();
  Start();
  game->Advance(3);

  StoreManager& store = Store();
  EXPECT_EQ(store.OpenedSections, int(store.shopSections.size()));
  for (SceneObject* blocker : store.shopSections) EXPECT_FALSE(blocker->IsActive()) << blocker->Name();
  EXPECT_EQ(store.Level, 12);
  EXPECT_EQ(Time::timeScale, 1.f) << "no price panel holds the game: every product has its price";
  ASSERT_NE(store.SetPricePanel, nullptr);
  EXPECT_FALSE(store.SetPricePanel->IsActive());

  ASSERT_EQ(int(store.AllFurniture.size()), expected.pieces);
  int portions = 0, units = 0;
  std::set<int> ids;
  std::map<int, int> kinds;
  for (Furniture* piece : store.AllFurniture) {
    ++kinds[piece->BarCode];
    for (Portion* portion : piece->Portions) {
      ++portions;
      ids.insert(portion->Portion_Id);
      ASSERT_FALSE(portion->isEmpty()) << "portion " << portion->Portion_Id;
      EXPECT_TRUE(portion->isFull()) << "portion " << portion->Portion_Id;
      EXPECT_EQ(StorageOf(portion->pData.BarCode), portion->myType) << "portion " << portion->Portion_Id;
      EXPECT_TRUE(portion->Price_Tag->IsActive()) << "portion " << portion->Portion_Id;
      units += int(portion->Products.size());
    }
  }
  EXPECT_EQ(portions, expected.portions);
  EXPECT_EQ(int(ids.size()), portions) << "each portion read its own file";
  EXPECT_EQ(units, expected.units);
  EXPECT_GT(units, 1500);
  EXPECT_EQ(kinds.size(), 3u) << "shelves, fridges and freezers";
  EXPECT_EQ(int(store.AllBoxes.size()), expected.boxes);

  // written again over a store that was played on, it is the same store once more
  game.reset();
  ASSERT_TRUE(PlayedStore::Write(folder.Path()));
  Start();
  EXPECT_EQ(int(Store().AllFurniture.size()), expected.pieces);
  EXPECT_EQ(int(Store().AllBoxes.size()), expected.boxes);
}
