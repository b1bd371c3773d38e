/*
 * Checks the shipped catalogue asset against the rules that other code builds on, and the JSON
 * forms in which its records are saved. CatalogueTest loads the asset without a store and compares
 * its data, or a deliberately broken copy, with what Problems() reports. The two StoreTest cases
 * start the store because box contents, storage types and the starting balance come from the
 * running pool and managers. Barcodes tie the parts together: a product's barcode is its index in
 * ProductsData, and furniture codes follow in a separate range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "StoreFixture.h"
#include "platform/storage/Json.h"
#include "shelves/ProductContainer.h"
#include "store/Barcode.h"
#include "store/CurrencyManager.h"
#include "store/productType.h"

namespace {
// A new fixture is built for each test, so Load() runs again after the UnloadAll() of the test
// before. The reference is const: a test that wants to change the catalogue has to copy it first.
class CatalogueTest : public ::testing::Test {
 protected:
  void TearDown() override { Assets::UnloadAll(); }
  const DeliveryScriptable& shipped = DeliveryScriptable::Load();
};
}  // namespace

TEST_F(CatalogueTest, TheShippedCatalogueKeepsTheRulesTheGameReliesOn) {
  EXPECT_EQ(shipped.Problems(), std::vector<std::string>{});
  // Nineteen products means barcodes 0 to 18. GetName() accepts product and furniture codes alike,
  // telling them apart by range.
  ASSERT_EQ(shipped.ProductsData.size(), 19u);
  EXPECT_EQ(shipped.GetName(int(productType::Fish)), "Fish");
  EXPECT_EQ(shipped.GetName(int(productType::AppleCandies)), "Apple Candies");
  EXPECT_EQ(shipped.GetName(FurnitureCode(furnitureType::Shelf)), "Shelf");
  EXPECT_EQ(shipped.GetName(FurnitureCode(furnitureType::Fridge)), "Fridge");
  EXPECT_EQ(shipped.GetName(FurnitureCode(furnitureType::Freezer)), "Freezer");
  // A FixedPrice of -1 stands for "not priced yet", the state in which placing the product asks
  // the player for a price.
  for (const productData& p : shipped.ProductsData) EXPECT_EQ(p.FixedPrice, -1.f) << p.Name << " ships unpriced";
}

// Save files, the catalogue asset and template names ("box/101") hold barcodes: where the
// furniture begins is part of every file written so far.
TEST(BarcodeTest, FurnitureBeginsAtOneHundredAndProductsEndBeforeIt) {
  EXPECT_EQ(kFirstFurnitureCode, 100);
  struct Case {
    int barcode;
    bool product, furniture;
  };
  // The values sit on both sides of each boundary. 99 counts as a product although the catalogue
  // ends at 18, because these functions test the number range and not whether an entry exists.
  for (const Case& c : {Case{-1, false, false}, Case{0, true, false}, Case{99, true, false}, Case{100, false, true},
                        Case{102, false, true}}) {
    EXPECT_EQ(IsProduct(c.barcode), c.product) << c.barcode;
    EXPECT_EQ(IsFurniture(c.barcode), c.furniture) << c.barcode;
  }
  // Code and index must undo each other: the freezer is kind 2, so its code is 100 + 2 = 102 and
  // its index is 2 again.
  for (int kind = 0; kind < kFurnitureTypeCount; ++kind) EXPECT_EQ(FurnitureIndex(FurnitureCode(kind)), kind);
  EXPECT_EQ(FurnitureCode(furnitureType::Freezer), 102);
}

TEST_F(CatalogueTest, ProblemsNameEveryBrokenRule) {
  struct Case {
    const char* what;
    std::function<void(DeliveryScriptable&)> breakIt;
    const char* fragment;
  };
  // Each entry breaks one rule of a valid catalogue and names a piece of the expected message. For
  // example, licence 1 starts at product 3, so moving its start to 4 leaves product 3 uncovered,
  // and ending licence 3 at 17 leaves out product 18. The huge and NaN values matter because
  // converting such a float to an integer is undefined in C++, so they have to be caught before
  // any conversion.
  const Case cases[] = {
      {"a product out of place", [](DeliveryScriptable& c) { c.ProductsData[4].BarCode = 5; }, "product 4 (Green Tea) has barcode 5"},
      {"a missing product", [](DeliveryScriptable& c) { c.ProductsData.pop_back(); }, "holds 18 products"},
      {"half a layer", [](DeliveryScriptable& c) { c.ProductsData[2].Layers.y = 1.5f; }, "product 2 (Coffee) has a grid"},
      {"an empty grid", [](DeliveryScriptable& c) { c.ProductsData[2].Layers.x = 0.f; }, "product 2 (Coffee) has a grid"},
      {"a grid too large to count", [](DeliveryScriptable& c) { c.ProductsData[2].Layers.z = 1e30f; }, "product 2 (Coffee) has a grid"},
      {"a grid of no number", [](DeliveryScriptable& c) { c.ProductsData[2].Layers.x = NAN; }, "product 2 (Coffee) has a grid"},
      {"a loss-making price", [](DeliveryScriptable& c) { c.ProductsData[1].MarketPrice = 1.f; }, "does not sell above its cost"},
      {"furniture out of order", [](DeliveryScriptable& c) { std::swap(c.FurnitureData[1], c.FurnitureData[2]); }, "furniture 1 (Freezer) has barcode 102"},
      {"a gap between licences", [](DeliveryScriptable& c) { c.LicenseData[1].ProductsRange.x = 4.f; }, "licence 1 does not continue"},
      {"a range beyond every product", [](DeliveryScriptable& c) { c.LicenseData[0].ProductsRange.x = 1e37f; }, "licence 0 has a product range that is not"},
      {"a range of no number", [](DeliveryScriptable& c) { c.LicenseData[2].ProductsRange.y = NAN; }, "licence 2 has a product range that is not"},
      {"a product in the wrong licence", [](DeliveryScriptable& c) { c.ProductsData[0].License = liscenceType::License2; }, "product 0 is not in the licence"},
      {"products no licence covers", [](DeliveryScriptable& c) { c.LicenseData[3].ProductsRange.y = 17.f; }, "do not cover every product"},
      {"a unit without its template", [](DeliveryScriptable& c) { c.ProductsData[7].Prefab.name.clear(); }, "lacks its unit or box template"},
  };
  for (const Case& c : cases) {
    // The change goes into a copy, so the next case starts again from the valid catalogue.
    DeliveryScriptable broken = shipped;
    c.breakIt(broken);
    const std::vector<std::string> problems = broken.Problems();
    bool named = false;
    // One broken value may cause several problems, so it is enough that one of them contains the
    // fragment; the full list is printed on failure.
    for (const std::string& p : problems) named = named || p.find(c.fragment) != std::string::npos;
    EXPECT_TRUE(named) << c.what << ": " << testing::PrintToString(problems);
  }
}

TEST_F(CatalogueTest, EveryLevelFromTwoToTwelveUnlocksSomethingToBuy) {
  // Licences and expansions are pooled in one set, since either kind is enough to make a level
  // worth reaching. A level that both share counts once.
  std::set<int> levels;
  for (const licenseData& l : shipped.LicenseData) levels.insert(l.RequiredStoreLvl);
  for (const expansionData& e : shipped.ExpansionData) levels.insert(e.RequiredStoreLvl);
  for (int level = 2; level <= 12; ++level) EXPECT_TRUE(levels.count(level)) << "level " << level << " offers nothing";
  EXPECT_EQ(shipped.LicenseData[0].RequiredStoreLvl, 1);  // the tutorial buys it on the first day
}

TEST_F(CatalogueTest, AReferenceIsNamedInTheAssetAndWrittenAsItsRunIdentity) {
  AssetLink link;
  ASSERT_TRUE(Json::Read(R"({"name":"box/3"})", link));
  EXPECT_EQ(link.name, "box/3");
  // The identity is derived from the name: equal names give equal numbers, different names
  // different ones, and an empty link gives 0. The number holds for the current run, so tests
  // compare it and don't spell out a value.
  const int id = link.instanceID();
  EXPECT_GT(id, 0);
  EXPECT_EQ(AssetLink{"box/3"}.instanceID(), id);
  EXPECT_NE(AssetLink{"box/4"}.instanceID(), id);
  EXPECT_EQ(AssetLink{}.instanceID(), 0);

  const std::string written = Json::Write(link);
  EXPECT_EQ(written, R"({"instanceID":)" + std::to_string(id) + "}");
  // Reading back starts from the number alone, so the name can be recovered only because this run
  // has already assigned that identity.
  AssetLink back;
  ASSERT_TRUE(Json::Read(written, back));
  EXPECT_EQ(back.name, "box/3");  // the same run knows the identity
}

TEST_F(CatalogueTest, AQueuedDeliveryIsWrittenWithTheItemMembersOnly) {
  const productData& milk = shipped.ProductsData[int(productType::Milk)];
  // Identities differ between runs, so they are spliced into the expected text. Member order and
  // number format are compared too, and Glow is 0 because milk has no such link.
  const std::string expected = R"({"Name":"Milk","Avatar":{"instanceID":)" + std::to_string(milk.Avatar.instanceID()) +
                               R"(},"BarCode":3,"AvgCost":1.8,"DeliveryTime":30,"Box":{"instanceID":)" +
                               std::to_string(milk.Box.instanceID()) + R"(},"Glow":{"instanceID":0},"Prefab":{"instanceID":)" +
                               std::to_string(milk.Prefab.instanceID()) + "}}";
  // The cast to the base type selects the members that are written; passing the productData itself
  // would bring in product members such as price and grid.
  EXPECT_EQ(Json::Write(static_cast<const itemData&>(milk)), expected);
}

// The content behind the catalogue: its boxes and the store's starting balance.
TEST_F(StoreTest, ColdProductsComeInBoxesForColdStorageAndEveryBoxFitsOnePortion) {
  Start();
  // These two sets are the whole list of cold goods; a code in neither is expected in a box for
  // the dry shelf.
  const std::set<int> chilled{int(productType::Milk), int(productType::Butter), int(productType::Kefir)};
  const std::set<int> frozen{int(productType::CheesePizza), int(productType::Fish)};
  for (int code = 0; code < 19; ++code) {
    BoxContainer* box = Pool().SpawnBox(code, Vec3(0.f), Vec3(0.f), nullptr);
    // SpawnBox() returns the general box type, and the cast gives null for a box that holds
    // something other than products.
    auto* products = dynamic_cast<ProductContainer*>(box);
    ASSERT_NE(products, nullptr) << code;
    const furnitureType expected = chilled.count(code) ? furnitureType::Fridge
                                   : frozen.count(code) ? furnitureType::Freezer
                                                        : furnitureType::Shelf;
    EXPECT_EQ(products->storageType, expected) << Catalogue().GetName(code);
    EXPECT_GT(products->Limit, 0);
    // A full box must fit on one empty portion. Milk has a grid of 5 x 1 x 3, so its box may hold
    // at most 15 units. The pool's count has to agree with the box itself because costs are worked
    // out from it.
    EXPECT_LE(products->Limit, Catalogue().ProductsData[size_t(code)].Capacity()) << Catalogue().GetName(code);
    EXPECT_EQ(Pool().UnitsPerBox(code), products->Limit);
  }
  EXPECT_GE(Pool().UnitsPerBox(int(productType::AppleCandies)), 8);  // the tutorial's first box fills eight slots
}

TEST_F(StoreTest, TheStartingCoinsPayForTheFirstLicenceAndABoxOfEachOfItsProducts) {
  Start();
  const licenseData& first = Catalogue().LicenseData[0];
  float bill = first.Price;
  // Both ends of the range are included, so a range of 3 to 7 covers five products. Each adds its
  // unit cost times the units in one box to the licence price.
  for (int code = int(first.ProductsRange.x); code <= int(first.ProductsRange.y); ++code)
    bill += Catalogue().ProductsData[size_t(code)].AvgCost * float(Pool().UnitsPerBox(code));
  EXPECT_LE(bill, CurrencyManager::Instance->GetCoins());
  EXPECT_EQ(Store().shopSections.size(), Catalogue().ExpansionData.size());  // one section per expansion
}

TEST_F(CatalogueTest, ALicenceRangeIsAPairOfXAndY) {
  const licenseData& second = shipped.LicenseData[1];
  EXPECT_EQ(second.ProductsRange, Vec2(3.f, 7.f));
  licenseData copy = second;
  // The picture link is cleared so that its identity is written as 0 and the expected text can be
  // a constant. The range is written with decimals, as its ends are floats.
  copy.ProductsImg = {};
  EXPECT_EQ(Json::Write(copy),
            R"({"Name":1,"ProductsRange":{"x":3.0,"y":7.0},"ProductsImg":{"instanceID":0},"RequiredStoreLvl":3,"Price":600.0,"isPurchased":false})");
  licenseData back;
  ASSERT_TRUE(Json::Read(Json::Write(copy), back));
  EXPECT_EQ(back.ProductsRange, Vec2(3.f, 7.f));
}
