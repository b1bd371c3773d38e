// The store as the player sees it, drawn under a virtual display: from the street, and inside
// at a stocked starting shelf; and the icons drawn from the product models.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WindowedStore.h"
#include "app/Game.h"
#include "content/GamePictures.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Pictures.h"
#include "platform/storage/Assets.h"
#include "platform/storage/Files.h"
#include "platform/storage/StoredSettings.h"
#include "player/PlayerController.h"
#include "shelves/Furniture.h"
#include "shelves/Portion.h"
#include "shelves/Quill_ObjectPooler.h"
#include "store/DeliveryScriptable.h"
#include "store/StoreManager.h"
#include "world/OpenDoor.h"
#include "world/ToogleSignBoard.h"

namespace {
class StoreLooksTest : public WindowedStoreTest {};

// How much redder than green a region is on average: the closed sign is red, the open one green.
double Redness(const Picture& p, Region r) {
  // Clipped first, so the loops read only pixels inside the picture. A region wholly outside it
  // has no area and gives 0 instead of a division by zero.
  r = r.Clip(p);
  double sum = 0.0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) sum += double(p.At(x, y)[0]) - double(p.At(x, y)[1]);
  return r.Area() > 0 ? sum / double(r.Area()) : 0.0;
}
// Yellow is strong red and green with weak blue: (230, 200, 60) passes, while white fails on its
// blue of 255.
bool TagYellow(const uint8_t* c) { return c[0] > 180 && c[1] > 160 && c[2] < 140; }
}  // namespace

TEST_F(StoreLooksTest, FromTheStreetTheFrontShowsItsDoorAndTheSignTurnsOpen) {
  Start({0.f, 0.f, -17.5f}, 0.f);  // across the road, facing the shop
  const Picture closed = Shoot(*game, folder.File("street.png"));
  ASSERT_EQ(closed.width, 1280);
  ASSERT_EQ(closed.height, 720);
  EXPECT_GT(Colours(closed), 400u) << "a whole street, not a blank or flat picture";

  StoreManager& store = *StoreManager::Instance;
  const Vec2 door = OnScreen(store.Door->Place().Position() + Vec3(0.f, 1.3f, 0.f), closed);
  const Vec2 sign = OnScreen(store.TSB->Place().Position(), closed);
  // Both regions are worked out once, from the closed picture, and used again on the open one.
  // That holds only while the camera stays where Start put it.
  const Region doorway = Around(door, 40, 60), board = Around(sign, 14, 30);
  ASSERT_GT(doorway.Clip(closed).Area(), 0) << "the door is in view";
  ASSERT_GT(board.Clip(closed).Area(), 0) << "the sign is in view";
  EXPECT_GT(Colours(closed, doorway), 40u) << "the doorway shows frames, glass and the store behind";
  // The limits of 25 here and -25 below leave a band around zero, so a grey or blank board, whose
  // redness is about 0, fails both checks.
  EXPECT_GT(Redness(closed, board), 25.0) << "a new day's sign reads closed";

  // opening the shop swings the doors and turns the sign to its open picture
  store.OpenShop();
  // The doors need time to swing before the second picture; one taken at once would still show
  // them near their closed place.
  game->AdvanceSeconds(1.2f);
  const Picture open = Shoot(*game, folder.File("street-open.png"));
  EXPECT_EQ(store.TSB->shownPicture, store.TSB->Open);
  EXPECT_LT(Redness(open, board), -25.0) << "the open picture";
  EXPECT_GT(ChangedShare(closed, open, doorway), 0.15) << "the door leaves have swung open";
}

TEST_F(StoreLooksTest, InsideTheStartingShelfHoldsProductsUnderTheirPriceTags) {
  // a store from an earlier run: its first shelf stocked with six products, all priced
  const int stock[6][2] = {{0, 36}, {1, 15}, {2, 20}, {4, 24}, {10, 24}, {11, 24}};
  // Prices and portion files are written before Start, because the shelf is expected to be stocked
  // as soon as the game runs. Prices go by product code but files by portion index: the fourth
  // pair {4, 24} gives FixedPrice4 = 2.5 + 4 = 6.5 and a PortionData3.json with code 4 and 24
  // units.
  StoredSettings::Open(folder.Path());
  for (const auto& portion : stock) StoredSettings::SetFloat("FixedPrice" + std::to_string(portion[0]), 2.5f + float(portion[0]));
  StoredSettings::Close();
  for (int i = 0; i < 6; ++i)
    ASSERT_TRUE(Files::Write(folder.File("PortionData" + std::to_string(i) + ".json"),
                             "{\"BarCode\":" + std::to_string(stock[i][0]) + ",\"NumberOfProducts\":" + std::to_string(stock[i][1]) + "}"));
  const Vec3 shelfAt = Vec3(-2.f, 0.f, 0.f);
  Start(shelfAt + Vec3(0.3f, 0.f, -3.6f), 0.f);  // facing the shelf's front from the aisle

  StoreManager& store = *StoreManager::Instance;
  // Stops here unless there is exactly one piece of furniture, since the next line takes the first
  // and the stock table describes only that shelf.
  ASSERT_EQ(store.AllFurniture.size(), 1u);
  Furniture& shelf = *store.AllFurniture[0];
  const Picture stocked = Shoot(*game, folder.File("shelf.png"));
  EXPECT_GT(Colours(stocked), 400u);
  for (size_t i = 0; i < shelf.Portions.size(); ++i) {
    Portion& portion = *shelf.Portions[i];
    ASSERT_EQ(portion.Products.size(), size_t(stock[i][1])) << "portion " << i;
    ASSERT_TRUE(portion.Price_Tag->IsActive()) << "portion " << i;
    // The tag's region is small, so most of it should be tag. The 0.4 share leaves room for the
    // price's own characters, which are not yellow, and the colour count then tells a written tag
    // from a plain one.
    const Region tag = Around(OnScreen(portion.Price_Tag->Place().Position(), stocked), 12, 5);
    EXPECT_GT(Share(stocked, tag, TagYellow), 0.4) << "the tag of portion " << i << " is in view";
    EXPECT_GT(Colours(stocked, tag), 6u) << "the tag of portion " << i << " carries its price";
  }

  // the same view with the shelf emptied: every portion's products were what filled its space
  std::vector<Region> goods;
  // Measured while the shelf is still full and lifted 0.15 above each portion's origin, so the
  // region covers the goods and not just the board under them.
  for (Portion* portion : shelf.Portions)
    goods.push_back(Around(OnScreen(portion->Place().Position() + Vec3(0.f, 0.15f, 0.f), stocked), 60, 22));
  // TryTaking gives null once a portion has nothing left to hand out, which ends the loop. Each
  // unit goes back to the pool under the code it was stocked with.
  for (size_t i = 0; i < shelf.Portions.size(); ++i)
    while (SceneObject* unit = shelf.Portions[i]->TryTaking(stock[i][0])) Quill_ObjectPooler::Instance->ReturnProduct(stock[i][0], *unit);
  game->Advance(2);
  const Picture empty = Shoot(*game, folder.File("shelf-empty.png"));
  for (size_t i = 0; i < goods.size(); ++i) EXPECT_GT(ChangedShare(stocked, empty, goods[i]), 0.25) << "portion " << i;
}

TEST_F(StoreLooksTest, EveryCatalogueItemHasAnIconDrawnFromItsModel) {
  Start({0.f, 0.f, -4.5f}, 0.f);
  const DeliveryScriptable& catalogue = DeliveryScriptable::Load();
  std::vector<TexturePtr> icons;
  // A failed ASSERT in here leaves only the lambda: that icon is not collected, and the test goes
  // on with the next item.
  auto check = [&](const std::string& name) {
    const TexturePtr icon = Pictures::Find(name);
    ASSERT_NE(icon, nullptr) << name;
    ASSERT_EQ(icon->Width(), GamePictures::kIconSize) << name;
    EXPECT_EQ(icon->GetPixel(0, 0).a, 0.f) << name << ": the background stays clear";
    Texture& t = *icon;
    size_t opaque = 0;
    for (int y = 0; y < t.Height(); ++y)
      for (int x = 0; x < t.Width(); ++x) opaque += t.GetPixel(x, y).a > 0.5f;
    // The share of pixels more than half opaque. A 100 by 100 icon would need over 1,200 and under
    // 9,000 of them.
    const double cover = double(opaque) / double(t.Width() * t.Height());
    EXPECT_GT(cover, 0.12) << name << ": the model fills its icon";
    EXPECT_LT(cover, 0.9) << name << ": and fits in it";
    icons.push_back(icon);
  };
  for (const auto& p : catalogue.ProductsData) {
    check(p.Avatar.name);
    // Compares the texture pointers, so the barcode name must lead to the very same icon, not to
    // an equal copy.
    EXPECT_EQ(Pictures::Find("product/" + std::to_string(p.BarCode)), Pictures::Find(p.Avatar.name)) << p.Name;
  }
  for (const auto& f : catalogue.FurnitureData) check(f.Avatar.name);
  // no two items share a picture
  for (size_t a = 0; a < icons.size(); ++a)
    for (size_t b = a + 1; b < icons.size(); ++b) EXPECT_NE(icons[a]->Pixels(), icons[b]->Pixels()) << a << " and " << b;
  // Licence pictures only have to exist; they are not put through the checks on size, cover and
  // likeness.
  for (const auto& l : catalogue.LicenseData) EXPECT_TRUE(Pictures::Has(l.ProductsImg.name)) << l.ProductsImg.name;
}
